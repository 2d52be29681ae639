#include "store/Gbk.h"

namespace qhyf {

namespace {
int units(QChar c) { return c.unicode() < 0x80 ? 1 : 2; }
} // namespace

int gbkLength(const QString &text)
{
    int n = 0;
    for (int i = 0; i < text.size(); ++i) {
        n += units(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // a character beyond the BMP still counts two
    }
    return n;
}

QString gbkTruncate(const QString &text, int limit)
{
    int n = 0;
    for (int i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size()
                          && text.at(i + 1).isLowSurrogate();
        n += units(text.at(i));
        if (n > limit)
            return text.left(i);
        if (pair)
            ++i;
    }
    return text;
}

QString gbkLimitEdit(const QString &before, const QString &after, int limit, int *cursor)
{
    const int afterBytes = gbkLength(after);
    if (afterBytes <= limit || afterBytes <= gbkLength(before)) {
        if (cursor)
            *cursor = -1; // nothing to change
        return after;
    }
    // The inserted run lies between the parts the two texts share.
    const qsizetype most = qMin(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < most && before.at(prefix) == after.at(prefix))
        ++prefix;
    if (prefix > 0 && after.at(prefix - 1).isHighSurrogate())
        --prefix;
    qsizetype suffix = 0;
    while (suffix < most - prefix
           && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    if (suffix > 0 && after.at(after.size() - suffix).isLowSurrogate())
        --suffix;
    const QString inserted = after.mid(prefix, after.size() - prefix - suffix);
    const QString head = after.left(prefix);
    const QString tail = after.right(suffix);
    const int room = qMax(0, limit - gbkLength(head) - gbkLength(tail));
    const QString kept = gbkTruncate(inserted, room);
    if (cursor)
        *cursor = int(head.size() + kept.size());
    return head + kept + tail;
}

} // namespace qhyf
