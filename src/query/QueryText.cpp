#include "query/QueryText.h"

#include "store/Database.h"
#include "store/SqlText.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <vector>

namespace qhyf::query {

QString allContain(const QList<std::pair<QString, QString>> &criteria)
{
    QStringList conditions;
    for (const auto &[column, text] : criteria)
        conditions << sql::contains(column, text);
    return conditions.join(QStringLiteral(" AND "));
}

QString pinyinOrder(const QString &field)
{
    const QString name = QStringLiteral("名称");
    QString order = QStringLiteral(" ORDER BY ") + field + QStringLiteral(" COLLATE ") + QLatin1String(sql::kPinyin);
    if (field != name)
        order += QStringLiteral(", ") + name + QStringLiteral(" COLLATE ") + QLatin1String(sql::kPinyin);
    return order;
}

QStringList pickList(Database &db, const QString &table, const QString &column)
{
    if (column.isEmpty()) {
        // A dictionary: its one field, whatever it is called.
        return pickLists(db, table, {QStringLiteral("*")}).value(0);
    }
    return pickLists(db, table, {column}).value(0);
}

QList<QStringList> pickLists(Database &db, const QString &table, const QStringList &columns)
{
    // Repeats are dropped here rather than by SELECT DISTINCT: reading every
    // row once and keeping each value once is several times faster, and one
    // pass serves several lists of the same table.
    Recordset rs = db.select(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                             + QStringLiteral(" FROM ") + table);
    const int n = int(columns.size());
    QList<QSet<QString>> seen(n);
    QList<QStringList> lists(n);
    for (QSet<QString> &set : seen)
        set.reserve(1 << 14); // fewer rehashes for a dictionary of many words
    for (; !rs.eof(); rs.moveNext()) {
        for (int c = 0; c < n; ++c) {
            const QVariant value = rs.value(c);
            if (isNull(value))
                continue;
            // A keyword cut after a line break keeps it; the list offers the
            // words as they read, each once.
            QString text = value.toString();
            text.remove(QLatin1Char('\r'));
            text.remove(QLatin1Char('\n'));
            text = text.trimmed();
            if (text.isEmpty())
                continue;
            const qsizetype before = seen[c].size();
            seen[c].insert(text);
            if (seen[c].size() != before)
                lists[c] << std::move(text);
        }
    }
    for (QStringList &list : lists)
        sortPinyin(list);
    return lists;
}

void sortPinyin(QStringList &texts)
{
    // A dictionary holds tens of thousands of words: one sort key per word
    // costs far less than comparing the words through the collator each time.
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setCaseSensitivity(Qt::CaseSensitive);
    struct Entry {
        QCollatorSortKey key;
        QString text;
    };
    std::vector<Entry> entries;
    entries.reserve(texts.size());
    for (QString &t : texts)
        entries.push_back(Entry{collator.sortKey(t), std::move(t)});
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const int r = a.key.compare(b.key);
        return r != 0 ? r < 0 : a.text < b.text; // the collation's own tie-break
    });
    texts.clear();
    texts.reserve(qsizetype(entries.size()));
    for (Entry &e : entries)
        texts << std::move(e.text);
}

} // namespace qhyf::query
