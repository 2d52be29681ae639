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

// " ORDER BY <field>" in pinyin order, names breaking ties.
QString pinyinOrder(const QString &field);

// The distinct values of `column` of `table` (its first column when none is
// named), without missing or blank values, in pinyin order.
QStringList pickList(Database &db, const QString &table, const QString &column = QString());
// The same for several columns of one table, read in one pass.
QList<QStringList> pickLists(Database &db, const QString &table, const QStringList &columns);

// Sorts texts in the order of ORDER BY ... COLLATE PINYIN.
void sortPinyin(QStringList &texts);

} // namespace query
} // namespace qhyf
