#include "prescriptions/NameListSource.h"

#include "store/Database.h"

#include <QStringListModel>

namespace qhyf {

NameListSource::NameListSource(QObject *parent) : QObject(parent), m_model(new QStringListModel(this)) {}

void NameListSource::refresh()
{
    Database db = Database::open();
    refresh(db);
}

void NameListSource::refresh(Database &db)
{
    Recordset rs = db.select(m_source);
    read(rs);
}

void NameListSource::read(Recordset &rs)
{
    const int field = qMax(0, rs.fieldPosition(QStringLiteral("名称")));
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.text(field);
    m_model->setStringList(names);
}

int NameListSource::recordCount() const { return m_model->rowCount(); }

} // namespace qhyf
