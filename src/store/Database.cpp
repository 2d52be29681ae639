#include "store/Database.h"

#include "store/KeyCache.h"
#include "store/SqlText.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <sqlite3.h>

namespace qhyf {

namespace {

constexpr int kSaltBytes = 16;
// Larger cipher pages halve the decryption work of a scan; the value is part of
// the file format and must be given on every open (and by hand in the tool).
constexpr char kPageSizePragma[] = "PRAGMA cipher_page_size = 4096;";

QString describe(int code, const char *engineMessage)
{
    QString text;
    switch (code & 0xff) {
    case SQLITE_NOTADB: text = QStringLiteral("数据文件的密码不符，或不是本系统的数据文件"); break;
    case SQLITE_CANTOPEN: text = QStringLiteral("无法打开数据文件"); break;
    case SQLITE_CORRUPT: text = QStringLiteral("数据文件已损坏"); break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: text = QStringLiteral("数据文件正被其他操作占用"); break;
    case SQLITE_FULL: text = QStringLiteral("磁盘已满，数据无法写入"); break;
    case SQLITE_READONLY: text = QStringLiteral("数据文件只读，无法写入"); break;
    case SQLITE_IOERR: text = QStringLiteral("读写数据文件时出错"); break;
    case SQLITE_PERM: text = QStringLiteral("没有访问数据文件的权限"); break;
    default: text = QStringLiteral("数据库操作失败"); break;
    }
    if (engineMessage && *engineMessage)
        text += QStringLiteral("（") + QString::fromUtf8(engineMessage) + QStringLiteral("）");
    return text;
}

int pinyinCompare(void *, int n1, const void *s1, int n2, const void *s2)
{
    // One collator per thread: QCollator is not safe to share between threads.
    thread_local QCollator collator = [] {
        QCollator c(QLocale(QLocale::Chinese, QLocale::China));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    const QStringView a(static_cast<const QChar *>(s1), n1 / 2);
    const QStringView b(static_cast<const QChar *>(s2), n2 / 2);
    const int r = collator.compare(a, b);
    if (r != 0)
        return r;
    return a.compare(b); // a total order, also for texts the collator calls equal
}

void bindAll(sqlite3 *db, sqlite3_stmt *stmt, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        int rc = SQLITE_OK;
        const int slot = i + 1;
        if (isNull(v)) {
            rc = sqlite3_bind_null(stmt, slot);
        } else if (v.typeId() == QMetaType::QByteArray) {
            // The bytes stay alive in `values` until the statement has run.
            const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
            rc = b.isEmpty() ? sqlite3_bind_zeroblob(stmt, slot, 0)
                             : sqlite3_bind_blob64(stmt, slot, b.constData(), sqlite3_uint64(b.size()),
                                                   SQLITE_STATIC);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong
                   || v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::Bool
                   || v.typeId() == QMetaType::Short || v.typeId() == QMetaType::Long) {
            rc = sqlite3_bind_int64(stmt, slot, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            rc = sqlite3_bind_double(stmt, slot, v.toDouble());
        } else {
            const QString s = v.toString();
            rc = sqlite3_bind_text16(stmt, slot, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            throw DbError(rc, describe(rc, sqlite3_errmsg(db)));
    }
}

QVariant columnValue(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_BLOB: {
        const void *data = sqlite3_column_blob(stmt, i);
        const int n = sqlite3_column_bytes(stmt, i);
        return QVariant(QByteArray(static_cast<const char *>(data), n));
    }
    default: {
        const void *data = sqlite3_column_text16(stmt, i);
        const int n = sqlite3_column_bytes16(stmt, i);
        return QVariant(QString(static_cast<const QChar *>(data), n / 2));
    }
    }
}

// A prepared statement that finalizes itself.
struct Statement {
    Statement(sqlite3 *db, const QString &sql, const QVariantList &values = {}) : db(db)
    {
        const QByteArray utf8 = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
        if (rc != SQLITE_OK)
            throw DbError(rc, describe(rc, sqlite3_errmsg(db)));
        bindAll(db, stmt, values);
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    // True for a row, false when done; raises on error.
    bool step()
    {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw DbError(rc, describe(rc, sqlite3_errmsg(db)));
    }
    sqlite3 *db;
    sqlite3_stmt *stmt = nullptr;
};

void exec(sqlite3 *db, const char *sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        DbError e(rc, describe(rc, message));
        sqlite3_free(message);
        throw e;
    }
}

} // namespace

// ---------------------------------------------------------------- Database

Database Database::open(const QString &path, const QByteArray &password)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        throw DbError(kErrFileMissing, QStringLiteral("找不到数据文件：") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(SQLITE_CANTOPEN, describe(SQLITE_CANTOPEN, file.errorString().toUtf8().constData()));
    const QByteArray salt = file.read(kSaltBytes);
    file.close();
    if (salt.size() < kSaltBytes)
        throw DbError(SQLITE_NOTADB, describe(SQLITE_NOTADB, "file is encrypted or is not a database"));

    Database db;
    db.m_path = path;
    const QByteArray utf8Path = QFile::encodeName(path);
    int rc = sqlite3_open_v2(utf8Path.constData(), &db.m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        const QString text = describe(rc, db.m_db ? sqlite3_errmsg(db.m_db) : nullptr);
        throw DbError(rc, text); // ~Database closes the handle
    }
    const QByteArray key = rawKeyFor(password, salt);
    rc = sqlite3_key(db.m_db, key.constData(), int(key.size()));
    if (rc != SQLITE_OK)
        db.raise(rc);
    exec(db.m_db, kPageSizePragma);
    sqlite3_busy_timeout(db.m_db, 5000);
    sqlite3_create_collation_v2(db.m_db, sql::kPinyin, SQLITE_UTF16, nullptr, pinyinCompare, nullptr);
    // The key is only tried at the first read: a wrong key fails here, before
    // anything could be written.
    Statement check(db.m_db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    check.step();
    return db;
}

Database::Database(Database &&other) noexcept : m_db(other.m_db), m_path(std::move(other.m_path))
{
    other.m_db = nullptr;
}

Database &Database::operator=(Database &&other) noexcept
{
    if (this != &other) {
        close();
        m_db = other.m_db;
        m_path = std::move(other.m_path);
        other.m_db = nullptr;
    }
    return *this;
}

Database::~Database() { close(); }

void Database::close()
{
    if (!m_db)
        return;
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Database::raise(int code) const
{
    throw DbError(code, describe(code, m_db ? sqlite3_errmsg(m_db) : nullptr));
}

QStringList Database::storedQueryNames() const
{
    Statement s(m_db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"));
    QStringList names;
    while (s.step())
        names << columnValue(s.stmt, 0).toString();
    return names;
}

void Database::sweepStoredQueries()
{
    // Repeat while any remain, as a dropped view may have hidden another.
    for (QStringList names = storedQueryNames(); !names.isEmpty(); names = storedQueryNames()) {
        for (const QString &name : names)
            exec(m_db, (QStringLiteral("DROP VIEW IF EXISTS ") + sql::identifier(name)).toUtf8().constData());
    }
}

void Database::createStoredQuery(const QString &name, const QString &sqlText)
{
    exec(m_db, (QStringLiteral("CREATE VIEW ") + sql::identifier(name) + QStringLiteral(" AS ") + sqlText)
                   .toUtf8()
                   .constData());
}

Recordset Database::openStoredQuery(const QString &name)
{
    return Recordset(m_db, QStringLiteral("SELECT * FROM ") + sql::identifier(name), {});
}

Recordset Database::storedQuery(const QString &name, const QString &sqlText)
{
    // One write for the sweep and the new definition (a savepoint also nests
    // inside a caller's transaction).
    exec(m_db, "SAVEPOINT stored_query");
    try {
        sweepStoredQueries();
        createStoredQuery(name, sqlText);
        exec(m_db, "RELEASE stored_query");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK TO stored_query; RELEASE stored_query", nullptr, nullptr, nullptr);
        throw;
    }
    return openStoredQuery(name);
}

Recordset Database::select(const QString &sqlText, const QVariantList &values)
{
    return Recordset(m_db, sqlText, values);
}

int Database::execute(const QString &sqlText, const QVariantList &values)
{
    Statement s(m_db, sqlText, values);
    while (s.step()) {
    }
    return sqlite3_changes(m_db);
}

Table Database::openTable(const QString &table)
{
    Statement s(m_db, QStringLiteral("PRAGMA table_info(") + sql::identifier(table) + QLatin1Char(')'));
    QStringList fields;
    while (s.step())
        fields << columnValue(s.stmt, 1).toString();
    if (fields.isEmpty())
        throw DbError(SQLITE_ERROR, QStringLiteral("找不到数据表：") + table);
    return Table(this, table, fields);
}

void Database::begin() { exec(m_db, "BEGIN IMMEDIATE"); }
void Database::commit() { exec(m_db, "COMMIT"); }
void Database::rollback()
{
    if (inTransaction())
        exec(m_db, "ROLLBACK");
}
bool Database::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

// ------------------------------------------------------------- Transaction

Transaction::Transaction(Database &db) : m_db(db) { m_db.begin(); }

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}

// --------------------------------------------------------------- Recordset

Recordset::Recordset(sqlite3 *db, QString sqlText, QVariantList values)
    : m_db(db), m_sql(std::move(sqlText)), m_values(std::move(values))
{
    const QByteArray utf8 = m_sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(rc, describe(rc, sqlite3_errmsg(m_db)));
    try {
        bindAll(m_db, m_stmt, m_values);
        step();
    } catch (...) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw;
    }
    m_hadRows = !m_eof;
}

Recordset::Recordset(Recordset &&o) noexcept
    : m_db(o.m_db), m_stmt(o.m_stmt), m_sql(std::move(o.m_sql)), m_values(std::move(o.m_values)),
      m_eof(o.m_eof), m_hadRows(o.m_hadRows)
{
    o.m_stmt = nullptr;
    o.m_eof = true;
}

Recordset &Recordset::operator=(Recordset &&o) noexcept
{
    if (this != &o) {
        close();
        m_db = o.m_db;
        m_stmt = o.m_stmt;
        m_sql = std::move(o.m_sql);
        m_values = std::move(o.m_values);
        m_eof = o.m_eof;
        m_hadRows = o.m_hadRows;
        o.m_stmt = nullptr;
        o.m_eof = true;
    }
    return *this;
}

Recordset::~Recordset() { close(); }

void Recordset::close()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_eof = true;
}

void Recordset::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_eof = false;
    } else if (rc == SQLITE_DONE) {
        m_eof = true;
    } else {
        m_eof = true;
        throw DbError(rc, describe(rc, sqlite3_errmsg(m_db)));
    }
}

bool Recordset::isEmpty() const { return !m_hadRows; }

void Recordset::moveNext()
{
    if (m_stmt && !m_eof)
        step();
}

void Recordset::moveFirst()
{
    if (!m_stmt)
        return;
    sqlite3_reset(m_stmt);
    step();
}

int Recordset::fieldCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

QString Recordset::fieldName(int position) const
{
    if (!m_stmt)
        return {};
    const void *name = sqlite3_column_name16(m_stmt, position);
    return name ? QString::fromUtf16(static_cast<const char16_t *>(name)) : QString();
}

int Recordset::fieldPosition(const QString &name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (fieldName(i) == name)
            return i;
    return -1;
}

QVariant Recordset::value(int position) const
{
    if (!m_stmt || m_eof)
        throw DbError(3021, QStringLiteral("没有当前记录"));
    if (position < 0 || position >= fieldCount())
        throw DbError(3265, QStringLiteral("找不到字段：") + QString::number(position));
    return columnValue(m_stmt, position);
}

QVariant Recordset::value(const QString &name) const
{
    const int position = fieldPosition(name);
    if (position < 0)
        throw DbError(3265, QStringLiteral("找不到字段：") + name);
    return value(position);
}

qint64 Recordset::recordCount() const
{
    Statement s(m_db, QStringLiteral("SELECT count(*) FROM (") + m_sql + QLatin1Char(')'), m_values);
    s.step();
    return sqlite3_column_int64(s.stmt, 0);
}

QList<QVariantList> Recordset::fetchAll()
{
    QList<QVariantList> rows;
    const int n = fieldCount();
    while (!m_eof) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << columnValue(m_stmt, i);
        rows << std::move(row);
        step();
    }
    return rows;
}

