#include "app/MDIFkang.h"
#include "dictionaries/DictionaryBuild.h"
#include "dictionaries/Frmjdys.h"
#include "store/Database.h"
#include "store/SqlText.h"
#include "support/SampleData.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"
#include "ui/Units.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

using namespace qhyf;

namespace {

const QStringList kHerbTables{u"药材功效"_qs, u"药材主治"_qs};
const QStringList kPrescriptionTables{u"方剂功效"_qs, u"方剂主治"_qs, u"临床主治"_qs};

// A herb row: name, efficacy, indications (null values as invalid QVariant).
void addHerb(Database &db, const QVariant &name, const QVariant &efficacy, const QVariant &indications)
{
    db.execute(u"INSERT INTO 中医药材 (名称, 功效, 主治) VALUES (?, ?, ?)"_qs, {name, efficacy, indications});
}

void addPrescription(Database &db, const QVariant &name, const QVariant &efficacy, const QVariant &indications,
                     const QVariant &clinical)
{
    db.execute(u"INSERT INTO 中医方剂 (名称, 功效, 主治, 应用) VALUES (?, ?, ?, ?)"_qs,
               {name, efficacy, indications, clinical});
}

// The rows of a dictionary in the order they were appended.
QStringList rowsOf(const QString &table)
{
    Database db = Database::open();
    Recordset rs = db.select(u"SELECT * FROM "_qs + sql::identifier(table) + u" ORDER BY rowid"_qs);
    QStringList rows;
    for (; !rs.eof(); rs.moveNext())
        rows << rs.value(0).toString();
    return rows;
}

QList<QStringList> dictionaries(const QStringList &tables)
{
    QList<QStringList> all;
    for (const QString &t : tables)
        all << rowsOf(t);
    return all;
}

bool progressWindowOpen()
{
    for (QWidget *w : QApplication::allWidgets())
        if (qobject_cast<Frmjdys *>(w))
            return true;
    return false;
}

// Records what the progress window shows while it lives.
struct ProgressRecorder {
    ProgressRecorder()
    {
        Frmjdys::setCreatedHook([this](Frmjdys *w) {
            ++windows;
            QObject::connect(w, &Frmjdys::progressChanged, w, [this, w](double value, const QString &percent) {
                values << value;
                labels << percent;
                shown << w->Labpre->text();
                phases << w->Labprg->text();
                bars << w->ProgBar->value();
                visible = visible && w->isVisible();
            });
        });
    }
    ~ProgressRecorder() { Frmjdys::setCreatedHook({}); }
    int windows = 0;
    QList<double> values;
    QStringList labels;
    QStringList shown;
    QStringList phases;
    QList<int> bars;
    bool visible = true;
};

// Makes every insert of `keyword` into `table` fail, as a full disk or a
// damaged page would in the middle of a build.
void failOn(const QString &table, const QString &keyword)
{
    Database db = Database::open();
    db.execute(u"CREATE TRIGGER fail_build BEFORE INSERT ON "_qs + sql::identifier(table) + u" WHEN NEW."_qs
               + sql::identifier(table) + u" = "_qs + sql::literal(keyword)
               + u" BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"_qs);
}

} // namespace

class TstDictionaryBuild : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void herbBuildFillsBothDictionaries();
    void prescriptionBuildFillsThreeDictionaries();
    void prescriptionProgressSequence();
    void herbProgressSequenceRoundsHalvesToEven();
    void buildYieldsWhileRunning();
    void openingTwiceGivesTheSameRows();
    void emptySourcesEmptyTheDictionaries();
    void nullValuesContributeNothing();
    void apostrophesAreStoredIntact();
    void workersAppendInOrderAcrossBatches_data();
    void workersAppendInOrderAcrossBatches();
    void failureLeavesPreviousDictionaries_data();
    void failureLeavesPreviousDictionaries();
    void missingDataFileIsReported();
    void queryWindowOpensAfterAFailedBuild();
    void progressWindowSitsOverTheMainWindow();
};

