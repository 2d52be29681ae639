#include "query_fixture.h"

#include "query/ResultGrid.h"
#include "store/Database.h"

#include <QComboBox>

namespace qhyf::test {

namespace {
void addRow(Database &db, const QString &table, const QVariantList &fields)
{
    QVariantList values = fields;
    while (values.size() < 8)
        values << QVariant();
    db.execute(u"INSERT INTO "_qs + table + u" VALUES (?,?,?,?,?,?,?,?)"_qs, values);
}
} // namespace

void addHerb(Database &db, const QVariantList &fields) { addRow(db, u"中医药材"_qs, fields); }

void addPrescription(Database &db, const QVariantList &fields) { addRow(db, u"中医方剂"_qs, fields); }

QVariantList herbRow(const QString &name, const QString &efficacy)
{
    return {name, u"x"_qs, u"x"_qs, efficacy, u"x"_qs, u"x"_qs, u"x"_qs, u"x"_qs};
}

QVariantList prescriptionRow(const QString &name, const QString &composition)
{
    return {name, composition, u"x"_qs, u"x"_qs, u"x"_qs, u"x"_qs, u"x"_qs, u"x"_qs};
}

void addWords(Database &db, const QString &table, const QStringList &words)
{
    for (const QString &w : words)
        db.execute(u"INSERT INTO "_qs + table + u" VALUES (?)"_qs, {w});
}

QStringList gridColumn(const ResultModel *model, int column)
{
    QStringList cells;
    for (int r = 0; r < model->rowCount(); ++r)
        cells << model->index(r, column).data().toString();
    return cells;
}

QStringList entries(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace qhyf::test
