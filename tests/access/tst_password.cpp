#include "access/frmLogin.h"
#include "access/Frmmmwh.h"
#include "access/PasswordHash.h"
#include "access_fixture.h"
#include "store/Database.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace qhyf;

namespace {
const QString kShort = u"系统使用密码必须大于3位"_qs;

Frmmmwh *openWindow()
{
    auto *w = new Frmmmwh;
    Modukangxt::showTaskWindow(w);
    return w;
}

void fill(Frmmmwh *w, const QString &name, const QString &password, const QString &confirmation)
{
    w->Cboyhmc->setEditText(name);
    w->TxtNpas->setText(password);
    w->TxtPasn->setText(confirmation);
}

QStringList listed(QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}
} // namespace

class TstPassword : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QCoreApplication::setApplicationName(u"青禾中医门诊系统"_qs); }
    void cleanup() { test::closeAllWindows(); }

    void opensWithTheStoredNames();
    void saveReplacesTheWholeTableWithAHash();
    void inputChecks_data();
    void inputChecks();
    void failedReplacementKeepsTheOldRow();
    void valuesWithQuotesAreStoredIntact();
    void savedUserCanLogIn();
    void exitIsRefusedWhileTheTableIsEmpty();
    void exitEnablesMenusByRunMode_data();
    void exitEnablesMenusByRunMode();
    void enterChain();
    void clearButtonEmptiesTheBoxes();
};

void TstPassword::opensWithTheStoredNames()
{
    test::DataDir dir;
    test::storePasswordRow(u"甲医生"_qs, u"x"_qs);
    Frmmmwh *w = openWindow();
    QCOMPARE(w->windowTitle(), u"系统密码维护"_qs);
    QCOMPARE(listed(w->Cboyhmc), QStringList{u"甲医生"_qs});
    QVERIFY(w->Cboyhmc->currentText().isEmpty());
    QVERIFY(w->TxtNpas->text().isEmpty());
    w->TxtNpas->setText(u"abcd"_qs);
    w->TxtPasn->setText(u"abc"_qs);
    QCOMPARE(w->TxtNpas->displayText(), u"****"_qs);
    QCOMPARE(w->TxtPasn->displayText(), u"***"_qs);
    QCOMPARE(w->Cmdsave->text(), u"保存/修改"_qs);
    QCOMPARE(w->Cmdqcls->text(), u"清屏&Q"_qs);
    QCOMPARE(w->Cmdexit->text(), u"退出&E"_qs);
    QCOMPARE(w->CmdHelp->text(), u"帮助&H"_qs);
}

void TstPassword::saveReplacesTheWholeTableWithAHash()
{
    test::DataDir dir;
    test::storePasswordRow(u"甲医生"_qs, u"old1"_qs);
    test::storePasswordRow(u"乙医生"_qs, u"old2"_qs);
    test::Messages messages;
    Frmmmwh *w = openWindow();
    fill(w, u" 李四 "_qs, u"pass1234"_qs, u"pass1234"_qs);
    QTest::mouseClick(w->Cmdsave, Qt::LeftButton);
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.last()));

    const QList<QVariantList> rows = test::rowsOf(u"密码表"_qs);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0).toString(), u"李四"_qs);
    const QString stored = rows.at(0).at(1).toString();
    QVERIFY(!stored.contains(u"pass1234"_qs));
    QVERIFY(stored.startsWith(u"$argon2id$"_qs));
    QVERIFY(access::verifyPassword(stored, u"pass1234"_qs));
    QVERIFY(!access::verifyPassword(stored, u"pass1235"_qs));
    QCOMPARE(rows.at(0).at(2).toString(), u"1"_qs);

    // The window is cleared and lists only the new name.
    QCOMPARE(listed(w->Cboyhmc), QStringList{u"李四"_qs});
    QVERIFY(w->Cboyhmc->currentText().isEmpty());
    QVERIFY(w->TxtNpas->text().isEmpty() && w->TxtPasn->text().isEmpty());
    QCOMPARE(w->focusWidget(), w->Cboyhmc);
    QVERIFY(test::storedQueries().isEmpty());

    // The same password saved again gets a different salt.
    fill(w, u"李四"_qs, u"pass1234"_qs, u"pass1234"_qs);
    QTest::mouseClick(w->Cmdsave, Qt::LeftButton);
    const QString again = test::rowsOf(u"密码表"_qs).at(0).at(1).toString();
    QVERIFY(again != stored);
    QVERIFY(access::verifyPassword(again, u"pass1234"_qs));
}

