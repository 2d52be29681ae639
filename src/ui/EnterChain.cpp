#include "ui/EnterChain.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace qhyf {

EnterChain::EnterChain(QObject *parent) : QObject(parent) {}

void EnterChain::link(QWidget *box, QWidget *next, When when)
{
    m_links.insert(box, Link{next, when});
    box->installEventFilter(this);
}

void EnterChain::setArrival(QWidget *box, Arrive how) { m_arrivals.insert(box, how); }

QString EnterChain::textOf(const QWidget *box)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(box))
        return edit->text();
    if (auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText();
    if (auto *text = qobject_cast<const QPlainTextEdit *>(box))
        return text->toPlainText();
    return {};
}

void EnterChain::prepare(QWidget *box, Arrive how)
{
    if (how == Arrive::Focus)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(box)) {
        if (how == Arrive::SelectAll)
            edit->selectAll();
        else
            edit->end(false);
    } else if (auto *combo = qobject_cast<QComboBox *>(box)) {
        if (combo->lineEdit()) {
            if (how == Arrive::SelectAll)
                combo->lineEdit()->selectAll();
            else
                combo->lineEdit()->end(false);
        }
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(box)) {
        if (how == Arrive::SelectAll) {
            text->selectAll();
        } else {
            QTextCursor c = text->textCursor();
            c.movePosition(QTextCursor::End);
            text->setTextCursor(c);
        }
    }
}

bool EnterChain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->text() == QLatin1String(" "))
        return true;
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QObject::eventFilter(watched, event);

    const auto it = m_links.constFind(watched);
    if (it == m_links.constEnd())
        return true;
    auto *box = static_cast<QWidget *>(watched);
    if (it->next && (it->when == When::Always || !textOf(box).trimmed().isEmpty())) {
        QWidget *next = it->next;
        prepare(next, m_arrivals.value(next, Arrive::Focus));
        next->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

namespace {
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the caret.
            QPointer<QWidget> box = static_cast<QWidget *>(watched);
            EnterChain::prepare(box, EnterChain::Arrive::SelectAll);
            QTimer::singleShot(0, box, [box] {
                if (box && box->hasFocus())
                    EnterChain::prepare(box, EnterChain::Arrive::SelectAll);
            });
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void selectAllOnFocus(QWidget *box) { box->installEventFilter(new SelectOnFocus(box)); }

} // namespace qhyf
