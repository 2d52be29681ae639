#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace qhyf {

// The main window's client area in screen coordinates; the primary screen's
// available area when there is no main window (tests, early start-up).
QRect mainClientArea();
// The screen the main window stands on (or the primary screen), whole.
QRect screenArea();

// Moves `window` so that its top-left corner stands at `global` (screen
// coordinates). A window that lives in a frame of the main window's client
// area (a multiple-document child) moves its frame instead.
void moveWindowTo(QWidget *window, const QPoint &global);

// Forms drawn with absolute positions are designed at 15 twips to the pixel
// (96 dots per inch). This converts every position and size of `form` and of
// its children from those design twips to pixels at the screen's logical DPI,
// so that a form keeps its proportions on any screen.
void applyTwipsDesign(QWidget *form);

} // namespace qhyf
