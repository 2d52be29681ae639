#include "ui/WindowPlacement.h"

#include "ui/Modukangxt.h"
#include "ui/Units.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QWidget>

namespace qhyf {

namespace {
constexpr int kDesignTwipsPerPixel = 15;

QScreen *mainScreen()
{
    if (QWidget *main = Modukangxt::mainWindow(); main && main->screen())
        return main->screen();
    return QGuiApplication::primaryScreen();
}

QRect designToPixels(const QRect &design, const QWidget *widget)
{
    const auto x = [widget](int px) { return twipsToPixelsX(px * kDesignTwipsPerPixel, widget); };
    const auto y = [widget](int px) { return twipsToPixelsY(px * kDesignTwipsPerPixel, widget); };
    return QRect(x(design.x()), y(design.y()), x(design.width()), y(design.height()));
}
} // namespace

QRect mainClientArea()
{
    if (QWidget *area = Modukangxt::mainArea()) {
        return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
    }
    QScreen *screen = mainScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect screenArea()
{
    QScreen *screen = mainScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

void moveWindowTo(QWidget *window, const QPoint &global)
{
    if (QWidget *frame = Modukangxt::taskFrame(window); frame != window) {
        QWidget *area = frame->parentWidget();
        frame->move(area ? area->mapFromGlobal(global) : global);
        return;
    }
    window->move(global);
}

void applyTwipsDesign(QWidget *form)
{
    // At the design resolution there is nothing to convert.
    if (twipsToPixelsX(1440, form) == 96 && twipsToPixelsY(1440, form) == 96)
        return;
    const QList<QWidget *> children = form->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (!child->isWindow())
            child->setGeometry(designToPixels(child->geometry(), form));
    }
    const QRect outer = designToPixels(QRect(QPoint(0, 0), form->size()), form);
    if (form->minimumSize() == form->maximumSize())
        form->setFixedSize(outer.size());
    else
        form->resize(outer.size());
}

} // namespace qhyf
