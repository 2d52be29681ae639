#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace qhyf {

// Hand-offs to the desktop: a web address to the browser, a document to the
// word processor (the desktop's default handler for its type). Each returns
// false when nothing could take it. Tests replace either with a responder.
class Desktop {
public:
    static bool openUrl(const QUrl &url);
    static bool openDocument(const QString &path);

    using UrlResponder = std::function<bool(const QUrl &)>;
    using DocumentResponder = std::function<bool(const QString &)>;
    static void setUrlResponder(UrlResponder responder);
    static void setDocumentResponder(DocumentResponder responder);
};

// Fixed pauses ("wait four seconds"): the window system keeps running
// meanwhile. Tests may replace the wait (for example to skip it).
class Pause {
public:
    static void wait(int milliseconds);

    using Responder = std::function<void(int milliseconds)>;
    static void setResponder(Responder responder);
};

} // namespace qhyf
