#include "pinyin/PinyinFilterModel.h"

#include "pinyin/PinyinMatch.h"
#include "pinyin/PinyinNames.h"

namespace qhyf::pinyin {

PinyinFilterModel::PinyinFilterModel(QAbstractItemModel *list, QObject *parent)
    : QAbstractListModel(parent), m_names(PinyinNames::of(list))
{
}

void PinyinFilterModel::setTyped(const QString &typed)
{
    QList<int> rows;
    if (!typed.isEmpty() && m_names) {
        const QStringList &entries = m_names->entries();
        const QList<QByteArray> &readings = m_names->readings();
        const QByteArray key = typedKey(typed);
        // What a longer text finds, the shorter one found too.
        const bool narrowing = m_generation == m_names->generation() && !m_typed.isEmpty()
                               && typed.startsWith(m_typed, Qt::CaseInsensitive);
        const auto consider = [&](int row) {
            if (offered(entries.at(row), readings.at(row), typed, key))
                rows << row;
        };
        if (narrowing) {
            for (const int row : std::as_const(m_rows))
                consider(row);
        } else {
            for (int row = 0; row < entries.size(); ++row)
                consider(row);
        }
        m_generation = m_names->generation();
    }
    beginResetModel();
    m_typed = typed;
    m_rows = std::move(rows);
    m_found.clear();
    m_found.reserve(m_rows.size());
    if (m_names) {
        const QStringList &entries = m_names->entries();
        for (const int row : std::as_const(m_rows))
            m_found << entries.at(row);
    }
    endResetModel();
}

int PinyinFilterModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_found.size());
}

QVariant PinyinFilterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_found.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_found.at(index.row());
    return {};
}

} // namespace qhyf::pinyin
