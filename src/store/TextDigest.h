#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qhyf {

class Database;

// A 16-byte digest of the values of `columns` of `table`, row by row in the
// order a plain SELECT reads the table. Any change of a value (a NULL and an
// empty text differ), of the number of rows or of their order changes it.
// The values are hashed as the place stores them, without converting them.
QByteArray textDigest(Database &db, const QString &table, const QStringList &columns);

} // namespace qhyf
