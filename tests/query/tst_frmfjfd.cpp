#include "app/MDIFkang.h"
#include "query/FrmFjfd.h"

#include "query/ResultGrid.h"
#include "query_fixture.h"
#include "store/Database.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"
#include "ui/Units.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace qhyf;
using test::child;

namespace {

QStringList names(FrmFjfd &w) { return test::gridColumn(w.resultModel(), 0); }

void clickRow(QTableView *grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void seek(FrmFjfd &w) { QTest::mouseClick(child<QPushButton>(&w, u"Cmdseek"_qs), Qt::LeftButton); }

QString storedSource(const QString &name)
{
    Database db = Database::open();
    Recordset rs = db.select(u"SELECT 来源 FROM 中医方剂 WHERE 名称 = ?"_qs, {name});
    return rs.text(0);
}

// Selects `text` inside the composition box (the first place it occurs).
void selectInComposition(FrmFjfd &w, const QString &text)
{
    auto *box = child<QPlainTextEdit>(&w, u"TxtFjgc"_qs);
    const int at = int(box->toPlainText().indexOf(text));
    QVERIFY(at >= 0);
    QTextCursor c = box->textCursor();
    c.setPosition(at);
    c.setPosition(at + int(text.size()), QTextCursor::KeepAnchor);
    box->setTextCursor(c);
}

const QStringList kCriteria{u"Txtmcyc"_qs,  u"Cbocxyc1"_qs, u"Cbocxyc2"_qs, u"Cbocxyc3"_qs, u"Cboycgx1"_qs,
                            u"Cboycgx2"_qs, u"Cboycgx3"_qs, u"Cboyczz1"_qs, u"Cboyczz2"_qs, u"Cboyczz3"_qs,
                            u"Cbofjlc1"_qs, u"Cbofjlc2"_qs, u"Cbofjlc3"_qs, u"Cbofjly"_qs};

void setCriterion(FrmFjfd &w, const QString &name, const QString &text)
{
    if (auto *line = child<QLineEdit>(&w, name); line && name == u"Txtmcyc"_qs)
        line->setText(text);
    else
        child<QComboBox>(&w, name)->setEditText(text);
}

QString criterion(FrmFjfd &w, const QString &name)
{
    if (name == u"Txtmcyc"_qs)
        return child<QLineEdit>(&w, name)->text();
    return child<QComboBox>(&w, name)->currentText();
}

} // namespace

class TstFrmFjfd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensWithCompletePrescriptionsInPinyinOrder();
    void herbInCompositionMatchesAnywhere_data();
    void herbInCompositionMatchesAnywhere();
    void allFourteenCriteriaNarrow_data();
    void allFourteenCriteriaNarrow();
    void typedCriteriaAreLiteralAndTrimmed_data();
    void typedCriteriaAreLiteralAndTrimmed();
    void noMatchShowsMessageAndBrowsesAll();
    void everyBrowseShortensSourcesByOneFullStop();
    void nullFieldsShowEmptyAndDoNotStopTheFill();
    void moreThan32767RowsAreListed();
    void pickListsAreDistinctInPinyinOrder();
    void gridClickShowsThePrescriptionAsStored();
    void compatibilityWarningForTheShownPrescription();
    void clickOnBlankNameAsksForAPrescription();
    void selectedHerbIsShownOnTheHerbTab_data();
    void selectedHerbIsShownOnTheHerbTab();
    void herbMenuNeedsASelection();
    void backButtonsEmptyOnlyTheirOwnTab();
    void criteriaEnterChain();
    void displayEnterChains();
    void exitSavesWidths();
    void unreadableFileKeepsTheGrid();
};