void TstDictionaryBuild::herbBuildFillsBothDictionaries()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        addHerb(db, u"甘草"_qs, u"补脾益气，清热解毒。治咽痛。"_qs, u"脾胃虚弱，咳嗽（痰多）。"_qs);
        addHerb(db, u"黄连"_qs, u"清热燥湿，泻火解毒。"_qs, u"湿热痞满；呕吐*泻痢。"_qs);
        db.execute(u"INSERT INTO 药材功效 VALUES ('旧词')"_qs);
    }
    test::Messages messages;
    YcCdSc();
    QCOMPARE(rowsOf(u"药材功效"_qs),
             (QStringList{u"补脾益气"_qs, u"清热解毒"_qs, u"咽痛"_qs, u"清热燥湿"_qs, u"泻火解毒"_qs}));
    QCOMPARE(rowsOf(u"药材主治"_qs),
             (QStringList{u"脾胃虚弱"_qs, u"咳嗽"_qs, u"湿热痞满"_qs, u"呕吐"_qs, u"泻痢"_qs}));
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(!progressWindowOpen());
}

void TstDictionaryBuild::prescriptionBuildFillsThreeDictionaries()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        addPrescription(db, u"银翘散"_qs, u"清热解毒，凉血（炒用）止血。治咽痛。"_qs, u"温病初起，主治发热。"_qs,
                        u"感冒，流感。\r\n扁桃体炎，腮腺炎。"_qs);
        addPrescription(db, u"四君子汤"_qs, u"清热，凉血"_qs, u"a、、b。"_qs, u"（见下）慢性胃炎(溃疡）。"_qs);
    }
    test::Messages messages;
    FjCdSc();
    QCOMPARE(rowsOf(u"方剂功效"_qs), (QStringList{u"清热解毒"_qs, u"凉血止血"_qs, u"咽痛"_qs, u"清热"_qs}));
    QCOMPARE(rowsOf(u"方剂主治"_qs), (QStringList{u"温病初起"_qs, u"主治发热"_qs, u"a"_qs, u"b"_qs}));
    QCOMPARE(rowsOf(u"临床主治"_qs), (QStringList{u"感冒"_qs, u"流感"_qs, u"慢性胃炎"_qs}));
    QVERIFY(messages.shown().isEmpty());
}

void TstDictionaryBuild::prescriptionProgressSequence()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        for (int i = 0; i < 3; ++i)
            addPrescription(db, u"方%1"_qs.arg(i), u"清热。"_qs, u"头痛。"_qs, u"感冒。"_qs);
    }
    ProgressRecorder rec;
    FjCdSc();
    QCOMPARE(rec.windows, 1);
    QCOMPARE(rec.values, (QList<double>{0, 11, 22, 33, 44, 55, 66, 77, 88, 99}));
    QCOMPARE(rec.bars, (QList<int>{0, 11, 22, 33, 44, 55, 66, 77, 88, 99}));
    const QStringList labels{QString(), u"11%"_qs, u"22%"_qs, u"33%"_qs, u"44%"_qs,
                             u"55%"_qs, u"66%"_qs, u"77%"_qs, u"88%"_qs, u"99%"_qs};
    QCOMPARE(rec.labels, labels);
    QCOMPARE(rec.shown, labels);
    const QString p1 = u"正在生成方剂功用词典......"_qs;
    const QString p2 = u"正在生成方剂主治词典......"_qs;
    const QString p3 = u"正在生成中医方剂临床使用词典......"_qs;
    QCOMPARE(rec.phases, (QStringList{QString(), p1, p1, p1, p2, p2, p2, p3, p3, p3}));
    QVERIFY(rec.visible);
    QVERIFY(!progressWindowOpen());
}

