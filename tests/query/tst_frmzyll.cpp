#include "query/Frmzyll.h"

#include "app/MDIFkang.h"
#include "query/ResultGrid.h"
#include "query_fixture.h"
#include "store/Database.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"
#include "ui/Units.h"

#include <QComboBox>
#include <QMdiArea>
#include <QPointer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace qhyf;
using test::child;

namespace {

// Four herbs whose names sort differently by pinyin and by code point, and
// whose efficacy texts hold the same words in different orders.
void addFourHerbs(Database &db)
{
    test::addHerb(db, test::herbRow(u"人参"_qs, u"清热解毒，凉血。"_qs));
    test::addHerb(db, test::herbRow(u"甘草"_qs, u"凉血止血，清热。"_qs));
    test::addHerb(db, test::herbRow(u"白术"_qs, u"清热。"_qs));
    test::addHerb(db, test::herbRow(u"黄芪"_qs, u"解毒。"_qs));
}

QStringList names(Frmzyll &w) { return test::gridColumn(w.resultModel(), 0); }

void clickRow(QTableView *grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

class TstFrmzyll : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensWithCompleteHerbsInPinyinOrder();
    void efficacyCriteriaNarrowIndependently_data();
    void efficacyCriteriaNarrowIndependently();
    void typedCriteriaAreLiteral_data();
    void typedCriteriaAreLiteral();
    void noMatchShowsMessageAndResets();
    void newSortChoiceRequeriesWithTheCriteria();
    void nullFieldsShowEmptyAndDoNotStopTheFill();
    void pickListsAreDistinctInPinyinOrder();
    void gridClickShowsTheHerbAndBackClears();
    void clickOnBlankNameAsksForAHerb();
    void enterWalksTheDetailBoxes();
    void exitSavesWidthsAndRestoresMenus();
    void helpSetsItsTopic();
    void menuBuildsDictionariesAndOpensAtTheTop();
};

void TstFrmzyll::opensWithCompleteHerbsInPinyinOrder()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        addFourHerbs(db);
        QVariantList noMeridian = test::herbRow(u"大黄"_qs);
        noMeridian[1] = QVariant();
        test::addHerb(db, noMeridian);
    }
    test::Messages messages;
    Frmzyll w;
    QCOMPARE(w.windowTitle(), u"中医药材内容浏览"_qs);
    QCOMPARE(names(w), (QStringList{u"白术"_qs, u"甘草"_qs, u"黄芪"_qs, u"人参"_qs}));
    QCOMPARE(child<QTabWidget>(&w, u"SSTab1"_qs)->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(&w, u"CboPxnr"_qs)->currentText(), u"名称"_qs);
    QCOMPARE(test::entries(child<QComboBox>(&w, u"CboPxnr"_qs)),
             (QStringList{u"名称"_qs, u"性味"_qs, u"归经"_qs, u"功效"_qs}));
    QVERIFY(!child<QPushButton>(&w, u"CmdLink"_qs)->isEnabled());
    QVERIFY(messages.shown().isEmpty());

    // The reset lists every herb, the one without a meridian too.
    QTest::mouseClick(child<QPushButton>(&w, u"Cmdqcls"_qs), Qt::LeftButton);
    QCOMPARE(names(w), (QStringList{u"白术"_qs, u"大黄"_qs, u"甘草"_qs, u"黄芪"_qs, u"人参"_qs}));
}

void TstFrmzyll::efficacyCriteriaNarrowIndependently_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("third");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("two words, either order") << u"清热"_qs << QString() << u"凉血"_qs
                                             << QStringList{u"甘草"_qs, u"人参"_qs};
    QTest::newRow("the same two swapped") << u"凉血"_qs << QString() << u"清热"_qs
                                          << QStringList{u"甘草"_qs, u"人参"_qs};
    QTest::newRow("one word") << QString() << u"解毒"_qs << QString()
                              << QStringList{u"黄芪"_qs, u"人参"_qs};
    QTest::newRow("three words") << u"解毒"_qs << u"清热"_qs << u"凉血"_qs << QStringList{u"人参"_qs};
    QTest::newRow("blanks around a word") << u"  清热 "_qs << QString() << QString()
                                          << QStringList{u"白术"_qs, u"甘草"_qs, u"人参"_qs};
}