// ------------------------------------------------------------------- Table

Table::Table(Database *db, QString name, QStringList fields)
    : m_db(db), m_name(std::move(name)), m_fields(std::move(fields))
{
}

Table::Table(Table &&o) noexcept = default;
Table &Table::operator=(Table &&o) noexcept = default;
Table::~Table() = default;

qint64 Table::recordCount() const
{
    Statement s(m_db->handle(), QStringLiteral("SELECT count(*) FROM ") + sql::identifier(m_name));
    s.step();
    return sqlite3_column_int64(s.stmt, 0);
}

bool Table::isEmpty() const { return recordCount() == 0; }

void Table::load(qint64 rowid)
{
    // Positions on the row; its values are read when first asked for, so a
    // seek that is followed by a write never decrypts large values.
    m_row.clear();
    m_rowid = rowid;
    m_hasRow = rowid != 0;
    m_loaded = false;
}

void Table::fetchRow() const
{
    if (m_loaded || !m_hasRow)
        return;
    Statement s(m_db->handle(), QStringLiteral("SELECT * FROM ") + sql::identifier(m_name)
                                    + QStringLiteral(" WHERE rowid = ?"),
                {QVariant(m_rowid)});
    if (!s.step())
        throw DbError(3167, QStringLiteral("记录已被删除"));
    m_row.clear();
    for (int i = 0; i < m_fields.size(); ++i)
        m_row << columnValue(s.stmt, i);
    m_loaded = true;
}