void TstDictionaryBuild::herbProgressSequenceRoundsHalvesToEven()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        for (int i = 0; i < 4; ++i)
            addHerb(db, u"药%1"_qs.arg(i), u"清热。"_qs, u"头痛。"_qs);
    }
    ProgressRecorder rec;
    YcCdSc();
    // Step 12.5 for the efficacy phase, 12.25 for the indication phase.
    QCOMPARE(rec.values, (QList<double>{0, 12.5, 25, 37.5, 50, 62.25, 74.5, 86.75, 99}));
    QCOMPARE(rec.labels, (QStringList{QString(), u"12%"_qs, u"25%"_qs, u"38%"_qs, u"50%"_qs, u"62%"_qs, u"74%"_qs,
                                      u"87%"_qs, u"99%"_qs}));
    QCOMPARE(rec.phases.mid(1, 4), QStringList(4, u"正在生成药材功效词典......"_qs));
    QCOMPARE(rec.phases.mid(5), QStringList(4, u"正在生成药材主治词典......"_qs));
}

void TstDictionaryBuild::buildYieldsWhileRunning()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        for (int i = 0; i < 20; ++i)
            addHerb(db, u"药%1"_qs.arg(i), u"清热。"_qs, u"头痛。"_qs);
    }
    // Events posted before the build must be handled during it, record by record.
    int ticks = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();
    QList<int> ticksAtRecord;
    Frmjdys::setCreatedHook([&](Frmjdys *w) {
        QObject::connect(w, &Frmjdys::progressChanged, w, [&] { ticksAtRecord << ticks; });
    });
    YcCdSc();
    Frmjdys::setCreatedHook({});
    QCOMPARE(ticksAtRecord.size(), 41);
    QVERIFY2(ticksAtRecord.last() >= 39, qPrintable(QString::number(ticksAtRecord.last())));
}

void TstDictionaryBuild::openingTwiceGivesTheSameRows()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addSampleHerbs(db, 30);
        test::addSamplePrescriptions(db, 30);
    }
    YcCdSc();
    const QList<QStringList> herbs = dictionaries(kHerbTables);
    FjCdSc();
    const QList<QStringList> prescriptions = dictionaries(kPrescriptionTables);
    QVERIFY(herbs.at(0).size() > 100);
    QVERIFY(prescriptions.at(2).size() > 100);
    YcCdSc();
    FjCdSc();
    QCOMPARE(dictionaries(kHerbTables), herbs);
    QCOMPARE(dictionaries(kPrescriptionTables), prescriptions);
}

void TstDictionaryBuild::emptySourcesEmptyTheDictionaries()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        for (const QString &t : kHerbTables + kPrescriptionTables)
            db.execute(u"INSERT INTO "_qs + sql::identifier(t) + u" VALUES ('旧词')"_qs);
    }
    ProgressRecorder rec;
    test::Messages messages;
    YcCdSc();
    FjCdSc();
    for (const QString &t : kHerbTables + kPrescriptionTables)
        QVERIFY2(rowsOf(t).isEmpty(), qPrintable(t));
    QCOMPARE(rec.windows, 2);
    QCOMPARE(rec.values, (QList<double>{0, 0})); // the bar never moves without records
    QCOMPARE(rec.shown, (QStringList{QString(), QString()}));
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(!progressWindowOpen());
}

void TstDictionaryBuild::nullValuesContributeNothing()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        // A first record without efficacy must not hide the records after it.
        addPrescription(db, u"甲"_qs, QVariant(), u"头痛。"_qs, QVariant());
        addPrescription(db, u"乙"_qs, u"清热。"_qs, QVariant(), u"   "_qs);
        addPrescription(db, u"丙"_qs, u"解毒。"_qs, u"眩晕。"_qs, QVariant());
    }
    ProgressRecorder rec;
    FjCdSc();
    QCOMPARE(rowsOf(u"方剂功效"_qs), (QStringList{u"清热"_qs, u"解毒"_qs}));
    QCOMPARE(rowsOf(u"方剂主治"_qs), (QStringList{u"头痛"_qs, u"眩晕"_qs}));
    QVERIFY(rowsOf(u"临床主治"_qs).isEmpty());
    // Every record still moves the bar.
    QCOMPARE(rec.values, (QList<double>{0, 11, 22, 33, 44, 55, 66, 77, 88, 99}));
}

