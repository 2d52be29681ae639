#include "query/DictionaryLists.h"

#include "query/QueryText.h"
#include "store/Database.h"
#include "store/SqlText.h"

#include <QHash>

namespace qhyf {

namespace {

struct ReadList {
    QVariantList stamp;
    QStringList entries;
};

} // namespace

QStringList dictionaryList(Database &db, const DictionarySet &set, const QString &table)
{
    static QHash<QString, ReadList> read;
    QVariantList stamp = storedStamp(db, set);
    if (stamp.isEmpty()) {
        // Never built by this system: nothing tells whether it changed.
        read.remove(table);
        return query::pickList(db, table);
    }
    stamp << db.select(QStringLiteral("SELECT ifnull(max(rowid), 0) FROM ") + sql::identifier(table)).value(0);
    auto found = read.constFind(table);
    if (found != read.cend() && found->stamp == stamp)
        return found->entries;
    ReadList list{stamp, query::pickList(db, table)};
    read.insert(table, list);
    return list.entries;
}

} // namespace qhyf
