#include "store/Recordset.h"

#include "store/Engine.h"

namespace qhyf {

using engine::bindAll;
using engine::columnValue;
using engine::describe;
using engine::Statement;


Recordset::Recordset(sqlite3 *db, QString sqlText, QVariantList values)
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
        throw DbError(kErrNoCurrentRecord, QStringLiteral("没有当前记录"));
    if (position < 0 || position >= fieldCount())
        throw DbError(kErrFieldNotFound, QStringLiteral("找不到字段：") + QString::number(position));
    return columnValue(m_stmt, position);
}

QString Recordset::text(int position) const
{
    // Texts straight from the engine, without a QVariant around each.
    if (isNullAt(position))
        return {};
    return sqlite3_column_type(m_stmt, position) == SQLITE_BLOB ? textOf(columnValue(m_stmt, position))
                                                                 : engine::columnText(m_stmt, position);
}

bool Recordset::isNullAt(int position) const
{
    if (!m_stmt || m_eof)
        throw DbError(kErrNoCurrentRecord, QStringLiteral("没有当前记录"));
    if (position < 0 || position >= fieldCount())
        throw DbError(kErrFieldNotFound, QStringLiteral("找不到字段：") + QString::number(position));
    return sqlite3_column_type(m_stmt, position) == SQLITE_NULL;
}

QVariant Recordset::value(const QString &name) const
{
    const int position = fieldPosition(name);
    if (position < 0)
        throw DbError(kErrFieldNotFound, QStringLiteral("找不到字段：") + name);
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

} // namespace qhyf
