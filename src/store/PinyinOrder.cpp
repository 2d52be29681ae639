#include "store/PinyinOrder.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <vector>

namespace qhyf {

QCollator pinyinCollator()
{
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setCaseSensitivity(Qt::CaseSensitive);
    return collator;
}

void sortByPinyin(QStringList &texts)
{
    QCollator collator = pinyinCollator();
    // Sort keys once per text: far cheaper than comparing through the
    // collator at every step of the sort.
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(size_t(texts.size()));
    for (const QString &t : std::as_const(texts))
        keyed.emplace_back(collator.sortKey(t), t);
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        const int r = a.first.compare(b.first);
        return r != 0 ? r < 0 : a.second < b.second;
    });
    texts.clear();
    for (auto &k : keyed)
        texts << std::move(k.second);
}

} // namespace qhyf
