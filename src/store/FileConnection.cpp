#include "store/FileConnection.h"

#include "store/Engine.h"
#include "store/KeyCache.h"
#include "store/SqlText.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace qhyf::store {

namespace {

using engine::bindAll;
using engine::columnValue;
using engine::describe;
using engine::exec;
using engine::Statement;

constexpr int kSaltBytes = 16;
// Larger cipher pages halve the decryption work of a scan; the value is part of
// the file format and must be given on every open (and by hand in the tool).
constexpr char kPageSizePragma[] = "PRAGMA cipher_page_size = 4096;";

class FileCursor final : public Cursor {
public:
    FileCursor(sqlite3 *db, QString sqlText, QVariantList values)
        : m_db(db), m_sql(std::move(sqlText)), m_values(std::move(values))
    {
        const QByteArray utf8 = engine::statementText(m_sql);
        const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
        if (rc != SQLITE_OK)
            throw DbError(rc, describe(rc, sqlite3_errmsg(m_db)));
        try {
            bindAll(m_db, m_stmt, m_values);
            step();
        } catch (...) {
            sqlite3_finalize(m_stmt);
            throw;
        }
    }
    ~FileCursor() override { sqlite3_finalize(m_stmt); }

    bool atEnd() const override { return m_eof; }
    void next() override
    {
        if (!m_eof)
            step();
    }
    void rewind() override
    {
        sqlite3_reset(m_stmt);
        step();
    }
    int fieldCount() const override { return sqlite3_column_count(m_stmt); }
    QString fieldName(int position) const override
    {
        const void *name = sqlite3_column_name16(m_stmt, position);
        return name ? QString::fromUtf16(static_cast<const char16_t *>(name)) : QString();
    }
    QVariant value(int position) const override { return columnValue(m_stmt, position); }
    QString text(int position) const override
    {
        // Texts straight from the engine, without a QVariant around each.
        switch (sqlite3_column_type(m_stmt, position)) {
        case SQLITE_NULL: return {};
        case SQLITE_BLOB: return textOf(columnValue(m_stmt, position));
        default: return engine::columnText(m_stmt, position);
        }
    }
    bool isNull(int position) const override { return sqlite3_column_type(m_stmt, position) == SQLITE_NULL; }
    qint64 recordCount() const override
    {
        Statement s(m_db, QStringLiteral("SELECT count(*) FROM (") + m_sql + QLatin1Char(')'), m_values);
        s.step();
        return sqlite3_column_int64(s.stmt, 0);
    }

private:
    void step()
    {
        const int rc = sqlite3_step(m_stmt);
        m_eof = rc != SQLITE_ROW;
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw DbError(rc, describe(rc, sqlite3_errmsg(m_db)));
    }

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
    QVariantList m_values; // bound long binary values must outlive the statement's run
    bool m_eof = true;
};

class FilePrepared final : public PreparedAction {
public:
    FilePrepared(sqlite3 *db, const QString &sqlText) : m_db(db)
    {
        const QByteArray utf8 = sqlText.toUtf8();
        const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
        if (rc != SQLITE_OK)
            throw DbError(rc, describe(rc, sqlite3_errmsg(m_db)));
    }
    ~FilePrepared() override { sqlite3_finalize(m_stmt); }

