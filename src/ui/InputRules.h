#pragma once

#include <initializer_list>
#include <utility>

class QWidget;
class QLineEdit;
class QComboBox;
class QPlainTextEdit;
class QTextEdit;

namespace qhyf {

// Length limits in GBK bytes (a Chinese character two, ASCII one), enforced
// while typing and pasting: text beyond the limit is cut off.
void limitGbk(QLineEdit *edit, int bytes);
void limitGbk(QComboBox *combo, int bytes);
void limitGbk(QPlainTextEdit *edit, int bytes);
void limitGbk(QTextEdit *edit, int bytes);
// The limits of a form's boxes, each of the kinds above, at once.
void limitGbk(std::initializer_list<std::pair<QWidget *, int>> limits);

} // namespace qhyf
