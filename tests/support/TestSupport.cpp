#include "support/TestSupport.h"

#include "app/Desktop.h"
#include "store/Paths.h"
#include "support/ServerDatabase.h"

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
    // On the server the records are there instead, as empty as the shipped
    // file (the data folder keeps only the program's own files).
    if (provision && onServer() && !clusterUrl().isEmpty()) {
        qputenv("QHYF_DATABASE_URL", serverDatabaseUrl().toUtf8());
        emptyServerDatabase();
    }
}

DataDir::~DataDir()
{
    if (m_hadPrevious)
        qputenv("QHYF_DATA_DIR", m_previous);
    else
        qunsetenv("QHYF_DATA_DIR");
    qunsetenv("QHYF_DATABASE_URL");
}

void DataDir::takeAway()
{
    if (!QFile::rename(dataFile(), dataFile() + QStringLiteral(".away")))
        qFatal("cannot move the data file away");
    if (qEnvironmentVariableIsSet("QHYF_DATABASE_URL"))
        qputenv("QHYF_DATABASE_URL", "host=" + QFile::encodeName(m_dir.path()) + "/no-server dbname=qhyf");
}

void DataDir::bringBack()
{
    if (!QFile::rename(dataFile() + QStringLiteral(".away"), dataFile()))
        qFatal("cannot bring the data file back");
    if (qEnvironmentVariableIsSet("QHYF_DATABASE_URL"))
        qputenv("QHYF_DATABASE_URL", serverDatabaseUrl().toUtf8());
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
