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

// The distinct values of the first column of `table` (or of `column`), in
// pinyin order.
QString distinctInPinyinOrder(const QString &table, const QString &column = QString());

// The first column of a pick-list statement, without missing or blank values.
QStringList pickList(Database &db, const QString &statement);

} // namespace query
} // namespace qhyf
