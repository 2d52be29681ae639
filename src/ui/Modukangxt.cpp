#include "ui/Modukangxt.h"

#include "store/Database.h"
#include "ui/Units.h"
#include "ui/WorkArea.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace qhyf::Modukangxt {

namespace {
// The main window while it lives, and the same window as a work area.
QPointer<QWidget> g_main;
WorkArea *g_area = nullptr;
void (*g_endHandler)(int) = nullptr;
bool g_ended = false;
int g_endCode = 0;
// Keeps the frame of a task window from being closed by the work area (its
// close shortcut, its system menu, "close all"): a task window leaves only
// through its own exit button, which also brings the menus back. When the
// window closes itself, its frame goes with it.
class FrameCloseGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Takes a task window's frame off the screen as soon as the window closes
// (it is deleted only later): what follows, a message or the next window,
// must not appear over an empty frame.
class FrameFollower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Sent only when the window itself is hidden, not when its frame or
        // the main window is.
        if (event->type() == QEvent::HideToParent)
            if (QWidget *frame = static_cast<QWidget *>(watched)->parentWidget())
                frame->hide();
        return QObject::eventFilter(watched, event);
    }
};

// Places a task window at the top of the work area when it first shows.
class FirstShow : public QObject {
public:
    FirstShow(QWidget *window, QWidget *firstBox) : QObject(window), m_firstBox(firstBox) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            placeAtTop(static_cast<QWidget *>(watched));
            if (m_firstBox)
                m_firstBox->setFocus();
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_firstBox;
};

} // namespace

QString &RunMode()
{
    static QString mode;
    return mode;
}

QWidget *mainWindow() { return g_main; }
WorkArea *workArea() { return g_main ? g_area : nullptr; }
QMdiArea *mainArea() { return g_main ? g_area->mdiArea() : nullptr; }

void setMainWindow(WorkArea *main)
{
    g_area = main;
    g_main = main ? main->widget() : nullptr;
}

void showHelp(QWidget *caller, const QString &topicKey)
{
    if (WorkArea *area = workArea())
        area->showHelp(caller, topicKey);
}

void DbTest()
{
    yield();
    Database db = Database::open();
    yield();
    db.close();
    yield();
}

void MenuOff()
{
    if (WorkArea *area = workArea())
        area->setTopMenusEnabled(WorkArea::AllMenus, false);
}

void MenuOn()
{
    WorkArea *area = workArea();
    if (!area)
        return;
    if (RunMode() == QLatin1String("000")) {
        area->setTopMenusEnabled(WorkArea::AllMenus, false);
        area->setTopMenusEnabled(WorkArea::MaintenanceAndExit, true);
    } else {
        area->setTopMenusEnabled(WorkArea::AllMenus, true);
    }
}

void showTaskWindow(QWidget *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A plain window becomes a child of the work area; a window that asked for
    // a kind of its own (a dialog, a frameless title window) stays free-standing.
    const bool plainWindow = window->windowType() == Qt::Window
                             && !window->windowFlags().testFlag(Qt::FramelessWindowHint);
    // A frame that is not on screen cannot show a child; the window then
    // stands alone (tests that build the frame without showing it).
    if (g_main && g_main->isVisible() && plainWindow) {
        QMdiSubWindow *sub = mainArea()->addSubWindow(
            window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->installEventFilter(new FrameCloseGuard(sub));
        // Closing the window removes its frame too.
        window->installEventFilter(new FrameFollower(window));
        QObject::connect(window, &QObject::destroyed, sub, &QObject::deleteLater);
        // The window keeps its designed size: the size its form gives, else
        // what its layout asks for, never less than it needs (adjustSize()
        // would cap the frame at part of the screen and cut the window off).
        // The work area scrolls when the screen is smaller.
        const QSize designed = (window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint())
                                   .expandedTo(window->minimumSizeHint());
        // Sized before it shows, so that the window places itself (on its
        // first show) with the frame's final size. The frame's title bar and
        // borders are its contents margins.
        sub->ensurePolished();
        const QMargins edges = sub->contentsMargins();
        sub->resize(designed + QSize(edges.left() + edges.right(), edges.top() + edges.bottom()));
        sub->show();
        // The window has put the focus where its keys begin (the first box of
        // its Enter path); the frame hands it on when it becomes active.
        window->show();
        // A window shown meanwhile (the progress of a dictionary build) may
        // have taken the keyboard from the frame.
        if (!g_main->isActiveWindow())
            g_main->activateWindow();
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void yield() { QCoreApplication::processEvents(); }

void setBusyPointer()
{
    if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::BusyCursor);
}

void setNormalPointer()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

int mainWidthTwips()
{
    return g_main ? pixelsToTwipsX(mainArea()->width(), g_main) : 0;
}

int mainHeightTwips()
{
    return g_main ? pixelsToTwipsY(mainArea()->height(), g_main) : 0;
}

QWidget *taskFrame(QWidget *window)
{
    return qobject_cast<QMdiSubWindow *>(window->parentWidget()) ? window->parentWidget() : window;
}

void placeCentred(QWidget *window, int top)
{
    if (!g_main)
        return;
    QWidget *frame = taskFrame(window);
    frame->move(qMax(0, (mainArea()->width() - frame->width()) / 2), qMax(0, top));
}

void placeAtTop(QWidget *window)
{
    if (g_main && mainWidthTwips() > 12000)
        placeCentred(window, 0);
    else
        taskFrame(window)->move(0, 0);
}

void placeAtTopWhenShown(QWidget *window, QWidget *firstBox)
{
    window->installEventFilter(new FirstShow(window, firstBox));
}

void endProgram(int code)
{
    g_ended = true;
    g_endCode = code;
    if (g_endHandler) {
        g_endHandler(code);
        return;
    }
    // Leaves the running event loop; before the loop runs, main() sees
    // programEnded() and returns.
    QCoreApplication::exit(code);
}

bool programEnded() { return g_ended; }
int endCode() { return g_endCode; }

void setEndProgramHandler(void (*handler)(int))
{
    g_endHandler = handler;
    g_ended = false;
    g_endCode = 0;
}

} // namespace qhyf::Modukangxt
