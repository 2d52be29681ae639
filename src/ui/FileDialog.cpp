#include "ui/FileDialog.h"

#include <QFileDialog>

namespace qhyf {

namespace {
FileDialog::Responder &responder()
{
    static FileDialog::Responder r;
    return r;
}
} // namespace

void FileDialog::setResponder(Responder r) { responder() = std::move(r); }

QString FileDialog::getOpenFileName(QWidget *parent, const QString &caption,
                                    const QString &directory, const QString &filter)
{
    if (responder())
        return responder()({FileDialogRequest::Kind::Open, caption, directory, filter});
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QString FileDialog::getSaveFileName(QWidget *parent, const QString &caption,
                                    const QString &directory, const QString &filter)
{
    if (responder())
        return responder()({FileDialogRequest::Kind::Save, caption, directory, filter});
    return QFileDialog::getSaveFileName(parent, caption, directory, filter);
}

} // namespace qhyf
