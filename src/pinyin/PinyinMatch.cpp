#include "pinyin/PinyinMatch.h"

#include <bitset>

namespace qhyf::pinyin {

namespace {
// Longer keys than any reading of a name (30 bytes of text) cannot match.
constexpr qsizetype kLongestKey = 255;

bool spells(QByteArrayView reading, QByteArrayView key, bool whole)
{
    const qsizetype m = key.size();
    if (m == 0)
        return !whole;
    if (m > kLongestKey)
        return false;
    // Positions of the key reached after the syllables so far.
    std::bitset<kLongestKey + 1> reached;
    reached.set(0);
    qsizetype lo = 0, hi = 0;
    const char *p = reading.data();
    const char *const end = p + reading.size();
    while (p < end) {
        std::bitset<kLongestKey + 1> next;
        qsizetype nextLo = m + 1, nextHi = -1;
        for (;;) {
            const char *spelling = p;
            while (p < end && *p != '/' && *p != '|')
                ++p;
            const qsizetype length = p - spelling;
            for (qsizetype i = lo; i <= hi; ++i) {
                if (!reached.test(size_t(i)))
                    continue;
                for (qsizetype k = 0; k < length && i + k < m && key[i + k] == spelling[k]; ++k) {
                    const qsizetype j = i + k + 1;
                    if (j == m && !whole)
                        return true;
                    next.set(size_t(j));
                    nextLo = qMin(nextLo, j);
                    nextHi = qMax(nextHi, j);
                }
            }
            if (p < end && *p == '/') {
                ++p;
                continue;
            }
            break;
        }
        if (p < end)
            ++p; // the syllable's '|'
        if (nextHi < 0)
            return false;
        reached = next;
        lo = nextLo;
        hi = nextHi;
    }
    return whole && reached.test(size_t(m));
}
} // namespace

QByteArray packed(const Reading &reading)
{
    QByteArray out;
    out.reserve(reading.size() * 8);
    for (const Syllable &syllable : reading) {
        for (qsizetype i = 0; i < syllable.size(); ++i) {
            if (i > 0)
                out += '/';
            for (const QChar c : syllable.at(i)) // spellings are ASCII
                out += char(c.unicode());
        }
        out += '|';
    }
    return out;
}

QByteArray typedKey(QStringView typed)
{
    QByteArray key;
    key.reserve(typed.size());
    for (const QChar c : typed) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return {};
        if (u >= 'A' && u <= 'Z')
            key += char(u - 'A' + 'a');
        else if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            key += char(u);
    }
    return key;
}

bool spellsStart(QByteArrayView packedReading, QByteArrayView key) { return spells(packedReading, key, false); }
bool spellsWhole(QByteArrayView packedReading, QByteArrayView key) { return spells(packedReading, key, true); }

bool offered(const QString &entry, QByteArrayView packedReading, const QString &typed, QByteArrayView key)
{
    if (!key.isEmpty() && spellsStart(packedReading, key))
        return true;
    return entry.contains(typed, Qt::CaseInsensitive);
}

QString nameSpelled(const QString &typed, const QStringList &names)
{
    const QByteArray key = typedKey(typed.trimmed());
    if (key.isEmpty())
        return {};
    QString found;
    for (const QString &name : names) {
        if (!spellsWhole(packed(readingOf(name)), key))
            continue;
        if (!found.isEmpty() && found != name)
            return {};
        found = name;
    }
    return found;
}

} // namespace qhyf::pinyin
