#include "app/MDIFkang.h"
#include "exchange/DbImport.h"
#include "exchange/FrmLinkDb.h"
#include "foreign_fixture.h"
#include "store/Database.h"
#include "store/Paths.h"
#include "support/SampleData.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace qhyf;

namespace {

QList<QVariantList> rowsOf(const QString &path, const QByteArray &password, const QString &sql)
{
    Database db = Database::open(path, password);
    Recordset rs = db.select(sql);
    return rs.fetchAll();
}

QList<QVariantList> dataRows(const QString &table)
{
    return rowsOf(paths::dataFile(), kDatabasePassword, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"));
}

// Eight-value rows as another clinic's data file holds them: multi-line
// text, apostrophes and quotes in names and texts, NULL fields.
QList<QVariantList> recordRows(int count, const QString &suffix)
{
    QList<QVariantList> rows;
    for (int r = 0; r < count; ++r) {
        QVariantList row;
        row << QStringLiteral("记录%1%2").arg(r).arg(suffix);
        for (int f = 1; f < 8; ++f)
            row << test::sampleText(30 + (r * 7 + f) % 90, quint32(r * 8 + f));
        if (r % 4 == 1)
            row[0] = row[0].toString() + QStringLiteral("'s \"秘方\"");
        if (r % 5 == 2)
            row[3] = QStringLiteral("第一行\r\n第二行，含 '单引号' 与 ; -- 注释符");
        if (r % 6 == 3)
            row[7] = QVariant();
        rows << row;
    }
    return rows;
}

// Overwrites part of every page in the last quarter of the file: the pages
// then fail their check when read, as on a damaged disk.
void damageLastQuarter(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const qint64 pages = f.size() / 4096;
    for (qint64 p = pages * 3 / 4; p < pages; ++p) {
        f.seek(p * 4096 + 512);
        f.write(QByteArray(64, '\x55'));
    }
}

int rowsReadBeforeFailure(const QString &path, const QString &sql)
{
    Database db = Database::open(path);
    int n = 0;
    try {
        Recordset rs = db.select(sql);
        while (!rs.eof()) {
            ++n;
            rs.moveNext();
        }
    } catch (const DbError &) {
        return n;
    }
    return -1;
}

struct Window {
    FrmLinkDb w;
    test::FileDialogs dialogs;
    Window() { w.show(); }
    void choose(const QString &path)
    {
        dialogs.answer(path);
        w.CmdFileName->click();
    }
};

// The import window opened from the main window's menu, used as a user
// uses it: the file through the dialog, the import picked from the pop-up
// menu with the keys.
struct MenuOpened {
    MDIFkang main;
    QPointer<FrmLinkDb> w;
    test::FileDialogs dialogs;
    MenuOpened()
    {
        Modukangxt::setMainWindow(&main);
        Modukangxt::RunMode() = u" "_qs;
        main.resize(1400, 900);
        main.show();
        if (!QTest::qWaitForWindowExposed(&main))
            qWarning("main window not exposed");
        main.findChild<QAction *>(u"DateSj"_qs)->trigger();
        w = main.findChild<FrmLinkDb *>();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (!w)
                w = qobject_cast<FrmLinkDb *>(top);
    }
    ~MenuOpened()
    {
        delete w.data();
        Modukangxt::setMainWindow(nullptr);
    }
    void import(const QString &path, const QString &item)
    {
        dialogs.answer(path);
        QTest::mouseClick(w->CmdFileName, Qt::LeftButton);
        QTest::mouseClick(w->CmdLook, Qt::LeftButton);
        QMenu *menu = w->pupmenu1;
        if (!menu->isVisible())
            qWarning("the import menu is not shown");
        const int position = int(menu->actions().indexOf(w->findChild<QAction *>(item)));
        for (int i = 0; i <= position; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    }
};

} // namespace

class TstImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowHasItsControlsAndMenu();
    void chooseFileThroughTheDialog();
    void nothingHappensWithoutAFile();
    void unusedItemsDoNothing();
    void herbsAreAddedEveryTime();
    void prescriptionsReplaceTheTable();
    void emptySourceKeepsThePrescriptions_data();
    void emptySourceKeepsThePrescriptions();
    void rowsWithoutANameAreSkipped_data();
    void rowsWithoutANameAreSkipped();
    void importFromTheDataFileItself();
    void damagedSourceKeepsThePrescriptions();
    void failuresAreReported_data();
    void failuresAreReported();
    void patentMedicinesArriveInColumnOrder();
    void longValueRule_data();
    void longValueRule();
    void longValuesAreCutOnImport_data();
    void longValuesAreCutOnImport();
    void unreadableWesternSourceImportsNothing();
    void refusedRowFollowsTheImportsPolicy_data();
    void refusedRowFollowsTheImportsPolicy();
    void sourceKeepsOnlyItsNewStoredQuery();
    void buttonsAreOffWhileImporting();
    void quitClosesTheWindow();
};

void TstImport::windowHasItsControlsAndMenu()
{
    test::DataDir dir;
    FrmLinkDb w;
    QCOMPARE(w.windowTitle(), u"导入数据库"_qs);
    QCOMPARE(test::child<QPushButton>(&w, u"CmdFileName"_qs)->text(), u"文件名称&F"_qs);
    QCOMPARE(test::child<QPushButton>(&w, u"CmdLook"_qs)->text(), u"导入数据&L"_qs);
    QCOMPARE(test::child<QPushButton>(&w, u"CmdQcls"_qs)->text(), u"清屏&Q"_qs);
    QCOMPARE(test::child<QPushButton>(&w, u"CmdQuit"_qs)->text(), u"退出&T"_qs);
    QVERIFY(test::child<QLineEdit>(&w, u"TxtFile"_qs)->isReadOnly());

    auto *menu = test::child<QMenu>(&w, u"pupmenu1"_qs);
    QVERIFY(menu);
    QStringList names, captions;
    for (QAction *a : menu->actions()) {
        names << a->objectName();
        captions << a->text();
        QVERIFY(a->isEnabled());
    }
    QCOMPARE(names, (QStringList{u"IeAdress"_qs, u"IeMail"_qs, u"BwThing"_qs, u"TeleDate"_qs, u"CatchXy"_qs,
                                 u"LinkHzzl"_qs, u"LinkZdhz"_qs}));
    QCOMPARE(captions, (QStringList{u"导入中医药材数据"_qs, u"导入中医方剂数据"_qs, u"导入中医成药数据"_qs,
                                    u"导入中医诊断数据"_qs, u"导入西药数据"_qs, u"导入门诊患者资料"_qs,
                                    u"导入患者诊断资料"_qs}));
    w.show();
    w.CmdLook->click();
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
}

void TstImport::chooseFileThroughTheDialog()
{
    test::DataDir dir;
    Window win;
    win.choose(u"/somewhere/other.mdb"_qs);
    QCOMPARE(win.dialogs.asked().size(), 1);
    const FileDialogRequest r = win.dialogs.asked().first();
    QCOMPARE(r.kind, FileDialogRequest::Kind::Open);
    QCOMPARE(r.caption, u"查找 mdb 数据库"_qs);
    QCOMPARE(r.directory, paths::programDir() + u"/"_qs);
    QVERIFY(r.filter.contains(u"*.mdb"_qs));
    QCOMPARE(win.w.TxtFile->text(), u"/somewhere/other.mdb"_qs);

    // A cancelled dialog gives the name chosen before, even after a reset.
    win.w.CmdQcls->click();
    QCOMPARE(win.w.TxtFile->text(), QString());
    win.choose(QString());
    QCOMPARE(win.w.TxtFile->text(), u"/somewhere/other.mdb"_qs);
}

void TstImport::nothingHappensWithoutAFile()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addSamplePrescriptions(db, 5);
    }
    const auto before = dataRows(u"中医方剂"_qs);
    test::Messages messages;
    Window win;
    for (QAction *a : win.w.pupmenu1->actions())
        a->trigger();
    // A blank-only path counts as none; so does a path cleared by the reset.
    win.w.TxtFile->setText(u"   "_qs);
    win.w.IeMail->trigger();
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(dataRows(u"中医方剂"_qs), before);
    QVERIFY(win.w.CmdLook->isEnabled());
}

