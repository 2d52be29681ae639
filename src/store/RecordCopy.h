#pragma once

namespace qhyf {

class Database;

// Replaces every row of every table of the system (schema.sql) in `to` with
// the rows of `from`, field by field in stored order: the way records move
// between a data file and a server (backup, restore). Runs in `to`'s
// current transaction, which the caller begins and commits, so that `to`
// changes whole or not at all. Failures raise DbError.
void copyRecords(Database &from, Database &to);

} // namespace qhyf
