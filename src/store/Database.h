#pragma once

#include "store/DbError.h"
#include "store/Paths.h"
#include "store/Recordset.h"
#include "store/Table.h"
#include "store/Value.h"

#include <QStringList>
#include <QVariantList>

#include <memory>

namespace qhyf {

namespace store {
class Connection;
}

// The database password of the data file (also the key of every file this
// system exports or restores).
inline constexpr char kDatabasePassword[] = "QrTbVnLpXwKeJsa8152M";

// One connection to the clinic's records. Every handler opens it, does its
// work and lets the Database go out of scope (or calls close()).
// Failures raise DbError. Not copyable; movable.
class Database {
public:
    // The clinic's records: on the database server when one is configured
    // (paths::serverAddress()), otherwise the data file of the data folder.
    static Database open();
    // The records on a PostgreSQL server (libpq connection string or URL).
    // The first connection to an empty database creates the tables.
    static Database openServer(const QString &url);
    enum class Access { ReadWrite, ReadOnly };
    // Opens an existing data file (never creates one) and checks that the key
    // fits. Missing file, wrong key or a damaged header raise DbError and
    // leave the file untouched. A file the system will not let us write (an
    // installed copy, a write-protected backup) is opened for reading, as is
    // any file opened with Access::ReadOnly.
    static Database open(const QString &path, const QByteArray &password = kDatabasePassword,
                         Access access = Access::ReadWrite);

    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    ~Database();

    void close();
    bool isOpen() const { return m_conn != nullptr; }
    bool isReadOnly() const;
    // The data file's path, or where the server is.
    QString path() const;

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

    // The place behind this connection, for the store's own classes.
    store::Connection &connection() const;

private:
    explicit Database(std::unique_ptr<store::Connection> connection);
    std::unique_ptr<store::Connection> m_conn;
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
