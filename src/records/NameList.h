#pragma once

#include <QStringListModel>

namespace qhyf {

class Database;
class Recordset;

// The names an entry window lists, in pinyin order (as ORDER BY ... COLLATE
// PINYIN sorts them): every name of a table, or the names a search found.
// The names are read in one pass and handed to the list view as a whole, so
// that a list of thousands of names fills at once.
class NameList : public QStringListModel {
    Q_OBJECT
public:
    explicit NameList(QObject *parent = nullptr);

    // Every 名称 of `table`. Raises DbError; the list keeps its names then.
    void readTable(Database &db, const QString &table);
    // The 名称 of every row of `rs` from its current row on. Raises DbError.
    void readResult(Recordset &rs);
    // Names already read (in any order).
    void setNames(QStringList names);
};

} // namespace qhyf
