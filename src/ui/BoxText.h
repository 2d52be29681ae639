#pragma once

#include <QString>

class QWidget;

namespace qhyf {

// The text of a box as it is stored: a line edit's or an editable list's
// text as it stands, a multi-line box's with CR LF line breaks (a multi-line
// box hands them out as LF). Empty for any other widget.
QString boxText(const QWidget *box);

// Puts a text into a box (line edit, editable list, multi-line box) without
// passing it through the box's typing limit: a record read from the file (an
// imported one may be longer than the box accepts) must not be cut short on
// screen and then stored cut.
void setBoxText(QWidget *box, const QString &text);

} // namespace qhyf
