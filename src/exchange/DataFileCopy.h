#pragma once

#include <QString>
#include <functional>

namespace qhyf {

// Whole-file copies of the data file: backup to a file the user names, and
// restore from one. Both write a temporary file beside the destination and
// rename it into place only once it is complete and on disk, so that a
// failure or a crash half-way leaves either the old file or the new one,
// never a piece of a file.
//
// Failures raise DbError with the file-error numbers of DbError.h.
namespace DataFileCopy {

using Yield = std::function<void()>;

// Copies `from` to `to` whole, replacing any file there: through a staging
// file beside `to` that is readable by the owner only from its creation on
// and is renamed into place once complete and on disk.
void copy(const QString &from, const QString &to, const Yield &yield = {});

// Copies the data file to `target`, replacing any file there. With the
// records on a database server, writes them into a data file of this system
// (the same format) at `target` instead.
void backup(const QString &target, const Yield &yield = {});

// Replaces the data file with a copy of `source`. Refuses (DbError
// kErrNotThisSystem, data file untouched) a file that does not open with the
// data file's key, differs from the schema or is damaged. The file it
// replaces is kept as safetyCopyPath(). With the records on a database
// server, the same checks, then the file's records replace the server's in
// one transaction (the server's are backed up to safetyCopyPath() first).
void restore(const QString &source, const Yield &yield = {});

// Where restore keeps the data file it replaced (beside the data file; its
// name ends in .mdb so that it can itself be chosen for a restore).
QString safetyCopyPath();

// Removes the staging copies that a restore cut off half-way (power failure,
// killed program) left in the data folder; they are of no use to anyone.
// Done at start-up and before every restore.
void removeStaleStaging();

// Throws unless `path` is a data file of this system: opens with the data
// file's key, has the shape of the schema (every table with its fields in
// order, the name indexes), passes the engine's check.
void checkIsDataFile(const QString &path);

} // namespace DataFileCopy
} // namespace qhyf
