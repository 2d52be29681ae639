#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace qhyf::pinyin {

class PinyinNames;

// The entries of a list that a typed text finds (PinyinMatch.h: `offered`),
// in the list's own order. Each longer text narrows the entries found for the
// text before it instead of reading the whole list again.
class PinyinFilterModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit PinyinFilterModel(QAbstractItemModel *list, QObject *parent = nullptr);

    // Finds the entries for `typed`; an empty text finds none.
    void setTyped(const QString &typed);
    const QString &typed() const { return m_typed; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QPointer<PinyinNames> m_names;
    QString m_typed;
    QList<int> m_rows;    // rows of the list found for m_typed
    QStringList m_found;  // their entries
    quint64 m_generation = 0;
};

} // namespace qhyf::pinyin
