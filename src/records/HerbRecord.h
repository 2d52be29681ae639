#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace qhyf {

// One herb as the entry window shows it: the texts of the eight boxes, named
// for the fields of 中医药材 they belong to, in stored order.
struct HerbRecord {
    QString name;        // 0 名称  Txtycmc
    QString meridian;    // 1 归经  Cboycgj
    QString nature;      // 2 性味  Cboycxw
    QString efficacy;    // 3 功效  Txtycgy
    QString indications; // 4 主治  Txtyczz
    QString usage;       // 5 用法  Txtycyf
    QString cautions;    // 6 宜忌  Txtycyj
    QString notes;       // 7 心得  Txtycgb

    // The texts in stored order.
    QStringList fields() const;
};

// The search over the entry boxes: every field but the cautions is a
// contains-criterion (an empty box accepts any value but NULL); no character
// of a box acts as a wildcard and no text can break the statement.
QString searchStatement(const HerbRecord &criteria);
// True when a box the search reads holds a criterion.
bool hasCriteria(const HerbRecord &criteria);

// Name, efficacy, indications, usage and cautions must hold more than blanks.
bool reportComplete(const HerbRecord &record);

// The labelled report, one line per field, "\r\n" between lines, an empty
// line and the date it was made last. Values are trimmed of blanks.
QString reportText(const HerbRecord &record, const QDate &today);

} // namespace qhyf
