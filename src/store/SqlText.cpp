#include "store/SqlText.h"

#include <QStringList>

namespace qhyf::sql {

QString literal(const QString &text)
{
    // The engine reads a statement only up to a NUL character, so a NUL
    // cannot stand between the apostrophes: the text is joined from its
    // pieces around char(0), which gives the same value.
    QStringList pieces;
    for (QString piece : text.split(QChar(u'\0'))) {
        piece.replace(QLatin1Char('\''), QLatin1String("''"));
        pieces << QLatin1Char('\'') + piece + QLatin1Char('\'');
    }
    if (pieces.size() == 1)
        return pieces.first();
    return QLatin1Char('(') + pieces.join(QLatin1String("||char(0)||")) + QLatin1Char(')');
}

QString identifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString contains(const QString &column, const QString &text)
{
    // instr() takes the text literally (no wildcards) and yields NULL, not a
    // match, for a NULL column.
    return QStringLiteral("instr(lower(%1), lower(%2)) > 0").arg(column, literal(text));
}

QString allContain(const QList<std::pair<QString, QString>> &criteria)
{
    QStringList conditions;
    for (const auto &[column, text] : criteria)
        conditions << (text.isEmpty() ? identifier(column) + QStringLiteral(" IS NOT NULL") : contains(column, text));
    return conditions.join(QStringLiteral(" AND "));
}

} // namespace qhyf::sql