void TstFrmFjfd::opensWithCompletePrescriptionsInPinyinOrder()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        for (const QString &n : {u"人参汤"_qs, u"甘草汤"_qs, u"白虎汤"_qs, u"黄连汤"_qs})
            test::addPrescription(db, test::prescriptionRow(n));
        QVariantList noSource = test::prescriptionRow(u"大黄汤"_qs);
        noSource[5] = QVariant();
        test::addPrescription(db, noSource);
        QVariantList noNotes = test::prescriptionRow(u"安神汤"_qs);
        noNotes[7] = QVariant(); // 临床 is not searched
        test::addPrescription(db, noNotes);
    }
    test::Messages messages;
    FrmFjfd w;
    QCOMPARE(w.windowTitle(), u"方剂查询浏览"_qs);
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(names(w), (QStringList{u"安神汤"_qs, u"白虎汤"_qs, u"甘草汤"_qs, u"黄连汤"_qs, u"人参汤"_qs}));
    QCOMPARE(child<QTabWidget>(&w, u"SSTab1"_qs)->currentIndex(), 0);
    QCOMPARE(test::entries(child<QComboBox>(&w, u"CboFjpx"_qs)), (QStringList{u"名称"_qs, u"功效"_qs}));
    QCOMPARE(child<QComboBox>(&w, u"CboFjpx"_qs)->currentText(), u"名称"_qs);
    QVERIFY(!child<QPushButton>(&w, u"CmdLink"_qs)->isEnabled());
    QCOMPARE(w.resultModel()->headerData(4, Qt::Horizontal).toString(), u"方剂临床应用"_qs);
    QCOMPARE(child<QTableView>(&w, u"MSFGrid"_qs)->verticalHeader()->defaultSectionSize(),
             twipsToPixelsY(400, child<QTableView>(&w, u"MSFGrid"_qs)));

    // The clearing lists every prescription, the one without a source too.
    QTest::mouseClick(child<QPushButton>(&w, u"Cmdqcls"_qs), Qt::LeftButton);
    QCOMPARE(names(w).size(), 6);
    QVERIFY(names(w).contains(u"大黄汤"_qs));
}

void TstFrmFjfd::herbInCompositionMatchesAnywhere_data()
{
    QTest::addColumn<QString>("herb");
    QTest::addColumn<QStringList>("expected");
    // In pinyin order: 丙 (bing), 甲 (jia), 乙 (yi).
    QTest::newRow("whole word") << u"甘草"_qs << QStringList{u"丙方"_qs, u"甲方"_qs, u"乙方"_qs};
    QTest::newRow("inside a longer word") << u"草"_qs << QStringList{u"丙方"_qs, u"甲方"_qs, u"乙方"_qs};
    QTest::newRow("with its amount") << u"桂枝9克"_qs << QStringList{u"甲方"_qs};
    QTest::newRow("blanks around") << u" 当归 "_qs << QStringList{u"丙方"_qs};
}

void TstFrmFjfd::herbInCompositionMatchesAnywhere()
{
    QFETCH(QString, herb);
    QFETCH(QStringList, expected);
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addPrescription(db, test::prescriptionRow(u"甲方"_qs, u"桂枝9克　甘草6克"_qs));
        test::addPrescription(db, test::prescriptionRow(u"乙方"_qs, u"炙甘草12克"_qs));
        test::addPrescription(db, test::prescriptionRow(u"丙方"_qs, u"当归　甘草梢"_qs));
        test::addPrescription(db, test::prescriptionRow(u"丁方"_qs, u"黄连"_qs));
    }
    test::Messages messages;
    FrmFjfd w;
    child<QComboBox>(&w, u"Cbocxyc2"_qs)->setEditText(herb);
    seek(w);
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(names(w), expected);
}

void TstFrmFjfd::allFourteenCriteriaNarrow_data()
{
    QTest::addColumn<QString>("control");
    // Every criterion, filled alone with the text of its field in the one
    // matching prescription, excludes the other, which differs only there.
    for (const QString &c : kCriteria)
        QTest::newRow(qPrintable(c)) << c;
}

void TstFrmFjfd::allFourteenCriteriaNarrow()
{
    QFETCH(QString, control);
    // Field of each criterion: 名称 0, 构成 1, 功效 2, 主治 3, 应用 6, 来源 5.
    const QHash<QString, int> field{{u"Txtmcyc"_qs, 0},  {u"Cbocxyc1"_qs, 1}, {u"Cbocxyc2"_qs, 1},
                                    {u"Cbocxyc3"_qs, 1}, {u"Cboycgx1"_qs, 2}, {u"Cboycgx2"_qs, 2},
                                    {u"Cboycgx3"_qs, 2}, {u"Cboyczz1"_qs, 3}, {u"Cboyczz2"_qs, 3},
                                    {u"Cboyczz3"_qs, 3}, {u"Cbofjlc1"_qs, 6}, {u"Cbofjlc2"_qs, 6},
                                    {u"Cbofjlc3"_qs, 6}, {u"Cbofjly"_qs, 5}};
    const QVariantList full{u"麻黄汤"_qs, u"麻黄 桂枝 杏仁"_qs, u"发汗 解表 平喘"_qs, u"恶寒 发热 无汗"_qs,
                            u"煎服"_qs, u"《伤寒论》"_qs, u"感冒 咳嗽 哮喘"_qs, u"x"_qs};
    const QVariantList other{u"桂枝方"_qs, u"芍药 甘草"_qs, u"解肌"_qs, u"汗出"_qs,
                             u"煎服"_qs, u"《金匮》"_qs, u"腹痛"_qs, u"x"_qs};
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addPrescription(db, full);
        test::addPrescription(db, other);
    }
    test::Messages messages;
    FrmFjfd w;
    QCOMPARE(names(w).size(), 2);
    // Words of the matching prescription that the other lacks; the three
    // boxes of one field take its three words.
    const int f = field.value(control);
    const QStringList words = full.at(f).toString().split(u' ');
    const int slot = control.endsWith(u'2') ? 1 : control.endsWith(u'3') ? 2 : 0;
    setCriterion(w, control, words.value(slot, words.first()));
    seek(w);
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(names(w), QStringList{u"麻黄汤"_qs});

    // All fourteen at once still find it.
    for (const QString &c : kCriteria) {
        const QStringList ws = full.at(field.value(c)).toString().split(u' ');
        const int s = c.endsWith(u'2') ? 1 : c.endsWith(u'3') ? 2 : 0;
        setCriterion(w, c, ws.value(s, ws.first()));
    }
    child<QComboBox>(&w, u"CboFjpx"_qs)->setCurrentIndex(1); // re-sorts: a query run
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(names(w), QStringList{u"麻黄汤"_qs});
}