    void run(const QString &text) override
    {
        // The text is not copied: many short texts in a row.
        const int rc = sqlite3_bind_text16(m_stmt, 1, text.utf16(), int(text.size() * 2), SQLITE_STATIC);
        if (rc != SQLITE_OK)
            throw DbError(rc, describe(rc, sqlite3_errmsg(m_db)));
        finish();
    }
    void run(const QVariantList &values) override
    {
        bindAll(m_db, m_stmt, values);
        finish();
    }

private:
    void finish()
    {
        const int rc = sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw DbError(rc, describe(rc, sqlite3_errmsg(m_db)));
    }
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

QList<SchemaObject> objectsOf(sqlite3 *db)
{
    QList<SchemaObject> objects;
    Statement all(db, QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master "
                                     "WHERE type IN ('table', 'index', 'view') AND name NOT LIKE 'sqlite_%' "
                                     "ORDER BY rowid"));
    while (all.step()) {
        SchemaObject o{columnValue(all.stmt, 0).toString(), columnValue(all.stmt, 1).toString(),
                       columnValue(all.stmt, 2).toString(), {}};
        const bool index = o.type == QLatin1String("index");
        if (o.type != QLatin1String("view")) {
            Statement info(db, (index ? QStringLiteral("PRAGMA index_info(") : QStringLiteral("PRAGMA table_info("))
                                   + sql::identifier(o.name) + QLatin1Char(')'));
            while (info.step())
                o.columns << columnValue(info.stmt, index ? 2 : 1).toString();
        }
        objects << o;
    }
    return objects;
}

} // namespace

