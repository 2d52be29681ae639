#pragma once

#include <QByteArray>
#include <QDateTime>

namespace qhyf {

// An OpenDocument text file around its content: the zip package with the
// media type first, the manifest and `contentXml` as content.xml. Entries are
// stored unpacked (a report is a few kilobytes); `stamp` dates them.
QByteArray odtPackage(const QByteArray &contentXml, const QDateTime &stamp);

} // namespace qhyf
