#include "store/RecordCopy.h"

#include "store/Database.h"
#include "store/PreparedStatement.h"
#include "store/Schema.h"
#include "store/SqlText.h"

namespace qhyf {

void copyRecords(Database &from, Database &to)
{
    for (const store::SchemaObject &o : schema::expected()) {
        if (o.type != QLatin1String("table"))
            continue;
        const QString table = sql::identifier(o.name);
        to.execute(QStringLiteral("DELETE FROM ") + table);
        QStringList names, marks;
        for (const QString &field : o.columns) {
            names << sql::identifier(field);
            marks << QStringLiteral("?");
        }
        const QString fields = names.join(QLatin1Char(','));
        PreparedStatement insert(to, QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + fields
                                         + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
        // Rows in the order they were added, so that windows that show them
        // unsorted show them as before.
        for (Recordset rs = from.select(QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") + table);
             !rs.eof(); rs.moveNext()) {
            QVariantList row;
            for (int i = 0; i < int(o.columns.size()); ++i)
                row << rs.value(i);
            insert.run(row);
        }
    }
}

} // namespace qhyf
