#pragma once

#include <QString>
#include <initializer_list>

class QAbstractButton;
class QWidget;

namespace qhyf {

// Hands a report to the word processor: writes it as a document in "宋体"
// 11 pt (one paragraph per line) into the print folder (reportFolder()),
// puts the text on the clipboard and opens the document with the desktop's
// handler. Reports its own failures in a message box ("错误号码： n" "\r\n"
// "错误内容：" ...) over `parent`, or over the main window when there is no
// `parent` (any more), and then returns. `recordName` names the document file.
void WordPrint(QString &text, QWidget *parent = nullptr, const QString &recordName = QString());

// Disables `buttons` (the print button, and whatever could end or repeat the
// printing) for four seconds while the window system keeps running.
void PrintWait(std::initializer_list<QAbstractButton *> buttons);

} // namespace qhyf
