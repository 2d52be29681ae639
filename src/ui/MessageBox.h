#pragma once

#include <QMessageBox>
#include <functional>

namespace qhyf {

// What a handler asked to show; tests receive it instead of a real box.
struct MessageRequest {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

// Every message box of the program goes through here.
class MessageBox {
public:
    // Shows a modal box and returns the button pressed. The title is empty
    // unless given ("" shows no title text).
    static QMessageBox::StandardButton show(QWidget *parent, const QString &text,
                                            QMessageBox::Icon icon = QMessageBox::Information,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                            const QString &title = QString());
    static void information(QWidget *parent, const QString &text)
    {
        show(parent, text, QMessageBox::Information);
    }
    static void warning(QWidget *parent, const QString &text)
    {
        show(parent, text, QMessageBox::Warning);
    }
    // Yes/No with a question icon; true for Yes.
    static bool askYesNo(QWidget *parent, const QString &text)
    {
        return show(parent, text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    }

    using Responder = std::function<QMessageBox::StandardButton(const MessageRequest &)>;
    // Replaces the real boxes (tests). An empty responder restores them.
    static void setResponder(Responder responder);
};

} // namespace qhyf