void TstImport::unusedItemsDoNothing()
{
    test::DataDir dir;
    QTemporaryDir tmp;
    const QString source = tmp.filePath(u"other.mdb"_qs);
    test::writeDataFile(source, paths::shippedDataFile(), recordRows(3, u"甲"_qs), recordRows(3, u"乙"_qs));
    Database(Database::open(source)).createStoredQuery(u"旧查询"_qs, u"SELECT 1"_qs);
    QFile f(source);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray sourceBytes = f.readAll();
    f.close();

    test::Messages messages;
    Window win;
    win.choose(source);
    win.w.TeleDate->trigger();
    win.w.LinkHzzl->trigger();
    win.w.LinkZdhz->trigger();
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(dataRows(u"中医药材"_qs).isEmpty());
    QVERIFY(dataRows(u"中医方剂"_qs).isEmpty());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), sourceBytes);
}

void TstImport::herbsAreAddedEveryTime()
{
    test::DataDir dir;
    QTemporaryDir tmp;
    const QString source = tmp.filePath(u"other.mdb"_qs);
    const auto herbs = recordRows(40, u"草"_qs);
    test::writeDataFile(source, paths::shippedDataFile(), herbs, {});
    const QVariantList existing{u"甘草"_qs, u"心、肺、脾、胃经。"_qs, u"甘，平。"_qs, u"补脾益气。"_qs,
                                QVariant(), u"煎服。"_qs, QVariant(), u"调和诸药。"_qs};
    {
        Database db = Database::open();
        db.execute(u"INSERT INTO 中医药材 VALUES(?,?,?,?,?,?,?,?)"_qs, existing);
    }

    test::Messages messages;
    Window win;
    win.choose(source);
    win.w.IeAdress->trigger();
    win.w.IeAdress->trigger();
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.last()));
    QCOMPARE(dataRows(u"中医药材"_qs), QList<QVariantList>{existing} + herbs + herbs);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TstImport::prescriptionsReplaceTheTable()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addSamplePrescriptions(db, 25);
    }
    QTemporaryDir tmp;
    const QString source = tmp.filePath(u"other.mdb"_qs);
    const auto prescriptions = recordRows(17, u"方"_qs);
    test::writeDataFile(source, paths::shippedDataFile(), {}, prescriptions);

    test::Messages messages;
    Window win;
    win.choose(source);
    win.w.IeMail->trigger();
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.last()));
    QCOMPARE(dataRows(u"中医方剂"_qs), prescriptions);
    // The name index still finds an imported name with an apostrophe.
    Database db = Database::open();
    Table t = db.openTable(u"中医方剂"_qs);
    QVERIFY(t.seek(u"fjmci"_qs, prescriptions.at(1).at(0)));
    QCOMPARE(t.field(3), prescriptions.at(1).at(3));
}

