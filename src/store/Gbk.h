#pragma once

#include <QString>

namespace qhyf {

// Length of a text in GBK bytes, as the entry boxes count it: every character
// outside ASCII counts two, ASCII one.
int gbkLength(const QString &text);
// The longest prefix of `text` whose GBK length is at most `limit` bytes
// (never splitting a surrogate pair).
QString gbkTruncate(const QString &text, int limit);

// The text to keep after an edit turned `before` into `after` in a box limited
// to `limit` GBK bytes: what the edit inserted is cut to the room left, so a
// longer text that was already there (loaded from the file) is never cut by
// typing into it. `cursor` receives the position after the kept insertion.
QString gbkLimitEdit(const QString &before, const QString &after, int limit, int *cursor = nullptr);

} // namespace qhyf
