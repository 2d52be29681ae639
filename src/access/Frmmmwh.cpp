#include "access/Frmmmwh.h"

#include "ui_Frmmmwh.h"

#include "access/PasswordHash.h"
#include "store/Database.h"
#include "ui/BusyPointer.h"
#include "ui/ErrorText.h"
#include "ui/Fonts.h"
#include "ui/KeyHook.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace qhyf {

using namespace access;

namespace {
const QString kShortPassword = QStringLiteral("系统使用密码必须大于3位");
const QString kPasswordTooShort = QStringLiteral("请输入4位以上字符的密码");
} // namespace

Frmmmwh::Frmmmwh(QWidget *parent) : QWidget(parent)
{
    setFont(fonts::songti(9));
    Ui::Frmmmwh ui;
    ui.setupUi(this);
    Cboyhmc = ui.Cboyhmc;
    TxtNpas = ui.TxtNpas;
    TxtPasn = ui.TxtPasn;
    Cmdsave = ui.Cmdsave;
    Cmdqcls = ui.Cmdqcls;
    Cmdexit = ui.Cmdexit;
    CmdHelp = ui.CmdHelp;
    // Leaving goes through Cmdexit, which refuses while 密码表 is empty.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    onKeyPress(Cboyhmc, [this](QKeyEvent *e) { return nameKey(e); });
    onKeyPress(TxtNpas, [this](QKeyEvent *e) { return newPasswordKey(e); });
    onKeyPress(TxtPasn, [this](QKeyEvent *e) { return confirmationKey(e); });
    connect(Cmdsave, &QPushButton::clicked, this, &Frmmmwh::CmdsaveClick);
    connect(Cmdqcls, &QPushButton::clicked, this, &Frmmmwh::CmdqclsClick);
    connect(Cmdexit, &QPushButton::clicked, this, &Frmmmwh::CmdexitClick);
    // CmdHelp has no action.

    Qpcls();
}

bool Frmmmwh::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Modukangxt::setNormalPointer();
    return QWidget::event(event);
}

void Frmmmwh::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    const QRect main = mainClientArea();
    moveWindowTo(this, main.topLeft()
                           + QPoint((main.width() - width()) / 2, (main.height() - height()) / 4));
    Cboyhmc->setFocus();
    // The menu handler left the busy pointer; the window is ready now.
    Modukangxt::setNormalPointer();
}

void Frmmmwh::closeEvent(QCloseEvent *event)
{
    if (m_unloading) {
        QWidget::closeEvent(event);
        return;
    }
    // A close from the window system takes the way of Cmdexit, with its check.
    event->ignore();
    CmdexitClick();
}

void Frmmmwh::Qpcls()
{
    TxtNpas->clear();
    TxtPasn->clear();
    Cboyhmc->clear();
    try {
        Database db = Database::open();
        Recordset rows = db.select(QStringLiteral("SELECT 姓名 FROM 密码表"));
        for (; !rows.eof(); rows.moveNext())
            Cboyhmc->addItem(rows.text(0));
    } catch (const DbError &e) {
        MessageBox::show(this, errorText(ErrorForm::Description, e));
    }
    Cboyhmc->setCurrentIndex(-1);
    Cboyhmc->setEditText(QString());
}

void Frmmmwh::refuse(QWidget *box, const QString &message)
{
    MessageBox::show(this, message);
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    box->setFocus();
}

void Frmmmwh::SrqkJy()
{
    m_srjybl = 1;
    TxtNpas->setText(TxtNpas->text().trimmed());
    TxtPasn->setText(TxtPasn->text().trimmed());
    Cboyhmc->setEditText(Cboyhmc->currentText().trimmed());

    if (Cboyhmc->currentText().size() <= 1) {
        refuse(Cboyhmc, QStringLiteral("请输二位字符以上的用户名称"));
        return;
    }
    if (TxtNpas->text().size() < 4) {
        refuse(TxtNpas, kPasswordTooShort);
        return;
    }
    if (TxtPasn->text().size() < 4) {
        refuse(TxtPasn, kPasswordTooShort);
        return;
    }
    if (TxtNpas->text() != TxtPasn->text()) {
        MessageBox::show(this, QStringLiteral("新密码两次输入有误，重新输入。"), QMessageBox::NoIcon,
                         QMessageBox::Ok, QCoreApplication::applicationName());
        TxtNpas->clear();
        TxtPasn->clear();
        TxtNpas->setFocus();
        return;
    }
    m_srjybl = 0;
}

