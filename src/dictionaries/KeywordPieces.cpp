#include "dictionaries/KeywordPieces.h"

namespace qhyf {

namespace {

bool isSeparator(QChar c, Worker kind)
{
    switch (c.unicode()) {
    case u'。':
    case u'，':
    case u'；':
    case u'*':
    case u'：':
    case u'、':
        return true;
    case u'治':
        return kind == Worker::YcgxCd || kind == Worker::YczzCd || kind == Worker::FjgxCd;
    default:
        return false;
    }
}

// Only the ASCII space counts as a blank here, as in the normaliser: the
// full-width space and line breaks are ordinary characters.
QStringView trimBlanks(QStringView s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from) == u' ')
        ++from;
    while (to > from && s.at(to - 1) == u' ')
        --to;
    return s.mid(from, to - from);
}

} // namespace

QString dictionaryTable(Worker kind)
{
    switch (kind) {
    case Worker::YcgxCd: return QStringLiteral("药材功效");
    case Worker::YczzCd: return QStringLiteral("药材主治");
    case Worker::FjgxCd: return QStringLiteral("方剂功效");
    case Worker::FjzzCd: return QStringLiteral("方剂主治");
    case Worker::FjlcCd: return QStringLiteral("临床主治");
    }
    return {};
}

QStringList keywordPieces(const QString &text, Worker kind)
{
    const QStringView s = trimBlanks(text);
    const bool clinical = kind == Worker::FjlcCd;
    QStringList pieces;
    QString piece;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s.at(i);
        if (clinical && c == u'\r')
            return pieces; // the rest of the text, and the open piece, are not keywords
        if (c == u' ')
            continue;
        if (c == u'（' || c == u'(') {
            // Skip to the closing bracket; the loop's step passes over it. An
            // unclosed bracket runs to the end of the text.
            auto closes = [&](QChar d) {
                if (clinical)
                    return d == u'）' || d == u')';
                return c == u'（' ? d == u'）' : d == u')';
            };
            while (i < n && !closes(s.at(i)))
                ++i;
            continue;
        }
        if (isSeparator(c, kind)) {
            if (!piece.isEmpty()) {
                pieces << piece;
                piece.clear();
            }
            continue;
        }
        piece += c;
    }
    return pieces;
}

} // namespace qhyf
