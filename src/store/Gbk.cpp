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

} // namespace qhyf
