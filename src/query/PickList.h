#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QComboBox;
class QStringListModel;

namespace qhyf {

struct DictionarySet;

// The criterion lists of a query window: editable lists offering the entries
// of a source (the distinct values of a column, or a keyword dictionary).
// Typing is free; matching entries are offered as the user types, without
// changing what was typed. One source may feed several lists.
class PickLists : public QObject {
    Q_OBJECT
public:
    struct Source {
        QString table;                       // a table, or a dictionary of `dictionaries`
        QString column;                      // the column of `table`; empty for a dictionary
        const DictionarySet *dictionaries;   // the set of the dictionary, or nullptr
        QList<QComboBox *> lists;            // the criterion lists it feeds
    };

    PickLists(QObject *parent, QList<Source> sources);

    // Reads every source again. A source that reads the same as before is
    // left as it is, so that the lists showing it do not start over; an
    // unreadable data file leaves every list as it was.
    void refresh();
    // Every criterion list, in the order of the sources.
    QList<QComboBox *> criteria() const;
    // Empties the criterion text of every list.
    void clearCriteria();

private:
    QList<Source> m_sources;
    QList<QStringListModel *> m_entries; // one per source
};

} // namespace qhyf
