#include "query/QueryText.h"

#include "store/Database.h"
#include "store/PinyinOrder.h"
#include "store/SqlText.h"

namespace qhyf::query {

QList<int> pinyinOrder(int field)
{
    constexpr int name = 0;
    return field == name ? QList<int>{name} : QList<int>{field, name};
}

QStringList pickList(Database &db, const QString &table, const QString &column)
{
    // A dictionary: its one field, whatever it is called.
    const QString field = column.isEmpty() ? QStringLiteral("*") : sql::identifier(column);
    Recordset rs = db.select(QStringLiteral("SELECT DISTINCT ") + field + QStringLiteral(" FROM ")
                             + sql::identifier(table));
    QStringList list;
    bool cleaned = false;
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.isNullAt(0))
            continue;
        QString text = rs.text(0);
        // A keyword cut after a line break keeps it; the list offers the
        // words as they read, each once.
        const qsizetype size = text.size();
        text.remove(QLatin1Char('\r'));
        text.remove(QLatin1Char('\n'));
        text = std::move(text).trimmed();
        cleaned = cleaned || text.size() != size;
        if (!text.isEmpty())
            list << std::move(text);
    }
    if (cleaned)
        list.removeDuplicates();
    sortByPinyin(list);
    return list;
}

} // namespace qhyf::query