void TstImport::emptySourceKeepsThePrescriptions_data()
{
    QTest::addColumn<bool>("namelessRows");
    QTest::newRow("the empty file beside the program") << false;
    QTest::newRow("only rows without a name") << true;
}

void TstImport::emptySourceKeepsThePrescriptions()
{
    QFETCH(bool, namelessRows);
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addSamplePrescriptions(db, 5);
    }
    const auto before = dataRows(u"中医方剂"_qs);
    QTemporaryDir tmp;
    const QString empty = tmp.filePath(u"qhyf.mdb"_qs); // like the empty file beside the program
    test::DataDir::copyShippedTo(empty);
    if (namelessRows) {
        QList<QVariantList> rows = recordRows(3, u"方"_qs);
        rows[0][0] = QVariant();
        rows[1][0] = u""_qs;
        rows[2][0] = u"   "_qs;
        test::writeDataFile(empty, paths::shippedDataFile(), {}, rows);
    }
    test::Messages messages;
    MenuOpened opened;
    QVERIFY(opened.w);
    opened.import(empty, u"IeMail"_qs);
    // Not a failure: said as information, without an error number.
    QCOMPARE(messages.texts(), QStringList{u"所选数据文件中没有方剂记录，现有方剂数据保持不变。"_qs});
    QCOMPARE(messages.shown().first().icon, QMessageBox::Information);
    QCOMPARE(dataRows(u"中医方剂"_qs), before);
    QVERIFY(opened.w->CmdLook->isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TstImport::rowsWithoutANameAreSkipped_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("longField"); // -1: none
    QTest::newRow("herbs") << u"IeAdress"_qs << u"中医药材"_qs << -1;
    QTest::newRow("prescriptions") << u"IeMail"_qs << u"中医方剂"_qs << -1;
    QTest::newRow("patent medicines") << u"BwThing"_qs << u"中医成药"_qs << 4;
    QTest::newRow("western medicines") << u"CatchXy"_qs << u"常用西药"_qs << 3;
}

