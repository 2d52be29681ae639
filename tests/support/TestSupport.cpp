#include "support/TestSupport.h"

#include "store/Paths.h"
#include "ui/Desktop.h"

#include <QApplication>
#include <QFile>
#include <QtTest>

namespace qhyf::test {

DataDir::DataDir(bool provision)
{
    m_hadPrevious = qEnvironmentVariableIsSet("QHYF_DATA_DIR");
    m_previous = qgetenv("QHYF_DATA_DIR");
    qputenv("QHYF_DATA_DIR", QFile::encodeName(m_dir.path()));
    if (provision)
        copyShippedTo(dataFile());
}

DataDir::~DataDir()
{
    if (m_hadPrevious)
        qputenv("QHYF_DATA_DIR", m_previous);
    else
        qunsetenv("QHYF_DATA_DIR");
}

QString DataDir::dataFile() const { return m_dir.filePath(QStringLiteral("qhyf.mdb")); }

void DataDir::copyShippedTo(const QString &path)
{
    const QString shipped = paths::shippedDataFile();
    QFile::remove(path);
    if (!QFile::copy(shipped, path))
        qFatal("cannot copy the shipped data file %s (is QHYF_PROGRAM_DIR set?)", qPrintable(shipped));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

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
