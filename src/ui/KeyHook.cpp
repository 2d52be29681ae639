#include "ui/KeyHook.h"

#include <QKeyEvent>
#include <QWidget>

namespace qhyf {

namespace {
class KeyFilter : public QObject {
public:
    KeyFilter(QWidget *owner, std::function<bool(QKeyEvent *)> handler)
        : QObject(owner), m_handler(std::move(handler))
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && m_handler(static_cast<QKeyEvent *>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QKeyEvent *)> m_handler;
};
} // namespace

void onKeyPress(QWidget *widget, std::function<bool(QKeyEvent *)> handler)
{
    widget->installEventFilter(new KeyFilter(widget, std::move(handler)));
}

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isModifiedEnter(const QKeyEvent *event)
{
    return isEnter(event) && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool isTypedBlank(const QKeyEvent *event) { return event->text() == QLatin1String(" "); }

} // namespace qhyf
