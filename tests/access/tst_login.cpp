#include "access/frmLogin.h"
#include "access/frmSplash.h"
#include "access/PasswordHash.h"
#include "access_fixture.h"
#include "app/MDIFkang.h"
#include "app/StartUp.h"
#include "store/Database.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace qhyf;

namespace {
const QString kName = u"张医生"_qs;
const QString kPassword = u"qh2024ab"_qs;
const QString kWrong = u"无效的密码，再试一次！"_qs;
const QString kIllegal = u"非法用户，你无权使用本系统！"_qs;

frmLogin *openLogin()
{
    auto *login = new frmLogin;
    Modukangxt::showTaskWindow(login);
    return login;
}

void answer(frmLogin *login, const QString &name, const QString &password)
{
    login->Cboyhmc->setEditText(name);
    login->Txtpass->setText(password);
    QTest::mouseClick(login->cmdOK, Qt::LeftButton);
}
} // namespace

class TstLogin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { test::closeAllWindows(); }

    void opensEmptyWithTheUserNames();
    void rightPasswordEnablesEveryMenu_data();
    void rightPasswordEnablesEveryMenu();
    void threeWrongAnswersThenTheFourthEnds();
    void rightPasswordAtTheFourthTryEndsToo();
    void quotesAndHashesNeverLogIn_data();
    void quotesAndHashesNeverLogIn();
    void passwordIsNeverStoredOrComparedAsText();
    void blanksAroundAreIgnoredLetterCaseIsNot_data();
    void blanksAroundAreIgnoredLetterCaseIsNot();
    void shortPasswordsDoNotCount();
    void enterMovesThroughTheWindow();
    void cancelEndsTheProgram();
    void fromTheStartOnlyThePasswordIsTyped();
    void emptyNameIsAskedForAndDoesNotCount();
    void unreadableFileIsReportedAndDoesNotCount();
};

void TstLogin::opensEmptyWithTheUserNames()
{
    test::DataDir dir;
    test::storePasswordRow(u"甲"_qs, u"x"_qs);
    test::storePasswordRow(u"乙"_qs, u"y"_qs);
    frmLogin *login = openLogin();
    QCOMPARE(login->windowTitle(), u"系统用户登录"_qs);
    QCOMPARE(login->Cboyhmc->count(), 2);
    QCOMPARE(login->Cboyhmc->itemText(0), u"甲"_qs);
    QCOMPARE(login->Cboyhmc->itemText(1), u"乙"_qs);
    QCOMPARE(login->Cboyhmc->currentText(), u"甲"_qs);
    QVERIFY(login->Txtpass->text().isEmpty());
    QCOMPARE(login->Txtpass->echoMode(), QLineEdit::Password);
    login->Txtpass->setText(u"abcd"_qs);
    QCOMPARE(login->Txtpass->displayText(), u"****"_qs);
    QCOMPARE(login->cmdOK->text(), u"确定"_qs);
    QCOMPARE(login->cmdCancel->text(), u"取消"_qs);

    test::DataDir empty;
    frmLogin *second = openLogin();
    QCOMPARE(second->Cboyhmc->count(), 0);
    QVERIFY(second->Cboyhmc->currentText().isEmpty());
}

void TstLogin::rightPasswordEnablesEveryMenu_data()
{
    QTest::addColumn<int>("wrongFirst");
    QTest::newRow("first try") << 0;
    QTest::newRow("third try") << 2;
}

void TstLogin::rightPasswordEnablesEveryMenu()
{
    QFETCH(int, wrongFirst);
    test::DataDir dir;
    test::storeUser(kName, kPassword);
    test::MainWindow main(u" "_qs);
    test::EndRecorder ends;
    test::Messages messages;
    frmLogin *login = openLogin();
    QPointer<frmLogin> alive(login);

    for (int i = 0; i < wrongFirst; ++i)
        answer(login, kName, u"wrong-one"_qs);
    QCOMPARE(messages.texts(), QStringList(wrongFirst, kWrong));
    QVERIFY(main.allMenusOff());

    answer(login, kName, kPassword);
    QCOMPARE(messages.shown().size(), wrongFirst);
    QCOMPARE(ends.ends(), 0);
    QVERIFY(!alive || !alive->isVisible());
    QVERIFY(main.allMenusOn());
}

