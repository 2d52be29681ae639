#include "store/SqlText.h"

namespace qhyf::sql {

QString literal(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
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

} // namespace qhyf::sql