std::unique_ptr<FileConnection> FileConnection::open(const QString &path, const QByteArray &password,
                                                     bool readOnly)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        throw DbError(kErrFileNotFound, QStringLiteral("找不到数据文件：") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(SQLITE_CANTOPEN, describe(SQLITE_CANTOPEN, file.errorString().toUtf8().constData()));
    const QByteArray salt = file.read(kSaltBytes);
    file.close();
    if (salt.size() < kSaltBytes)
        throw DbError(SQLITE_NOTADB, describe(SQLITE_NOTADB, "file is encrypted or is not a database"));

    std::unique_ptr<FileConnection> c(new FileConnection);
    c->m_path = path;
    const QByteArray utf8Path = QFile::encodeName(path);
    const int mode = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    int rc = sqlite3_open_v2(utf8Path.constData(), &c->m_db, mode | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(rc, describe(rc, c->m_db ? sqlite3_errmsg(c->m_db) : nullptr)); // the destructor closes
    const QByteArray key = rawKeyFor(password, salt);
    rc = sqlite3_key(c->m_db, key.constData(), int(key.size()));
    if (rc != SQLITE_OK)
        throw DbError(rc, describe(rc, sqlite3_errmsg(c->m_db)));
    exec(c->m_db, kPageSizePragma);
    sqlite3_busy_timeout(c->m_db, 5000);
    sqlite3_create_collation_v2(c->m_db, sql::kPinyin, SQLITE_UTF16, nullptr, engine::pinyinCompare, nullptr);
    // The key is only tried at the first read: a wrong key fails here, before
    // anything could be written.
    Statement check(c->m_db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    check.step();
    return c;
}

FileConnection::~FileConnection()
{
    if (!m_db)
        return;
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

std::unique_ptr<Cursor> FileConnection::select(const QString &sqlText, const QVariantList &values)
{
    return std::make_unique<FileCursor>(m_db, sqlText, values);
}

int FileConnection::execute(const QString &sqlText, const QVariantList &values)
{
    Statement s(m_db, sqlText, values);
    while (s.step()) {
    }
    return sqlite3_changes(m_db);
}

std::unique_ptr<PreparedAction> FileConnection::prepare(const QString &sqlText)
{
    return std::make_unique<FilePrepared>(m_db, sqlText);
}

bool FileConnection::isReadOnly() const { return m_db && sqlite3_db_readonly(m_db, "main") == 1; }

// A file opened for reading keeps its own stored queries; this connection's
// live in its temporary schema, so reading a source never changes it.
QStringList FileConnection::storedQueryNames()
{
    Statement s(m_db, isReadOnly()
                          ? QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'view' ORDER BY name")
                          : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"));
    QStringList names;
    while (s.step())
        names << columnValue(s.stmt, 0).toString();
    return names;
}

void FileConnection::dropStoredQuery(const QString &name)
{
    const QString drop = isReadOnly() ? QStringLiteral("DROP VIEW IF EXISTS temp.") : QStringLiteral("DROP VIEW IF EXISTS ");
    exec(m_db, (drop + sql::identifier(name)).toUtf8().constData());
}

void FileConnection::createStoredQuery(const QString &name, const QString &sqlText)
{
    const QString create = isReadOnly() ? QStringLiteral("CREATE TEMP VIEW ") : QStringLiteral("CREATE VIEW ");
    exec(m_db, engine::statementText(create + sql::identifier(name) + QStringLiteral(" AS ") + sqlText).constData());
}

void FileConnection::begin() { exec(m_db, "BEGIN IMMEDIATE"); }
void FileConnection::commit() { exec(m_db, "COMMIT"); }
void FileConnection::rollback()
{
    if (inTransaction())
        exec(m_db, "ROLLBACK");
}
bool FileConnection::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

void FileConnection::beginNested() { exec(m_db, "SAVEPOINT nested"); }

void FileConnection::endNested(bool keep)
{
    if (keep)
        exec(m_db, "RELEASE nested");
    else
        sqlite3_exec(m_db, "ROLLBACK TO nested; RELEASE nested", nullptr, nullptr, nullptr);
}

QList<SchemaObject> FileConnection::objects() { return objectsOf(m_db); }

QList<SchemaObject> FileConnection::objectsOfScript(const QByteArray &script)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("无法建立数据表结构"));
    }
    try {
        exec(db, script.constData());
        QList<SchemaObject> made = objectsOf(db);
        sqlite3_close(db);
        return made;
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
}

QStringList FileConnection::fieldsOf(const QString &table)
{
    Statement s(m_db, QStringLiteral("PRAGMA table_info(") + sql::identifier(table) + QLatin1Char(')'));
    QStringList fields;
    while (s.step())
        fields << columnValue(s.stmt, 1).toString();
    return fields;
}

QByteArray FileConnection::digest(const QString &table, const QStringList &columns)
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted << sql::identifier(c);
    Statement s(m_db, QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                          + sql::identifier(table));
    QCryptographicHash hash(QCryptographicHash::Md5);
    const int n = int(columns.size());
    while (s.step()) {
        for (int i = 0; i < n; ++i) {
            // Type and length before the bytes, so that no two different
            // rows hash as the same stream. The values are hashed as the
            // engine stores them, without converting them.
            const int type = sqlite3_column_type(s.stmt, i);
            const char *bytes = type == SQLITE_BLOB ? static_cast<const char *>(sqlite3_column_blob(s.stmt, i))
                                                    : reinterpret_cast<const char *>(sqlite3_column_text(s.stmt, i));
            const int size = sqlite3_column_bytes(s.stmt, i);
            char head[5];
            head[0] = char(type);
            qToLittleEndian<qint32>(size, head + 1);
            hash.addData(QByteArrayView(head, sizeof head));
            if (bytes && size > 0)
                hash.addData(QByteArrayView(bytes, size));
        }
    }
    return hash.result();
}

qint64 FileConnection::rowCount(const QString &table)
{
    Statement s(m_db, QStringLiteral("SELECT count(*) FROM ") + sql::identifier(table));
    s.step();
    return sqlite3_column_int64(s.stmt, 0);
}

RowKey FileConnection::seekRow(const QString &table, const QString &indexName, const QVariant &key)
{
    Statement idx(m_db, QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?"),
                  {indexName});
    if (!idx.step() || columnValue(idx.stmt, 0).toString() != table)
        throw DbError(kErrIndexNotFound, QStringLiteral("找不到索引：") + indexName);
    Statement info(m_db, QStringLiteral("PRAGMA index_info(") + sql::identifier(indexName) + QLatin1Char(')'));
    if (!info.step())
        throw DbError(kErrIndexNotFound, QStringLiteral("找不到索引：") + indexName);
    const QString column = sql::identifier(columnValue(info.stmt, 2).toString());

    const QString from = QStringLiteral("SELECT rowid FROM ") + sql::identifier(table) + QStringLiteral(" INDEXED BY ")
                         + sql::identifier(indexName) + QStringLiteral(" WHERE ");
    auto first = [&](const QString &condition, const QVariantList &values) -> qint64 {
        Statement s(m_db, from + condition + QStringLiteral(" LIMIT 1"), values);
        return s.step() ? sqlite3_column_int64(s.stmt, 0) : 0;
    };
    // The name indexes of the data files this system replaces ignored the case
    // of Latin letters, and the files in use have plain (case-sensitive)
    // indexes: the key as typed is sought first, then any spelling that
    // differs from it in the case of Latin letters only. Every such spelling
    // sorts between the key in capitals and the key in small letters, so the
    // index still narrows the search.
    qint64 rowid = first(column + QStringLiteral(" = ?"), {key});
    if (!rowid && key.typeId() == QMetaType::QString) {
        const QString text = key.toString();
        QString upper = text, lower = text;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (c >= u'a' && c <= u'z')
                upper[i] = QChar(c - u'a' + u'A');
            else if (c >= u'A' && c <= u'Z')
                lower[i] = QChar(c - u'A' + u'a');
        }
        if (upper != lower)
            rowid = first(column + QStringLiteral(" BETWEEN ? AND ? AND ") + column + QStringLiteral(" = ? COLLATE NOCASE"),
                          {upper, lower, key});
    }
    return rowid ? RowKey(rowid) : RowKey();
}

