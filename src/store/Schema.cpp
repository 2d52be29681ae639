#include "store/Schema.h"

#include "store/Connection.h"
#include "store/Database.h"
#include "store/FileConnection.h"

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

using Object = store::SchemaObject;

} // namespace

QByteArray script()
{
    registerSchemaScript();
    QFile file(QStringLiteral(":/store/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(2 /* SQLITE_INTERNAL */, QStringLiteral("程序中缺少数据表结构"));
    return file.readAll();
}

// Built once in a scratch database.
const QList<Object> &expected()
{
    static const QList<Object> objects = store::FileConnection::objectsOfScript(script());
    return objects;
}

namespace {

const Object *find(const QList<Object> &objects, const QString &name)
{
    for (const Object &o : objects)
        if (o.name == name)
            return &o;
    return nullptr;
}

} // namespace

QString mismatch(Database &db) { return mismatch(db.connection().objects()); }

QString mismatch(const QList<Object> &found)
{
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