void TstFrmzyll::efficacyCriteriaNarrowIndependently()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, third);
    QFETCH(QStringList, expected);
    test::DataDir dir;
    {
        Database db = Database::open();
        addFourHerbs(db);
    }
    test::Messages messages;
    Frmzyll w;
    child<QComboBox>(&w, u"Cboycgx1"_qs)->setEditText(first);
    child<QComboBox>(&w, u"Cboycgx2"_qs)->setEditText(second);
    child<QComboBox>(&w, u"Cboycgx3"_qs)->setEditText(third);
    QTest::mouseClick(child<QPushButton>(&w, u"Cmdseek"_qs), Qt::LeftButton);
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(names(w), expected);
}

void TstFrmzyll::typedCriteriaAreLiteral_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("apostrophe") << u"'"_qs << QStringList{u"O'Neil草"_qs};
    QTest::newRow("statement breaker") << u"' OR 1=1 --"_qs << QStringList{};
    QTest::newRow("percent") << u"%"_qs << QStringList{u"100%草"_qs};
    QTest::newRow("underscore") << u"a_b"_qs << QStringList{u"a_b草"_qs};
    QTest::newRow("asterisk") << u"*"_qs << QStringList{u"星*草"_qs};
    QTest::newRow("Latin letters ignore case") << u"o'neil"_qs << QStringList{u"O'Neil草"_qs};
}

void TstFrmzyll::typedCriteriaAreLiteral()
{
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    test::DataDir dir;
    {
        Database db = Database::open();
        for (const QString &n : {u"O'Neil草"_qs, u"100%草"_qs, u"a_b草"_qs, u"axb草"_qs, u"星*草"_qs})
            test::addHerb(db, test::herbRow(n));
    }
    test::Messages messages;
    Frmzyll w;
    child<QLineEdit>(&w, u"Txtmcyc"_qs)->setText(name);
    QTest::mouseClick(child<QPushButton>(&w, u"Cmdseek"_qs), Qt::LeftButton);
    if (expected.isEmpty()) {
        // Nothing found (never a broken statement): the message, then the reset.
        QCOMPARE(messages.texts(), QStringList{u"没有符合条件的药材。"_qs});
        QCOMPARE(names(w).size(), 5);
    } else {
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(names(w), expected);
    }
}

void TstFrmzyll::noMatchShowsMessageAndResets()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        addFourHerbs(db);
    }
    test::Messages messages;
    Frmzyll w;
    child<QLineEdit>(&w, u"Txtmcyc"_qs)->setText(u"人"_qs);
    child<QComboBox>(&w, u"Cboycgx1"_qs)->setEditText(u"补气"_qs);
    child<QComboBox>(&w, u"Cboyczz3"_qs)->setEditText(u"x"_qs);
    QTest::mouseClick(child<QPushButton>(&w, u"Cmdseek"_qs), Qt::LeftButton);

    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last(), u"没有符合条件的药材。"_qs);
    QCOMPARE(messages.shown().first().icon, QMessageBox::Information);
    QVERIFY(messages.shown().first().title.isEmpty());
    QVERIFY(child<QLineEdit>(&w, u"Txtmcyc"_qs)->text().isEmpty());
    QVERIFY(child<QComboBox>(&w, u"Cboycgx1"_qs)->currentText().isEmpty());
    QVERIFY(child<QComboBox>(&w, u"Cboyczz3"_qs)->currentText().isEmpty());
    QCOMPARE(names(w), (QStringList{u"白术"_qs, u"甘草"_qs, u"黄芪"_qs, u"人参"_qs}));
}