void TstDictionaryBuild::apostrophesAreStoredIntact()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        addHerb(db, u"甲"_qs, u"O'Neil氏方，清热。"_qs, u"'); DROP TABLE 药材主治; --，头痛。"_qs);
    }
    test::Messages messages;
    YcCdSc();
    QCOMPARE(rowsOf(u"药材功效"_qs), (QStringList{u"O'Neil氏方"_qs, u"清热"_qs}));
    QCOMPARE(rowsOf(u"药材主治"_qs), (QStringList{u"');DROPTABLE药材主"_qs, u";--"_qs, u"头痛"_qs}));
    QVERIFY(messages.shown().isEmpty());
}

void TstDictionaryBuild::workersAppendInOrderAcrossBatches_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("one batch exactly") << 500;
    QTest::newRow("several batches and a rest") << 1234;
}

void TstDictionaryBuild::workersAppendInOrderAcrossBatches()
{
    QFETCH(int, count);
    test::DataDir dir;
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << u"词%1"_qs.arg(i);
    const QString text = words.join(u"，"_qs) + u"。"_qs;
    {
        Database db = Database::open();
        db.execute(u"INSERT INTO 临床主治 VALUES ('旧词')"_qs);
        Transaction tx(db);
        FjlcCd(db, text);
        FjlcCd(db, u"   "_qs);
        FjlcCd(db, QString());
        FjgxCd(db, u"清热，治咽痛。"_qs);
        tx.commit();
    }
    QCOMPARE(rowsOf(u"临床主治"_qs), QStringList{u"旧词"_qs} + words);
    QCOMPARE(rowsOf(u"方剂功效"_qs), (QStringList{u"清热"_qs, u"咽痛"_qs}));
}

void TstDictionaryBuild::failureLeavesPreviousDictionaries_data()
{
    QTest::addColumn<bool>("herbs");
    QTest::addColumn<QString>("failingTable");
    QTest::newRow("herbs, second dictionary") << true << u"药材主治"_qs;
    QTest::newRow("prescriptions, second dictionary") << false << u"方剂主治"_qs;
    QTest::newRow("prescriptions, last dictionary") << false << u"临床主治"_qs;
}

void TstDictionaryBuild::failureLeavesPreviousDictionaries()
{
    QFETCH(bool, herbs);
    QFETCH(QString, failingTable);
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addSampleHerbs(db, 20);
        test::addSamplePrescriptions(db, 20);
    }
    const QStringList tables = herbs ? kHerbTables : kPrescriptionTables;
    auto build = herbs ? &YcCdSc : &FjCdSc;
    build();
    const QList<QStringList> before = dictionaries(tables);
    for (const QStringList &rows : before)
        QVERIFY(!rows.isEmpty());

    // New records after the last build; the last one makes the build fail
    // half-way through the failing dictionary.
    {
        Database db = Database::open();
        for (int i = 0; i < 5; ++i) {
            addHerb(db, u"新药%1"_qs.arg(i), u"新功效。"_qs, u"新主治。"_qs);
            addPrescription(db, u"新方%1"_qs.arg(i), u"新功效。"_qs, u"新主治。"_qs, u"新应用。"_qs);
        }
        addHerb(db, u"坏药"_qs, u"坏功效。"_qs, u"失败词。"_qs);
        addPrescription(db, u"坏方"_qs, u"坏功效。"_qs, u"失败词。"_qs, u"失败词。"_qs);
    }
    failOn(failingTable, u"失败词"_qs);

    ProgressRecorder rec;
    test::Messages messages;
    build();
    QCOMPARE(dictionaries(tables), before);
    QVERIFY(!progressWindowOpen());
    QVERIFY(rec.values.size() > 25); // it failed part-way, not at the start
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY2(messages.last().contains(u"原有词典保持不变"_qs), qPrintable(messages.last()));
    QVERIFY2(messages.last().contains(u"disk I/O error"_qs), qPrintable(messages.last()));
    QCOMPARE(messages.shown().first().icon, QMessageBox::Information);

    // The program goes on: once the cause is gone the next build succeeds.
    {
        Database db = Database::open();
        db.execute(u"DROP TRIGGER fail_build"_qs);
    }
    messages.clear();
    build();
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(rowsOf(failingTable).contains(u"失败词"_qs));
}