void TstFrmFjfd::typedCriteriaAreLiteralAndTrimmed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("apostrophe") << u"'"_qs << QStringList{u"O'Neil汤"_qs};
    QTest::newRow("asterisk") << u"*"_qs << QStringList{u"星*汤"_qs};
    QTest::newRow("percent") << u"%"_qs << QStringList{u"百%汤"_qs};
    QTest::newRow("question mark") << u"?"_qs << QStringList{u"问?汤"_qs};
    QTest::newRow("blanks around") << u"  星*"_qs << QStringList{u"星*汤"_qs};
}

void TstFrmFjfd::typedCriteriaAreLiteralAndTrimmed()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    test::DataDir dir;
    {
        Database db = Database::open();
        for (const QString &n : {u"O'Neil汤"_qs, u"星*汤"_qs, u"百%汤"_qs, u"问?汤"_qs, u"平常汤"_qs})
            test::addPrescription(db, test::prescriptionRow(n));
    }
    test::Messages messages;
    FrmFjfd w;
    child<QLineEdit>(&w, u"Txtmcyc"_qs)->setText(typed);
    child<QComboBox>(&w, u"Cbofjlc2"_qs)->setEditText(u"  x  "_qs);
    seek(w);
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(names(w), expected);
    // The criteria stay in their boxes as searched: without outer blanks.
    QCOMPARE(child<QLineEdit>(&w, u"Txtmcyc"_qs)->text(), typed.trimmed());
    QCOMPARE(child<QComboBox>(&w, u"Cbofjlc2"_qs)->currentText(), u"x"_qs);
}

void TstFrmFjfd::noMatchShowsMessageAndBrowsesAll()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addPrescription(db, test::prescriptionRow(u"甲方"_qs));
        QVariantList noUse = test::prescriptionRow(u"乙方"_qs);
        noUse[6] = QVariant();
        test::addPrescription(db, noUse);
    }
    test::Messages messages;
    FrmFjfd w;
    QCOMPARE(names(w), QStringList{u"甲方"_qs});
    child<QComboBox>(&w, u"Cboyczz2"_qs)->setEditText(u"不存在"_qs);
    child<QComboBox>(&w, u"Cbofjly"_qs)->setEditText(u"x"_qs);
    seek(w);
    QCOMPARE(messages.texts(), QStringList{u"查询条件输入错误。"_qs});
    QCOMPARE(messages.shown().first().icon, QMessageBox::Information);
    for (const QString &c : kCriteria)
        QVERIFY2(criterion(w, c).isEmpty(), qPrintable(c));
    QCOMPARE(names(w), (QStringList{u"甲方"_qs, u"乙方"_qs}));
    QCOMPARE(child<QTabWidget>(&w, u"SSTab1"_qs)->currentIndex(), 0);
}