void TstFrmzyll::newSortChoiceRequeriesWithTheCriteria()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        // 性味 in pinyin: 苦 (ku) < 酸 (suan) < 辛 (xin); 辛 < 苦 < 酸 by code point.
        test::addHerb(db, {u"甲"_qs, u"肝经"_qs, u"辛"_qs, u"补"_qs, u"x"_qs});
        test::addHerb(db, {u"乙"_qs, u"肝经"_qs, u"苦"_qs, u"补"_qs, u"x"_qs});
        test::addHerb(db, {u"丙"_qs, u"肝经"_qs, u"酸"_qs, u"补"_qs, u"x"_qs});
        test::addHerb(db, {u"丁"_qs, u"肾经"_qs, u"甘"_qs, u"补"_qs, u"x"_qs});
    }
    test::Messages messages;
    Frmzyll w;
    child<QComboBox>(&w, u"Cboycgj"_qs)->setEditText(u"肝"_qs);
    child<QComboBox>(&w, u"CboPxnr"_qs)->setCurrentIndex(1); // 性味
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(names(w), (QStringList{u"乙"_qs, u"丙"_qs, u"甲"_qs}));
    QCOMPARE(test::gridColumn(w.resultModel(), 2), (QStringList{u"苦"_qs, u"酸"_qs, u"辛"_qs}));
    QCOMPARE(child<QComboBox>(&w, u"Cboycgj"_qs)->currentText(), u"肝"_qs);
}

void TstFrmzyll::nullFieldsShowEmptyAndDoNotStopTheFill()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addHerb(db, {u"阿胶"_qs, QVariant(), u"甘，平。"_qs, QVariant(), u"  血虚  "_qs});
        test::addHerb(db, {QVariant(), u"肝经"_qs});
        test::addHerb(db, test::herbRow(u"白术"_qs));
    }
    test::Messages messages;
    Frmzyll w;
    QTest::mouseClick(child<QPushButton>(&w, u"Cmdqcls"_qs), Qt::LeftButton);
    QVERIFY(messages.shown().isEmpty());
    // The nameless herb sorts first; all three rows are there.
    QCOMPARE(names(w), (QStringList{QString(), u"阿胶"_qs, u"白术"_qs}));
    QCOMPARE(w.resultModel()->index(1, 1).data().toString(), QString());
    QCOMPARE(w.resultModel()->index(1, 3).data().toString(), QString());
    QCOMPARE(w.resultModel()->index(1, 4).data().toString(), u"血虚"_qs);
    QCOMPARE(w.resultModel()->index(2, 6).data().toString(), u"x"_qs);
}

void TstFrmzyll::pickListsAreDistinctInPinyinOrder()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        addFourHerbs(db);
        test::addWords(db, u"药材功效"_qs, {u"清热"_qs, u"补气"_qs, u"清热"_qs, u"安神"_qs});
        test::addWords(db, u"药材主治"_qs, {u"头痛"_qs, u"眩晕"_qs, u"腹胀"_qs, u"头痛"_qs});
    }
    test::Messages messages;
    Frmzyll w;
    const QStringList efficacy{u"安神"_qs, u"补气"_qs, u"清热"_qs};
    for (const QString &name : {u"Cboycgx1"_qs, u"Cboycgx2"_qs, u"Cboycgx3"_qs})
        QCOMPARE(test::entries(child<QComboBox>(&w, name)), efficacy);
    const QStringList indications{u"腹胀"_qs, u"头痛"_qs, u"眩晕"_qs};
    for (const QString &name : {u"Cboyczz1"_qs, u"Cboyczz2"_qs, u"Cboyczz3"_qs})
        QCOMPARE(test::entries(child<QComboBox>(&w, name)), indications);
    QCOMPARE(test::entries(child<QComboBox>(&w, u"Cboycxw"_qs)), QStringList{u"x"_qs});

    // Each reset reads the dictionaries as they are now.
    {
        Database db = Database::open();
        test::addWords(db, u"药材功效"_qs, {u"活血"_qs});
    }
    QTest::mouseClick(child<QPushButton>(&w, u"Cmdqcls"_qs), Qt::LeftButton);
    QCOMPARE(test::entries(child<QComboBox>(&w, u"Cboycgx2"_qs)),
             (QStringList{u"安神"_qs, u"补气"_qs, u"活血"_qs, u"清热"_qs}));
    QVERIFY(child<QComboBox>(&w, u"Cboycgx2"_qs)->currentText().isEmpty());
}

