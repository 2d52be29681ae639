#include "store/Engine.h"

#include "store/PinyinOrder.h"

#include <QCollator>

namespace qhyf::engine {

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
    thread_local QCollator collator = pinyinCollator();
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
    default:
        return QVariant(columnText(stmt, i));
    }
}

QString columnText(sqlite3_stmt *stmt, int i)
{
    // The file stores UTF-8: converted once, here, rather than by the engine
    // into a buffer of its own first. The conversion reserves one unit per
    // byte, three times what Chinese text needs: the rest is given back, as
    // grids hold many thousands of such texts.
    const unsigned char *data = sqlite3_column_text(stmt, i);
    const int n = sqlite3_column_bytes(stmt, i);
    QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), n);
    text.squeeze();
    return text;
}


QByteArray statementText(const QString &sql)
{
    if (sql.contains(QChar(u'\0')))
        throw DbError(SQLITE_MISUSE, describe(SQLITE_MISUSE, "statement text holds a NUL character"));
    return sql.toUtf8();
}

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

} // namespace qhyf::engine
