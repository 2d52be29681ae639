#pragma once

#include <QCollator>
#include <QStringList>

namespace qhyf {

// The collator of the data file's PINYIN collation (engine::pinyinCompare):
// Chinese by pinyin, case sensitive (texts it calls equal are then ordered
// by their characters).
QCollator pinyinCollator();

// Sorts texts in the order of the data file's PINYIN collation (Chinese by
// pinyin, equal-sorting texts by their characters), for lists gathered in
// one pass over a table instead of being sorted by the engine.
void sortByPinyin(QStringList &texts);

} // namespace qhyf
