#include "query/PickList.h"

#include "pinyin/PinyinCompleter.h"

#include <QComboBox>
#include <QListView>
#include <QStringListModel>

namespace qhyf {

void attachPickList(QComboBox *combo, QStringListModel *entries)
{
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setModel(entries);
    // Thousands of entries: rows of one height keep the drop-down quick.
    if (auto *view = qobject_cast<QListView *>(combo->view()))
        view->setUniformItemSizes(true);
    // Entries holding the typed text, or spelled by it in pinyin, are offered.
    PinyinCompleter::attach(combo, entries, PinyinCompleter::Offer::ForAnyText);
    clearCriterion(combo);
}

void setEntries(QStringListModel *entries, const QStringList &list)
{
    if (entries->stringList() != list)
        entries->setStringList(list);
}

void clearCriterion(QComboBox *combo)
{
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

} // namespace qhyf
