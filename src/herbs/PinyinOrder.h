#pragma once

#include <QStringList>

namespace qhyf {

// Sorts texts in the order of the data file's PINYIN collation (Chinese by
// pinyin, equal-sorting texts by their characters), for lists gathered in
// one pass over a table instead of being sorted by the engine.
void sortByPinyin(QStringList &texts);

} // namespace qhyf
