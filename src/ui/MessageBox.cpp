#include "ui/MessageBox.h"

#include <QApplication>

namespace qhyf {

namespace {
MessageBox::Responder &responder()
{
    static MessageBox::Responder r;
    return r;
}
} // namespace

void MessageBox::setResponder(Responder r) { responder() = std::move(r); }

QMessageBox::StandardButton MessageBox::show(QWidget *parent, const QString &text,
                                             QMessageBox::Icon icon,
                                             QMessageBox::StandardButtons buttons,
                                             const QString &title)
{
    if (responder())
        return responder()(MessageRequest{text, title, icon, buttons});

    QMessageBox box(icon, title, text, buttons, parent);
    // A box raised while the busy pointer is set must still be usable.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    if (busy)
        QApplication::restoreOverrideCursor();
    return answer;
}

} // namespace qhyf