void TstPassword::inputChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("selected");

    const QString name = u"请输二位字符以上的用户名称"_qs;
    const QString pass = u"请输入4位以上字符的密码"_qs;
    const QString differ = u"新密码两次输入有误，重新输入。"_qs;
    QTest::newRow("no name") << u""_qs << u"abcd"_qs << u"abcd"_qs << name << u"Cboyhmc"_qs << u""_qs;
    QTest::newRow("one-character name") << u" 张 "_qs << u"abcd"_qs << u"abcd"_qs << name << u"Cboyhmc"_qs << u"张"_qs;
    QTest::newRow("two-character name") << u"张三"_qs << u"abcd"_qs << u"abcd"_qs << u""_qs << u""_qs << u""_qs;
    QTest::newRow("3-character password") << u"张三"_qs << u"abc"_qs << u"abcd"_qs << pass << u"TxtNpas"_qs << u"abc"_qs;
    QTest::newRow("blanks do not count") << u"张三"_qs << u" abc  "_qs << u"abc"_qs << pass << u"TxtNpas"_qs << u"abc"_qs;
    QTest::newRow("3-character confirmation") << u"张三"_qs << u"abcd"_qs << u"abc"_qs << pass << u"TxtPasn"_qs << u"abc"_qs;
    QTest::newRow("different") << u"张三"_qs << u"abcd"_qs << u"abce"_qs << differ << u"TxtNpas"_qs << u""_qs;
    QTest::newRow("different case") << u"张三"_qs << u"abcd"_qs << u"ABCD"_qs << differ << u"TxtNpas"_qs << u""_qs;
    QTest::newRow("equal after trimming") << u"张三"_qs << u"  abcd"_qs << u"abcd  "_qs << u""_qs << u""_qs << u""_qs;
}

void TstPassword::inputChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, selected);
    test::DataDir dir;
    test::storeUser(u"旧用户"_qs, u"old-pass"_qs);
    const QList<QVariantList> before = test::rowsOf(u"密码表"_qs);
    test::Messages messages;
    Frmmmwh *w = openWindow();
    fill(w, name, password, confirmation);
    QTest::mouseClick(w->Cmdsave, Qt::LeftButton);

    if (message.isEmpty()) {
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.last()));
        QCOMPARE(w->srjybl(), 0);
        const QList<QVariantList> rows = test::rowsOf(u"密码表"_qs);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).at(0).toString(), name.trimmed());
        QVERIFY(access::verifyPassword(rows.at(0).at(1).toString(), password.trimmed()));
        return;
    }
    QCOMPARE(messages.texts(), QStringList{message});
    const MessageRequest &m = messages.shown().first();
    if (message == u"新密码两次输入有误，重新输入。"_qs) {
        QCOMPARE(m.icon, QMessageBox::NoIcon);
        QCOMPARE(m.title, u"青禾中医门诊系统"_qs);
        QVERIFY(w->TxtNpas->text().isEmpty() && w->TxtPasn->text().isEmpty());
    } else {
        QCOMPARE(m.icon, QMessageBox::Information);
        QCOMPARE(m.title, QString());
    }
    QCOMPARE(w->srjybl(), 1);
    QCOMPARE(w->focusWidget()->objectName(), focus);
    if (!selected.isEmpty()) {
        QWidget *box = w->focusWidget();
        auto *edit = box == w->Cboyhmc ? w->Cboyhmc->lineEdit() : qobject_cast<QLineEdit *>(box);
        QVERIFY(edit);
        QCOMPARE(edit->selectedText(), selected);
    }
    QCOMPARE(test::rowsOf(u"密码表"_qs), before);
}

