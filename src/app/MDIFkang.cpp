#include "app/MDIFkang.h"

#include "about/frmAbout.h"
#include "access/Frmmmwh.h"
#include "access/FrmYhzl.h"
#include "app/FrmHelp.h"
#include "app/FrmJczl.h"
#include "app/FrmPict.h"
#include "dictionaries/DictionaryBuild.h"
#include "exchange/Frmcopy.h"
#include "exchange/FrmLinkDb.h"
#include "herbs/Frmzyyc.h"
#include "prescriptions/Frmfjdl.h"
#include "query/FrmFjfd.h"
#include "query/Frmzyll.h"
#include "ui/Desktop.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace qhyf {

using namespace Modukangxt;

MDIFkang::MDIFkang(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIFkang"));
    setWindowTitle(QStringLiteral("欢迎使用青禾中医门诊系统"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    // The picture is fitted to the work area whenever that changes size.
    m_mdi->viewport()->installEventFilter(this);
    buildMenus();
}

MDIFkang::~MDIFkang()
{
    if (workArea() == this)
        setMainWindow(nullptr);
}

MDIFkang *MDIFkang::current() { return qobject_cast<MDIFkang *>(mainWindow()); }

QUrl MDIFkang::productPage()
{
    return QUrl(QStringLiteral("https://qhyf.example.org/products.html"));
}

void MDIFkang::buildMenus()
{
    auto menu = [this](const char *name, const QString &caption) {
        QMenu *m = menuBar()->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    auto item = [this](QMenu *m, const char *name, const QString &caption, auto slot) {
        QAction *a = m->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    auto separator = [](QMenu *m, const char *name) { m->addSeparator()->setObjectName(QLatin1String(name)); };

    m_zysjDl = menu("ZysjDl", QStringLiteral("中医资料登录&D"));
    item(m_zysjDl, "ZysjDl0", QStringLiteral("中医药材登录"), [this] { openTask<Frmzyyc>(); });
    item(m_zysjDl, "ZysjDl1", QStringLiteral("中医方剂登录"), [this] { openTask<Frmfjdl>(); });

    m_zycxll = menu("zycxll", QStringLiteral("数据资料查询&F"));
    item(m_zycxll, "zycxll0", QStringLiteral("中医药材查询"), [this] { openTask<Frmzyll>(&YcCdSc); });
    item(m_zycxll, "zycxll1", QStringLiteral("中医方剂查询"), [this] { openTask<FrmFjfd>(&FjCdSc); });

    m_xtwh = menu("xtwh", QStringLiteral("系统维护&W"));
    item(m_xtwh, "xtwh1", QStringLiteral("系统密码维护"), [this] { openTask<Frmmmwh>(); });
    item(m_xtwh, "cc", QStringLiteral("数据备份/恢复"), [this] { openTask<Frmcopy>(); });
    separator(m_xtwh, "XtLine0");
    item(m_xtwh, "XtYhzl", QStringLiteral("用户资料登录"), [this] { openTask<FrmYhzl>(); });
    item(m_xtwh, "DateSj", QStringLiteral("导入青禾中医数据"), [this] { openTask<FrmLinkDb>(); });
    separator(m_xtwh, "Xline3");
    item(m_xtwh, "Xpict", QStringLiteral("更换系统背景"), [this] { openTask<FrmJczl>(); });

    m_xtHelp = menu("XtHelp", QStringLiteral("系统帮助&H"));
    item(m_xtHelp, "xtxx", QStringLiteral("关于青禾中医门诊系统...."), [] {
        MenuOff();
        showTaskWindow(new frmAbout);
    });
    item(m_xtHelp, "linkie", QStringLiteral("了解青禾软件产品"), [this] { openProductPage(); });

    m_zyexit = menuBar()->addAction(QStringLiteral("退出系统&Q"));
    m_zyexit->setObjectName(QStringLiteral("zyexit"));
    connect(m_zyexit, &QAction::triggered, this, [this] { confirmExit(); });
}

template <typename Window>
void MDIFkang::openTask(void (*prepare)())
{
    yield();
    setBusyPointer();
    MenuOff();
    if (prepare) {
        prepare();
        yield();
    }
    showTaskWindow(new Window);
}

void MDIFkang::load()
{
    // The stored picture goes on before the frame shows, so that it appears
    // with its background at once.
    FrmPict::load(*this);
    yield();
    fillScreen();
    yield();
}

void MDIFkang::fillScreen()
{
    // The whole screen also where no window manager maximises (kiosk, X servers
    // without one), and where the state already reads maximised: the frame,
    // title and borders included, covers the available area.
    if (QScreen *s = screen()) {
        const QRect frame = frameGeometry();
        const QRect inside = geometry();
        setGeometry(s->availableGeometry().adjusted(inside.left() - frame.left(), inside.top() - frame.top(),
                                                    inside.right() - frame.right(),
                                                    inside.bottom() - frame.bottom()));
    }
    showMaximized();
}

void MDIFkang::openProductPage()
{
    if (!Desktop::openUrl(productPage())) {
        MessageBox::information(this, QStringLiteral("无法打开网页 ") + productPage().toString());
        return;
    }
    yield();
    setNormalPointer();
    yield();
}

void MDIFkang::confirmExit()
{
    yield();
    const auto answer = MessageBox::show(this, QStringLiteral("退出青禾中医门诊系统吗?"),
                                         QMessageBox::Question,
                                         QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::No)
        return;
    yield();
    endProgram(0);
}

void MDIFkang::setTopMenusEnabled(TopMenus menus, bool enabled)
{
    if (menus & ZysjDl)
        m_zysjDl->menuAction()->setEnabled(enabled);
    if (menus & zycxll)
        m_zycxll->menuAction()->setEnabled(enabled);
    if (menus & xtwh)
        m_xtwh->menuAction()->setEnabled(enabled);
    if (menus & XtHelp)
        m_xtHelp->menuAction()->setEnabled(enabled);
    if (menus & zyexit)
        m_zyexit->setEnabled(enabled);
}

void MDIFkang::showHelp(QWidget *caller, const QString &topicKey) { FrmHelp::showFor(caller, topicKey); }

bool MDIFkang::isTopMenuEnabled(TopMenu menu) const
{
    switch (menu) {
    case ZysjDl: return m_zysjDl->menuAction()->isEnabled();
    case zycxll: return m_zycxll->menuAction()->isEnabled();
    case xtwh: return m_xtwh->menuAction()->isEnabled();
    case XtHelp: return m_xtHelp->menuAction()->isEnabled();
    case zyexit: return m_zyexit->isEnabled();
    default: return false;
    }
}

void MDIFkang::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    applyPicture();
}

void MDIFkang::applyPicture()
{
    if (m_picture.isNull()) {
        m_mdi->setBackground(palette().brush(QPalette::Dark));
        return;
    }
    // Covers the whole client area without distorting the picture: scaled to
    // fill, the overhang cut off evenly on both sides.
    const QSize area = m_mdi->viewport()->size().expandedTo(QSize(1, 1));
    const QPixmap scaled = m_picture.scaled(area, Qt::KeepAspectRatioByExpanding,
                                            Qt::SmoothTransformation);
    const QRect part(QPoint((scaled.width() - area.width()) / 2, (scaled.height() - area.height()) / 2),
                     area);
    m_mdi->setBackground(scaled.copy(part));
}

void MDIFkang::closeEvent(QCloseEvent *event)
{
    // The frame closes only through the exit menu.
    event->ignore();
}

void MDIFkang::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMaximized)
        && isVisible())
        QTimer::singleShot(0, this, [this] { showMaximized(); });
}

void MDIFkang::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Every resize is undone, also one that leaves the state alone (a program
    // asking for another size, a window system without a window manager).
    if (!isVisible() || m_refillPending)
        return;
    const QRect whole = screen() ? screen()->availableGeometry() : QRect();
    if (whole.isEmpty() || frameGeometry() == whole || geometry() == whole) {
        m_refills = 0;
        return;
    }
    // A window manager that maximises to less than the whole available area
    // would otherwise be answered without end.
    if (m_refills >= 3)
        return;
    ++m_refills;
    m_refillPending = true;
    QTimer::singleShot(0, this, [this] {
        m_refillPending = false;
        fillScreen();
    });
}

bool MDIFkang::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mdi->viewport() && event->type() == QEvent::Resize && !m_picture.isNull())
        applyPicture();
    return QMainWindow::eventFilter(watched, event);
}

} // namespace qhyf