// The windows find a record by its name, so a row without one would stay
// out of reach for good.
void TstImport::rowsWithoutANameAreSkipped()
{
    QFETCH(QString, item);
    QFETCH(QString, table);
    QFETCH(int, longField);
    test::DataDir dir;
    QTemporaryDir tmp;
    const QString source = tmp.filePath(u"source.mdb"_qs);
    QList<QVariantList> rows = longField < 0 ? recordRows(9, u"甲"_qs) : test::sampleMedicineRows(9, longField, 3);
    rows[0][0] = QVariant(); // the first row too: the others still come in
    rows[4][0] = QVariant();
    rows[6][0] = u"  "_qs;
    if (item == u"IeAdress"_qs)
        test::writeDataFile(source, paths::shippedDataFile(), rows, {});
    else if (item == u"IeMail"_qs)
        test::writeDataFile(source, paths::shippedDataFile(), {}, rows);
    else
        test::writeForeignFile(source, item == u"BwThing"_qs ? rows : QList<QVariantList>(),
                               item == u"CatchXy"_qs ? rows : QList<QVariantList>(), kImportPassword);
    QList<QVariantList> expected;
    for (int r : {1, 2, 3, 5, 7, 8}) {
        QVariantList row = rows.at(r);
        if (longField >= 0)
            row[longField] = DbImport::shortenLongValue(row.at(longField));
        expected << row;
    }

    test::Messages messages;
    MenuOpened opened;
    QVERIFY(opened.w);
    opened.import(source, item);
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.last()));
    QCOMPARE(dataRows(table), expected);
}

void TstImport::importFromTheDataFileItself()
{
    test::DataDir dir;
    const auto herbs = recordRows(12, u"草"_qs);
    const auto prescriptions = recordRows(9, u"方"_qs);
    test::writeDataFile(paths::dataFile(), paths::shippedDataFile(), herbs, prescriptions);

    test::Messages messages;
    Window win;
    win.choose(paths::dataFile());
    win.w.IeAdress->trigger();
    win.w.IeMail->trigger();
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.last()));
    QCOMPARE(dataRows(u"中医药材"_qs), herbs + herbs);
    QCOMPARE(dataRows(u"中医方剂"_qs), prescriptions);
}