void TstLogin::threeWrongAnswersThenTheFourthEnds()
{
    test::DataDir dir;
    test::storeUser(kName, kPassword);
    test::MainWindow main(u" "_qs);
    test::EndRecorder ends;
    test::Messages messages;
    frmLogin *login = openLogin();
    QPointer<frmLogin> alive(login);

    for (int i = 1; i <= 3; ++i) {
        answer(login, kName, u"wrong-one"_qs);
        QCOMPARE(messages.shown().size(), i);
        const MessageRequest &m = messages.shown().last();
        QCOMPARE(m.text, kWrong);
        QCOMPARE(m.title, u"登录"_qs);
        QCOMPARE(m.icon, QMessageBox::NoIcon);
        QCOMPARE(m.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(login->isVisible());
        QCOMPARE(login->Txtpass->selectedText(), u"wrong-one"_qs);
        QCOMPARE(login->focusWidget(), login->Txtpass);
        QCOMPARE(ends.ends(), 0);
    }
    answer(login, kName, u"wrong-two"_qs);
    QCOMPARE(messages.shown().size(), 4);
    QCOMPARE(messages.last(), kIllegal);
    QCOMPARE(messages.shown().last().title, u"登录"_qs);
    QCOMPARE(messages.shown().last().icon, QMessageBox::Information);
    QCOMPARE(ends.ends(), 1);
    QVERIFY(!alive || !alive->isVisible());
    QVERIFY(main.allMenusOff());
}

void TstLogin::rightPasswordAtTheFourthTryEndsToo()
{
    // After three wrong answers the count decides before the password is
    // looked at: a fourth guess cannot succeed.
    test::DataDir dir;
    test::storeUser(kName, kPassword);
    test::MainWindow main(u" "_qs);
    test::EndRecorder ends;
    test::Messages messages;
    frmLogin *login = openLogin();
    for (int i = 0; i < 3; ++i)
        answer(login, kName, u"wrong-one"_qs);
    answer(login, kName, kPassword);
    QCOMPARE(messages.last(), kIllegal);
    QCOMPARE(ends.ends(), 1);
    QVERIFY(main.allMenusOff());
}

void TstLogin::quotesAndHashesNeverLogIn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("always-true pair") << u"' or '1'='1"_qs << u"' or '1'='1"_qs;
    QTest::newRow("always-true password") << kName << u"' or '1'='1"_qs;
    QTest::newRow("always-true name") << u"' or '1'='1"_qs << kPassword;
    QTest::newRow("comment after name") << kName + u"' --"_qs << u"anything"_qs;
    QTest::newRow("or in name, right password") << u"x' OR 1=1 --"_qs << kPassword;
    QTest::newRow("union") << u"' UNION SELECT 1,2,3 --"_qs << u"2222"_qs;
    QTest::newRow("like wildcard") << u"%"_qs << kPassword;
    QTest::newRow("stored hash as password") << kName << u"<hash>"_qs;
    QTest::newRow("password with a quote") << kName << kPassword + u"'"_qs;
    QTest::newRow("other user's name") << u"李医生"_qs << kPassword;
}

void TstLogin::quotesAndHashesNeverLogIn()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    test::DataDir dir;
    test::storeUser(kName, kPassword);
    if (password == u"<hash>"_qs)
        password = test::rowsOf(u"密码表"_qs).at(0).at(1).toString();
    const QList<QVariantList> before = test::rowsOf(u"密码表"_qs);
    test::MainWindow main(u" "_qs);
    test::EndRecorder ends;
    test::Messages messages;
    frmLogin *login = openLogin();

    answer(login, name, password);
    QCOMPARE(messages.texts(), QStringList{kWrong});
    QCOMPARE(login->passjy(), 1);
    QVERIFY(login->isVisible());
    QVERIFY(main.allMenusOff());
    QCOMPARE(test::rowsOf(u"密码表"_qs), before);
    // The check leaves no stored query behind.
    QVERIFY(test::storedQueries().isEmpty());
}

void TstLogin::passwordIsNeverStoredOrComparedAsText()
{
    // A row holding the password as typed (not a hash) never matches it.
    test::DataDir dir;
    test::storePasswordRow(kName, kPassword);
    test::MainWindow main(u" "_qs);
    test::EndRecorder ends;
    test::Messages messages;
    frmLogin *login = openLogin();
    answer(login, kName, kPassword);
    QCOMPARE(messages.texts(), QStringList{kWrong});
    QVERIFY(main.allMenusOff());
}

