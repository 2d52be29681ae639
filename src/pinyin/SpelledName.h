#pragma once

#include <QString>

namespace qhyf {

class Database;

namespace pinyin {

// The name to look up for a text selected or typed where a stored name is
// expected: a text in Latin letters that spells the whole pinyin of exactly
// one name of `table` (column 名称) stands for that name; any other text,
// and a name stored as it stands, is looked up as it is. Raises DbError.
QString storedNameSpelled(Database &db, const QString &table, const QString &text);

} // namespace pinyin
} // namespace qhyf