void TstPassword::failedReplacementKeepsTheOldRow()
{
    test::DataDir dir;
    test::storeUser(u"旧用户"_qs, u"old-pass"_qs);
    const QList<QVariantList> before = test::rowsOf(u"密码表"_qs);
    test::refuseInsertsInto(u"密码表"_qs);
    test::Messages messages;
    Frmmmwh *w = openWindow();
    fill(w, u"新用户"_qs, u"new-pass"_qs, u"new-pass"_qs);
    QTest::mouseClick(w->Cmdsave, Qt::LeftButton);

    QCOMPARE(messages.shown().size(), 1);
    QVERIFY2(messages.last().contains(u"disk full"_qs), qPrintable(messages.last()));
    QVERIFY(!messages.last().startsWith(u"错误号码"_qs)); // the failure's own text alone
    QCOMPARE(messages.shown().first().icon, QMessageBox::Information);
    QCOMPARE(test::rowsOf(u"密码表"_qs), before);
    QVERIFY(w->isVisible());

    // And with the old row still there the window may close.
    messages.clear();
    QTest::mouseClick(w->Cmdexit, Qt::LeftButton);
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(test::openWindows<Frmmmwh>().isEmpty());
}

void TstPassword::valuesWithQuotesAreStoredIntact()
{
    test::DataDir dir;
    test::Messages messages;
    Frmmmwh *w = openWindow();
    fill(w, u"O'Brien"_qs, u"it's'); DELETE FROM 中医药材; --"_qs, u"it's'); DELETE FROM 中医药材; --"_qs);
    QTest::mouseClick(w->Cmdsave, Qt::LeftButton);
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.last()));
    const QList<QVariantList> rows = test::rowsOf(u"密码表"_qs);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0).toString(), u"O'Brien"_qs);
    QVERIFY(access::verifyPassword(rows.at(0).at(1).toString(), u"it's'); DELETE FROM 中医药材; --"_qs));
}

void TstPassword::savedUserCanLogIn()
{
    test::DataDir dir;
    test::MainWindow main(u"8759"_qs);
    test::EndRecorder ends;
    test::Messages messages;
    Frmmmwh *w = openWindow();
    fill(w, u"王大夫"_qs, u"青禾2024"_qs, u"青禾2024"_qs);
    QTest::mouseClick(w->Cmdsave, Qt::LeftButton);
    QTest::mouseClick(w->Cmdexit, Qt::LeftButton);
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(main.allMenusOn());

    Modukangxt::MenuOff();
    auto *login = new frmLogin;
    Modukangxt::showTaskWindow(login);
    QCOMPARE(login->Cboyhmc->itemText(0), u"王大夫"_qs);
    login->Cboyhmc->setEditText(u"王大夫"_qs);
    login->Txtpass->setText(u"青禾2024"_qs);
    QTest::mouseClick(login->cmdOK, Qt::LeftButton);
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(main.allMenusOn());
    QCOMPARE(ends.ends(), 0);
}

void TstPassword::exitIsRefusedWhileTheTableIsEmpty()
{
    test::DataDir dir;
    test::MainWindow main(u"000"_qs);
    test::Messages messages;
    Frmmmwh *w = openWindow();
    QTest::mouseClick(w->Cmdexit, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{u"密码表内容不完整，系统不能退出"_qs});
    QCOMPARE(messages.shown().first().icon, QMessageBox::Information);
    QVERIFY(w->isVisible());
    QVERIFY(main.allMenusOff());

    // A close from the window system takes the same check.
    messages.clear();
    QVERIFY(!w->close());
    QCOMPARE(messages.texts(), QStringList{u"密码表内容不完整，系统不能退出"_qs});
    QVERIFY(w->isVisible());
}

void TstPassword::exitEnablesMenusByRunMode_data()
{
    QTest::addColumn<QString>("runMode");
    QTest::addColumn<bool>("firstUse");
    QTest::newRow("first use") << u"000"_qs << true;
    QTest::newRow("normal") << u" "_qs << false;
    QTest::newRow("from the splash") << u"8759"_qs << false;
}

