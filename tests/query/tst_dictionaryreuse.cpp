// A query window opened while the texts stand as they were at the last build
// keeps the dictionaries; any change of a text, whichever way it came, builds
// them again; and what a window offers is what a full build gives.

#include "dictionaries/DictionaryBuild.h"
#include "dictionaries/Frmjdys.h"
#include "exchange/Frmcopy.h"
#include "exchange/FrmLinkDb.h"
#include "prescriptions/Frmfjdl.h"
#include "query/FrmFjfd.h"
#include "query/Frmzyll.h"
#include "query_fixture.h"
#include "store/Database.h"
#include "store/SqlText.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace qhyf;
using test::child;

namespace {

const QStringList kDictionaries{u"药材功效"_qs, u"药材主治"_qs, u"方剂功效"_qs, u"方剂主治"_qs, u"临床主治"_qs};

// Every dictionary row, table by table, in stored order.
QStringList dictionaryRows()
{
    Database db = Database::open();
    QStringList rows;
    for (const QString &table : kDictionaries) {
        rows << u"--"_qs + table;
        for (Recordset rs = db.select(u"SELECT * FROM "_qs + sql::identifier(table) + u" ORDER BY rowid"_qs); !rs.eof();
             rs.moveNext())
            rows << rs.text(0);
    }
    return rows;
}

// The dictionaries a full build of the data as it is now gives.
QStringList fullBuild()
{
    {
        Database db = Database::open();
        db.execute(u"DELETE FROM 系统附表 WHERE \"00\" IN (201, 202)"_qs);
    }
    YcCdSc();
    FjCdSc();
    return dictionaryRows();
}

void addRecords(Database &db, const QString &suffix)
{
    QVariantList herb = test::herbRow(u"甘草"_qs + suffix, u"补脾益气，清热解毒。"_qs);
    herb[4] = u"脾胃虚弱，咳嗽痰多。"_qs;
    test::addHerb(db, herb);
    QVariantList recipe = test::prescriptionRow(u"四君子汤"_qs + suffix, u"人参，白术，茯苓，甘草"_qs);
    recipe[2] = u"益气健脾。"_qs;
    recipe[3] = u"脾胃气虚，面色萎白。"_qs;
    recipe[6] = suffix == u"1"_qs ? u"慢性胃炎，消化不良。"_qs : u"消化不良，慢性胃炎。"_qs;
    test::addPrescription(db, recipe);
}

// Opens both query windows from the menu and leaves them again; returns how
// many builds showed their progress.
int openBoth(test::MainMenu &menu)
{
    int builds = 0;
    Frmjdys::setCreatedHook([&builds](Frmjdys *) { ++builds; });
    for (const char *item : {"zycxll0", "zycxll1"}) {
        QWidget *w = qstrcmp(item, "zycxll0") == 0 ? static_cast<QWidget *>(menu.open<Frmzyll>(item))
                                                   : static_cast<QWidget *>(menu.open<FrmFjfd>(item));
        if (!w)
            qFatal("%s did not open", item);
        test::click(w, u"Cmdexit"_qs);
        QApplication::processEvents();
    }
    Frmjdys::setCreatedHook({});
    return builds;
}

void saveThroughTheEntryWindow(test::MainMenu &menu)
{
    auto *entry = menu.open<Frmfjdl>("ZysjDl1");
    QVERIFY(entry);
    test::typeInto(entry, u"TxtFjmc"_qs, u"八珍汤"_qs);
    test::typeInto(entry, u"TxtFjnr"_qs, u"人参，白术，茯苓，当归"_qs);
    test::typeInto(entry, u"TxtFjgy"_qs, u"益气补血"_qs);
    test::typeInto(entry, u"TxtFjzz"_qs, u"气血两虚"_qs);
    test::typeInto(entry, u"TxtFjyf"_qs, u"水煎服"_qs);
    test::typeInto(entry, u"TxtFjly"_qs, u"《正体类要》"_qs);
    test::click(entry, u"CmdSave"_qs);
    QPointer<Frmfjdl> closing(entry);
    test::click(entry, u"CmdQuit"_qs);
    QTRY_VERIFY(closing.isNull());
}

void importPrescriptions(test::MainMenu &menu, const QString &folder)
{
    const QString source = folder + u"/其他诊所.mdb"_qs;
    test::DataDir::copyShippedTo(source);
    {
        Database other = Database::open(source);
        QVariantList recipe = test::prescriptionRow(u"归脾汤"_qs);
        recipe[2] = u"益气补血，健脾养心。"_qs;
        test::addPrescription(other, recipe);
    }
    test::FileDialogs dialogs;
    auto *w = menu.open<FrmLinkDb>("DateSj");
    QVERIFY(w);
    dialogs.answer(source);
    QTest::mouseClick(w->CmdFileName, Qt::LeftButton);
    w->IeMail->trigger();
    QPointer<FrmLinkDb> closing(w);
    QTest::mouseClick(w->CmdQuit, Qt::LeftButton);
    QTRY_VERIFY(closing.isNull());
}

void copyOrRestore(test::MainMenu &menu, bool backup, const QString &file)
{
    test::FileDialogs dialogs;
    test::DesktopRecorder desktop;
    auto *w = menu.open<Frmcopy>("cc");
    QVERIFY(w);
    QTest::mouseClick(backup ? w->Optsave : w->Optcove, Qt::LeftButton);
    dialogs.answer(file);
    QTest::mouseClick(w->CmdPath, Qt::LeftButton);
    QTest::mouseClick(w->Cmdcopy, Qt::LeftButton);
    QPointer<Frmcopy> closing(w);
    QTest::mouseClick(w->Cmdexit, Qt::LeftButton);
    QTRY_VERIFY(closing.isNull());
}

void changeByAnotherProgram(const QString &statement)
{
    Database db = Database::open();
    db.execute(statement);
}

} // namespace

