#pragma once

#include "store/DbError.h"
#include "store/Paths.h"
#include "store/Recordset.h"
#include "store/Table.h"
#include "store/Value.h"

#include <QStringList>
#include <QVariantList>

struct sqlite3;

namespace qhyf {

// The database password of the data file (also the key of every file this
// system exports or restores).
inline constexpr char kDatabasePassword[] = "QrTbVnLpXwKeJsa8152M";

// One connection to an encrypted data file. Every handler opens the file, does
// its work and lets the Database go out of scope (or calls close()).
// Failures raise DbError. Not copyable; movable.
class Database {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Opens an existing file (never creates one) and checks that the key fits.
    // Missing file, wrong key or a damaged header raise DbError and leave the
    // file untouched. A file the system will not let us write (an installed
    // copy, a write-protected backup) is opened for reading, as is any file
    // opened with Access::ReadOnly.
    static Database open(const QString &path = paths::dataFile(),
                         const QByteArray &password = kDatabasePassword, Access access = Access::ReadWrite);

    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    ~Database();

    void close();
    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const;
    const QString &path() const { return m_path; }

    // --- Stored queries (kept in the file as views) ---------------------
    QStringList storedQueryNames() const;
    // Deletes every stored query, repeating while any remain. A file opened
    // for reading keeps its own; only this connection's are dropped.
    void sweepStoredQueries();
    // Creates a stored query under `name` from a row-returning statement.
    // The statement must carry its values as text (sql::literal, sql::contains).
    void createStoredQuery(const QString &name, const QString &sql);
    Recordset openStoredQuery(const QString &name);
    // The whole convention in one call: sweep, create, open (sweep and create
    // in one transaction). On a file opened for reading the stored query lives
    // with the connection only, so reading a source never changes it.
    Recordset storedQuery(const QString &name, const QString &sql);

    // --- Direct statements with bound values ----------------------------
    Recordset select(const QString &sql, const QVariantList &values = {});
    // Runs an action statement (INSERT, UPDATE, DELETE); returns rows changed.
    int execute(const QString &sql, const QVariantList &values = {});
    // A whole-table recordset with index seek and positional writes.
    Table openTable(const QString &table);

    // --- Transactions ----------------------------------------------------
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    sqlite3 *handle() const { return m_db; }

    // Throws DbError built from the connection's last error.
    [[noreturn]] void raise(int code) const;

private:
    Database() = default;
    sqlite3 *m_db = nullptr;
    QString m_path;
};

// Rolls back on scope exit unless commit() was called.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Database &m_db;
    bool m_done = false;
};

} // namespace qhyf
