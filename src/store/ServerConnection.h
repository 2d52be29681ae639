#pragma once

#include "store/Connection.h"

#include <QHash>

struct pg_conn;

namespace qhyf::store {

// The clinic's records on a PostgreSQL server, through libpq. Several desks
// share one database; each desk's stored queries are temporary views of its
// own session, so no desk sweeps or replaces another's. Explicit
// transactions take one server-wide lock of this system, so that, as on the
// data file, one desk writes a transaction at a time (two rebuilds of the
// dictionaries never interleave); single statements are transactions of
// their own and readers never wait.
//
// A desk keeps one session open between actions (a Database per action
// would otherwise start a server process each time). A session the server
// dropped is replaced at the next action.
class ServerConnection final : public Connection {
public:
    // Connects to `url` (postgresql://user@host/dbname or any libpq
    // connection string). The first connection of the program to an empty
    // database creates the system's tables and indexes; a database that
    // holds other tables of the same names raises kErrNotThisSystem.
    static std::unique_ptr<ServerConnection> open(const QString &url);
    ~ServerConnection() override;

    QString location() const override;
    std::unique_ptr<Cursor> select(const QString &sql, const QVariantList &values) override;
    int execute(const QString &sql, const QVariantList &values) override;
    std::unique_ptr<PreparedAction> prepare(const QString &sql) override;

    QStringList storedQueryNames() override;
    void dropStoredQuery(const QString &name) override;
    void createStoredQuery(const QString &name, const QString &sql) override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    void beginNested() override;
    void endNested(bool keep) override;

    QList<SchemaObject> objects() override;
    QStringList fieldsOf(const QString &table) override;
    QByteArray digest(const QString &table, const QStringList &columns) override;

    qint64 rowCount(const QString &table) override;
    RowKey seekRow(const QString &table, const QString &indexName, const QVariant &key) override;
    RowKey firstRow(const QString &table) override;
    RowKey nextRow(const QString &table, const RowKey &after) override;
    QVariantList readRow(const QString &table, const RowKey &row) override;
    RowKey insertRow(const QString &table, const QStringList &fields, const QVariantList &values) override;
    RowKey updateRow(const QString &table, const RowKey &row, const QStringList &fields,
                     const QVariantList &values) override;
    void deleteRow(const QString &table, const RowKey &row) override;

    // Runs statements without values (several, separated by semicolons).
    void run(const char *sql);

private:
    ServerConnection(pg_conn *conn, QString url);
    void createTablesIfEmpty();

    pg_conn *m_conn;
    QString m_url;
    int m_nested = 0;
    bool m_ownTransaction = false; // begun by beginNested()
};

} // namespace qhyf::store
