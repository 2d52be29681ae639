#include "ui/EnterChain.h"

#include "store/Blanks.h"
#include "ui/BoxText.h"
#include "ui/KeyHook.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace qhyf {

EnterChain::EnterChain(QObject *parent, Empty empty) : QObject(parent), m_empty(empty) {}

void EnterChain::add(QWidget *box, Link link)
{
    const bool known = m_links.contains(box);
    m_links.insert(box, std::move(link));
    if (!known)
        box->installEventFilter(this);
}

void EnterChain::link(QWidget *box, QWidget *next, When when) { add(box, Link{next, {}, {}, when}); }

void EnterChain::link(QWidget *box, std::function<void()> step, When when)
{
    add(box, Link{nullptr, std::move(step), {}, when});
}

void EnterChain::whenEmpty(QWidget *box, std::function<void()> step)
{
    const auto it = m_links.find(box);
    if (it != m_links.end())
        it->empty = std::move(step);
}

void EnterChain::endWithNewLines(QWidget *box)
{
    Link link;
    link.newLines = true;
    add(box, std::move(link));
}

void EnterChain::setArrival(QWidget *box, Arrive how) { m_arrivals.insert(box, how); }

bool EnterChain::isEmpty(const QWidget *box) const
{
    const QString text = boxText(box);
    return m_empty == Empty::Blanks ? trimBlanks(text).isEmpty() : text.trimmed().isEmpty();
}

bool EnterChain::isChainEnter(const QKeyEvent *key) const
{
    return isEnter(key) && !(m_passModified && isModifiedEnter(key));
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
    if (isTypedBlank(key))
        return true;
    if (!isChainEnter(key))
        return QObject::eventFilter(watched, event);

    const auto it = m_links.constFind(watched);
    if (it == m_links.constEnd())
        return true;
    auto *box = static_cast<QWidget *>(watched);
    const bool empty = isEmpty(box);
    if (it->newLines)
        return empty; // with text, Enter starts a new line
    if (it->when == When::Filled && empty) {
        if (it->empty) {
            const auto step = it->empty; // the step may change the chain
            step();
        }
        return true;
    }
    if (it->step) {
        const auto step = it->step;
        step();
    } else if (QWidget *next = it->next) {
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