void TstDictionaryBuild::missingDataFileIsReported()
{
    test::DataDir dir(false);
    ProgressRecorder rec;
    test::Messages messages;
    YcCdSc();
    FjCdSc();
    QCOMPARE(rec.windows, 0);
    QCOMPARE(messages.shown().size(), 2);
    QVERIFY(messages.last().contains(u"找不到数据文件"_qs));
    QVERIFY(!QFile::exists(dir.dataFile()));
}

void TstDictionaryBuild::queryWindowOpensAfterAFailedBuild()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        addPrescription(db, u"坏方"_qs, u"坏功效。"_qs, u"失败词。"_qs, u"应用。"_qs);
    }
    failOn(u"方剂主治"_qs, u"失败词"_qs);
    test::Messages messages;
    MDIFkang main;
    Modukangxt::setMainWindow(&main);
    main.show();
    QAction *item = main.findChild<QAction *>(u"zycxll1"_qs);
    QVERIFY(item);
    item->trigger();
    // The build's failure is reported first; the window may add its own
    // message about the (incomplete) record when it runs its first query.
    QVERIFY(!messages.shown().isEmpty());
    QVERIFY(messages.shown().first().text.contains(u"词典生成未能完成"_qs));
    QVERIFY(!progressWindowOpen());
    QWidget *opened = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == u"FrmFjfd"_qs)
            opened = w;
    QVERIFY(opened);
    delete opened;
    Modukangxt::setMainWindow(nullptr);
}

void TstDictionaryBuild::progressWindowSitsOverTheMainWindow()
{
    MDIFkang main;
    main.setGeometry(40, 30, 1000, 720);
    Modukangxt::setMainWindow(&main);
    Frmjdys w(&main);
    Modukangxt::setMainWindow(nullptr);
    QVERIFY(w.isWindow());
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(w.objectName(), u"Frmjdys"_qs);
    QCOMPARE(w.ProgBar->objectName(), u"ProgBar"_qs);
    QCOMPARE(w.ProgBar->minimum(), 0);
    QCOMPARE(w.ProgBar->maximum(), 110);
    QCOMPARE(w.ProgBar->value(), 0);
    QCOMPARE(w.Labprg->objectName(), u"Labprg"_qs);
    QCOMPARE(w.Labpre->objectName(), u"Labpre"_qs);
    QCOMPARE(w.size(), QSize(twipsToPixelsX(6630, &w), twipsToPixelsY(1245, &w)));
    QCOMPARE(w.ProgBar->geometry().top(), twipsToPixelsY(600, &w));
    QCOMPARE(w.ProgBar->width(), twipsToPixelsX(6615, &w));
    QCOMPARE(w.Labprg->x(), twipsToPixelsX(720, &w));
    QCOMPARE(w.Labpre->x(), twipsToPixelsX(2760, &w));
    const QRect over = main.frameGeometry();
    QCOMPARE(w.x(), over.x() + (over.width() - w.width()) / 2);
    QCOMPARE(w.y(), over.y() + over.height() / 3);
    // The user cannot close it; only the build ends it.
    w.show();
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
}

QTEST_MAIN(TstDictionaryBuild)
#include "tst_dictionarybuild.moc"
