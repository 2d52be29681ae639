#pragma once

class QComboBox;
class QStringListModel;

namespace qhyf {

// Makes `combo` an editable criterion list showing `entries` (one model may
// feed several lists). Typing is free; matching entries are offered as the
// user types, without changing what was typed.
void attachPickList(QComboBox *combo, QStringListModel *entries);

// Empties the criterion text of a list.
void clearCriterion(QComboBox *combo);

} // namespace qhyf
