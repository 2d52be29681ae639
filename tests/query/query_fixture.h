#pragma once

#include <QStringList>
#include <QVariantList>

class QComboBox;

namespace qhyf {
class Database;
class ResultModel;
} // namespace qhyf

namespace qhyf::test {

// Rows put straight into the data file (fields in stored order; an invalid
// QVariant is NULL).
void addHerb(Database &db, const QVariantList &fields);
void addPrescription(Database &db, const QVariantList &fields);
// A herb or prescription with every field filled: `name` plus the given
// values, the rest "x".
QVariantList herbRow(const QString &name, const QString &efficacy = u"x"_qs);
QVariantList prescriptionRow(const QString &name, const QString &composition = u"x"_qs);
// Dictionary rows, one per word, as the dictionary build leaves them.
void addWords(Database &db, const QString &table, const QStringList &words);

// Column `column` of every grid row, and the entries of a pick list.
QStringList gridColumn(const ResultModel *model, int column);
QStringList entries(const QComboBox *combo);

} // namespace qhyf::test
