#include "herbs/NameSource.h"

#include "store/Database.h"
#include "store/SqlText.h"

namespace qhyf {

NameSource::NameSource(QString listField, QObject *parent)
    : QStringListModel(parent), m_field(std::move(listField))
{
}

void NameSource::refresh()
{
    Database db = Database::open();
    const QString field = sql::identifier(m_field);
    Recordset rs = db.select(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 COLLATE %3")
                                 .arg(field, sql::identifier(m_source), QLatin1String(sql::kPinyin)));
    QStringList names;
    while (!rs.eof()) {
        names << rs.text(0);
        rs.moveNext();
    }
    db.close();
    setStringList(names);
}

} // namespace qhyf
