#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

namespace qhyf {

// Hands a report to the word processor: writes it as a document in "宋体"
// 11 pt, opens that with the desktop's handler and puts the text on the
// clipboard. Reports its own failures in a message box and then returns.
// `recordName` names the document file.
void WordPrint(QString &text, QWidget *parent = nullptr, const QString &recordName = QString());

// Disables `button` for four seconds while the window system keeps running.
void PrintWait(QAbstractButton *button);

} // namespace qhyf