RowKey FileConnection::firstRow(const QString &table)
{
    Statement s(m_db, QStringLiteral("SELECT rowid FROM ") + sql::identifier(table)
                          + QStringLiteral(" ORDER BY rowid LIMIT 1"));
    return s.step() ? RowKey(qlonglong(sqlite3_column_int64(s.stmt, 0))) : RowKey();
}

RowKey FileConnection::nextRow(const QString &table, const RowKey &after)
{
    Statement s(m_db, QStringLiteral("SELECT rowid FROM ") + sql::identifier(table)
                          + QStringLiteral(" WHERE rowid > ? ORDER BY rowid LIMIT 1"),
                {after});
    return s.step() ? RowKey(qlonglong(sqlite3_column_int64(s.stmt, 0))) : RowKey();
}

QVariantList FileConnection::readRow(const QString &table, const RowKey &row)
{
    Statement s(m_db, QStringLiteral("SELECT * FROM ") + sql::identifier(table) + QStringLiteral(" WHERE rowid = ?"),
                {row});
    if (!s.step())
        throw DbError(kErrRecordDeleted, QStringLiteral("记录已被删除"));
    QVariantList values;
    const int n = sqlite3_column_count(s.stmt);
    for (int i = 0; i < n; ++i)
        values << columnValue(s.stmt, i);
    return values;
}

RowKey FileConnection::insertRow(const QString &table, const QStringList &fields, const QVariantList &values)
{
    QString text = QStringLiteral("INSERT INTO ") + sql::identifier(table);
    if (fields.isEmpty()) {
        text += QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList names, marks;
        for (const QString &f : fields) {
            names << sql::identifier(f);
            marks << QStringLiteral("?");
        }
        text += QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    Statement s(m_db, text, values);
    s.step();
    return RowKey(qlonglong(sqlite3_last_insert_rowid(m_db)));
}

RowKey FileConnection::updateRow(const QString &table, const RowKey &row, const QStringList &fields,
                                 const QVariantList &values)
{
    if (fields.isEmpty())
        return row;
    QStringList sets;
    for (const QString &f : fields)
        sets << sql::identifier(f) + QStringLiteral(" = ?");
    QVariantList bound = values;
    bound << row;
    Statement s(m_db, QStringLiteral("UPDATE ") + sql::identifier(table) + QStringLiteral(" SET ")
                          + sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE rowid = ?"),
                bound);
    s.step();
    return row;
}

void FileConnection::deleteRow(const QString &table, const RowKey &row)
{
    Statement s(m_db, QStringLiteral("DELETE FROM ") + sql::identifier(table) + QStringLiteral(" WHERE rowid = ?"),
                {row});
    s.step();
}

} // namespace qhyf::store
