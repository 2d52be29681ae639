#pragma once

#include <QStringList>

class QComboBox;
class QStringListModel;

namespace qhyf {

// Makes `combo` an editable criterion list showing `entries` (one model may
// feed several lists). Typing is free; matching entries are offered as the
// user types, without changing what was typed.
void attachPickList(QComboBox *combo, QStringListModel *entries);

// Gives `entries` the texts of `list`. A list equal to the one it holds is
// left as it is, so that the criterion lists showing it do not start over.
void setEntries(QStringListModel *entries, const QStringList &list);

// Empties the criterion text of a list.
void clearCriterion(QComboBox *combo);

} // namespace qhyf
