#include "store/Schema.h"

#include "store/Database.h"
#include "store/Engine.h"
#include "store/SqlText.h"

#include <QFile>
#include <QList>
#include <QStringList>

// The script lives in a resource of the static core library; it has to be
// registered explicitly, or the linker leaves it out.
static void registerSchemaScript()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(schema);
        return true;
    }();
    Q_UNUSED(done);
}

namespace qhyf::schema {

namespace {

using engine::columnValue;
using engine::Statement;

struct Object {
    QString type; // "table" or "index"
    QString name;
    QString table;       // an index's table
    QStringList columns; // a table's fields or an index's keys, in order
};

// Every table and index of the connection, as the engine lists them.
QList<Object> objectsOf(sqlite3 *db)
{
    QList<Object> objects;
    Statement all(db, QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master "
                                     "WHERE type IN ('table', 'index', 'view') AND name NOT LIKE 'sqlite_%' "
                                     "ORDER BY rowid"));
    while (all.step()) {
        Object o{columnValue(all.stmt, 0).toString(), columnValue(all.stmt, 1).toString(),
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

// The script (schema.sql) as built into the program.
QByteArray script()
{
    registerSchemaScript();
    QFile file(QStringLiteral(":/store/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(SQLITE_INTERNAL, QStringLiteral("程序中缺少数据表结构"));
    return file.readAll();
}

// The tables and indexes the script makes, built once in a scratch database.
const QList<Object> &expected()
{
    static const QList<Object> objects = [] {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            throw DbError(SQLITE_CANTOPEN, QStringLiteral("无法建立数据表结构"));
        }
        try {
            engine::exec(db, script().constData());
            QList<Object> made = objectsOf(db);
            sqlite3_close(db);
            return made;
        } catch (...) {
            sqlite3_close(db);
            throw;
        }
    }();
    return objects;
}

const Object *find(const QList<Object> &objects, const QString &name)
{
    for (const Object &o : objects)
        if (o.name == name)
            return &o;
    return nullptr;
}

} // namespace

QString mismatch(Database &db)
{
    const QList<Object> found = objectsOf(db.handle());
    for (const Object &want : expected()) {
        const Object *have = find(found, want.name);
        const bool index = want.type == QLatin1String("index");
        const QString what = (index ? QStringLiteral("索引") : QStringLiteral("数据表")) + want.name;
        if (!have)
            return QStringLiteral("缺少") + what;
        if (have->type != want.type)
            return what + QStringLiteral("不是") + (index ? QStringLiteral("索引") : QStringLiteral("数据表"));
        if (index && have->table != want.table)
            return what + QStringLiteral("不在数据表") + want.table + QStringLiteral("上");
        if (have->columns != want.columns)
            return what + QStringLiteral("的字段应为：") + want.columns.join(QStringLiteral("、"));
    }
    return {};
}

} // namespace qhyf::schema
