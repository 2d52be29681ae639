#include "records/NameList.h"

#include "store/Database.h"
#include "store/PinyinOrder.h"
#include "store/SqlText.h"

namespace qhyf {

NameList::NameList(QObject *parent) : QStringListModel(parent) {}

void NameList::readTable(Database &db, const QString &table)
{
    // Read along the name index, sorted here: cheaper than the engine's
    // collation called for every comparison.
    Recordset rs = db.select(QStringLiteral("SELECT 名称 FROM ") + sql::identifier(table));
    readResult(rs);
}

void NameList::readResult(Recordset &rs)
{
    const int field = qMax(0, rs.fieldPosition(QStringLiteral("名称")));
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.text(field);
    setNames(std::move(names));
}

void NameList::setNames(QStringList names)
{
    sortByPinyin(names);
    setStringList(names);
}

} // namespace qhyf