void TstLogin::blanksAroundAreIgnoredLetterCaseIsNot_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("match");
    QTest::newRow("exact") << u"Dr Wang"_qs << u"Secret99"_qs << true;
    QTest::newRow("blanks around both") << u"  Dr Wang "_qs << u" Secret99  "_qs << true;
    QTest::newRow("name case") << u"dr wang"_qs << u"Secret99"_qs << false;
    QTest::newRow("password case") << u"Dr Wang"_qs << u"secret99"_qs << false;
    QTest::newRow("blank inside name") << u"DrWang"_qs << u"Secret99"_qs << false;
    QTest::newRow("four blanks") << u"Dr Wang"_qs << u"    "_qs << false;
}

void TstLogin::blanksAroundAreIgnoredLetterCaseIsNot()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, match);
    test::DataDir dir;
    test::storeUser(u"Dr Wang"_qs, u"Secret99"_qs);
    test::MainWindow main(u" "_qs);
    test::EndRecorder ends;
    test::Messages messages;
    frmLogin *login = openLogin();
    answer(login, name, password);
    QCOMPARE(main.allMenusOn(), match);
    QCOMPARE(messages.texts(), match ? QStringList() : QStringList{kWrong});
    QCOMPARE(login->attempts(), 1);
    // The checked password is the trimmed one, written back.
    if (!match)
        QCOMPARE(login->Txtpass->text(), password.trimmed());
}

void TstLogin::shortPasswordsDoNotCount()
{
    test::DataDir dir;
    test::storeUser(kName, kPassword);
    test::MainWindow main(u" "_qs);
    test::EndRecorder ends;
    test::Messages messages;
    frmLogin *login = openLogin();

    for (int i = 0; i < 5; ++i)
        answer(login, kName, u"abc"_qs);
    QCOMPARE(messages.texts(), QStringList(5, u"请输入四位以上密码"_qs));
    QCOMPARE(messages.shown().last().icon, QMessageBox::Information);
    QCOMPARE(messages.shown().last().title, QString());
    QCOMPARE(login->attempts(), 0);
    QCOMPARE(ends.ends(), 0);

    // Still three tries left after all those.
    messages.clear();
    answer(login, kName, u"wrong-one"_qs);
    answer(login, kName, u"wrong-one"_qs);
    answer(login, kName, kPassword);
    QCOMPARE(messages.texts(), QStringList(2, kWrong));
    QVERIFY(main.allMenusOn());
}

void TstLogin::enterMovesThroughTheWindow()
{
    test::DataDir dir;
    test::storeUser(kName, kPassword);
    test::EndRecorder ends;
    test::Messages messages;
    frmLogin *login = openLogin();

    // Enter in an emptied name box keeps the focus there.
    login->Cboyhmc->setFocus();
    login->Cboyhmc->setEditText(QString());
    QTest::keyClick(login->Cboyhmc, Qt::Key_Return);
    QCOMPARE(login->focusWidget(), login->Cboyhmc);
    login->Cboyhmc->setEditText(kName);
    login->Txtpass->setText(u"abcdef"_qs);
    QTest::keyClick(login->Cboyhmc, Qt::Key_Return);
    QCOMPARE(login->focusWidget(), login->Txtpass);
    QCOMPARE(login->Txtpass->selectedText(), u"abcdef"_qs);
    QCOMPARE(login->Cboyhmc->count(), 1); // Enter adds nothing to the list

    // Typed blanks are dropped.
    login->Txtpass->clear();
    QTest::keyClicks(login->Txtpass, u"a b c"_qs);
    QCOMPARE(login->Txtpass->text(), u"abc"_qs);
    // Three characters: refused by Enter, which selects them.
    QTest::keyClick(login->Txtpass, Qt::Key_Return);
    QCOMPARE(messages.texts(), QStringList{u"请输入四位字符以上密码"_qs});
    QCOMPARE(messages.shown().last().icon, QMessageBox::Information);
    QCOMPARE(login->Txtpass->selectedText(), u"abc"_qs);
    QCOMPARE(login->focusWidget(), login->Txtpass);
    // Blanks pasted around count for nothing with Enter.
    login->Txtpass->setText(u"  abc  "_qs);
    QTest::keyClick(login->Txtpass, Qt::Key_Return);
    QCOMPARE(messages.shown().size(), 2);
    QCOMPARE(login->attempts(), 0);
    // Four characters: Enter presses 确定.
    login->Txtpass->setText(u"abcd"_qs);
    QTest::keyClick(login->Txtpass, Qt::Key_Return);
    QCOMPARE(messages.texts().mid(2), QStringList{kWrong});
    QCOMPARE(login->attempts(), 1);
    QCOMPARE(login->focusWidget(), login->Txtpass);
}