class TstDictionaryReuse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buildsOnlyWhenATextChanged_data();
    void buildsOnlyWhenATextChanged();
    void clearingListsAKeywordAddedMeanwhile();
};

void TstDictionaryReuse::buildsOnlyWhenATextChanged_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("builds"); // progress windows when both windows open again
    QTest::newRow("nothing changed") << u"none"_qs << 0;
    QTest::newRow("entry window saves a prescription") << u"entry"_qs << 1;
    QTest::newRow("import of prescriptions") << u"import"_qs << 1;
    QTest::newRow("restore of an earlier copy") << u"restore"_qs << 0;
    QTest::newRow("another program edits a prescription") << u"recipe"_qs << 1;
    QTest::newRow("another program edits a herb") << u"herb"_qs << 1;
    QTest::newRow("another program empties a text") << u"empty"_qs << 1;
    QTest::newRow("another program reorders the rows") << u"reorder"_qs << 1;
    QTest::newRow("another program adds a keyword") << u"keyword"_qs << 1;
}

void TstDictionaryReuse::buildsOnlyWhenATextChanged()
{
    QFETCH(QString, way);
    QFETCH(int, builds);
    test::DataDir dir;
    test::Messages messages;
    {
        Database db = Database::open();
        addRecords(db, u"1"_qs);
        addRecords(db, u"2"_qs);
    }
    test::MainMenu menu;
    QCOMPARE(openBoth(menu), 2); // the first opening of each builds
    const QStringList built = dictionaryRows();
    QCOMPARE(openBoth(menu), 0);
    QCOMPARE(dictionaryRows(), built);

    QTemporaryDir folder;
    if (way == u"entry"_qs) {
        saveThroughTheEntryWindow(menu);
    } else if (way == u"import"_qs) {
        importPrescriptions(menu, folder.path());
    } else if (way == u"restore"_qs) {
        const QString copy = folder.filePath(u"备份.mdb"_qs);
        copyOrRestore(menu, true, copy);
        changeByAnotherProgram(u"UPDATE 中医方剂 SET 功效 = '温中散寒。'"_qs);
        QCOMPARE(openBoth(menu), 1);
        copyOrRestore(menu, false, copy);
    } else if (way == u"recipe"_qs) {
        changeByAnotherProgram(u"UPDATE 中医方剂 SET 应用 = '慢性胃炎，胃下垂。' WHERE 名称 = '四君子汤2'"_qs);
    } else if (way == u"herb"_qs) {
        changeByAnotherProgram(u"UPDATE 中医药材 SET 主治 = '脾胃虚弱，心悸。' WHERE 名称 = '甘草1'"_qs);
    } else if (way == u"empty"_qs) {
        changeByAnotherProgram(u"UPDATE 中医方剂 SET 主治 = '' WHERE 名称 = '四君子汤1'"_qs);
    } else if (way == u"reorder"_qs) {
        // The same texts, the first record now read last.
        changeByAnotherProgram(u"INSERT INTO 中医方剂 SELECT * FROM 中医方剂 WHERE 名称 = '四君子汤1'"_qs);
        changeByAnotherProgram(u"DELETE FROM 中医方剂 WHERE rowid = (SELECT min(rowid) FROM 中医方剂)"_qs);
    } else if (way == u"keyword"_qs) {
        changeByAnotherProgram(u"INSERT INTO 方剂主治 VALUES ('外来词')"_qs);
    }
    messages.clear();

    QCOMPARE(openBoth(menu), builds);
    QCOMPARE(messages.texts(), QStringList());
    const QStringList offered = dictionaryRows();
    QCOMPARE(offered, fullBuild());
    if (builds == 0 && way == u"none"_qs)
        QCOMPARE(offered, built);
    QVERIFY(!offered.contains(u"外来词"_qs));
}

void TstDictionaryReuse::clearingListsAKeywordAddedMeanwhile()
{
    test::DataDir dir;
    test::Messages messages;
    {
        Database db = Database::open();
        addRecords(db, u"1"_qs);
    }
    test::MainMenu menu;
    auto *w = menu.open<FrmFjfd>("zycxll1");
    QVERIFY(w);
    auto *efficacy = child<QComboBox>(w, u"Cboycgx1"_qs);
    QCOMPARE(test::entries(efficacy), QStringList{u"益气健脾"_qs});
    test::click(w, u"Cmdqcls"_qs);
    QCOMPARE(test::entries(efficacy), QStringList{u"益气健脾"_qs});
    // Another program adds to the dictionary while the window is open.
    changeByAnotherProgram(u"INSERT INTO 方剂功效 VALUES ('补中益气')"_qs);
    test::click(w, u"Cmdqcls"_qs);
    QCOMPARE(test::entries(efficacy), (QStringList{u"补中益气"_qs, u"益气健脾"_qs}));
    QVERIFY(messages.shown().isEmpty());
}

QTEST_MAIN(TstDictionaryReuse)
#include "tst_dictionaryreuse.moc"