void TstFrmFjfd::everyBrowseShortensSourcesByOneFullStop()
{
    test::DataDir dir;
    auto withSource = [](const QString &name, const QVariant &source) {
        QVariantList row = test::prescriptionRow(name);
        row[5] = source;
        return row;
    };
    {
        Database db = Database::open();
        test::addPrescription(db, withSource(u"甲方"_qs, u"《伤寒论》。。"_qs));
        test::addPrescription(db, withSource(u"乙方"_qs, u"。"_qs));
        test::addPrescription(db, withSource(u"丙方"_qs, u"《金匮要略》"_qs));
        test::addPrescription(db, withSource(u"丁方"_qs, u"卷一。下"_qs));
        test::addPrescription(db, withSource(u"戊方"_qs, QVariant()));
    }
    test::Messages messages;
    FrmFjfd w; // the opening clears the window: one browse
    QCOMPARE(storedSource(u"甲方"_qs), u"《伤寒论》。"_qs);
    QCOMPARE(storedSource(u"乙方"_qs), QString());
    QCOMPARE(storedSource(u"丙方"_qs), u"《金匮要略》"_qs);
    QCOMPARE(storedSource(u"丁方"_qs), u"卷一。下"_qs);

    QTest::mouseClick(child<QPushButton>(&w, u"Cmdqcls"_qs), Qt::LeftButton);
    QCOMPARE(storedSource(u"甲方"_qs), u"《伤寒论》"_qs);
    {
        Database db = Database::open();
        QVERIFY(isNull(db.select(u"SELECT 来源 FROM 中医方剂 WHERE 名称 = '戊方'"_qs).value(0)));
        // The empty source stays an empty text, not a missing value.
        QVERIFY(!isNull(db.select(u"SELECT 来源 FROM 中医方剂 WHERE 名称 = '乙方'"_qs).value(0)));
        test::addPrescription(db, withSource(u"己方"_qs, u"《温病条辨》。"_qs));
    }
    // A query that finds nothing clears the window: another browse.
    child<QLineEdit>(&w, u"Txtmcyc"_qs)->setText(u"无此方"_qs);
    seek(w);
    QCOMPARE(messages.texts(), QStringList{u"查询条件输入错误。"_qs});
    QCOMPARE(storedSource(u"己方"_qs), u"《温病条辨》"_qs);
    QCOMPARE(storedSource(u"甲方"_qs), u"《伤寒论》"_qs);
}

void TstFrmFjfd::nullFieldsShowEmptyAndDoNotStopTheFill()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addPrescription(db, {u"安神汤"_qs, QVariant(), u"安神"_qs, QVariant(), u"x"_qs, u"x"_qs, QVariant()});
        test::addPrescription(db, {QVariant(), u"甘草"_qs});
        test::addPrescription(db, test::prescriptionRow(u"白虎汤"_qs, u"  石膏  "_qs));
    }
    test::Messages messages;
    FrmFjfd w;
    QTest::mouseClick(child<QPushButton>(&w, u"Cmdqcls"_qs), Qt::LeftButton);
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(names(w), (QStringList{QString(), u"安神汤"_qs, u"白虎汤"_qs}));
    QCOMPARE(w.resultModel()->index(0, 1).data().toString(), u"甘草"_qs);
    QCOMPARE(w.resultModel()->index(1, 1).data().toString(), QString());
    QCOMPARE(w.resultModel()->index(1, 4).data().toString(), QString());
    QCOMPARE(w.resultModel()->index(2, 1).data().toString(), u"石膏"_qs);
    QCOMPARE(w.resultModel()->index(2, 4).data().toString(), u"x"_qs);
}

void TstFrmFjfd::moreThan32767RowsAreListed()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        db.execute(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33000) "
                   "INSERT INTO 中医方剂 SELECT '方' || i, '甘草', 'x', 'x', 'x', 'x', 'x', 'x' FROM n"_qs);
    }
    test::Messages messages;
    FrmFjfd w;
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(w.resultModel()->rowCount(), 33000);
    QVERIFY(!w.resultModel()->index(32999, 0).data().toString().isEmpty());
}

void TstFrmFjfd::pickListsAreDistinctInPinyinOrder()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addPrescription(db, {u"甲方"_qs, u"x"_qs, u"x"_qs, u"x"_qs, u"x"_qs, u"《伤寒论》"_qs, u"x"_qs});
        test::addPrescription(db, {u"乙方"_qs, u"x"_qs, u"x"_qs, u"x"_qs, u"x"_qs, u"《金匮要略》"_qs, u"x"_qs});
        test::addPrescription(db, {u"丙方"_qs, u"x"_qs, u"x"_qs, u"x"_qs, u"x"_qs, u"《伤寒论》"_qs, u"x"_qs});
        for (const QString &n : {u"人参"_qs, u"甘草"_qs, u"白术"_qs, u"甘草"_qs})
            test::addHerb(db, test::herbRow(n));
        test::addWords(db, u"方剂功效"_qs, {u"清热"_qs, u"补气"_qs, u"清热"_qs, u"安神"_qs});
        test::addWords(db, u"方剂主治"_qs, {u"头痛"_qs, u"腹胀"_qs, u"头痛"_qs});
        test::addWords(db, u"临床主治"_qs, {u"眩晕"_qs, u"感冒"_qs, u"眩晕"_qs});
    }
    test::Messages messages;
    FrmFjfd w;
    const QHash<QString, QStringList> expected{
        {u"Cbocxyc1"_qs, {u"白术"_qs, u"甘草"_qs, u"人参"_qs}},
        {u"Cbocxyc3"_qs, {u"白术"_qs, u"甘草"_qs, u"人参"_qs}},
        {u"Cboycgx2"_qs, {u"安神"_qs, u"补气"_qs, u"清热"_qs}},
        {u"Cboyczz1"_qs, {u"腹胀"_qs, u"头痛"_qs}},
        {u"Cbofjlc3"_qs, {u"感冒"_qs, u"眩晕"_qs}},
        {u"Cbofjly"_qs, {u"《金匮要略》"_qs, u"《伤寒论》"_qs}},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(test::entries(child<QComboBox>(&w, it.key())), it.value());
}