void TstPassword::exitEnablesMenusByRunMode()
{
    QFETCH(QString, runMode);
    QFETCH(bool, firstUse);
    test::DataDir dir;
    test::MainWindow main(runMode);
    test::Messages messages;
    Frmmmwh *w = openWindow();
    fill(w, u"张三"_qs, u"abcd"_qs, u"abcd"_qs);
    QTest::mouseClick(w->Cmdsave, Qt::LeftButton);
    QVERIFY(messages.shown().isEmpty());
    QTest::mouseClick(w->Cmdexit, Qt::LeftButton);
    QVERIFY(test::openWindows<Frmmmwh>().isEmpty());
    if (firstUse) {
        QCOMPARE(messages.texts(), QStringList{u"退出系统后请以新的用户名称和密码进入系统"_qs});
        QCOMPARE(messages.shown().first().icon, QMessageBox::Information);
        QVERIFY(main.onlyMaintenanceAndExitOn());
    } else {
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(main.allMenusOn());
    }
}

void TstPassword::enterChain()
{
    test::DataDir dir;
    test::Messages messages;
    Frmmmwh *w = openWindow();

    // Name: blanks dropped; Enter moves on only after two characters.
    w->Cboyhmc->setFocus();
    QTest::keyClicks(w->Cboyhmc, u"a b"_qs);
    QCOMPARE(w->Cboyhmc->currentText(), u"ab"_qs);
    w->Cboyhmc->setEditText(u"a"_qs);
    QTest::keyClick(w->Cboyhmc, Qt::Key_Return);
    QCOMPARE(w->focusWidget(), w->Cboyhmc);
    w->Cboyhmc->setEditText(u"ab"_qs);
    w->TxtNpas->setText(u"xyz"_qs);
    QTest::keyClick(w->Cboyhmc, Qt::Key_Return);
    QCOMPARE(w->focusWidget(), w->TxtNpas);
    QCOMPARE(w->TxtNpas->selectedText(), u"xyz"_qs);
    QVERIFY(messages.shown().isEmpty());

    // New password: more than three characters after trimming.
    w->TxtNpas->setText(u" abc "_qs);
    QTest::keyClick(w->TxtNpas, Qt::Key_Return);
    QCOMPARE(messages.texts(), QStringList{kShort});
    QCOMPARE(messages.shown().last().icon, QMessageBox::Warning);
    QCOMPARE(w->focusWidget(), w->TxtNpas);
    w->TxtNpas->clear();
    QTest::keyClicks(w->TxtNpas, u"ab cd"_qs);
    QCOMPARE(w->TxtNpas->text(), u"abcd"_qs);
    QTest::keyClick(w->TxtNpas, Qt::Key_Return);
    QCOMPARE(w->focusWidget(), w->TxtPasn);

    // Confirmation: Enter moves to the save button when a new password is
    // there, even with an empty confirmation (the save check refuses that).
    QTest::keyClick(w->TxtPasn, Qt::Key_Return);
    QCOMPARE(w->focusWidget(), w->Cmdsave);
    QCOMPARE(messages.shown().size(), 1);
    w->TxtNpas->setText(u"   "_qs);
    w->TxtPasn->setFocus();
    QTest::keyClick(w->TxtPasn, Qt::Key_Return);
    QCOMPARE(messages.texts(), (QStringList{kShort, kShort}));
    QCOMPARE(messages.shown().last().icon, QMessageBox::Warning);
    QVERIFY(test::rowsOf(u"密码表"_qs).isEmpty());
}

void TstPassword::clearButtonEmptiesTheBoxes()
{
    test::DataDir dir;
    test::storePasswordRow(u"甲医生"_qs, u"x"_qs);
    Frmmmwh *w = openWindow();
    fill(w, u"乙医生"_qs, u"abcd"_qs, u"abcd"_qs);
    QTest::mouseClick(w->Cmdqcls, Qt::LeftButton);
    QVERIFY(w->Cboyhmc->currentText().isEmpty());
    QVERIFY(w->TxtNpas->text().isEmpty() && w->TxtPasn->text().isEmpty());
    QCOMPARE(listed(w->Cboyhmc), QStringList{u"甲医生"_qs});
    QCOMPARE(w->focusWidget(), w->Cboyhmc);
    QCOMPARE(test::rowsOf(u"密码表"_qs).size(), 1);
}

QTEST_MAIN(TstPassword)
#include "tst_password.moc"
