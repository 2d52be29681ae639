#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

namespace qhyf {

// Hands a report to the word processor: writes it as a document in "宋体"
// 11 pt (one paragraph per line) into the print folder (reportFolder()),
// puts the text on the clipboard and opens the document with the desktop's
// handler. Reports its own failures in a message box ("错误号码： n" "\r\n"
// "错误内容：" ...) and then returns. `recordName` names the document file.
void WordPrint(QString &text, QWidget *parent = nullptr, const QString &recordName = QString());

// Disables `button` for four seconds while the window system keeps running.
void PrintWait(QAbstractButton *button);

} // namespace qhyf
