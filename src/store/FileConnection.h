#pragma once

#include "store/Connection.h"

#include <QByteArray>

struct sqlite3;

namespace qhyf::store {

// The encrypted data file: one connection through the engine's C API, with
// the pinyin collation registered as PINYIN.
class FileConnection final : public Connection {
public:
    // Opens an existing file (never creates one) and checks that the key
    // fits. Missing file, wrong key or a damaged header raise DbError and
    // leave the file untouched. Read-write unless `readOnly` or the system
    // will not let us write the file.
    static std::unique_ptr<FileConnection> open(const QString &path, const QByteArray &password,
                                                bool readOnly = false);
    ~FileConnection() override;

    QString location() const override { return m_path; }
    bool isReadOnly() const override;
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

    // The tables and indexes a schema script makes, built in a scratch
    // in-memory database.
    static QList<SchemaObject> objectsOfScript(const QByteArray &script);

private:
    FileConnection() = default;
    sqlite3 *m_db = nullptr;
    QString m_path;
};

} // namespace qhyf::store
