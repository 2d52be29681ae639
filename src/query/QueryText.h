#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace qhyf {

class Database;

namespace query {

// One literal contains-condition per (column, text) pair, joined with AND:
// each column must hold its text (an empty text asks only for a value).
QString allContain(const QList<std::pair<QString, QString>> &criteria);

// The fields a grid is sorted by for the sort choice `field` (a field
// position of the record): that field, then the name, in pinyin order.
QList<int> pinyinOrder(int field);

// The distinct values of `column` of `table` (its first column when none is
// named), without missing or blank values, with their line breaks taken out
// and their blanks trimmed, each once, in pinyin order.
QStringList pickList(Database &db, const QString &table, const QString &column = QString());
// The same for several columns of one table.
QList<QStringList> pickLists(Database &db, const QString &table, const QStringList &columns);

} // namespace query
} // namespace qhyf
