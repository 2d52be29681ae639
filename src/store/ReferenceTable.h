#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qhyf {

// The herbs and prescriptions that ship in the data file are kept in the
// repository as text tables (data/herbs.tsv, data/prescriptions.tsv), so that
// they can be read, reviewed and corrected like any source. The build writes
// them into the shipped data file (tools/mkdb.cpp) and the tests check their
// content; both read them here, and nowhere else.
//
// The format: UTF-8 text with LF line ends, one record a line, fields
// separated by a single TAB. Lines starting with "#" are notes and blank lines
// are skipped, wherever they stand. The first other line is the header: the
// field names in stored order. Every record has exactly that many fields and
// none of them is empty (a field left for the clinic holds one blank). The
// texts are taken exactly as written.

struct ReferenceRecord {
    int line = 0;       // in the file, counted from 1
    QStringList fields; // in the order of the header
};

struct ReferenceTable {
    QString fileName;
    QList<ReferenceRecord> records; // in file order
    // Empty when the whole file was read; otherwise the first fault as
    // "file:line: what" (a file that cannot be read at all: "file: what").
    // Nothing of a faulty file is kept.
    QString error;

    bool ok() const { return error.isEmpty(); }
    // "file:line" of a record, to name it in messages.
    QString where(const ReferenceRecord &record) const;
};

// Reads a table whose header must name exactly `fields`, in that order.
// `fileName` is only used in messages.
ReferenceTable parseReferenceTable(const QByteArray &text, const QString &fileName, const QStringList &fields);
ReferenceTable readReferenceTable(const QString &path, const QStringList &fields);

} // namespace qhyf