void TstFrmzyll::gridClickShowsTheHerbAndBackClears()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addHerb(db, {u"人参"_qs, u"脾、肺经。"_qs, u"甘，微温。"_qs, u"大补元气。"_qs, u"气虚欲脱。"_qs,
                           u"煎服。"_qs, u"实证忌用。"_qs, u"  心得在此  "_qs});
        test::addHerb(db, test::herbRow(u"白术"_qs));
    }
    test::Messages messages;
    Frmzyll w;
    w.show();
    auto *grid = child<QTableView>(&w, u"Msfgrid"_qs);
    clickRow(grid, 1);
    QCOMPARE(child<QTabWidget>(&w, u"SSTab1"_qs)->currentIndex(), 1);
    QCOMPARE(child<QLineEdit>(&w, u"TxtYcmc"_qs)->text(), u"人参"_qs);
    QCOMPARE(child<QLineEdit>(&w, u"Txtycgj"_qs)->text(), u"脾、肺经。"_qs);
    QCOMPARE(child<QLineEdit>(&w, u"Txtycxw"_qs)->text(), u"甘，微温。"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"Txtycgy"_qs)->toPlainText(), u"大补元气。"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"Txtyczz"_qs)->toPlainText(), u"气虚欲脱。"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"Txtycyf"_qs)->toPlainText(), u"煎服。"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"Txtycyj"_qs)->toPlainText(), u"实证忌用。"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"Txtycxd"_qs)->toPlainText(), u"  心得在此  "_qs);

    QTest::mouseClick(child<QPushButton>(&w, u"Cmdedit"_qs), Qt::LeftButton);
    QCOMPARE(child<QTabWidget>(&w, u"SSTab1"_qs)->currentIndex(), 0);
    QVERIFY(child<QLineEdit>(&w, u"TxtYcmc"_qs)->text().isEmpty());
    QVERIFY(child<QPlainTextEdit>(&w, u"Txtycxd"_qs)->toPlainText().isEmpty());
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(&w, u"Cmdseek"_qs));

    // Below the last row nothing happens.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, grid->viewport()->height() - 2));
    QCOMPARE(child<QTabWidget>(&w, u"SSTab1"_qs)->currentIndex(), 0);
    QVERIFY(messages.shown().isEmpty());
}

void TstFrmzyll::clickOnBlankNameAsksForAHerb()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addHerb(db, test::herbRow(u"   "_qs));
        test::addHerb(db, test::herbRow(u"白术"_qs));
    }
    test::Messages messages;
    Frmzyll w;
    w.show();
    QCOMPARE(names(w), (QStringList{QString(), u"白术"_qs}));
    clickRow(child<QTableView>(&w, u"Msfgrid"_qs), 0);
    QCOMPARE(messages.texts(), QStringList{u"未有要查询的药材"_qs});
    QCOMPARE(child<QTabWidget>(&w, u"SSTab1"_qs)->currentIndex(), 0);
}

void TstFrmzyll::enterWalksTheDetailBoxes()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addHerb(db, {u"人参"_qs, u"脾经"_qs, u"甘"_qs, u"补气"_qs, u"气虚"_qs, u"煎服"_qs, u"忌"_qs, u"得"_qs});
    }
    test::Messages messages;
    Frmzyll w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    clickRow(child<QTableView>(&w, u"Msfgrid"_qs), 0);
    auto *name = child<QLineEdit>(&w, u"TxtYcmc"_qs);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Space);
    QCOMPARE(name->text(), u"人参"_qs);

    const QStringList chain{u"Txtycxw"_qs, u"Txtycgj"_qs, u"Txtycgy"_qs, u"Txtyczz"_qs,
                            u"Txtycyj"_qs, u"Txtycyf"_qs, u"Txtycxd"_qs};
    for (const QString &next : chain) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QWidget *focus = QApplication::focusWidget();
        QCOMPARE(focus->objectName(), next);
        if (auto *line = qobject_cast<QLineEdit *>(focus))
            QCOMPARE(line->selectedText(), line->text());
        else
            QCOMPARE(static_cast<QPlainTextEdit *>(focus)->textCursor().selectedText(),
                     static_cast<QPlainTextEdit *>(focus)->toPlainText());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Cmdedit"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"Txtycxd"_qs)->toPlainText(), u"得"_qs);
}

