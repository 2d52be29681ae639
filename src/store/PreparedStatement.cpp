#include "store/PreparedStatement.h"

#include "store/Database.h"
#include "store/Engine.h"

namespace qhyf {

PreparedStatement::PreparedStatement(Database &db, const QString &sql) : m_db(db.handle())
{
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(rc, engine::describe(rc, sqlite3_errmsg(m_db)));
}

PreparedStatement::~PreparedStatement() { sqlite3_finalize(m_stmt); }

void PreparedStatement::run(const QString &text)
{
    const int rc = sqlite3_bind_text16(m_stmt, 1, text.utf16(), int(text.size() * 2), SQLITE_STATIC);
    if (rc != SQLITE_OK)
        throw DbError(rc, engine::describe(rc, sqlite3_errmsg(m_db)));
    finish();
}

void PreparedStatement::run(const QVariantList &values)
{
    engine::bindAll(m_db, m_stmt, values);
    finish();
}

void PreparedStatement::finish()
{
    const int rc = sqlite3_step(m_stmt);
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw DbError(rc, engine::describe(rc, sqlite3_errmsg(m_db)));
}

} // namespace qhyf
