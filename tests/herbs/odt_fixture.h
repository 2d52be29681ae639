#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace qhyf::test {

// One entry of a zip archive, unpacked and its checksum verified; empty when
// the archive or the entry is missing or damaged.
QByteArray zipEntry(const QString &archive, const QString &entry);

// The entries of a zip archive in the order of its directory; empty when the
// archive is missing or inconsistent.
struct ZipEntryInfo {
    QString name;
    int method = -1; // 0 stored, 8 deflated
    QDateTime modified;
};
QList<ZipEntryInfo> zipDirectory(const QString &archive);

// A paragraph of an OpenDocument text file with the character properties in
// force for its text (from its own style and the styles of its spans): the
// Western ones, and those a word processor uses for Asian (Chinese) and for
// complex script.
struct OdtParagraph {
    QString text;
    QString fontFamily;
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
    QString asianFamily;
    double asianPointSize = 0;
    QString complexFamily;
    double complexPointSize = 0;
    // Every face named (style:font-name, -asian, -complex) is declared in
    // the file's font-face declarations.
    bool facesDeclared = true;
};
QList<OdtParagraph> odtParagraphs(const QString &path);

} // namespace qhyf::test
