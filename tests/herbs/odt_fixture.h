#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace qhyf::test {

// One entry of a zip archive, inflated; empty when the archive or the entry
// is missing or damaged.
QByteArray zipEntry(const QString &archive, const QString &entry);

// A paragraph of an OpenDocument text file with the character properties in
// force for its text (from its own style and the styles of its spans).
struct OdtParagraph {
    QString text;
    QString fontFamily;
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
};
QList<OdtParagraph> odtParagraphs(const QString &path);

} // namespace qhyf::test