void TstFrmFjfd::gridClickShowsThePrescriptionAsStored()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addPrescription(db, {u"麻黄汤"_qs, u"麻黄9克　桂枝6克  "_qs, u"发汗解表"_qs, u"外感风寒"_qs,
                                   u"水煎服"_qs, u"《伤寒论》"_qs, u"感冒"_qs, QVariant()});
        test::addPrescription(db, test::prescriptionRow(u"O'Neil汤"_qs));
    }
    test::Messages messages;
    FrmFjfd w;
    w.show();
    auto *grid = child<QTableView>(&w, u"MSFGrid"_qs);
    QCOMPARE(names(w), (QStringList{u"麻黄汤"_qs, u"O'Neil汤"_qs}));
    QCOMPARE(w.resultModel()->index(0, 1).data().toString(), u"麻黄9克　桂枝6克"_qs);
    clickRow(grid, 0);
    QCOMPARE(child<QTabWidget>(&w, u"SSTab1"_qs)->currentIndex(), 1);
    QCOMPARE(child<QLineEdit>(&w, u"TxtFjmc"_qs)->text(), u"麻黄汤"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"TxtFjgc"_qs)->toPlainText(), u"麻黄9克　桂枝6克  "_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"TxtFjgx"_qs)->toPlainText(), u"发汗解表"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"TxtFjzz"_qs)->toPlainText(), u"外感风寒"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"TxtFjyf"_qs)->toPlainText(), u"水煎服"_qs);
    QCOMPARE(child<QLineEdit>(&w, u"TxtFjly"_qs)->text(), u"《伤寒论》"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"TxtFjyy"_qs)->toPlainText(), u"感冒"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"TxtFjlc"_qs)->toPlainText(), QString());

    // A name with an apostrophe is looked up like any other.
    child<QTabWidget>(&w, u"SSTab1"_qs)->setCurrentIndex(0);
    clickRow(grid, 1);
    QCOMPARE(child<QLineEdit>(&w, u"TxtFjmc"_qs)->text(), u"O'Neil汤"_qs);
    QVERIFY(messages.shown().isEmpty());

    // A prescription deleted in the meantime shows nothing.
    {
        Database db = Database::open();
        db.execute(u"DELETE FROM 中医方剂 WHERE 名称 = '麻黄汤'"_qs);
    }
    child<QTabWidget>(&w, u"SSTab1"_qs)->setCurrentIndex(0);
    clickRow(grid, 0);
    QCOMPARE(child<QTabWidget>(&w, u"SSTab1"_qs)->currentIndex(), 0);
    QCOMPARE(child<QLineEdit>(&w, u"TxtFjmc"_qs)->text(), u"O'Neil汤"_qs);
    QVERIFY(messages.shown().isEmpty());
}

// The shown prescription's composition is checked against the rules; the
// warning sits under the composition box and goes with the prescription.
void TstFrmFjfd::compatibilityWarningForTheShownPrescription()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addPrescription(db, test::prescriptionRow(u"海藻玉壶汤"_qs, u"海藻、贝母、甘草、昆布"_qs));
        test::addPrescription(db, test::prescriptionRow(u"麻黄汤"_qs, u"麻黄 桂枝 杏仁 炙甘草"_qs));
    }
    test::Messages messages;
    FrmFjfd w;
    w.show();
    auto *grid = child<QTableView>(&w, u"MSFGrid"_qs);
    auto *tabs = child<QTabWidget>(&w, u"SSTab1"_qs);
    auto *composition = child<QPlainTextEdit>(&w, u"TxtFjgc"_qs);
    auto *warning = child<QLabel>(&w, u"LabFjjj"_qs);
    QVERIFY(warning);
    QCOMPARE(names(w), (QStringList{u"海藻玉壶汤"_qs, u"麻黄汤"_qs}));

    clickRow(grid, 0);
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(warning->isVisible());
    QVERIFY2(warning->text().contains(u"十八反：甘草 — 海藻"_qs), qPrintable(warning->text()));
    QCOMPARE(warning->accessibleName(), u"配伍提示：十八反：甘草 — 海藻"_qs);
    QCOMPARE(warning->parentWidget(), composition->parentWidget());
    QVERIFY(warning->y() >= composition->geometry().bottom());
    // Shown, not stored: the composition box holds the text as stored.
    QCOMPARE(composition->toPlainText(), u"海藻、贝母、甘草、昆布"_qs);

    QTest::mouseClick(child<QPushButton>(&w, u"CmdCkba"_qs), Qt::LeftButton);
    QVERIFY(!warning->isVisible());
    clickRow(grid, 1);
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(!warning->isVisible());
    QVERIFY(messages.shown().isEmpty());
}

