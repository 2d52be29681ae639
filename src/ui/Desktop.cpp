#include "ui/Desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace qhyf {

namespace {
Desktop::UrlResponder &urlResponder()
{
    static Desktop::UrlResponder r;
    return r;
}
Desktop::DocumentResponder &documentResponder()
{
    static Desktop::DocumentResponder r;
    return r;
}
Pause::Responder &pauseResponder()
{
    static Pause::Responder r;
    return r;
}
} // namespace

void Desktop::setUrlResponder(UrlResponder r) { urlResponder() = std::move(r); }
void Desktop::setDocumentResponder(DocumentResponder r) { documentResponder() = std::move(r); }
void Pause::setResponder(Responder r) { pauseResponder() = std::move(r); }

bool Desktop::openUrl(const QUrl &url)
{
    if (urlResponder())
        return urlResponder()(url);
    return QDesktopServices::openUrl(url);
}

bool Desktop::openDocument(const QString &path)
{
    if (documentResponder())
        return documentResponder()(path);
    if (!QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void Pause::wait(int milliseconds)
{
    if (pauseResponder()) {
        pauseResponder()(milliseconds);
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

} // namespace qhyf
