#pragma once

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

// A typed blank (the space key) is discarded in `widget`.
void discardTypedBlanks(QWidget *widget);

} // namespace qhyf
