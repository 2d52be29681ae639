#pragma once

#include "store/DbError.h"
#include "store/Paths.h"
#include "store/Value.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace qhyf {

// The database password of the data file (also the key of every file this
// system exports or restores).
inline constexpr char kDatabasePassword[] = "QrTbVnLpXwKeJsa8152M";

class Recordset;
class Table;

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
    Recordset openStoredQuery(const QString &name);
    // The whole convention in one call: sweep, create, open (sweep and create
    // in one transaction).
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

// A forward-reading result of a row-returning statement. Right after opening
// it stands on the first row (or at eof() for an empty result).
class Recordset {
public:
    Recordset(Recordset &&other) noexcept;
    Recordset &operator=(Recordset &&other) noexcept;
    ~Recordset();

    bool eof() const { return m_eof; }
    bool isEmpty() const; // no rows at all (true at open for an empty result)
    void moveNext();
    void moveFirst(); // runs the statement again from its first row

    int fieldCount() const;
    QString fieldName(int position) const;
    int fieldPosition(const QString &name) const; // -1 when unknown
    // Value of the current row: invalid QVariant for NULL.
    QVariant value(int position) const;
    QVariant value(const QString &name) const;
    // NULL read as empty text.
    QString text(int position) const { return textOf(value(position)); }

    // Number of rows of the whole result (independent of the position).
    qint64 recordCount() const;
    // The rows from the current one to the end, then eof().
    QList<QVariantList> fetchAll();

    void close();

private:
    friend class Database;
    Recordset(sqlite3 *db, QString sql, QVariantList values);
    void step();

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
    QVariantList m_values;
    bool m_eof = true;
    bool m_hadRows = false;
};

// A table opened for seeking and positional writes (whole-row semantics:
// addNew()/edit(), setField(), update(); remove() deletes the current row).
class Table {
public:
    Table(Table &&other) noexcept;
    Table &operator=(Table &&other) noexcept;
    ~Table();

    const QString &name() const { return m_name; }
    int fieldCount() const { return int(m_fields.size()); }
    const QStringList &fieldNames() const { return m_fields; }
    qint64 recordCount() const;

    // Positions on the first row whose index key equals `key`; returns false
    // (no current row) when there is none.
    bool seek(const QString &indexName, const QVariant &key);
    bool moveFirst();
    bool moveNext();
    bool hasCurrent() const { return m_hasRow; }
    bool isEmpty() const;

    QVariant field(int position) const;
    QVariant field(const QString &name) const;

    void addNew();
    void edit();
    void setField(int position, const QVariant &value);
    // Appends bytes to a long-binary field of the row being added or edited.
    void appendChunk(int position, const QByteArray &bytes);
    void update();
    void cancelUpdate();
    void remove();

private:
    friend class Database;
    Table(Database *db, QString name, QStringList fields);
    void load(qint64 rowid);
    void fetchRow() const;

    Database *m_db = nullptr;
    QString m_name;
    QStringList m_fields;
    qint64 m_rowid = 0;
    bool m_hasRow = false;
    mutable QVariantList m_row;
    mutable bool m_loaded = false;
    enum class Mode { None, Adding, Editing } m_mode = Mode::None;
    QHash<int, QVariant> m_pending;
};

} // namespace qhyf