void TstImport::damagedSourceKeepsThePrescriptions()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addSamplePrescriptions(db, 30);
    }
    const auto before = dataRows(u"中医方剂"_qs);
    QTemporaryDir tmp;
    const QString source = tmp.filePath(u"damaged.mdb"_qs);
    test::writeDataFile(source, paths::shippedDataFile(), {}, {});
    {
        Database db = Database::open(source);
        test::addSamplePrescriptions(db, 800, 9);
    }
    damageLastQuarter(source);
    // The fixture fails part-way, not at the start.
    const int readBeforeFailure = rowsReadBeforeFailure(source, u"SELECT * FROM 中医方剂"_qs);
    QVERIFY2(readBeforeFailure > 0, qPrintable(QString::number(readBeforeFailure)));

    test::Messages messages;
    Window win;
    win.choose(source);
    win.w.IeMail->trigger();
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(messages.last().startsWith(u"错误号码："_qs));
    QVERIFY(messages.last().contains(u"\r\n错误内容："_qs));
    QCOMPARE(messages.shown().first().icon, QMessageBox::NoIcon);
    QCOMPARE(dataRows(u"中医方剂"_qs), before);
    QVERIFY(win.w.CmdLook->isEnabled());
    QVERIFY(win.w.CmdQcls->isEnabled());
    QVERIFY(win.w.CmdQuit->isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TstImport::failuresAreReported_data()
{
    QTest::addColumn<QString>("source"); // "data", "foreign", "missing", "nocolumn", "text"
    QTest::addColumn<QString>("item");
    QTest::newRow("herbs from a foreign file") << u"foreign"_qs << u"IeAdress"_qs;
    QTest::newRow("prescriptions from a foreign file") << u"foreign"_qs << u"IeMail"_qs;
    QTest::newRow("patent medicines from a data file") << u"data"_qs << u"BwThing"_qs;
    QTest::newRow("patent medicines, file missing") << u"missing"_qs << u"BwThing"_qs;
    QTest::newRow("patent medicines, column missing") << u"nocolumn"_qs << u"BwThing"_qs;
    QTest::newRow("herbs from a text file") << u"text"_qs << u"IeAdress"_qs;
}

void TstImport::failuresAreReported()
{
    QFETCH(QString, source);
    QFETCH(QString, item);
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addSampleHerbs(db, 4);
        test::addSamplePrescriptions(db, 4);
    }
    const auto herbs = dataRows(u"中医药材"_qs);
    const auto prescriptions = dataRows(u"中医方剂"_qs);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(u"source.mdb"_qs);
    if (source == u"data"_qs) {
        test::writeDataFile(path, paths::shippedDataFile(), recordRows(3, u"甲"_qs), recordRows(3, u"乙"_qs));
    } else if (source == u"foreign"_qs) {
        test::writeForeignFile(path, test::sampleMedicineRows(5, 4, 1), test::sampleMedicineRows(5, 3, 2),
                               kImportPassword);
    } else if (source == u"nocolumn"_qs) {
        test::createEncryptedFile(path, kImportPassword,
                                  u"CREATE TABLE zycy (cymc TEXT, cygc TEXT, cygy TEXT, cyzz TEXT, cyxd TEXT);"
                                  "INSERT INTO zycy VALUES('银翘片','a','b','c','d');"_qs);
    } else if (source == u"text"_qs) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("This is a letter, not a data file.\n");
    }

    test::Messages messages;
    Window win;
    win.choose(path);
    win.w.findChild<QAction *>(item)->trigger();
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY2(messages.last().startsWith(u"错误号码："_qs), qPrintable(messages.last()));
    QVERIFY(messages.last().contains(u"\r\n错误内容："_qs));
    QCOMPARE(dataRows(u"中医药材"_qs), herbs);
    QCOMPARE(dataRows(u"中医方剂"_qs), prescriptions);
    QVERIFY(dataRows(u"中医成药"_qs).isEmpty());
    QVERIFY(win.w.CmdLook->isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TstImport::patentMedicinesArriveInColumnOrder()
{
    test::DataDir dir;
    QTemporaryDir tmp;
    const QString source = tmp.filePath(u"zycy.mdb"_qs);
    QList<QVariantList> patent{
        {u"六味地黄丸"_qs, u"熟地黄、山茱萸"_qs, u"滋阴补肾"_qs, u"肾阴亏损"_qs, u"口服，一次8丸"_qs, u"忌辛辣"_qs},
        {u"Dr. O'Neil's 丸"_qs, QVariant(), u"a'b''c"_qs, u"多行\n文本"_qs, u"  两端有空格  "_qs, QVariant()},
    };
    patent += test::sampleMedicineRows(30, 4, 3);
    test::writeForeignFile(source, patent, {}, kImportPassword);

    test::Messages messages;
    Window win;
    win.choose(source);
    win.w.BwThing->trigger();
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.last()));
    // Values under the limit arrive exactly as read, blanks and all.
    QList<QVariantList> expected;
    for (const QVariantList &row : patent) {
        QVariantList e = row;
        e[4] = DbImport::shortenLongValue(row[4]);
        expected << e;
    }
    QCOMPARE(dataRows(u"中医成药"_qs), expected);
    QCOMPARE(dataRows(u"中医成药"_qs).at(1), patent.at(1));
}

void TstImport::longValueRule_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    const QString c248 = QString(248, QChar(0x836F)); // 药
    QTest::newRow("300 characters") << QVariant(QString(300, QChar(0x836F))) << QVariant(c248);
    QTest::newRow("249 characters") << QVariant(c248 + u"末"_qs) << QVariant(c248);
    QTest::newRow("248 characters") << QVariant(c248) << QVariant(c248);
    QTest::newRow("248 with blanks around kept as read")
        << QVariant(u"  "_qs + c248 + u"  "_qs) << QVariant(u"  "_qs + c248 + u"  "_qs);
    QTest::newRow("blanks around are removed before cutting")
        << QVariant(u"   "_qs + c248 + u"后"_qs + u"  "_qs) << QVariant(c248);
    QTest::newRow("cut ending in blanks is trimmed again")
        << QVariant(QString(240, QChar(0x836F)) + QString(20, QLatin1Char(' ')) + u"尾"_qs)
        << QVariant(QString(240, QChar(0x836F)));
    QTest::newRow("short") << QVariant(u"口服"_qs) << QVariant(u"口服"_qs);
    QTest::newRow("null") << QVariant() << QVariant();
    const QString wide = QString::fromUcs4(U"\U00020000");
    QString wides;
    for (int i = 0; i < 300; ++i)
        wides += wide;
    QTest::newRow("characters beyond the basic plane are not split")
        << QVariant(wides) << QVariant(wides.left(2 * 248));
}

