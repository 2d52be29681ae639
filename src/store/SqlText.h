#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace qhyf::sql {

// 'text' with every apostrophe doubled: for values that must stand inside the
// text of a stored query (views cannot hold bound parameters). A text that
// holds NUL characters becomes an expression of the same value
// ('a'||char(0)||'b'), since a NUL would end the statement.
QString literal(const QString &text);

// "name" with every double quote doubled: for table, field and query names.
QString identifier(const QString &name);

// A literal contains-criterion on a column: true when the column's text holds
// `text` (Latin letters compared case-insensitively), false for NULL. An empty
// `text` matches every non-NULL value. No character of `text` acts as a
// wildcard. The result is a boolean SQL expression that can stand in a view.
QString contains(const QString &column, const QString &text);

// The criteria of a search, one literal contains-condition per (column,
// text) pair, joined with AND: each column must hold its text. An empty text
// asks only for a value (every non-NULL value contains it), which the engine
// answers without searching each text.
QString allContain(const QList<std::pair<QString, QString>> &criteria);

// The collation that orders Chinese text by pinyin; registered on every
// connection. Use as: ORDER BY 名称 COLLATE PINYIN
inline constexpr char kPinyin[] = "PINYIN";

} // namespace qhyf::sql
