#include "records/NameList.h"

#include "store/Database.h"
#include "store/PinyinOrder.h"
#include "store/SqlText.h"

namespace qhyf {

NameSource::NameSource(QString listField, QObject *parent)
    : QStringListModel(parent), m_field(std::move(listField))
{
}

void NameSource::refresh()
{
    Database db = Database::open();
    // Read along the name index, sorted here: cheaper than the engine's
    // collation called for every comparison.
    Recordset rs = db.select(QStringLiteral("SELECT %1 FROM %2").arg(sql::identifier(m_field), sql::identifier(m_source)));
    QStringList names;
    while (!rs.eof()) {
        names << rs.text(0);
        rs.moveNext();
    }
    db.close();
    setNames(std::move(names));
}

} // namespace qhyf

namespace qhyf {

void NameSource::setNames(QStringList names)
{
    sortByPinyin(names);
    setStringList(names);
}

} // namespace qhyf
