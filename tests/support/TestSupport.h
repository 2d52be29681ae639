#pragma once

#include "support/DataDir.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

namespace qhyf::test {

// Answers every message box while it lives and records what was shown.
// Queued answers are used first; otherwise OK (or Yes where there is no OK).
class Messages {
public:
    Messages();
    ~Messages();
    void answer(QMessageBox::StandardButton button) { m_answers.enqueue(button); }
    const QList<MessageRequest> &shown() const { return m_shown; }
    QStringList texts() const;
    QString last() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    void clear() { m_shown.clear(); }

private:
    QList<MessageRequest> m_shown;
    QQueue<QMessageBox::StandardButton> m_answers;
};

// Answers file dialogs with queued file names (empty = cancel).
class FileDialogs {
public:
    FileDialogs();
    ~FileDialogs();
    void answer(const QString &fileName) { m_answers.enqueue(fileName); }
    const QList<FileDialogRequest> &asked() const { return m_asked; }

private:
    QList<FileDialogRequest> m_asked;
    QQueue<QString> m_answers;
};

// Records web addresses and documents handed to the desktop, skips pauses.
class DesktopRecorder {
public:
    explicit DesktopRecorder(bool succeed = true);
    ~DesktopRecorder();
    QList<QUrl> urls;
    QStringList documents;
    QList<int> pauses;
    bool succeed;
};

// The child of `root` with this objectName, or nullptr.
template <typename T>
T *child(QWidget *root, const QString &name)
{
    return root->findChild<T *>(name);
}

// After a pop-up (a completer's offer) closes, a window system hands the
// activation back to the window underneath; the offscreen platform leaves the
// closed pop-up active, so clicks no longer move the focus. This does what
// the window system would.
void activationBack(QWidget *w);

} // namespace qhyf::test
