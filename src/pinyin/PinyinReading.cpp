#include "pinyin/PinyinReading.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringView>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

static void initPinyinResource() { Q_INIT_RESOURCE(pinyin); }

namespace qhyf::pinyin {

namespace {

// A word of the override table: its characters read one syllable each.
struct Word {
    QList<uint> chars;
    Reading reading;
};

struct Readings {
    QHash<char32_t, Syllable> characters; // from the override table
    QHash<char32_t, QList<Word>> words;   // by first character, longest first
    QHash<char32_t, Syllable> transliterated;
    std::unique_ptr<icu::Transliterator> hanLatin;
    bool overridesRead = false;
};

Readings &readings()
{
    static Readings r;
    return r;
}

bool isHan(char32_t c) { return QChar::script(c) == QChar::Script_Han; }

// The typed spellings of one syllable written in pinyin, with or without tone
// marks: lower-case letters only; a ü (or the v that stands for it) gives the
// u spelling first, then the v spelling.
Syllable spellingsOf(QStringView written)
{
    const QString decomposed = written.toString().normalized(QString::NormalizationForm_D).toLower();
    QString u;
    bool umlaut = false;
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        const QChar c = decomposed.at(i);
        if (c == QChar(0x0308)) {
            if (!u.isEmpty() && u.back() == QLatin1Char('u'))
                u.back() = QLatin1Char('v');
            umlaut = true;
        } else if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            u += c;
        }
    }
    if (u.isEmpty())
        return {};
    if (!umlaut && !u.contains(QLatin1Char('v')))
        return {u};
    QString withU = u;
    withU.replace(QLatin1Char('v'), QLatin1Char('u'));
    return {withU, u};
}

void appendUnique(Syllable &to, const Syllable &spellings)
{
    for (const QString &s : spellings)
        if (!to.contains(s))
            to << s;
}

// One syllable written as "bai" or "zhong/chong".
Syllable syllableOf(QStringView written)
{
    Syllable s;
    for (QStringView part : written.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        appendUnique(s, spellingsOf(part));
    return s;
}

QStringList readTable(Readings &r, const QString &text)
{
    r.characters.clear();
    r.words.clear();
    QStringList unreadable;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const QList<uint> key = parts.first().toUcs4();
        bool readable = parts.size() >= 2 && std::all_of(key.begin(), key.end(), [](uint c) { return isHan(c); });
        if (readable && key.size() == 1) {
            Syllable s;
            for (qsizetype i = 1; i < parts.size(); ++i)
                appendUnique(s, syllableOf(parts.at(i)));
            readable = !s.isEmpty();
            if (readable)
                r.characters.insert(key.first(), s);
        } else if (readable) {
            Word word{key, {}};
            for (qsizetype i = 1; i < parts.size() && readable; ++i) {
                word.reading << syllableOf(parts.at(i));
                readable = !word.reading.last().isEmpty();
            }
            readable = readable && word.reading.size() == key.size();
            if (readable) {
                QList<Word> &list = r.words[key.first()];
                list << word;
                std::stable_sort(list.begin(), list.end(),
                                 [](const Word &a, const Word &b) { return a.chars.size() > b.chars.size(); });
            }
        }
        if (!readable)
            unreadable << line;
    }
    r.overridesRead = true;
    return unreadable;
}

Readings &prepared()
{
    Readings &r = readings();
    if (!r.overridesRead) {
        initPinyinResource();
        QFile file(QStringLiteral(":/pinyin/overrides.txt"));
        const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        const QStringList unreadable = readTable(r, text);
        for (const QString &line : unreadable)
            qWarning("pinyin overrides: unreadable line: %s", qUtf8Printable(line));
    }
    if (!r.hanLatin) {
        UErrorCode status = U_ZERO_ERROR;
        r.hanLatin.reset(icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) {
            r.hanLatin.reset();
            qWarning("pinyin: no Han-Latin transliteration: %s", u_errorName(status));
        }
    }
    return r;
}

