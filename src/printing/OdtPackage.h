#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace qhyf {

// An OpenDocument text file around its content: the zip package with the
// media type first and unpacked, then the manifest and `contentXml` as
// content.xml, deflated; `stamp` dates the entries. Empty (and `error` set)
// when the package cannot be made.
QByteArray odtPackage(const QByteArray &contentXml, const QDateTime &stamp, QString *error = nullptr);

} // namespace qhyf