void Frmmmwh::CmdsaveClick()
{
    SrqkJy();
    if (m_srjybl != 0)
        return;

    const BusyPointer busy;
    // Only a salted slow hash of the password is kept.
    const std::optional<QString> hash = hashPassword(TxtNpas->text());
    if (!hash) {
        MessageBox::show(this, QStringLiteral("内存不足，密码无法加密保存"));
        return;
    }
    try {
        Database db = Database::open();
        // The old row goes only together with the new one coming in: a
        // failure leaves 密码表 as it was, never empty.
        Transaction replace(db);
        db.sweepStoredQueries();
        db.execute(QStringLiteral("DELETE FROM 密码表"));
        db.execute(QStringLiteral("INSERT INTO 密码表 VALUES(?, ?, ?)"),
                   {Cboyhmc->currentText(), *hash, QStringLiteral("1")});
        replace.commit();
    } catch (const DbError &e) {
        MessageBox::show(this, errorText(ErrorForm::Description, e));
        return;
    }
    Qpcls();
    Cboyhmc->setFocus();
    Modukangxt::yield();
}

void Frmmmwh::CmdqclsClick()
{
    Qpcls();
    Cboyhmc->setFocus();
}

void Frmmmwh::CmdexitClick()
{
    // A second press arriving while the first yields must not close twice.
    if (m_exiting || m_unloading)
        return;
    m_exiting = true;
    std::optional<qint64> users;
    std::optional<DbError> failure;
    try {
        Database db = Database::open();
        Recordset count = db.storedQuery(QStringLiteral("000"), QStringLiteral("select count(*) FROM 密码表"));
        users = count.value(0).toLongLong();
    } catch (const DbError &e) {
        failure = e;
    }
    Modukangxt::yield();
    if (users && *users == 0) {
        MessageBox::show(this, QStringLiteral("密码表内容不完整，系统不能退出"));
        m_exiting = false;
        return;
    }
    // When 密码表 cannot be read it is not known to be empty: the window may
    // close, so that the menus (backup and restore among them) come back.
    if (failure)
        MessageBox::show(this, errorText(ErrorForm::Description, *failure));

    m_unloading = true;
    close();
    Modukangxt::yield();
    if (Modukangxt::RunMode() == QLatin1String("000"))
        MessageBox::show(nullptr, QStringLiteral("退出系统后请以新的用户名称和密码进入系统"));
    Modukangxt::MenuOn();
}

bool Frmmmwh::nameKey(QKeyEvent *event)
{
    if (isTypedBlank(event))
        return true;
    if (!isEnter(event))
        return false;
    if (Cboyhmc->currentText().size() > 1) {
        TxtNpas->selectAll();
        TxtNpas->setFocus();
    }
    return true;
}

bool Frmmmwh::newPasswordKey(QKeyEvent *event)
{
    if (isTypedBlank(event))
        return true;
    if (!isEnter(event))
        return false;
    if (TxtNpas->text().trimmed().size() > 3) {
        TxtPasn->selectAll();
        TxtPasn->setFocus();
    } else {
        MessageBox::warning(this, kShortPassword);
    }
    return true;
}

bool Frmmmwh::confirmationKey(QKeyEvent *event)
{
    if (isTypedBlank(event))
        return true;
    if (!isEnter(event))
        return false;
    if (!TxtNpas->text().trimmed().isEmpty())
        Cmdsave->setFocus();
    else
        MessageBox::warning(this, kShortPassword);
    return true;
}

} // namespace qhyf