bool Table::seek(const QString &indexName, const QVariant &key)
{
    Statement idx(m_db->handle(),
                  QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?"),
                  {indexName});
    if (!idx.step() || columnValue(idx.stmt, 0).toString() != m_name)
        throw DbError(3800, QStringLiteral("找不到索引：") + indexName);
    Statement info(m_db->handle(), QStringLiteral("PRAGMA index_info(") + sql::identifier(indexName) + QLatin1Char(')'));
    if (!info.step())
        throw DbError(3800, QStringLiteral("找不到索引：") + indexName);
    const QString column = columnValue(info.stmt, 2).toString();

    Statement s(m_db->handle(), QStringLiteral("SELECT rowid FROM ") + sql::identifier(m_name)
                                    + QStringLiteral(" INDEXED BY ") + sql::identifier(indexName)
                                    + QStringLiteral(" WHERE ") + sql::identifier(column)
                                    + QStringLiteral(" = ? LIMIT 1"),
                {key});
    m_mode = Mode::None;
    m_pending.clear();
    if (!s.step()) {
        m_hasRow = false;
        m_rowid = 0;
        m_row.clear();
        return false;
    }
    load(sqlite3_column_int64(s.stmt, 0));
    return m_hasRow;
}

bool Table::moveFirst()
{
    Statement s(m_db->handle(), QStringLiteral("SELECT rowid FROM ") + sql::identifier(m_name)
                                    + QStringLiteral(" ORDER BY rowid LIMIT 1"));
    if (!s.step()) {
        m_hasRow = false;
        m_row.clear();
        return false;
    }
    load(sqlite3_column_int64(s.stmt, 0));
    return m_hasRow;
}

