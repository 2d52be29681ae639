#pragma once

#include <QString>

namespace qhyf {

// Length of a text in GBK bytes, as the entry boxes count it: every character
// outside ASCII counts two, ASCII one.
int gbkLength(const QString &text);
// The longest prefix of `text` whose GBK length is at most `limit` bytes
// (never splitting a surrogate pair).
QString gbkTruncate(const QString &text, int limit);

} // namespace qhyf
