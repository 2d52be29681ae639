#pragma once

#include <QString>

class QMdiArea;
class QWidget;

namespace qhyf {

class WorkArea;

// Procedures and state shared between the windows.
namespace Modukangxt {

// Run mode and help context: "000" during first use, " " in normal use,
// "8759" after the splash sent the user to password maintenance, and the help
// topic keys "YC", "Y-C", "F-J".
QString &RunMode();

// Opens the data file and closes it again, yielding before, between and
// after: proves that the file opens. A failure raises DbError.
void DbTest();

// Disable / enable the five top-level menus of the main window. MenuOn
// enables only the maintenance and exit menus while RunMode is "000".
void MenuOff();
void MenuOn();

// The main window (nullptr without one, as in tests of a single window),
// and what the task windows use of it.
QWidget *mainWindow();
WorkArea *workArea();
// Its client area, where the task windows stand (nullptr without a main window).
QMdiArea *mainArea();
void setMainWindow(WorkArea *main);

// The operating instructions for `topicKey` over the main window; `caller`
// is disabled while they show.
void showHelp(QWidget *caller, const QString &topicKey);

// Shows a task window modeless inside the main window's work area, without a
// close box (or free-standing when there is no main window on screen, as in
// tests).
// A window created with a type of its own (Qt::Dialog, Qt::SplashScreen,
// Qt::Tool) or frameless is shown free-standing. Deleted when closed.
void showTaskWindow(QWidget *window);

// Let the window system repaint and process pending input.
void yield();
// The busy pointer and the normal arrow.
void setBusyPointer();
void setNormalPointer();

// Width and height of the main window's client area in twips, 0 without one.
int mainWidthTwips();
int mainHeightTwips();
// What a task window moves by: its frame in the work area, or the window
// itself when it stands alone.
QWidget *taskFrame(QWidget *window);
// Moves a task window centred across the work area, `top` pixels down
// (nothing happens without a main window).
void placeCentred(QWidget *window, int top);
// Places a task window as the entry and query windows do: top edge 0, centred
// when the main window is wider than 12000 twips, else at the left edge.
void placeAtTop(QWidget *window);
// Places the window so the first time it shows, and gives `firstBox` (where
// its keys begin, not its tabs) the keyboard then.
void placeAtTopWhenShown(QWidget *window, QWidget *firstBox = nullptr);

} // namespace Modukangxt
} // namespace qhyf

namespace qhyf::Modukangxt {
// Ends the program (exit menu, failed login, start-up refusals). Tests replace
// the ending with a handler that records it. Setting a handler (or nullptr)
// starts a fresh record: programEnded() is false again.
void endProgram(int code = 0);
void setEndProgramHandler(void (*handler)(int code));
bool programEnded();
int endCode();
} // namespace qhyf::Modukangxt
