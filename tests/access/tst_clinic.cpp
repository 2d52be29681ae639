#include "access/FrmYhzl.h"
#include "access_fixture.h"
#include "store/Database.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"
#include "ui/Units.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace qhyf;

namespace {
FrmYhzl *openWindow()
{
    auto *w = new FrmYhzl;
    Modukangxt::showTaskWindow(w);
    return w;
}

QLineEdit *box(FrmYhzl *w, int index)
{
    QLineEdit *boxes[] = {w->TxtMzmc, w->TxtMzdz, w->TxtTele, w->TxtYhxm};
    return boxes[index];
}

void fill(FrmYhzl *w, const QStringList &values)
{
    for (int i = 0; i < 4; ++i)
        box(w, i)->setText(values.at(i));
}

const QStringList kGood{u"青禾中医门诊部"_qs, u"南京路十二号"_qs, u"0571-8888888"_qs, u"张医生"_qs};
} // namespace

class TstClinic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { test::closeAllWindows(); }

    void layoutFollowsTheDesign();
    void opensWithTheStoredRow();
    void opensEmptyWhenTheFileCannotBeRead();
    void enterChecksTheUntrimmedText_data();
    void enterChecksTheUntrimmedText();
    void saveChecksTheTrimmedText_data();
    void saveChecksTheTrimmedText();
    void answeringNoWritesNothing();
    void saveReplacesTheRowAndEnablesMenus_data();
    void saveReplacesTheRowAndEnablesMenus();
    void failedReplacementKeepsTheOldRow();
    void closingWithoutSavingEnablesMenus();
    void lengthLimitsCountGbkBytes();
    void typedBlanksAreDropped();
};

void TstClinic::layoutFollowsTheDesign()
{
    test::DataDir dir;
    FrmYhzl *w = openWindow();
    QCOMPARE(w->windowTitle(), u"用户资料登录"_qs);
    QCOMPARE(w->size(), QSize(twipsToPixelsX(5325, w), twipsToPixelsY(2190, w)));
    const int ys[] = {120, 600, 1080, 1560};
    const QString labels[] = {u"门诊名称"_qs, u"门诊地址"_qs, u"联系电话"_qs, u"用户姓名"_qs};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(box(w, i)->pos(), QPoint(twipsToPixelsX(960, w), twipsToPixelsY(ys[i], w)));
        QCOMPARE(box(w, i)->width(), twipsToPixelsX(i == 3 ? 1455 : 4215, w));
        QCOMPARE(w->Label1[i]->text(), labels[i]);
        QCOMPARE(w->Label1[i]->x(), twipsToPixelsX(120, w));
        QCOMPARE(box(w, i)->accessibleName(), labels[i]);
    }
    QCOMPARE(w->CmdSave->pos(), QPoint(twipsToPixelsX(2640, w), twipsToPixelsY(1560, w)));
    QCOMPARE(w->CmdSave->text(), u"保存退出"_qs);
    // Tab order: the four boxes, then the button.
    QList<QWidget *> order;
    QWidget *next = w->TxtMzmc;
    do {
        if (next->focusPolicy() & Qt::TabFocus)
            order << next;
        next = next->nextInFocusChain();
    } while (next != w->TxtMzmc);
    QCOMPARE(order, (QList<QWidget *>{w->TxtMzmc, w->TxtMzdz, w->TxtTele, w->TxtYhxm, w->CmdSave}));
}

void TstClinic::opensWithTheStoredRow()
{
    test::DataDir dir;
    test::storeClinic(u"门诊甲"_qs, u"地址乙"_qs, u"1234567"_qs, QString());
    {
        Database db = Database::open();
        db.execute(u"UPDATE 用户资料 SET 姓名 = NULL"_qs);
    }
    FrmYhzl *w = openWindow();
    QCOMPARE(w->TxtMzmc->text(), u"门诊甲"_qs);
    QCOMPARE(w->TxtMzdz->text(), u"地址乙"_qs);
    QCOMPARE(w->TxtTele->text(), u"1234567"_qs);
    QVERIFY(w->TxtYhxm->text().isEmpty());

    test::DataDir empty;
    FrmYhzl *first = openWindow();
    for (int i = 0; i < 4; ++i)
        QVERIFY(box(first, i)->text().isEmpty());
}

void TstClinic::opensEmptyWhenTheFileCannotBeRead()
{
    test::DataDir dir(false);
    test::Messages messages;
    FrmYhzl *w = openWindow();
    QVERIFY(w->isVisible());
    for (int i = 0; i < 4; ++i)
        QVERIFY(box(w, i)->text().isEmpty());
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(messages.last().startsWith(u"错误号码："_qs));
}

