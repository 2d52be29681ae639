#include "store/ServerSql.h"

#include "store/DbError.h"

#include <QList>

namespace qhyf::server {

namespace {

bool isWordChar(QChar c) { return c.unicode() >= 0x80 || c.isLetterOrNumber() || c == QLatin1Char('_'); }

bool same(QStringView word, const char *keyword) { return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0; }

struct Token {
    enum Kind { Word, Quoted, Symbol, Space } kind;
    QString text;
};

// Splits a statement into words, quoted texts and names ('..', "..", with
// their doubled quotes), comments and blanks (Space) and single symbols.
QList<Token> tokens(const QString &sql)
{
    QList<Token> out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        qsizetype j = i + 1;
        Token::Kind kind = Token::Symbol;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            kind = Token::Quoted;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
        } else if (c == QLatin1Char('-') && j < n && sql.at(j) == QLatin1Char('-')) {
            kind = Token::Space;
            while (j < n && sql.at(j) != QLatin1Char('\n'))
                ++j;
        } else if (c.isSpace()) {
            kind = Token::Space;
            while (j < n && sql.at(j).isSpace())
                ++j;
        } else if (isWordChar(c)) {
            kind = Token::Word;
            while (j < n && isWordChar(sql.at(j)))
                ++j;
        }
        out.append({kind, sql.mid(i, j - i)});
        i = j;
    }
    return out;
}

// The next token after `i` that is not a blank, or -1.
qsizetype nextSignificant(const QList<Token> &t, qsizetype i)
{
    for (++i; i < t.size(); ++i)
        if (t.at(i).kind != Token::Space)
            return i;
    return -1;
}

bool isWordAt(const QList<Token> &t, qsizetype i, const char *keyword)
{
    return i >= 0 && i < t.size() && t.at(i).kind == Token::Word && same(t.at(i).text, keyword);
}

bool isSymbolAt(const QList<Token> &t, qsizetype i, char symbol)
{
    return i >= 0 && i < t.size() && t.at(i).kind == Token::Symbol && t.at(i).text == QLatin1Char(symbol);
}

} // namespace

QByteArray statement(const QString &sql, int *parameters)
{
    const QList<Token> t = tokens(sql);
    QString out;
    out.reserve(sql.size() + 32);
    int parameter = 0;
    int depth = 0;
    int orderByDepth = -1; // the bracket depth of the ORDER BY being read, or -1
    for (qsizetype i = 0; i < t.size(); ++i) {
        const Token &tok = t.at(i);
        if (tok.kind == Token::Symbol) {
            const QChar c = tok.text.at(0);
            if (c == QLatin1Char('?')) {
                out += QLatin1Char('$') + QString::number(++parameter);
                continue;
            }
            if (c == QLatin1Char('('))
                ++depth;
            if (c == QLatin1Char(')')) {
                if (depth == orderByDepth)
                    orderByDepth = -1;
                --depth;
            }
            out += tok.text;
            continue;
        }
        if (tok.kind != Token::Word) {
            out += tok.text;
            continue;
        }
        const QString &w = tok.text;
        const qsizetype next = nextSignificant(t, i);
        if (same(w, "ORDER") && isWordAt(t, next, "BY")) {
            orderByDepth = depth;
        } else if (depth == orderByDepth
                   && (same(w, "LIMIT") || same(w, "OFFSET") || same(w, "UNION") || same(w, "EXCEPT")
                       || same(w, "INTERSECT"))) {
            orderByDepth = -1;
        }
        if (same(w, "COLLATE") && isWordAt(t, next, "PINYIN")) {
            out += w + QStringLiteral(" \"") + QLatin1String(kPinyinCollation) + QLatin1Char('"');
            i = next;
            if (depth == orderByDepth) {
                // The data file sorts a missing value before any text.
                const qsizetype direction = nextSignificant(t, i);
                bool descending = false;
                if (isWordAt(t, direction, "ASC") || isWordAt(t, direction, "DESC")) {
                    descending = same(t.at(direction).text, "DESC");
                    out += QLatin1Char(' ') + t.at(direction).text;
                    i = direction;
                }
                out += descending ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
            }
            continue;
        }
        if (isSymbolAt(t, next, '(')) {
            if (same(w, "ifnull")) {
                out += QStringLiteral("coalesce");
                continue;
            }
            if (same(w, "instr")) {
                out += QStringLiteral("strpos");
                continue;
            }
            if (same(w, "char")) {
                out += QStringLiteral("chr");
                continue;
            }
        }
        if (same(w, "rowid")) {
            out += QStringLiteral("(xmin::text::bigint)");
            continue;
        }
        out += w;
    }
    if (parameters)
        *parameters = parameter;
    if (out.contains(QChar(u'\0')))
        throw DbError(kErrBadStatement, QStringLiteral("语句中含有空字符"));
    return out.toUtf8();
}

bool isFileTuning(const QString &sql)
{
    const QList<Token> t = tokens(sql);
    const qsizetype first = nextSignificant(t, -1);
    return isWordAt(t, first, "PRAGMA");
}

} // namespace qhyf::server
