#include "records/StoredRecord.h"

#include "store/Database.h"
#include "store/SqlText.h"

namespace qhyf {

QStringList storedRecord(Database &db, const QString &table, const QString &name)
{
    Recordset rs = db.storedQuery(QStringLiteral("000"), QStringLiteral("SELECT * FROM ") + sql::identifier(table)
                                                             + QStringLiteral(" WHERE 名称 = ") + sql::literal(name));
    QStringList fields;
    if (rs.isEmpty() || rs.isNullAt(0))
        return fields;
    for (int i = 0; i < rs.fieldCount(); ++i)
        fields << rs.text(i);
    return fields;
}

} // namespace qhyf
