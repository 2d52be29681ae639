#include "query/ColumnWidths.h"

#include "query/ResultGrid.h"
#include "store/Database.h"
#include "support/ServerDatabase.h"
#include "support/TestSupport.h"
#include "ui/Units.h"

#include <QHeaderView>
#include <QTableView>
#include <QtTest>

using namespace qhyf;

namespace {

// A bare prescription grid (five columns) as the query window sets it up.
struct Grid {
    ResultModel model{u"<名 称|<组 成|<功 效|<主 治|方剂临床应用"_qs};
    QTableView view;
    Grid() { setUpResultGrid(&view, &model, 400, false); }
};

QVariantList storedRow(int code)
{
    Database db = Database::open();
    Table t = db.openTable(u"系统附表"_qs);
    if (!t.seek(u"lllk"_qs, code))
        return {};
    QVariantList row;
    for (int i = 0; i < t.fieldCount(); ++i)
        row << t.field(i);
    return row;
}

int rowsFor(int code)
{
    Database db = Database::open();
    return int(db.select(u"SELECT count(*) FROM 系统附表 WHERE \"00\" = ?"_qs, {code}).value(0).toInt());
}

} // namespace

class TstColumnWidths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstUseGivesDefaultsAndWriteAddsTheRow();
    void storedValuesAreApplied_data();
    void storedValuesAreApplied();
    void writeKeepsOneRowPerWindow();
    void missingTableIsIgnored();
};

void TstColumnWidths::firstUseGivesDefaultsAndWriteAddsTheRow()
{
    test::DataDir dir;
    Grid g;
    g.view.horizontalHeader()->setFixedHeight(50);
    ReadColW(&g.view, kPrescriptionQueryWidths);
    QCOMPARE(g.view.horizontalHeader()->height(), twipsToPixelsY(300, &g.view));
    for (int c = 0; c < 5; ++c) {
        QVERIFY(!g.view.isColumnHidden(c));
        QCOMPARE(g.view.columnWidth(c), twipsToPixelsX(kPrescriptionQueryWidths.defaultTwips.at(c), &g.view));
    }
    QVERIFY(storedRow(104).isEmpty());

    WriteColW(&g.view, kPrescriptionQueryWidths);
    const QVariantList row = storedRow(104);
    QCOMPARE(row.size(), 18);
    QCOMPARE(row.at(0).toInt(), 104);
    const QList<int> expected{1400, 4500, 2000, 3000, 3000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 1; i <= 17; ++i)
        QCOMPARE(row.at(i).toInt(), expected.at(i - 1));
}

void TstColumnWidths::storedValuesAreApplied_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expectedTwips"); // -1: hidden
    QTest::newRow("a width") << QVariant(2880) << 2880;
    QTest::newRow("zero hides") << QVariant(0) << -1;
    QTest::newRow("missing keeps the default") << QVariant() << 4500;
    QTest::newRow("negative keeps the default") << QVariant(-5) << 4500;
    QTest::newRow("text that is no number") << QVariant(u"宽"_qs) << 4500;
}

void TstColumnWidths::storedValuesAreApplied()
{
    QFETCH(QVariant, stored);
    QFETCH(int, expectedTwips);
    if (test::onServer() && stored.typeId() == QMetaType::QString)
        QSKIP("a whole-number field of the server holds no text");
    test::DataDir dir;
    {
        Database db = Database::open();
        db.execute(u"INSERT INTO 系统附表 (\"00\", \"01\", \"02\", \"03\", \"04\", \"05\") VALUES (104, 1000, ?, 1200, 1300, 1400)"_qs,
                   {stored});
    }
    Grid g;
    ReadColW(&g.view, kPrescriptionQueryWidths);
    QCOMPARE(g.view.columnWidth(0), twipsToPixelsX(1000, &g.view));
    QCOMPARE(g.view.columnWidth(4), twipsToPixelsX(1400, &g.view));
    if (expectedTwips < 0) {
        QVERIFY(g.view.isColumnHidden(1));
    } else {
        QVERIFY(!g.view.isColumnHidden(1));
        QCOMPARE(g.view.columnWidth(1), twipsToPixelsX(expectedTwips, &g.view));
    }

    // Written back unchanged, a hidden column stays 0.
    WriteColW(&g.view, kPrescriptionQueryWidths);
    QCOMPARE(storedRow(104).at(2).toInt(), expectedTwips < 0 ? 0 : expectedTwips);
    QCOMPARE(storedRow(104).at(1).toInt(), 1000);
}

void TstColumnWidths::writeKeepsOneRowPerWindow()
{
    test::DataDir dir;
    Grid g;
    ReadColW(&g.view, kPrescriptionQueryWidths);
    WriteColW(&g.view, kPrescriptionQueryWidths);
    g.view.setColumnWidth(3, 77);
    WriteColW(&g.view, kPrescriptionQueryWidths);
    QCOMPARE(rowsFor(104), 1);
    QCOMPARE(storedRow(104).at(4).toInt(), pixelsToTwipsX(77, &g.view));
    QCOMPARE(rowsFor(103), 0);

    Grid again;
    ReadColW(&again.view, kPrescriptionQueryWidths);
    QCOMPARE(again.view.columnWidth(3), 77);
}

void TstColumnWidths::missingTableIsIgnored()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        db.execute(u"DROP TABLE 系统附表"_qs);
    }
    Grid g;
    ReadColW(&g.view, kPrescriptionQueryWidths);
    QCOMPARE(g.view.columnWidth(1), twipsToPixelsX(4500, &g.view));
    WriteColW(&g.view, kPrescriptionQueryWidths); // nothing to report, nothing thrown

    test::DataDir noFile(false);
    Grid h;
    ReadColW(&h.view, kPrescriptionQueryWidths);
    QCOMPARE(h.view.columnWidth(0), twipsToPixelsX(1400, &h.view));
    WriteColW(&h.view, kPrescriptionQueryWidths);
}

QTEST_MAIN(TstColumnWidths)
#include "tst_columnwidths.moc"
