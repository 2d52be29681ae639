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
    // Opens an existing file read-write (never creates one) and checks that the
    // key fits. Missing file, wrong key or a damaged header raise DbError and
    // leave the file untouched.
    static Database open(const QString &path = paths::dataFile(),
                         const QByteArray &password = kDatabasePassword);

    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    ~Database();

    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString &path() const { return m_path; }

    // --- Stored queries (kept in the file as views) ---------------------
    QStringList storedQueryNames() const;
    // Deletes every stored query, repeating while any remain.
    void sweepStoredQueries();
    // Creates a stored query under `name` from a row-returning statement.
    // The statement must carry its values as text (sql::literal, sql::contains).
    void createStoredQuery(const QString &name, const QString &sql);
    // Reads the stored query: the fields named (all when none are), in the
    // order it gives.
    Recordset openStoredQuery(const QString &name, const QStringList &fields = {});
    // The whole convention in one call, and the one way the windows run a
    // row-returning statement: sweep, create, open (sweep and create in one
    // transaction). Naming the fields a window reads lets the engine leave
    // the other texts unread.
    Recordset storedQuery(const QString &name, const QString &sql, const QStringList &fields = {});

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
