#include "access/frmLogin.h"

#include "ui_frmLogin.h"

#include "access/PasswordHash.h"
#include "store/Database.h"
#include "store/SqlText.h"
#include "ui/BusyPointer.h"
#include "ui/ErrorText.h"
#include "ui/Fonts.h"
#include "ui/KeyHook.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace qhyf {

using namespace access;

namespace {
// More presses of cmdOK than this end the program.
constexpr int kMaxAttempts = 3;
const QString kLoginTitle = QStringLiteral("登录");
} // namespace

frmLogin::frmLogin(QWidget *parent) : QWidget(parent)
{
    setFont(fonts::songti(9));
    Ui::frmLogin ui;
    ui.setupUi(this);
    Cboyhmc = ui.Cboyhmc;
    Txtpass = ui.Txtpass;
    cmdOK = ui.cmdOK;
    cmdCancel = ui.cmdCancel;
    // No close box: the window ends only by a login or through cmdCancel.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    onKeyPress(Cboyhmc, [this](QKeyEvent *e) { return nameKey(e); });
    onKeyPress(Txtpass, [this](QKeyEvent *e) { return passwordKey(e); });
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancelClick);

    Txtpass->clear();
    seekusename();
}

void frmLogin::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // Centred across the main window, a third of the way down the screen.
    const QRect main = mainClientArea();
    const QRect screen = screenArea();
    moveWindowTo(this, QPoint(main.left() + (main.width() - width()) / 2,
                              screen.top() + (screen.height() - height()) / 3));
    Txtpass->setFocus();
}

void frmLogin::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // A close from the window system (there is no close box, but a shortcut
    // may still ask) means giving up, as cmdCancel does: without a login the
    // menus would stay off for good.
    if (!m_unloading) {
        m_unloading = true;
        Modukangxt::endProgram(0);
    }
}

void frmLogin::seekusename()
{
    Cboyhmc->clear();
    try {
        Database db = Database::open();
        Recordset names = db.storedQuery(QStringLiteral("yhmc"), QStringLiteral("select 姓名 FROM 密码表"));
        if (!names.isEmpty() && !isNull(names.value(0))) {
            for (; !names.eof(); names.moveNext())
                Cboyhmc->addItem(names.text(0));
        }
    } catch (const DbError &e) {
        MessageBox::show(this, errorText(ErrorForm::OneBreak, e));
    }
    // The table holds one user: the name is shown at once, so that only the
    // password is left to type.
    if (Cboyhmc->count() > 0) {
        Cboyhmc->setCurrentIndex(0);
    } else {
        Cboyhmc->setCurrentIndex(-1);
        Cboyhmc->setEditText(QString());
    }
}

void frmLogin::seekpassword()
{
    m_passjy = 1;
    const QString password = Txtpass->text().trimmed();
    Txtpass->setText(password);
    const QString name = Cboyhmc->currentText().trimmed();

    // Only the name reaches the data file; the password is checked against the
    // stored hash here and never stands in a statement.
    QStringList hashes;
    {
        Database db = Database::open();
        Recordset rows = db.storedQuery(QStringLiteral("yhmm"),
                                        QStringLiteral("SELECT * FROM 密码表 WHERE 姓名= ")
                                            + sql::literal(name));
        for (; !rows.eof(); rows.moveNext())
            hashes << rows.text(1);
        rows.close();
        db.sweepStoredQueries(); // "yhmm" is not left in the file
    }
    // The slow hash takes a moment per stored password.
    const BusyPointer busy;
    for (const QString &hash : std::as_const(hashes)) {
        if (verifyPassword(hash, password)) {
            m_passjy = 0;
            break;
        }
    }
}

bool frmLogin::nameKey(QKeyEvent *event)
{
    if (!isEnter(event))
        return false;
    if (!Cboyhmc->currentText().isEmpty()) {
        Txtpass->selectAll();
        Txtpass->setFocus();
    }
    return true;
}

bool frmLogin::passwordKey(QKeyEvent *event)
{
    if (isTypedBlank(event))
        return true;
    if (!isEnter(event))
        return false;
    if (Txtpass->text().trimmed().size() <= 3) {
        MessageBox::show(this, QStringLiteral("请输入四位字符以上密码"));
        Txtpass->setSelection(0, 3);
        Txtpass->setFocus();
    } else {
        // With the name given, Enter after the password logs in.
        cmdOK->setFocus();
        cmdOK->click();
    }
    return true;
}

void frmLogin::cmdOKClick()
{
    // Without a name no password can match: that is no attempt.
    if (Cboyhmc->currentText().trimmed().isEmpty()) {
        MessageBox::show(this, QStringLiteral("请输入用户名"));
        Cboyhmc->setFocus();
        return;
    }
    // A too-short password never counts as an attempt.
    if (Txtpass->text().size() <= 3) {
        MessageBox::show(this, QStringLiteral("请输入四位以上密码"));
        return;
    }
    ++m_attempts;
    // The count is checked before the password: after three wrong answers a
    // fourth try ends the program whatever it holds, so guessing gains nothing.
    if (m_attempts > kMaxAttempts) {
        Modukangxt::yield();
        MessageBox::show(this, QStringLiteral("非法用户，你无权使用本系统！"), QMessageBox::Information,
                         QMessageBox::Ok, kLoginTitle);
        unload();
        Modukangxt::yield();
        Modukangxt::endProgram(0);
        return;
    }
    try {
        seekpassword();
    } catch (const DbError &e) {
        // The data file could not answer: that is no wrong password, so the
        // attempt does not count.
        --m_attempts;
        Modukangxt::setNormalPointer();
        MessageBox::show(this, errorText(ErrorForm::OneBreak, e));
        return;
    }
    if (m_passjy == 0) {
        Modukangxt::yield();
        unload();
        Modukangxt::yield();
        Modukangxt::yield();
        Modukangxt::MenuOn();
        Modukangxt::yield();
        return;
    }
    MessageBox::show(this, QStringLiteral("无效的密码，再试一次！"), QMessageBox::NoIcon, QMessageBox::Ok,
                     kLoginTitle);
    Txtpass->selectAll();
    Txtpass->setFocus();
}

void frmLogin::cmdCancelClick()
{
    unload();
    Modukangxt::yield();
    Modukangxt::endProgram(0);
}

void frmLogin::unload()
{
    m_unloading = true;
    close();
}

} // namespace qhyf
