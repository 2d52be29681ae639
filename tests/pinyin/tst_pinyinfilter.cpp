#include "pinyin/PinyinFilterModel.h"

#include <QStringListModel>
#include <QtTest>

using namespace qhyf::pinyin;

namespace {
QStringList found(const PinyinFilterModel &m)
{
    QStringList names;
    for (int row = 0; row < m.rowCount(); ++row)
        names << m.index(row).data().toString();
    return names;
}
} // namespace

class TstPinyinFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void narrowsAndWidensKeyByKey();
    void followsTheListWhenItIsFilledAgain();
    void boxesSharingAListFindApart();
};

void TstPinyinFilter::narrowsAndWidensKeyByKey()
{
    QStringListModel list({u"当归"_qs, u"党参"_qs, u"丹参"_qs, u"人参"_qs, u"红参"_qs});
    PinyinFilterModel m(&list);
    QCOMPARE(found(m), QStringList());
    m.setTyped(u"d"_qs);
    QCOMPARE(found(m), (QStringList{u"当归"_qs, u"党参"_qs, u"丹参"_qs}));
    m.setTyped(u"ds"_qs);
    QCOMPARE(found(m), (QStringList{u"党参"_qs, u"丹参"_qs}));
    m.setTyped(u"dangs"_qs);
    QCOMPARE(found(m), (QStringList{u"党参"_qs}));
    // A letter taken back: the whole list is read again, not the last finds.
    m.setTyped(u"d"_qs);
    QCOMPARE(found(m), (QStringList{u"当归"_qs, u"党参"_qs, u"丹参"_qs}));
    // Characters: every entry holding them.
    m.setTyped(u"参"_qs);
    QCOMPARE(found(m), (QStringList{u"党参"_qs, u"丹参"_qs, u"人参"_qs, u"红参"_qs}));
    m.setTyped(QString());
    QCOMPARE(found(m), QStringList());
}

void TstPinyinFilter::followsTheListWhenItIsFilledAgain()
{
    QStringListModel list({u"当归"_qs});
    PinyinFilterModel m(&list);
    m.setTyped(u"d"_qs);
    QCOMPARE(found(m), QStringList{u"当归"_qs});
    // A name stored meanwhile: the next key finds it, though it only narrows
    // what was typed.
    list.setStringList({u"当归"_qs, u"党参"_qs});
    m.setTyped(u"ds"_qs);
    QCOMPARE(found(m), QStringList{u"党参"_qs});
    list.insertRows(0, 1);
    list.setData(list.index(0), u"大青叶"_qs);
    m.setTyped(u"d"_qs);
    QCOMPARE(found(m), (QStringList{u"大青叶"_qs, u"当归"_qs, u"党参"_qs}));
    list.removeRows(1, 1);
    m.setTyped(u"d"_qs);
    QCOMPARE(found(m), (QStringList{u"大青叶"_qs, u"党参"_qs}));
}

void TstPinyinFilter::boxesSharingAListFindApart()
{
    QStringListModel list({u"人参"_qs, u"肉桂"_qs});
    PinyinFilterModel first(&list);
    PinyinFilterModel second(&list);
    first.setTyped(u"rs"_qs);
    second.setTyped(u"rg"_qs);
    QCOMPARE(found(first), QStringList{u"人参"_qs});
    QCOMPARE(found(second), QStringList{u"肉桂"_qs});
}

QTEST_GUILESS_MAIN(TstPinyinFilter)
#include "tst_pinyinfilter.moc"