// The reading of one Chinese character: the override table's, else the
// transliteration's (asked once per character).
Syllable characterReading(Readings &r, char32_t c)
{
    const auto over = r.characters.constFind(c);
    if (over != r.characters.constEnd())
        return *over;
    const auto known = r.transliterated.constFind(c);
    if (known != r.transliterated.constEnd())
        return *known;
    Syllable s;
    if (r.hanLatin) {
        icu::UnicodeString text(static_cast<UChar32>(c));
        r.hanLatin->transliterate(text);
        const QString latin = QString::fromUtf16(reinterpret_cast<const char16_t *>(text.getBuffer()), text.length());
        s = spellingsOf(latin);
    }
    r.transliterated.insert(c, s);
    return s;
}

enum class RunKind { None, Letters, Digits };

// A character outside the Chinese script as typed on a Latin keyboard:
// full-width forms and accents folded away; empty for signs and other scripts.
QString foldedLatin(char32_t c)
{
    if (c < 0x80) {
        const char ascii = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        const bool kept = (ascii >= 'a' && ascii <= 'z') || (ascii >= '0' && ascii <= '9');
        return kept ? QString(QLatin1Char(ascii)) : QString();
    }
    const QString folded = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD).toLower();
    QString out;
    for (const QChar ch : folded) {
        if ((ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')))
            out += ch;
        else if (ch.category() != QChar::Mark_NonSpacing)
            return {};
    }
    return out;
}

} // namespace

void prepareReadings() { prepared(); }

QStringList setOverrides(const QString &text)
{
    Readings &r = readings();
    r.transliterated.clear();
    return readTable(r, text);
}

Reading readingOf(const QString &name)
{
    Readings &r = prepared();
    Reading reading;
    const QList<uint> chars = name.toUcs4();
    QString run;
    RunKind runKind = RunKind::None;
    const auto endRun = [&] {
        if (!run.isEmpty())
            reading << Syllable{run};
        run.clear();
        runKind = RunKind::None;
    };
    for (qsizetype i = 0; i < chars.size();) {
        const char32_t c = chars.at(i);
        if (isHan(c)) {
            endRun();
            bool byWord = false;
            const auto words = r.words.constFind(c);
            if (words != r.words.constEnd()) {
                for (const Word &w : *words) {
                    if (i + w.chars.size() <= chars.size()
                        && std::equal(w.chars.begin(), w.chars.end(), chars.begin() + i)) {
                        reading << w.reading;
                        i += w.chars.size();
                        byWord = true;
                        break;
                    }
                }
            }
            if (!byWord) {
                const Syllable s = characterReading(r, c);
                if (!s.isEmpty())
                    reading << s;
                ++i;
            }
            continue;
        }
        const QString latin = foldedLatin(c);
        for (const QChar ch : latin) {
            const RunKind kind = ch.isDigit() ? RunKind::Digits : RunKind::Letters;
            if (kind != runKind)
                endRun();
            run += ch;
            runKind = kind;
        }
        if (latin.isEmpty())
            endRun();
        ++i;
    }
    endRun();
    return reading;
}

namespace {
QStringList spellingsJoined(const Reading &reading, int limit, bool initialsOnly)
{
    QStringList out{QString()};
    for (const Syllable &syllable : reading) {
        Syllable forms;
        for (const QString &s : syllable)
            appendUnique(forms, {initialsOnly ? s.left(1) : s});
        QStringList next;
        for (const QString &head : std::as_const(out))
            for (const QString &form : std::as_const(forms))
                if (next.size() < limit)
                    next << head + form;
        out = next;
    }
    return out;
}
} // namespace

QStringList fullSpellings(const Reading &reading, int limit) { return spellingsJoined(reading, limit, false); }
QStringList initialSpellings(const Reading &reading, int limit) { return spellingsJoined(reading, limit, true); }

} // namespace qhyf::pinyin
