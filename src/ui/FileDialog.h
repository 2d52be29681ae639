#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace qhyf {

struct FileDialogRequest {
    enum class Kind { Open, Save } kind = Kind::Open;
    QString caption;
    QString directory;
    QString filter; // Qt form: "图片文件 (*.bmp *.jpg)"
};

// Every file dialog of the program goes through here. An empty result means
// the user cancelled.
class FileDialog {
public:
    static QString getOpenFileName(QWidget *parent, const QString &caption,
                                   const QString &directory, const QString &filter);
    static QString getSaveFileName(QWidget *parent, const QString &caption,
                                   const QString &directory, const QString &filter);

    using Responder = std::function<QString(const FileDialogRequest &)>;
    static void setResponder(Responder responder);
};

} // namespace qhyf