void TstImport::longValueRule()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    QCOMPARE(DbImport::shortenLongValue(value), expected);
}

void TstImport::longValuesAreCutOnImport_data()
{
    QTest::addColumn<bool>("western");
    QTest::newRow("patent medicine cyyf") << false;
    QTest::newRow("western medicine xyzy") << true;
}

void TstImport::longValuesAreCutOnImport()
{
    QFETCH(bool, western);
    test::DataDir dir;
    QTemporaryDir tmp;
    const QString source = tmp.filePath(u"foreign.mdb"_qs);
    QString long300;
    for (int i = 0; i < 300; ++i)
        long300 += QChar(0x4E00 + i);
    const QString long300other = QString(300, QLatin1Char('x'));
    QVariantList row{u"名"_qs, u"一"_qs, u"二"_qs, u"三"_qs, u"四"_qs, u"五"_qs};
    const int longField = western ? 3 : 4;
    row[longField] = long300;
    // The rule applies to that one field only.
    row[western ? 4 : 3] = long300other;
    test::writeForeignFile(source, western ? QList<QVariantList>{} : QList<QVariantList>{row},
                           western ? QList<QVariantList>{row} : QList<QVariantList>{}, kImportPassword);

    test::Messages messages;
    Window win;
    win.choose(source);
    (western ? win.w.CatchXy : win.w.BwThing)->trigger();
    QVERIFY(messages.shown().isEmpty());
    const auto rows = dataRows(western ? u"常用西药"_qs : u"中医成药"_qs);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().at(longField).toString(), long300.left(248));
    QCOMPARE(rows.first().at(western ? 4 : 3).toString(), long300other);
}

void TstImport::unreadableWesternSourceImportsNothing()
{
    test::DataDir dir;
    QTemporaryDir tmp;
    const QString source = tmp.filePath(u"foreign.mdb"_qs);
    test::writeForeignFile(source, {}, test::sampleMedicineRows(5, 3, 4), "another password");

    test::Messages messages;
    Window win;
    win.choose(source);
    win.w.CatchXy->trigger();
    QVERIFY(dataRows(u"常用西药"_qs).isEmpty());
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(win.w.CmdLook->isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // With the right password the rows arrive, apostrophes and NULLs intact.
    const auto western = test::sampleMedicineRows(25, 3, 4);
    test::writeForeignFile(source, {}, western, kImportPassword);
    messages.clear();
    win.w.CatchXy->trigger();
    QVERIFY(messages.shown().isEmpty());
    QList<QVariantList> expected;
    for (QVariantList row : western) {
        row[3] = DbImport::shortenLongValue(row[3]);
        expected << row;
    }
    QCOMPARE(dataRows(u"常用西药"_qs), expected);
}

void TstImport::refusedRowFollowsTheImportsPolicy_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("policy"); // "stop": rows before stay; "keep": old table; "skip"
    QTest::newRow("herbs stop at the row") << u"IeAdress"_qs << u"中医药材"_qs << u"stop"_qs;
    QTest::newRow("prescriptions keep the old table") << u"IeMail"_qs << u"中医方剂"_qs << u"keep"_qs;
    QTest::newRow("patent medicines stop at the row") << u"BwThing"_qs << u"中医成药"_qs << u"stop"_qs;
    QTest::newRow("western medicines skip the row") << u"CatchXy"_qs << u"常用西药"_qs << u"skip"_qs;
}