bool Table::moveNext()
{
    Statement s(m_db->handle(), QStringLiteral("SELECT rowid FROM ") + sql::identifier(m_name)
                                    + QStringLiteral(" WHERE rowid > ? ORDER BY rowid LIMIT 1"),
                {QVariant(m_rowid)});
    if (!s.step()) {
        m_hasRow = false;
        m_row.clear();
        return false;
    }
    load(sqlite3_column_int64(s.stmt, 0));
    return m_hasRow;
}

QVariant Table::field(int position) const
{
    if (!m_hasRow)
        throw DbError(3021, QStringLiteral("没有当前记录"));
    if (position < 0 || position >= m_fields.size())
        throw DbError(3265, QStringLiteral("找不到字段：") + QString::number(position));
    fetchRow();
    return m_row.at(position);
}

QVariant Table::field(const QString &name) const
{
    const int position = int(m_fields.indexOf(name));
    if (position < 0)
        throw DbError(3265, QStringLiteral("找不到字段：") + name);
    return field(position);
}

void Table::addNew()
{
    m_mode = Mode::Adding;
    m_pending.clear();
}

void Table::edit()
{
    if (!m_hasRow)
        throw DbError(3021, QStringLiteral("没有当前记录"));
    m_mode = Mode::Editing;
    m_pending.clear();
}