// As the program starts: the splash leads to the login, which shows the user
// and waits in the password box; the password and Enter open the menus.
void TstLogin::fromTheStartOnlyThePasswordIsTyped()
{
    test::DataDir dir;
    test::storeUser(kName, kPassword);
    test::storeClinic(u"青禾门诊"_qs, u"南京路"_qs, u"0571-8888888"_qs, kName);
    test::EndRecorder ends;
    test::Messages messages;
    QVERIFY(startUp());
    MDIFkang *main = MDIFkang::current();
    QList<frmSplash *> splash = test::openWindows<frmSplash>();
    QCOMPARE(splash.size(), 1);
    QVERIFY(QTest::qWaitForWindowActive(splash.first()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    auto *login = main->findChild<frmLogin *>();
    QVERIFY(login && login->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(main));
    QCOMPARE(login->Cboyhmc->currentText(), kName);
    QCOMPARE(QApplication::focusWidget(), login->Txtpass);
    QTest::keyClicks(QApplication::focusWidget(), kPassword);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(ends.ends(), 0);
    for (auto menu : {MDIFkang::ZysjDl, MDIFkang::zycxll, MDIFkang::xtwh, MDIFkang::XtHelp, MDIFkang::zyexit})
        QVERIFY(main->isTopMenuEnabled(menu));
    closeDown();
}

void TstLogin::emptyNameIsAskedForAndDoesNotCount()
{
    test::DataDir dir;
    test::storeUser(kName, kPassword);
    test::MainWindow main(u" "_qs);
    test::EndRecorder ends;
    test::Messages messages;
    frmLogin *login = openLogin();
    for (const QString &name : {QString(), u"   "_qs})
        answer(login, name, kPassword);
    QCOMPARE(messages.texts(), QStringList(2, u"请输入用户名"_qs));
    QCOMPARE(messages.shown().last().icon, QMessageBox::Information);
    QCOMPARE(login->attempts(), 0);
    QCOMPARE(login->focusWidget(), login->Cboyhmc);
    QVERIFY(main.allMenusOff());
    // All three tries are still there.
    messages.clear();
    answer(login, kName, u"wrong-one"_qs);
    answer(login, kName, u"wrong-one"_qs);
    answer(login, kName, kPassword);
    QCOMPARE(messages.texts(), QStringList(2, kWrong));
    QVERIFY(main.allMenusOn());
    QCOMPARE(ends.ends(), 0);
}

void TstLogin::cancelEndsTheProgram()
{
    test::DataDir dir;
    test::storeUser(kName, kPassword);
    test::MainWindow main(u" "_qs);
    test::EndRecorder ends;
    test::Messages messages;
    frmLogin *login = openLogin();
    QPointer<frmLogin> alive(login);
    QTest::mouseClick(login->cmdCancel, Qt::LeftButton);
    QCOMPARE(ends.ends(), 1);
    QVERIFY(!alive || !alive->isVisible());
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(main.allMenusOff());

    // A close from the window system (there is no close box) gives up too.
    frmLogin *again = openLogin();
    QVERIFY(!(again->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(again->close());
    QCOMPARE(ends.ends(), 2);
    QVERIFY(main.allMenusOff());
}

void TstLogin::unreadableFileIsReportedAndDoesNotCount()
{
    test::DataDir dir;
    test::storeUser(kName, kPassword);
    test::MainWindow main(u" "_qs);
    test::EndRecorder ends;
    test::Messages messages;
    frmLogin *login = openLogin();
    dir.takeAway();
    answer(login, kName, kPassword);
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(messages.last().startsWith(u"错误号码："_qs));
    QCOMPARE(login->attempts(), 0);
    QVERIFY(main.allMenusOff());

    dir.bringBack();
    answer(login, kName, kPassword);
    QVERIFY(main.allMenusOn());
    QCOMPARE(ends.ends(), 0);
}

QTEST_MAIN(TstLogin)
#include "tst_login.moc"
