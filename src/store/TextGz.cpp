#include "store/TextGz.h"

#include "store/Blanks.h"

namespace qhyf {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

QString TextGz(QString &text)
{
    const QString p = trimBlanks(text);
    text = p;
    const qsizetype n = p.size();
    const QChar fullStop(0x3002);   // 。
    const QChar bookOpen(0x300A);   // 《
    const QChar cr(u'\r');
    const QChar lf(u'\n');

    QString out;
    out.reserve(n + 1);
    // Neighbours are taken from the trimmed input, never from the output.
    auto at = [&](qsizetype i) { return (i >= 0 && i < n) ? p.at(i) : QChar(); };

    for (qsizetype i = 0; i < n; ++i) {
        QChar c = p.at(i);
        bool empty = false;
        if (i == 0 && n >= 2 && p.at(0) == cr && p.at(1) == lf) {
            ++i; // drop a leading line break; go on after its LF
            continue;
        }
        const QChar prev = at(i - 1);
        const QChar next = at(i + 1);
        if (c == QLatin1Char('\\'))
            c = QChar(0x3001); // 、
        else if (c == QLatin1Char(','))
            c = QChar(0xFF0C); // ，
        if (c == QLatin1Char('.') && next != bookOpen)
            c = fullStop;
        if (c == QLatin1Char(';'))
            c = QChar(0xFF1B); // ；
        if (c == lf && prev != cr)
            empty = true;
        if (!empty && c == fullStop && i > 0) {
            if (isDigit(prev) && isDigit(next))
                c = QLatin1Char('.');
            if (next == bookOpen)
                c = QLatin1Char('.');
        }
        if (!empty && c != QLatin1Char(' '))
            out.append(c);
    }
    if (out.isEmpty())
        return QStringLiteral(" ");
    if (!out.endsWith(fullStop))
        out.append(fullStop);
    return out;
}

QString withCrLf(const QString &boxText)
{
    QString out;
    out.reserve(boxText.size() + boxText.count(QLatin1Char('\n')));
    for (qsizetype i = 0; i < boxText.size(); ++i) {
        const QChar c = boxText.at(i);
        if (c == QLatin1Char('\n') && (i == 0 || boxText.at(i - 1) != QLatin1Char('\r')))
            out += QLatin1Char('\r');
        out += c;
    }
    return out;
}

} // namespace qhyf
