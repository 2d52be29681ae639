#pragma once

#include "store/Blanks.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace qhyf {

// One prescription as the entry window shows it: the texts of the eight
// boxes, named for the fields of 中医方剂 they belong to.
struct PrescriptionRecord {
    QString name;        // 0 名称  TxtFjmc
    QString composition; // 1 构成  TxtFjnr
    QString efficacy;    // 2 功效  TxtFjgy
    QString indications; // 3 主治  TxtFjzz
    QString usage;       // 4 用法  TxtFjyf
    QString source;      // 5 来源  TxtFjly
    QString application; // 6 应用  TxtLcyy
    QString notes;       // 7 临床  TxtLcxd

    // The texts in stored order.
    QStringList fields() const;
};

// The search over the entry boxes: every field is a contains-criterion (an
// empty box accepts any value but NULL); no character of a box acts as a
// wildcard and no text can break the statement. Sorted by name in pinyin order.
QString searchStatement(const PrescriptionRecord &criteria);
// True when any box holds a criterion.
bool hasCriteria(const PrescriptionRecord &criteria);

// The values the printed report cannot do without (name, composition, source,
// efficacy, indications, usage), checked after trimming.
bool reportComplete(const PrescriptionRecord &record);

// The printed report: one labelled line per box (trimmed), then the date line.
// The clinical application is not printed.
QString reportText(const PrescriptionRecord &record, const QDate &date);

} // namespace qhyf