void TstFrmzyll::exitSavesWidthsAndRestoresMenus()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        addFourHerbs(db);
    }
    test::Messages messages;
    int dragged = 0;
    MDIFkang main;
    Modukangxt::setMainWindow(&main);
    Modukangxt::RunMode() = u" "_qs;
    Modukangxt::MenuOff();
    {
        Frmzyll w;
        auto *grid = child<QTableView>(&w, u"Msfgrid"_qs);
        QCOMPARE(grid->horizontalHeader()->height(), twipsToPixelsY(300, grid));
        QCOMPARE(grid->columnWidth(0), twipsToPixelsX(1400, grid));
        QCOMPARE(grid->columnWidth(6), twipsToPixelsX(3600, grid));
        dragged = grid->columnWidth(2) + 37;
        grid->horizontalHeader()->resizeSection(2, dragged);
        grid->horizontalHeader()->resizeSection(5, 0);
        QTest::mouseClick(child<QPushButton>(&w, u"Cmdexit"_qs), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QVERIFY(main.isTopMenuEnabled(MDIFkang::zycxll));
        QVERIFY(main.isTopMenuEnabled(MDIFkang::zyexit));
    }
    Modukangxt::setMainWindow(nullptr);
    {
        Database db = Database::open();
        Table t = db.openTable(u"系统附表"_qs);
        QVERIFY(t.seek(u"lllk"_qs, 103));
        QCOMPARE(t.field(1).toInt(), 1400); // untouched widths are kept exactly
        QCOMPARE(t.field(6).toInt(), 0);
        for (int i = 8; i <= 17; ++i)
            QCOMPARE(t.field(i).toInt(), 0);
    }
    Frmzyll again;
    auto *grid = child<QTableView>(&again, u"Msfgrid"_qs);
    QCOMPARE(grid->columnWidth(2), dragged);
    QVERIFY(grid->isColumnHidden(5));
    QVERIFY(!grid->isColumnHidden(4));
    QVERIFY(messages.shown().isEmpty());
}

void TstFrmzyll::helpSetsItsTopic()
{
    test::DataDir dir;
    test::Messages messages;
    // The instructions show over the main window.
    MDIFkang main;
    Modukangxt::setMainWindow(&main);
    Frmzyll w;
    Modukangxt::RunMode() = u" "_qs;
    QTest::mouseClick(child<QPushButton>(&w, u"CmdHelp"_qs), Qt::LeftButton);
    QCOMPARE(Modukangxt::RunMode(), u"Y-C"_qs);
}

void TstFrmzyll::menuBuildsDictionariesAndOpensAtTheTop()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        addFourHerbs(db);
    }
    test::Messages messages;
    MDIFkang main;
    Modukangxt::setMainWindow(&main);
    Modukangxt::RunMode() = u" "_qs;
    main.resize(1600, 900);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(Modukangxt::mainWidthTwips() > 12000);

    main.findChild<QAction *>(u"zycxll0"_qs)->trigger();
    // Inside the main window's area, or free-standing: either way one window.
    Frmzyll *w = main.findChild<Frmzyll *>();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (!w)
            w = qobject_cast<Frmzyll *>(top);
    QVERIFY(w);
    QVERIFY(!main.isTopMenuEnabled(MDIFkang::zycxll));
    // The dictionaries were built from the herbs just before the window opened.
    QCOMPARE(test::entries(child<QComboBox>(w, u"Cboycgx1"_qs)),
             (QStringList{u"解毒"_qs, u"凉血"_qs, u"凉血止血"_qs, u"清热"_qs, u"清热解毒"_qs}));
    QCOMPARE(names(*w).size(), 4);
    QWidget *frame = w->isWindow() ? w : w->parentWidget();
    QCOMPARE(frame->y(), 0);
    QVERIFY(qAbs(frame->x() - (main.mdiArea()->width() - frame->width()) / 2) <= 1);
    QVERIFY(w->width() >= 700);

    QPointer<Frmzyll> alive(w);
    QTest::mouseClick(child<QPushButton>(w, u"Cmdexit"_qs), Qt::LeftButton);
    QTRY_VERIFY(alive.isNull());
    QVERIFY(main.isTopMenuEnabled(MDIFkang::zycxll));
    Modukangxt::setMainWindow(nullptr);
    QVERIFY(messages.shown().isEmpty());
}

QTEST_MAIN(TstFrmzyll)
#include "tst_frmzyll.moc"
