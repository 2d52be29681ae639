#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>

class QAbstractItemModel;

namespace qhyf::pinyin {

// The entries of a list model with their packed readings (PinyinMatch.h),
// read again after each change of the list, when next asked for. One per
// list, shared by every box that offers the list's entries.
class PinyinNames : public QObject {
    Q_OBJECT
public:
    // The readings of `list` (column 0), created with the list's lifetime.
    static PinyinNames *of(QAbstractItemModel *list);

    const QStringList &entries();
    const QList<QByteArray> &readings();
    // Changes whenever the list has changed.
    quint64 generation() const { return m_generation; }

private:
    explicit PinyinNames(QAbstractItemModel *list);
    void stale();
    void update();

    QAbstractItemModel *m_list;
    QStringList m_entries;
    QList<QByteArray> m_readings;
    quint64 m_generation = 1;
    bool m_stale = true;
};

} // namespace qhyf::pinyin
