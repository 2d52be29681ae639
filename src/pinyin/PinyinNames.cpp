#include "pinyin/PinyinNames.h"

#include "pinyin/PinyinMatch.h"

#include <QAbstractItemModel>

namespace qhyf::pinyin {

PinyinNames *PinyinNames::of(QAbstractItemModel *list)
{
    if (auto *existing = list->findChild<PinyinNames *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new PinyinNames(list);
}

PinyinNames::PinyinNames(QAbstractItemModel *list) : QObject(list), m_list(list)
{
    connect(list, &QAbstractItemModel::modelReset, this, &PinyinNames::stale);
    connect(list, &QAbstractItemModel::layoutChanged, this, &PinyinNames::stale);
    connect(list, &QAbstractItemModel::rowsInserted, this, &PinyinNames::stale);
    connect(list, &QAbstractItemModel::rowsRemoved, this, &PinyinNames::stale);
    connect(list, &QAbstractItemModel::rowsMoved, this, &PinyinNames::stale);
    connect(list, &QAbstractItemModel::dataChanged, this, &PinyinNames::stale);
}

void PinyinNames::stale()
{
    m_stale = true;
    ++m_generation;
}

void PinyinNames::update()
{
    if (!m_stale)
        return;
    m_stale = false;
    const int rows = m_list->rowCount();
    m_entries.clear();
    m_readings.clear();
    m_entries.reserve(rows);
    m_readings.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        const QString entry = m_list->index(row, 0).data().toString();
        m_entries << entry;
        m_readings << packed(readingOf(entry));
    }
}

const QStringList &PinyinNames::entries()
{
    update();
    return m_entries;
}

const QList<QByteArray> &PinyinNames::readings()
{
    update();
    return m_readings;
}

} // namespace qhyf::pinyin
