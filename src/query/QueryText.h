#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace qhyf {

class Database;

namespace query {

// The fields a grid is sorted by for the sort choice `field` (a field
// position of the record): that field, then the name, in pinyin order.
QList<int> pinyinOrder(int field);

// The distinct values of `column` of `table` (its first column when none is
// named), without missing or blank values, with their line breaks taken out
// and their blanks trimmed, each once, in pinyin order.
QStringList pickList(Database &db, const QString &table, const QString &column = QString());

} // namespace query
} // namespace qhyf
