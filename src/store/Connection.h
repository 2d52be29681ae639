#pragma once

// What a place the clinic's records live in must do for the store: the
// encrypted data file (FileConnection) and a database server (ServerConnection)
// each implement these, and Database, Recordset, Table and PreparedStatement
// talk to them only through here, so that no window knows which one it uses.
// Every failure raises DbError.

#include "store/DbError.h"
#include "store/Value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace qhyf::store {

// The result of a row-returning statement, read forward.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual bool atEnd() const = 0;
    virtual void next() = 0;
    // Runs the statement again and stands on its first row.
    virtual void rewind() = 0;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int position) const = 0;
    // The current row's value (invalid QVariant for NULL); positions are
    // checked by the caller.
    virtual QVariant value(int position) const = 0;
    // The current row's value as text (empty for NULL).
    virtual QString text(int position) const = 0;
    virtual bool isNull(int position) const = 0;
    // Rows of the whole result.
    virtual qint64 recordCount() const = 0;
};

// An action statement prepared once, run many times.
class PreparedAction {
public:
    virtual ~PreparedAction() = default;
    virtual void run(const QVariantList &values) = 0;
    // Runs with `text` as its one value.
    virtual void run(const QString &text) = 0;
};

// A table, index or stored query as the place lists it.
struct SchemaObject {
    QString type; // "table", "index" or "view"
    QString name;
    QString table;       // an index's table
    QStringList columns; // a table's fields or an index's keys, in order
};

// Which row of a table Table stands on: what identifies it is the place's
// own affair (a row number, a tuple address).
using RowKey = QVariant;

class Connection {
public:
    virtual ~Connection() = default;
    // Where it is, for messages (never with a password).
    virtual QString location() const = 0;
    // A place opened only for reading keeps its stored queries with the
    // connection and is never written. A server connection always writes.
    virtual bool isReadOnly() const { return false; }

    virtual std::unique_ptr<Cursor> select(const QString &sql, const QVariantList &values) = 0;
    // Returns the rows changed.
    virtual int execute(const QString &sql, const QVariantList &values) = 0;
    virtual std::unique_ptr<PreparedAction> prepare(const QString &sql) = 0;

    // Stored queries: named row-returning statements of this connection's
    // place (views).
    virtual QStringList storedQueryNames() = 0;
    virtual void dropStoredQuery(const QString &name) = 0;
    virtual void createStoredQuery(const QString &name, const QString &sql) = 0;

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    // A unit of work that nests inside a caller's transaction, or is one of
    // its own outside any.
    virtual void beginNested() = 0;
    virtual void endNested(bool keep) = 0;

    // Every table, index and stored query, in the order they were made.
    virtual QList<SchemaObject> objects() = 0;
    // A table's fields in stored order; empty when there is no such table.
    virtual QStringList fieldsOf(const QString &table) = 0;

    // A 16-byte digest of the values of `columns` of `table`, row by row in
    // the order a plain SELECT reads the table (see textDigest()).
    virtual QByteArray digest(const QString &table, const QStringList &columns) = 0;

    // --- Rows of one table, by key ---------------------------------------
    virtual qint64 rowCount(const QString &table) = 0;
    // The first row whose `indexName` key equals `key`, the case of Latin
    // letters (A-Z) aside, an exact match first; invalid when none. Raises
    // 3800 for an index that is not on `table`.
    virtual RowKey seekRow(const QString &table, const QString &indexName, const QVariant &key) = 0;
    // The first row in stored order, or the one after `after`; invalid at
    // the end.
    virtual RowKey firstRow(const QString &table) = 0;
    virtual RowKey nextRow(const QString &table, const RowKey &after) = 0;
    // The row's values; raises 3167 when it is gone.
    virtual QVariantList readRow(const QString &table, const RowKey &row) = 0;
    // Writes the named fields; returns the key of the row written.
    virtual RowKey insertRow(const QString &table, const QStringList &fields, const QVariantList &values) = 0;
    virtual RowKey updateRow(const QString &table, const RowKey &row, const QStringList &fields,
                             const QVariantList &values) = 0;
    virtual void deleteRow(const QString &table, const RowKey &row) = 0;
};

} // namespace qhyf::store