void TstFrmFjfd::clickOnBlankNameAsksForAPrescription()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addPrescription(db, test::prescriptionRow(u"  "_qs));
    }
    test::Messages messages;
    FrmFjfd w;
    w.show();
    QCOMPARE(names(w), QStringList{QString()});
    clickRow(child<QTableView>(&w, u"MSFGrid"_qs), 0);
    QCOMPARE(messages.texts(), QStringList{u"未有要查询的方剂"_qs});
    QCOMPARE(child<QTabWidget>(&w, u"SSTab1"_qs)->currentIndex(), 0);
}

void TstFrmFjfd::selectedHerbIsShownOnTheHerbTab_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("found");
    QTest::newRow("whole name") << u"桂枝"_qs << true;
    QTest::newRow("blanks around") << u"　桂枝 "_qs << true;
    QTest::newRow("part of a name") << u"桂"_qs << false;
    QTest::newRow("two names") << u"麻黄 桂枝"_qs << false;
}

void TstFrmFjfd::selectedHerbIsShownOnTheHerbTab()
{
    QFETCH(QString, selection);
    QFETCH(bool, found);
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addPrescription(db, test::prescriptionRow(u"麻黄汤"_qs, u"麻黄 桂枝 　桂枝 杏仁"_qs));
        test::addHerb(db, {u"桂枝"_qs, u"心、肺经。"_qs, u"辛、甘，温。"_qs, u"发汗解肌。"_qs, u"风寒感冒。"_qs,
                           u"煎服。"_qs, u"孕妇慎用。"_qs, u"心得。"_qs});
        test::addHerb(db, test::herbRow(u"麻黄"_qs));
    }
    test::Messages messages;
    FrmFjfd w;
    w.show();
    clickRow(child<QTableView>(&w, u"MSFGrid"_qs), 0);
    selectInComposition(w, selection);
    child<QAction>(&w, u"FindYc"_qs)->trigger();
    if (!found) {
        QCOMPARE(messages.texts(), QStringList{u"查询药材的名称不对或系统中没有登记要查询的药材"_qs});
        QCOMPARE(child<QTabWidget>(&w, u"SSTab1"_qs)->currentIndex(), 1);
        QVERIFY(child<QLineEdit>(&w, u"Txtycmc"_qs)->text().isEmpty());
        return;
    }
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(child<QTabWidget>(&w, u"SSTab1"_qs)->currentIndex(), 2);
    QCOMPARE(child<QLineEdit>(&w, u"Txtycmc"_qs)->text(), u"桂枝"_qs);
    QCOMPARE(child<QLineEdit>(&w, u"Txtycgj"_qs)->text(), u"心、肺经。"_qs);
    QCOMPARE(child<QLineEdit>(&w, u"Txtycxw"_qs)->text(), u"辛、甘，温。"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"Txtycgy"_qs)->toPlainText(), u"发汗解肌。"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"Txtyczz"_qs)->toPlainText(), u"风寒感冒。"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"Txtycyf"_qs)->toPlainText(), u"煎服。"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"Txtycyj"_qs)->toPlainText(), u"孕妇慎用。"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"Txtycgb"_qs)->toPlainText(), u"心得。"_qs);
}

void TstFrmFjfd::herbMenuNeedsASelection()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addPrescription(db, test::prescriptionRow(u"麻黄汤"_qs, u"麻黄 桂枝"_qs));
    }
    test::Messages messages;
    FrmFjfd w;
    w.show();
    clickRow(child<QTableView>(&w, u"MSFGrid"_qs), 0);
    auto *box = child<QPlainTextEdit>(&w, u"TxtFjgc"_qs);
    auto *menu = child<QMenu>(&w, u"seekyc"_qs);
    QVERIFY(menu);
    auto rightClick = [box] {
        const QPoint at(10, 10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(box->viewport(), &event);
    };
    rightClick();
    QVERIFY(!menu->isVisible());
    selectInComposition(w, u"桂枝"_qs);
    rightClick();
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), u"药材特点浏览"_qs);
    menu->hide();
}

