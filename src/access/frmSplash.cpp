#include "access/frmSplash.h"

#include "ui_frmSplash.h"

#include "access/frmLogin.h"
#include "access/Frmmmwh.h"
#include "access/FrmYhzl.h"
#include "store/Database.h"
#include "ui/ErrorText.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"
#include "ui/WindowPlacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace qhyf {

frmSplash::frmSplash(QWidget *parent) : QWidget(parent)
{
    Ui::frmSplash ui;
    ui.setupUi(this);
    Frame1 = ui.Frame1;
    lblProductName = ui.lblProductName;
    lblVersion = ui.lblVersion;
    LblYhmc = ui.LblYhmc;
    Line1 = ui.Line1;
    Line2 = ui.Line2;
    applyTwipsDesign(this);
    // A title window: no caption bar.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    lblVersion->setFont(fonts::songti(12));
    LblYhmc->setFont(fonts::songti(10.5));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(9000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::closeAndGoOn);

    for (QWidget *w : {static_cast<QWidget *>(Frame1), static_cast<QWidget *>(lblProductName),
                       static_cast<QWidget *>(LblYhmc), static_cast<QWidget *>(lblVersion)})
        w->installEventFilter(this);
}

void frmSplash::setTimerInterval(int milliseconds) { Timer1->setInterval(milliseconds); }

void frmSplash::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    load();
}

void frmSplash::load()
{
    const QRect main = mainClientArea();
    moveWindowTo(this, main.topLeft()
                           + QPoint((main.width() - width()) / 2,
                                    int((main.height() - height()) / 3.5)));

    lblVersion->setText(QStringLiteral("标准版 %1.%2%3")
                            .arg(QHYF_VERSION_MAJOR)
                            .arg(QHYF_VERSION_MINOR)
                            .arg(QHYF_VERSION_PATCH));
    lblProductName->setFont(fonts::kaiti(24, true));
    lblProductName->setText(QStringLiteral("青禾药典之中医药材方剂"));

    bool detailsMissing = false;
    try {
        Database db = Database::open();
        Recordset row = db.storedQuery(QStringLiteral("000"), QStringLiteral("SELECT * FROM 用户资料"));
        if (!row.isEmpty() && !isNull(row.value(0))) {
            LblYhmc->setText(QStringLiteral("使用单位：") + row.text(0) + QStringLiteral("\n\n联系电话：")
                             + row.text(2) + QStringLiteral("    使用人：") + row.text(3));
        } else {
            detailsMissing = true;
        }
    } catch (const DbError &) {
        // Unreadable details are skipped: the label keeps its default caption
        // and the window leads on as usual.
    }

    if (detailsMissing) {
        // Asked once the window is up, so that the message does not run
        // inside the showing of this window.
        QTimer::singleShot(0, this, &frmSplash::askForClinicDetails);
        return;
    }
    setFocus();
    Timer1->start();
}

void frmSplash::askForClinicDetails()
{
    if (m_leaving)
        return;
    m_leaving = true;
    MessageBox::show(this, QStringLiteral("请先登录用户资料"));
    close();
    Modukangxt::showTaskWindow(new FrmYhzl);
}

void frmSplash::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        // A modifier alone is no key press yet.
        QWidget::keyPressEvent(event);
        return;
    default:
        closeAndGoOn();
    }
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                       || type == QEvent::MouseButtonDblClick;
    if (!mouse)
        return QWidget::eventFilter(watched, event);
    // The version line takes its clicks without leading on; they must not
    // reach the frame beneath it either.
    if (watched == lblVersion)
        return true;
    if (type == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        closeAndGoOn();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmSplash::closeAndGoOn()
{
    // Timer, key and click may all arrive; only the first leads on.
    if (m_leaving)
        return;
    m_leaving = true;
    Timer1->stop();
    close();
    Modukangxt::yield();
    seekPass();
    Modukangxt::yield();
}

void frmSplash::seekPass()
{
    bool noUser = false;
    try {
        Database db = Database::open();
        Recordset names = db.storedQuery(QStringLiteral("yhmc"), QStringLiteral("select 姓名 FROM 密码表"));
        noUser = names.isEmpty() || isNull(names.value(0));
    } catch (const DbError &e) {
        // The login shows its own trouble with the file and can be cancelled.
        MessageBox::show(nullptr, errorText(ErrorForm::OneBreak, e));
    }
    if (noUser) {
        Modukangxt::showTaskWindow(new Frmmmwh);
        Modukangxt::RunMode() = QStringLiteral("8759");
    } else {
        Modukangxt::showTaskWindow(new frmLogin);
    }
    Modukangxt::yield();
}

} // namespace qhyf
