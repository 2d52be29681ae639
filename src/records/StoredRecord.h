#pragma once

#include <QStringList>

namespace qhyf {

class Database;

// The texts of the record of `table` (中医药材, 中医方剂) named `name`, field
// by field in stored order, read through the windows' stored query; empty
// when no record has that name. Raises DbError.
QStringList storedRecord(Database &db, const QString &table, const QString &name);

} // namespace qhyf