void TstFrmFjfd::backButtonsEmptyOnlyTheirOwnTab()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addPrescription(db, test::prescriptionRow(u"麻黄汤"_qs, u"麻黄 桂枝"_qs));
        test::addHerb(db, test::herbRow(u"桂枝"_qs));
    }
    test::Messages messages;
    FrmFjfd w;
    w.show();
    clickRow(child<QTableView>(&w, u"MSFGrid"_qs), 0);
    selectInComposition(w, u"桂枝"_qs);
    child<QAction>(&w, u"FindYc"_qs)->trigger();
    QCOMPARE(child<QTabWidget>(&w, u"SSTab1"_qs)->currentIndex(), 2);

    QTest::mouseClick(child<QPushButton>(&w, u"CmdBack"_qs), Qt::LeftButton);
    QCOMPARE(child<QTabWidget>(&w, u"SSTab1"_qs)->currentIndex(), 0);
    QVERIFY(child<QLineEdit>(&w, u"Txtycmc"_qs)->text().isEmpty());
    QVERIFY(child<QPlainTextEdit>(&w, u"Txtycgb"_qs)->toPlainText().isEmpty());
    QCOMPARE(child<QLineEdit>(&w, u"TxtFjmc"_qs)->text(), u"麻黄汤"_qs);

    QTest::mouseClick(child<QPushButton>(&w, u"CmdCkba"_qs), Qt::LeftButton);
    QCOMPARE(child<QTabWidget>(&w, u"SSTab1"_qs)->currentIndex(), 0);
    QVERIFY(child<QLineEdit>(&w, u"TxtFjmc"_qs)->text().isEmpty());
    QVERIFY(child<QPlainTextEdit>(&w, u"TxtFjgc"_qs)->toPlainText().isEmpty());
    QVERIFY(messages.shown().isEmpty());
}

void TstFrmFjfd::criteriaEnterChain()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addPrescription(db, test::prescriptionRow(u"麻黄汤"_qs));
    }
    test::Messages messages;
    FrmFjfd w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *name = child<QLineEdit>(&w, u"Txtmcyc"_qs);
    name->setFocus();
    name->insert(u"麻"_qs);
    QTest::keyClick(name, Qt::Key_Space);
    name->insert(u"黄"_qs);
    QCOMPARE(name->text(), u"麻黄"_qs);

    const QStringList chain{u"Cbofjly"_qs,  u"Cbocxyc1"_qs, u"Cbocxyc2"_qs, u"Cbocxyc3"_qs,
                            u"Cboycgx1"_qs, u"Cboycgx2"_qs, u"Cboycgx3"_qs, u"Cboyczz1"_qs,
                            u"Cboyczz2"_qs, u"Cboyczz3"_qs, u"Cmdseek"_qs};
    for (const QString &next : chain) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
        if (auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget())) {
            // An empty box keeps the focus; a blank typed there is dropped.
            QTest::keyClick(combo, Qt::Key_Space);
            QTest::keyClick(combo, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), combo);
            QVERIFY(combo->currentText().isEmpty());
            combo->setEditText(u"y"_qs);
        }
    }
    QVERIFY(messages.shown().isEmpty());
    // Enter on the query button runs the query (no prescription holds "y").
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(messages.texts(), QStringList{u"查询条件输入错误。"_qs});
    QVERIFY(name->text().isEmpty());
}

