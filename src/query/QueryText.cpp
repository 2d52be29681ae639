#include "query/QueryText.h"

#include "store/Database.h"
#include "store/SqlText.h"

namespace qhyf::query {

QString allContain(const QList<std::pair<QString, QString>> &criteria)
{
    QStringList conditions;
    for (const auto &[column, text] : criteria)
        conditions << sql::contains(column, text);
    return conditions.join(QStringLiteral(" AND "));
}

QString pinyinOrder(const QString &field)
{
    const QString name = QStringLiteral("名称");
    QString order = QStringLiteral(" ORDER BY ") + field + QStringLiteral(" COLLATE ") + QLatin1String(sql::kPinyin);
    if (field != name)
        order += QStringLiteral(", ") + name + QStringLiteral(" COLLATE ") + QLatin1String(sql::kPinyin);
    return order;
}

QString distinctInPinyinOrder(const QString &table, const QString &column)
{
    const QString what = column.isEmpty() ? QStringLiteral("*") : column;
    return QStringLiteral("SELECT DISTINCT ") + what + QStringLiteral(" FROM ") + table
           + QStringLiteral(" ORDER BY 1 COLLATE ") + QLatin1String(sql::kPinyin);
}

QStringList pickList(Database &db, const QString &statement)
{
    QStringList entries;
    Recordset rs = db.select(statement);
    for (const QVariantList &row : rs.fetchAll()) {
        if (row.isEmpty() || isNull(row.first()))
            continue;
        const QString text = row.first().toString();
        if (!text.trimmed().isEmpty())
            entries << text;
    }
    return entries;
}

} // namespace qhyf::query
