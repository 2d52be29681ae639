#pragma once

// The engine's C API behind the store's classes: error descriptions, value
// binding and reading, one-shot statements. Used by the store only.

#include "store/DbError.h"
#include "store/Value.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <sqlite3.h>

namespace qhyf::engine {

// A Chinese description of an engine result code, with the engine's own text.
QString describe(int code, const char *engineMessage);
// Orders texts by pinyin (registered on every connection as PINYIN).
int pinyinCompare(void *, int n1, const void *s1, int n2, const void *s2);
// Binds `values` to the statement's parameters 1..n: an invalid QVariant is
// NULL, QByteArray long binary, whole numbers and doubles as such, the rest
// text. The QByteArray values must outlive the statement's run.
void bindAll(sqlite3 *db, sqlite3_stmt *stmt, const QVariantList &values);
// The value of column `i` of the current row (invalid QVariant for NULL).
QVariant columnValue(sqlite3_stmt *stmt, int i);
// The text of column `i` of the current row (empty for NULL), converted
// once from the UTF-8 the file stores and held in no more memory than it
// needs.
QString columnText(sqlite3_stmt *stmt, int i);
// Runs statements without results; raises DbError.
void exec(sqlite3 *db, const char *sql);
// The UTF-8 text of a statement. The engine would end the statement at a NUL
// character without a word, so such a text raises DbError instead (values
// carry a NUL through sql::literal or a bound parameter).
QByteArray statementText(const QString &sql);

// A prepared statement that finalizes itself.
struct Statement {
    Statement(sqlite3 *db, const QString &sql, const QVariantList &values = {}) : db(db)
    {
        const QByteArray utf8 = statementText(sql);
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

} // namespace qhyf::engine