void TstFrmFjfd::displayEnterChains()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addPrescription(db, {u"麻黄汤"_qs, u"麻黄"_qs, u"发汗"_qs, u"风寒"_qs, u"煎服"_qs,
                                   u"《伤寒论》"_qs, u"感冒"_qs, u"临床"_qs});
        test::addHerb(db, test::herbRow(u"麻黄"_qs));
    }
    test::Messages messages;
    FrmFjfd w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    clickRow(child<QTableView>(&w, u"MSFGrid"_qs), 0);

    auto selectedAll = [](QWidget *box) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            return line->selectedText() == line->text();
        auto *text = static_cast<QPlainTextEdit *>(box);
        return text->textCursor().selectedText() == text->toPlainText();
    };
    child<QLineEdit>(&w, u"TxtFjmc"_qs)->setFocus();
    for (const QString &next : {u"TxtFjgc"_qs, u"TxtFjgx"_qs, u"TxtFjzz"_qs, u"TxtFjyf"_qs, u"TxtFjlc"_qs}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
        if (next == u"TxtFjlc"_qs) {
            auto *notes = static_cast<QPlainTextEdit *>(QApplication::focusWidget());
            QVERIFY(!notes->textCursor().hasSelection());
            QCOMPARE(notes->textCursor().position(), int(notes->toPlainText().size()));
        } else {
            QVERIFY(selectedAll(QApplication::focusWidget()));
        }
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"TxtFjly"_qs);
    QVERIFY(selectedAll(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"TxtFjly"_qs);
    QCOMPARE(child<QLineEdit>(&w, u"TxtFjly"_qs)->text(), u"《伤寒论》"_qs);

    // An emptied box keeps the focus on Enter.
    auto *usage = child<QPlainTextEdit>(&w, u"TxtFjyf"_qs);
    usage->clear();
    usage->setFocus();
    QTest::keyClick(usage, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), usage);
    QVERIFY(usage->toPlainText().isEmpty());

    // Herb tab: Enter moves on even from an empty box.
    selectInComposition(w, u"麻黄"_qs);
    child<QAction>(&w, u"FindYc"_qs)->trigger();
    child<QPlainTextEdit>(&w, u"Txtycgy"_qs)->clear();
    child<QLineEdit>(&w, u"Txtycmc"_qs)->setFocus();
    for (const QString &next : {u"Txtycxw"_qs, u"Txtycgj"_qs, u"Txtycgy"_qs, u"Txtyczz"_qs, u"Txtycyj"_qs,
                                u"Txtycyf"_qs}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
        QVERIFY(selectedAll(QApplication::focusWidget()));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Txtycyf"_qs);
    QCOMPARE(child<QPlainTextEdit>(&w, u"Txtycyf"_qs)->toPlainText(), u"x"_qs);
    QVERIFY(messages.shown().isEmpty());
}

void TstFrmFjfd::exitSavesWidths()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addPrescription(db, test::prescriptionRow(u"麻黄汤"_qs));
    }
    test::Messages messages;
    int dragged = 0;
    {
        // The instructions show over the main window.
        MDIFkang main;
        Modukangxt::setMainWindow(&main);
        FrmFjfd w;
        auto *grid = child<QTableView>(&w, u"MSFGrid"_qs);
        QCOMPARE(grid->horizontalHeader()->height(), twipsToPixelsY(300, grid));
        QCOMPARE(grid->columnWidth(1), twipsToPixelsX(4500, grid));
        dragged = grid->columnWidth(4) / 2;
        grid->horizontalHeader()->resizeSection(4, dragged);
        grid->horizontalHeader()->resizeSection(0, 0);
        Modukangxt::RunMode() = u" "_qs;
        QTest::mouseClick(child<QPushButton>(&w, u"CmdHelp"_qs), Qt::LeftButton);
        QCOMPARE(Modukangxt::RunMode(), u"F-J"_qs);
        // The help disables the window until it is closed.
        QVERIFY(!w.isEnabled());
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == u"FrmHelp"_qs)
                top->close();
        QTRY_VERIFY(w.isEnabled());
        QTest::mouseClick(child<QPushButton>(&w, u"Cmdexit"_qs), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }
    {
        Database db = Database::open();
        Table t = db.openTable(u"系统附表"_qs);
        QVERIFY(t.seek(u"lllk"_qs, 104));
        QCOMPARE(t.field(1).toInt(), 0);
        QCOMPARE(t.field(2).toInt(), 4500);
        for (int i = 6; i <= 17; ++i)
            QCOMPARE(t.field(i).toInt(), 0);
        QVERIFY(!t.seek(u"lllk"_qs, 103));
    }
    FrmFjfd again;
    auto *grid = child<QTableView>(&again, u"MSFGrid"_qs);
    QVERIFY(grid->isColumnHidden(0));
    QCOMPARE(grid->columnWidth(4), dragged);
    QVERIFY(messages.shown().isEmpty());
}

void TstFrmFjfd::unreadableFileKeepsTheGrid()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addPrescription(db, test::prescriptionRow(u"麻黄汤"_qs));
    }
    test::Messages messages;
    FrmFjfd w;
    QCOMPARE(names(w), QStringList{u"麻黄汤"_qs});
    dir.takeAway();
    seek(w);
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(messages.last().startsWith(u"错误号码："_qs));
    QVERIFY(messages.last().contains(u"错误内容："_qs));
    QVERIFY(!messages.last().contains(u'\n'));
    QCOMPARE(names(w), QStringList{u"麻黄汤"_qs});
}

QTEST_MAIN(TstFrmFjfd)
#include "tst_frmfjfd.moc"
