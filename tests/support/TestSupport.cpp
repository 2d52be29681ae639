#include "support/TestSupport.h"

#include "ui/Desktop.h"

#include <QApplication>
#include <QtTest>

namespace qhyf::test {

Messages::Messages()
{
    MessageBox::setResponder([this](const MessageRequest &r) {
        m_shown << r;
        if (!m_answers.isEmpty())
            return m_answers.dequeue();
        return (r.buttons & QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::Yes;
    });
}

Messages::~Messages() { MessageBox::setResponder({}); }

QStringList Messages::texts() const
{
    QStringList t;
    for (const auto &r : m_shown)
        t << r.text;
    return t;
}

FileDialogs::FileDialogs()
{
    FileDialog::setResponder([this](const FileDialogRequest &r) {
        m_asked << r;
        return m_answers.isEmpty() ? QString() : m_answers.dequeue();
    });
}

FileDialogs::~FileDialogs() { FileDialog::setResponder({}); }

DesktopRecorder::DesktopRecorder(bool ok) : succeed(ok)
{
    Desktop::setUrlResponder([this](const QUrl &u) {
        urls << u;
        return succeed;
    });
    Desktop::setDocumentResponder([this](const QString &p) {
        documents << p;
        return succeed;
    });
    Pause::setResponder([this](int ms) { pauses << ms; });
}

DesktopRecorder::~DesktopRecorder()
{
    Desktop::setUrlResponder({});
    Desktop::setDocumentResponder({});
    Pause::setResponder({});
}

void activationBack(QWidget *w)
{
    QCoreApplication::processEvents();
    if (!QApplication::activeWindow() || !QApplication::activeWindow()->isVisible())
        QApplication::setActiveWindow(w->window());
}

} // namespace qhyf::test
