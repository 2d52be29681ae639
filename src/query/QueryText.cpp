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
    // Repeats are dropped here rather than by SELECT DISTINCT: reading every
    // row of a dictionary and keeping each word once is several times faster.
    const QString what = column.isEmpty() ? QStringLiteral("*") : column;
    Recordset rs = db.select(QStringLiteral("SELECT ") + what + QStringLiteral(" FROM ") + table);
    QSet<QString> seen;
    QStringList entries;
    for (const QVariantList &row : rs.fetchAll()) {
        if (row.isEmpty() || isNull(row.first()))
            continue;
        QString text = row.first().toString();
        if (text.trimmed().isEmpty() || seen.contains(text))
            continue;
        seen.insert(text);
        entries << std::move(text);
    }
    sortPinyin(entries);
    return entries;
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