void TstClinic::enterChecksTheUntrimmedText_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prompt"); // empty: the focus moves on
    QTest::newRow("clinic 3") << 0 << u"青禾门"_qs << u"请输入门诊名称全称"_qs;
    QTest::newRow("clinic 4") << 0 << u"青禾门诊"_qs << u""_qs;
    QTest::newRow("clinic 3 and a blank") << 0 << u"青禾门 "_qs << u""_qs;
    QTest::newRow("address 3") << 1 << u"南京路"_qs << u"请输入门诊的详细地址"_qs;
    QTest::newRow("address 4") << 1 << u"南京路二"_qs << u""_qs;
    QTest::newRow("phone 6") << 2 << u"123456"_qs << u"请输入门诊对外联系电话"_qs;
    QTest::newRow("phone 7") << 2 << u"1234567"_qs << u""_qs;
    QTest::newRow("user 1") << 3 << u"张"_qs << u"请输入使用者的姓名"_qs;
    QTest::newRow("user 2") << 3 << u"张三"_qs << u""_qs;
}

void TstClinic::enterChecksTheUntrimmedText()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, prompt);
    test::DataDir dir;
    test::Messages messages;
    FrmYhzl *w = openWindow();
    fill(w, {u"next-0"_qs, u"next-1"_qs, u"next-2"_qs, u"next-3"_qs});
    QLineEdit *edit = box(w, index);
    edit->setText(text);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    if (prompt.isEmpty()) {
        QVERIFY(messages.shown().isEmpty());
        if (index == 3) {
            QCOMPARE(w->focusWidget(), w->CmdSave);
        } else {
            QCOMPARE(w->focusWidget(), box(w, index + 1));
            QCOMPARE(box(w, index + 1)->selectedText(), QStringLiteral("next-%1").arg(index + 1));
        }
    } else {
        QCOMPARE(messages.texts(), QStringList{prompt});
        QCOMPARE(messages.shown().first().icon, QMessageBox::Warning);
        QCOMPARE(messages.shown().first().title, QString());
        QCOMPARE(w->focusWidget(), edit);
        QCOMPARE(edit->selectedText(), text);
    }
    QCOMPARE(edit->text(), text);
    QVERIFY(test::rowsOf(u"用户资料"_qs).isEmpty());
}

void TstClinic::saveChecksTheTrimmedText_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("failing");
    QTest::newRow("clinic") << QStringList{u" 青禾门 "_qs, u""_qs, u""_qs, u""_qs} << u"请输入门诊名称全称"_qs << 0;
    QTest::newRow("address")
        << QStringList{kGood[0], u"南京路  "_qs, u""_qs, u""_qs} << u"请输入门诊详细地址"_qs << 1;
    QTest::newRow("phone") << QStringList{kGood[0], kGood[1], u"123456"_qs, u""_qs} << u"请输入门诊对外电话"_qs << 2;
    QTest::newRow("user") << QStringList{kGood[0], kGood[1], kGood[2], u" 张 "_qs} << u"请输入系统用户名称"_qs << 3;
    QTest::newRow("first failure wins")
        << QStringList{kGood[0], u"南"_qs, u"1"_qs, u"张"_qs} << u"请输入门诊详细地址"_qs << 1;
}

void TstClinic::saveChecksTheTrimmedText()
{
    QFETCH(QStringList, values);
    QFETCH(QString, message);
    QFETCH(int, failing);
    test::DataDir dir;
    test::MainWindow main(u" "_qs);
    test::Messages messages;
    FrmYhzl *w = openWindow();
    fill(w, values);
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.shown().first().icon, QMessageBox::Warning);
    QLineEdit *edit = box(w, failing);
    QCOMPARE(w->focusWidget(), edit);
    QCOMPARE(edit->text(), values.at(failing).trimmed());
    QCOMPARE(edit->selectedText(), edit->text()); // all it has, fewer than the minimum
    QVERIFY(w->isVisible());
    QVERIFY(main.allMenusOff());
    QVERIFY(test::rowsOf(u"用户资料"_qs).isEmpty());
}

void TstClinic::answeringNoWritesNothing()
{
    test::DataDir dir;
    test::MainWindow main(u" "_qs);
    test::Messages messages;
    messages.answer(QMessageBox::No);
    FrmYhzl *w = openWindow();
    fill(w, kGood);
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{u"保存或修改已经输入的内容吗"_qs});
    const MessageRequest &ask = messages.shown().first();
    QCOMPARE(ask.icon, QMessageBox::Question);
    QCOMPARE(ask.buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(w->isVisible());
    QCOMPARE(w->TxtMzmc->text(), kGood[0]);
    QVERIFY(test::rowsOf(u"用户资料"_qs).isEmpty());
    QVERIFY(main.allMenusOff());
}

