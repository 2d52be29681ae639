#include "query/PickList.h"

#include "pinyin/PinyinCompleter.h"
#include "query/DictionaryLists.h"
#include "query/QueryText.h"
#include "store/Database.h"

#include <QComboBox>
#include <QListView>
#include <QStringListModel>

namespace qhyf {

namespace {

void clearCriterion(QComboBox *combo)
{
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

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

} // namespace

PickLists::PickLists(QObject *parent, QList<Source> sources) : QObject(parent), m_sources(std::move(sources))
{
    for (const Source &source : std::as_const(m_sources)) {
        auto *entries = new QStringListModel(this);
        m_entries << entries;
        for (QComboBox *combo : source.lists)
            attachPickList(combo, entries);
    }
}

void PickLists::refresh()
{
    try {
        Database db = Database::open();
        for (qsizetype i = 0; i < m_sources.size(); ++i) {
            const Source &source = m_sources.at(i);
            const QStringList list = source.dictionaries ? dictionaryList(db, *source.dictionaries, source.table)
                                                         : query::pickList(db, source.table, source.column);
            if (m_entries.at(i)->stringList() != list)
                m_entries.at(i)->setStringList(list);
        }
    } catch (const DbError &) {
        // The lists keep what they showed; the grid fill that follows reports
        // an unreadable data file.
    }
}

QList<QComboBox *> PickLists::criteria() const
{
    QList<QComboBox *> lists;
    for (const Source &source : m_sources)
        lists << source.lists;
    return lists;
}

void PickLists::clearCriteria()
{
    for (QComboBox *combo : criteria())
        clearCriterion(combo);
}

} // namespace qhyf
