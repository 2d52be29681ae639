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
    // Only the names travel: the descriptive fields stay in the file.
    Recordset rs = db.select(QStringLiteral("SELECT 名称 FROM (") + m_source + QLatin1Char(')'));
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.text(0);
    m_model->setStringList(names);
}

int NameListSource::recordCount() const { return m_model->rowCount(); }

} // namespace qhyf
