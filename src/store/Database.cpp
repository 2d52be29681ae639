#include "store/Database.h"

#include "store/Connection.h"
#include "store/FileConnection.h"
#include "store/ServerConnection.h"
#include "store/ServerSetting.h"
#include "store/SqlText.h"

namespace qhyf {

// ---------------------------------------------------------------- Database

Database Database::open()
{
    const QString server = paths::serverAddress();
    return server.isEmpty() ? open(paths::dataFile()) : openServer(server);
}

Database Database::openServer(const QString &url) { return Database(store::ServerConnection::open(url)); }

Database Database::open(const QString &path, const QByteArray &password, Access access)
{
    return Database(store::FileConnection::open(path, password, access == Access::ReadOnly));
}

Database::Database(std::unique_ptr<store::Connection> connection) : m_conn(std::move(connection)) {}

Database::Database(Database &&other) noexcept = default;

Database &Database::operator=(Database &&other) noexcept
{
    if (this != &other) {
        close();
        m_conn = std::move(other.m_conn);
    }
    return *this;
}

Database::~Database() { close(); }

void Database::close() { m_conn.reset(); }

bool Database::isReadOnly() const { return m_conn && m_conn->isReadOnly(); }

QString Database::path() const { return m_conn ? m_conn->location() : QString(); }

store::Connection &Database::connection() const
{
    if (!m_conn)
        throw DbError(kErrClosed, QStringLiteral("数据库已经关闭"));
    return *m_conn;
}

QStringList Database::storedQueryNames() const { return connection().storedQueryNames(); }

void Database::sweepStoredQueries()
{
    // Repeat while any remain, as a dropped view may have hidden another.
    for (QStringList names = storedQueryNames(); !names.isEmpty(); names = storedQueryNames()) {
        for (const QString &name : names)
            connection().dropStoredQuery(name);
    }
}

void Database::createStoredQuery(const QString &name, const QString &sqlText)
{
    connection().createStoredQuery(name, sqlText);
}

Recordset Database::openStoredQuery(const QString &name, const QStringList &fields)
{
    QStringList read;
    for (const QString &field : fields)
        read << sql::identifier(field);
    const QString columns = read.isEmpty() ? QStringLiteral("*") : read.join(QLatin1Char(','));
    return Recordset(connection().select(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + sql::identifier(name), {}));
}

Recordset Database::storedQuery(const QString &name, const QString &sqlText, const QStringList &fields)
{
    // One write for the sweep and the new definition (nested inside a
    // caller's transaction when there is one).
    store::Connection &c = connection();
    c.beginNested();
    try {
        sweepStoredQueries();
        createStoredQuery(name, sqlText);
        c.endNested(true);
    } catch (...) {
        c.endNested(false);
        throw;
    }
    return openStoredQuery(name, fields);
}

Recordset Database::select(const QString &sqlText, const QVariantList &values)
{
    return Recordset(connection().select(sqlText, values));
}

int Database::execute(const QString &sqlText, const QVariantList &values)
{
    return connection().execute(sqlText, values);
}

Table Database::openTable(const QString &table)
{
    QStringList fields = connection().fieldsOf(table);
    if (fields.isEmpty())
        throw DbError(1, QStringLiteral("找不到数据表：") + table);
    return Table(this, table, std::move(fields));
}

void Database::begin() { connection().begin(); }
void Database::commit() { connection().commit(); }
void Database::rollback()
{
    if (m_conn)
        m_conn->rollback();
}
bool Database::inTransaction() const { return m_conn && m_conn->inTransaction(); }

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