void TstClinic::saveReplacesTheRowAndEnablesMenus_data()
{
    QTest::addColumn<QString>("runMode");
    QTest::newRow("first use") << u"000"_qs;
    QTest::newRow("normal") << u" "_qs;
}

void TstClinic::saveReplacesTheRowAndEnablesMenus()
{
    QFETCH(QString, runMode);
    test::DataDir dir;
    test::storeClinic(u"旧门诊"_qs, u"旧地址"_qs, u"7654321"_qs, u"旧人"_qs);
    test::storeClinic(u"另一"_qs, u"行"_qs, u"1"_qs, u"x"_qs);
    test::MainWindow main(runMode);
    test::Messages messages;
    FrmYhzl *w = openWindow();
    fill(w, {u"  O'Neil 门诊 "_qs, u"it's 路 1 号"_qs, u" 0571-8888888"_qs, u"张医生 "_qs});
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{u"保存或修改已经输入的内容吗"_qs});
    QVERIFY(test::openWindows<FrmYhzl>().isEmpty());
    const QList<QVariantList> rows = test::rowsOf(u"用户资料"_qs);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0), (QVariantList{u"O'Neil 门诊"_qs, u"it's 路 1 号"_qs, u"0571-8888888"_qs, u"张医生"_qs}));
    if (runMode == u"000"_qs)
        QVERIFY(main.onlyMaintenanceAndExitOn());
    else
        QVERIFY(main.allMenusOn());

    // A second save still leaves one row.
    FrmYhzl *again = openWindow();
    QCOMPARE(again->TxtMzmc->text(), u"O'Neil 门诊"_qs);
    again->TxtYhxm->setText(u"李医生"_qs);
    QTest::mouseClick(again->CmdSave, Qt::LeftButton);
    const QList<QVariantList> after = test::rowsOf(u"用户资料"_qs);
    QCOMPARE(after.size(), 1);
    QCOMPARE(after.at(0).at(3).toString(), u"李医生"_qs);
}

void TstClinic::failedReplacementKeepsTheOldRow()
{
    test::DataDir dir;
    test::storeClinic(u"旧门诊"_qs, u"旧地址"_qs, u"7654321"_qs, u"旧人"_qs);
    const QList<QVariantList> before = test::rowsOf(u"用户资料"_qs);
    test::refuseInsertsInto(u"用户资料"_qs);
    test::MainWindow main(u" "_qs);
    test::Messages messages;
    FrmYhzl *w = openWindow();
    fill(w, kGood);
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    QCOMPARE(messages.shown().size(), 2);
    const MessageRequest &error = messages.shown().last();
    QVERIFY(error.text.startsWith(u"错误号码："_qs));
    QVERIFY(error.text.contains(u"\r\n错误内容："_qs));
    QVERIFY(error.text.contains(u"disk full"_qs));
    QCOMPARE(error.icon, QMessageBox::Warning);
    QCOMPARE(test::rowsOf(u"用户资料"_qs), before);
    QVERIFY(w->isVisible());
    QVERIFY(main.allMenusOff());
}

void TstClinic::closingWithoutSavingEnablesMenus()
{
    // There is no close box; a close the window system still sends writes
    // nothing but must not leave the menus off.
    test::DataDir dir;
    test::MainWindow main(u"000"_qs);
    test::Messages messages;
    FrmYhzl *w = openWindow();
    QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    fill(w, kGood);
    QVERIFY(w->close());
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(main.onlyMaintenanceAndExitOn());
    QVERIFY(test::rowsOf(u"用户资料"_qs).isEmpty());
}

void TstClinic::lengthLimitsCountGbkBytes()
{
    test::DataDir dir;
    FrmYhzl *w = openWindow();
    w->TxtYhxm->setText(u"一二三四五六"_qs);
    QCOMPARE(w->TxtYhxm->text(), u"一二三四五"_qs);
    w->TxtYhxm->setText(u"abcdefghijk"_qs);
    QCOMPARE(w->TxtYhxm->text(), u"abcdefghij"_qs);
    const QString long35 = QString(20, QChar(u'门'));
    w->TxtMzmc->setText(long35);
    QCOMPARE(w->TxtMzmc->text(), QString(17, QChar(u'门')));
    w->TxtTele->setText(QString(40, QChar(u'8')));
    QCOMPARE(w->TxtTele->text().size(), 35);
}

void TstClinic::typedBlanksAreDropped()
{
    test::DataDir dir;
    FrmYhzl *w = openWindow();
    for (int i = 0; i < 4; ++i) {
        QTest::keyClicks(box(w, i), u"a b"_qs);
        QCOMPARE(box(w, i)->text(), u"ab"_qs);
    }
}

QTEST_MAIN(TstClinic)
#include "tst_clinic.moc"
