#include "app/FrmHelp.h"

#include "app/MDIFkang.h"
#include "prescriptions/CompatibilityHelp.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

// The help texts live in a resource of the static core library; it has to be
// registered explicitly, or the linker leaves it out.
static void registerHelpTexts()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    Q_UNUSED(done);
}

namespace qhyf {

namespace {
QString captionFor(const QString &topicKey)
{
    if (topicKey == QLatin1String("YC"))
        return QStringLiteral("操作说明 — 中医药材登录");
    if (topicKey == QLatin1String("Y-C"))
        return QStringLiteral("使用帮助 — 中医药材查询");
    if (topicKey == QLatin1String("F-J"))
        return QStringLiteral("帮助 — 中医方剂查询");
    if (topicKey == QLatin1String("PW"))
        return QStringLiteral("配伍禁忌提示规则");
    return QStringLiteral("操作说明");
}
} // namespace

QString FrmHelp::instructions(const QString &topicKey)
{
    // The rules are listed from the rules file itself, never from a copy.
    if (topicKey == QLatin1String("PW"))
        return prescriptions::compatibilityHelpHtml();
    registerHelpTexts();
    if (topicKey.isEmpty() || topicKey.contains(QLatin1Char('/')))
        return {};
    QFile file(QStringLiteral(":/help/") + topicKey + QStringLiteral(".html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void FrmHelp::showFor(QWidget *caller, const QString &topicKey)
{
    if (caller)
        caller->setEnabled(false);
    Modukangxt::RunMode() = topicKey;
    // A child of the main window stays in front of it; a child of the caller
    // would be disabled along with it.
    auto *help = new FrmHelp(caller, Modukangxt::mainWindow());
    if (!help->hasTopic()) {
        delete help; // gives the caller back
        MessageBox::information(caller, QStringLiteral("没有找到本窗口的操作说明。"));
        return;
    }
    help->placeOverMainWindow();
    help->show();
    help->raise();
    help->activateWindow();
}

FrmHelp::FrmHelp(QWidget *caller, QWidget *parent) : QWidget(parent, Qt::Window), m_caller(caller)
{
    setObjectName(QStringLiteral("FrmHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    TxtHelp = new QTextBrowser(this);
    TxtHelp->setObjectName(QStringLiteral("TxtHelp"));
    TxtHelp->setFont(fonts::songti(10.5));
    TxtHelp->setOpenLinks(false);
    // A "help:KEY" link in a topic leads to another topic in this window.
    connect(TxtHelp, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        if (url.scheme() == QLatin1String("help"))
            showTopic(url.path());
    });
    showTopic(Modukangxt::RunMode());

    CmdClose = new QPushButton(QStringLiteral("关闭&C"), this);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TxtHelp);
    layout->addLayout(buttons);
    resize(640, 560);
}

void FrmHelp::showTopic(const QString &topicKey)
{
    const QString html = instructions(topicKey);
    if (html.isEmpty())
        return;
    m_hasTopic = true;
    setWindowTitle(captionFor(topicKey));
    TxtHelp->setAccessibleName(windowTitle());
    TxtHelp->setHtml(html);
}

FrmHelp::~FrmHelp() { releaseCaller(); }

void FrmHelp::placeOverMainWindow()
{
    MDIFkang *main = MDIFkang::current();
    if (!main || !main->isVisible())
        return;
    QWidget *area = main->mdiArea();
    const QRect work(area->mapToGlobal(QPoint(0, 0)), area->size());
    // The window system decorates this window as it does the main window.
    const QSize decoration = main->frameGeometry().size() - main->geometry().size();
    const QSize inner = size().boundedTo(work.size() - decoration);
    resize(inner);
    QRect outer(QPoint(0, 0), inner + decoration);
    outer.moveCenter(work.center());
    // A window's position is that of its frame: the title bar stays below the menus.
    move(qMax(work.left(), outer.left()), qMax(work.top(), outer.top()));
}

void FrmHelp::closeEvent(QCloseEvent *event)
{
    releaseCaller();
    QWidget::closeEvent(event);
}

void FrmHelp::releaseCaller()
{
    if (m_caller)
        m_caller->setEnabled(true);
    m_caller = nullptr;
}

} // namespace qhyf
