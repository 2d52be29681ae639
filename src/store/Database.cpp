#include "store/Database.h"

#include "store/Engine.h"
#include "store/KeyCache.h"
#include "store/SqlText.h"

#include <QFile>
#include <QFileInfo>

namespace qhyf {

namespace {

constexpr int kSaltBytes = 16;
// Larger cipher pages halve the decryption work of a scan; the value is part of
// the file format and must be given on every open (and by hand in the tool).
constexpr char kPageSizePragma[] = "PRAGMA cipher_page_size = 4096;";

} // namespace

using engine::columnValue;
using engine::describe;
using engine::exec;
using engine::Statement;

// ---------------------------------------------------------------- Database

Database Database::open(const QString &path, const QByteArray &password)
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
    sqlite3_create_collation_v2(db.m_db, sql::kPinyin, SQLITE_UTF16, nullptr, engine::pinyinCompare, nullptr);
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
    exec(m_db, engine::statementText(QStringLiteral("CREATE VIEW ") + sql::identifier(name) + QStringLiteral(" AS ")
                                     + sqlText)
                   .constData());
}

Recordset Database::openStoredQuery(const QString &name, const QStringList &fields)
{
    QStringList read;
    for (const QString &field : fields)
        read << sql::identifier(field);
    const QString columns = read.isEmpty() ? QStringLiteral("*") : read.join(QLatin1Char(','));
    return Recordset(m_db, QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + sql::identifier(name), {});
}

Recordset Database::storedQuery(const QString &name, const QString &sqlText, const QStringList &fields)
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
    return openStoredQuery(name, fields);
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

} // namespace qhyf