void Table::setField(int position, const QVariant &value)
{
    if (m_mode == Mode::None)
        throw DbError(3020, QStringLiteral("未先执行添加或编辑操作"));
    if (position < 0 || position >= m_fields.size())
        throw DbError(3265, QStringLiteral("找不到字段：") + QString::number(position));
    m_pending.insert(position, value);
}

void Table::appendChunk(int position, const QByteArray &bytes)
{
    if (!m_pending.contains(position)) {
        QVariant start;
        if (m_mode == Mode::Editing && position >= 0 && position < m_fields.size()) {
            fetchRow();
            start = m_row.at(position);
        }
        setField(position, isNull(start) ? QVariant(QByteArray()) : QVariant(start.toByteArray()));
    }
    QVariant &v = m_pending[position];
    QByteArray b = isNull(v) ? QByteArray() : v.toByteArray();
    v = QVariant(); // the only reference left is `b`: append in place, not a copy per chunk
    b.append(bytes);
    v = QVariant(std::move(b));
}

void Table::update()
{
    if (m_mode == Mode::None)
        throw DbError(3020, QStringLiteral("未先执行添加或编辑操作"));
    QList<int> positions = m_pending.keys();
    std::sort(positions.begin(), positions.end());
    QVariantList values;
    QStringList names;
    for (int p : positions) {
        names << sql::identifier(m_fields.at(p));
        values << m_pending.value(p);
    }
    sqlite3 *db = m_db->handle();
    if (m_mode == Mode::Adding) {
        QString text = QStringLiteral("INSERT INTO ") + sql::identifier(m_name);
        if (names.isEmpty()) {
            text += QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            text += QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                    + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        Statement s(db, text, values);
        s.step();
        QVariantList row;
        for (int i = 0; i < m_fields.size(); ++i)
            row << m_pending.value(i);
        m_mode = Mode::None;
        m_pending.clear();
        load(sqlite3_last_insert_rowid(db));
        m_row = std::move(row);
        m_loaded = true;
        return;
    }
    if (!names.isEmpty()) {
        QStringList sets;
        for (const QString &n : names)
            sets << n + QStringLiteral(" = ?");
        values << QVariant(m_rowid);
        Statement s(db, QStringLiteral("UPDATE ") + sql::identifier(m_name) + QStringLiteral(" SET ")
                            + sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE rowid = ?"),
                    values);
        s.step();
    }
    if (m_loaded)
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
            m_row[it.key()] = it.value();
    m_mode = Mode::None;
    m_pending.clear();
}

void Table::cancelUpdate()
{
    m_mode = Mode::None;
    m_pending.clear();
}

void Table::remove()
{
    if (!m_hasRow)
        throw DbError(3021, QStringLiteral("没有当前记录"));
    Statement s(m_db->handle(), QStringLiteral("DELETE FROM ") + sql::identifier(m_name)
                                    + QStringLiteral(" WHERE rowid = ?"),
                {QVariant(m_rowid)});
    s.step();
    m_mode = Mode::None;
    m_pending.clear();
    m_hasRow = false;
    m_row.clear();
}

} // namespace qhyf