void TstImport::refusedRowFollowsTheImportsPolicy()
{
    QFETCH(QString, item);
    QFETCH(QString, table);
    QFETCH(QString, policy);
    test::DataDir dir;
    const int fields = table == u"中医药材"_qs || table == u"中医方剂"_qs ? 8 : 6;
    QVariantList old;
    for (int i = 0; i < fields; ++i)
        old << u"旧%1"_qs.arg(i);
    QList<QVariantList> rows;
    for (int r = 0; r < 10; ++r) {
        QVariantList row;
        for (int i = 0; i < fields; ++i)
            row << u"新%1-%2"_qs.arg(r).arg(i);
        rows << row;
    }
    rows[4][0] = u"拒收"_qs;
    {
        Database db = Database::open();
        db.execute(u"INSERT INTO "_qs + table + (fields == 8 ? u" VALUES(?,?,?,?,?,?,?,?)"_qs : u" VALUES(?,?,?,?,?,?)"_qs),
                   old);
        // The data file refuses one row, as a full disk or a rule of the file would.
        db.execute(u"CREATE TRIGGER refuse BEFORE INSERT ON "_qs + table
                   + u" WHEN NEW.\"名称\" = '拒收' BEGIN SELECT RAISE(ABORT, 'refused'); END"_qs);
    }
    QTemporaryDir tmp;
    const QString source = tmp.filePath(u"source.mdb"_qs);
    if (fields == 8)
        test::writeDataFile(source, paths::shippedDataFile(), table == u"中医药材"_qs ? rows : QList<QVariantList>{},
                            table == u"中医方剂"_qs ? rows : QList<QVariantList>{});
    else
        test::writeForeignFile(source, table == u"中医成药"_qs ? rows : QList<QVariantList>{},
                               table == u"常用西药"_qs ? rows : QList<QVariantList>{}, kImportPassword);

    test::Messages messages;
    Window win;
    win.choose(source);
    win.w.findChild<QAction *>(item)->trigger();
    const auto after = dataRows(table);
    if (policy == u"stop"_qs) {
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.last().contains(u"refused"_qs));
        QCOMPARE(after, QList<QVariantList>{old} + rows.mid(0, 4));
    } else if (policy == u"keep"_qs) {
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(after, QList<QVariantList>{old});
    } else {
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(after, QList<QVariantList>{old} + rows.mid(0, 4) + rows.mid(5));
    }
    QVERIFY(win.w.CmdLook->isEnabled());
}

void TstImport::sourceKeepsOnlyItsNewStoredQuery()
{
    test::DataDir dir;
    QTemporaryDir tmp;
    const QString foreign = tmp.filePath(u"foreign.mdb"_qs);
    test::writeForeignFile(foreign, test::sampleMedicineRows(3, 4, 5), {}, kImportPassword);
    const QString data = tmp.filePath(u"other.mdb"_qs);
    test::writeDataFile(data, paths::shippedDataFile(), recordRows(2, u"甲"_qs), {});
    {
        Database db = Database::open(data);
        db.createStoredQuery(u"yhmm"_qs, u"SELECT * FROM 密码表"_qs);
        db.createStoredQuery(u"001"_qs, u"SELECT * FROM 用户资料"_qs);
    }
    QCOMPARE(Database::open(foreign, kImportPassword).storedQueryNames(), QStringList{u"常用查询"_qs});

    test::Messages messages;
    Window win;
    win.choose(foreign);
    win.w.BwThing->trigger();
    QCOMPARE(Database::open(foreign, kImportPassword).storedQueryNames(), QStringList{u"000"_qs});
    win.choose(data);
    win.w.IeAdress->trigger();
    QCOMPARE(Database::open(data).storedQueryNames(), QStringList{u"000"_qs});
    QVERIFY(messages.shown().isEmpty());
    // The data file itself gets no stored query from an import.
    QVERIFY(Database::open().storedQueryNames().isEmpty());
}

void TstImport::buttonsAreOffWhileImporting()
{
    test::DataDir dir;
    QTemporaryDir tmp;
    const QString source = tmp.filePath(u"other.mdb"_qs);
    test::writeDataFile(source, paths::shippedDataFile(), recordRows(50, u"甲"_qs), {});

    test::Messages messages;
    Window win;
    win.choose(source);
    bool sawOff = false;
    bool sawBusy = false;
    // Runs at the import's first yield to the window system.
    QTimer::singleShot(0, &win.w, [&] {
        sawOff = !win.w.CmdLook->isEnabled() && !win.w.CmdQcls->isEnabled() && !win.w.CmdQuit->isEnabled();
        sawBusy = QApplication::overrideCursor() != nullptr;
    });
    win.w.IeAdress->trigger();
    QVERIFY(sawOff);
    QVERIFY(sawBusy);
    QVERIFY(win.w.CmdLook->isEnabled() && win.w.CmdQcls->isEnabled() && win.w.CmdQuit->isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(dataRows(u"中医药材"_qs).size(), 50);
}

void TstImport::quitClosesTheWindow()
{
    test::DataDir dir;
    auto *w = new FrmLinkDb;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<FrmLinkDb> alive(w);
    w->show();
    w->CmdQuit->click();
    QTRY_VERIFY(alive.isNull());
}

QTEST_MAIN(TstImport)
#include "tst_import.moc"
