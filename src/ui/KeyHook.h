#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

namespace qhyf {

// Calls `handler` for every key that goes down in `widget` before the widget
// sees it; the key is swallowed when the handler returns true. The windows of
// this area use it for their Enter chains and for discarding typed blanks.
void onKeyPress(QWidget *widget, std::function<bool(QKeyEvent *)> handler);

// True for the Enter and Return keys, with or without modifiers.
bool isEnter(const QKeyEvent *event);
// True for Enter held with Ctrl or Alt: the line feed of a multi-line box
// where plain Enter moves on.
bool isModifiedEnter(const QKeyEvent *event);
// True for a typed blank (the space key).
bool isTypedBlank(const QKeyEvent *event);

} // namespace qhyf
