// Opens the main task windows one after another in the real main window, as a
// practitioner would from the menu, and saves a picture of each into a folder:
//   QHYF_DATA_DIR=<prepared folder> qhyf_window_tour <folder>
// Run under a real X server (scripts/screenshots.sh). Message boxes are
// answered with OK so that the tour never waits. Not part of the shipped program.
#include "app/MDIFkang.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QThread>

#include <cstdio>

using namespace qhyf;

namespace {

void settle(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        // No event loop runs here, so closed frames are deleted by hand.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(10);
    }
}

QWidget *findWindow(const QString &name)
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Types `text` into the named box of `window` and presses Enter.
void typeInto(QWidget *window, const char *box, const QString &text)
{
    auto *edit = window->findChild<QLineEdit *>(QLatin1String(box));
    if (!edit)
        return;
    edit->setFocus();
    edit->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(edit, &press);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: qhyf_window_tour <folder>\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    MessageBox::setResponder([](const MessageRequest &r) {
        return (r.buttons & QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::Yes;
    });

    MDIFkang main;
    Modukangxt::setMainWindow(&main);
    main.resize(1280, 800);
    main.showMaximized();
    Modukangxt::RunMode() = QStringLiteral(" ");
    Modukangxt::MenuOn();
    settle(500);

    struct Stop {
        const char *item;
        const char *window;
        const char *picture;
        void (*prepare)(QWidget *);
    };
    const Stop tour[] = {
        {"ZysjDl0", "Frmzyyc", "herb-entry", [](QWidget *w) { typeInto(w, "Txtycmc", QStringLiteral("麻黄")); }},
        {"ZysjDl1", "Frmfjdl", "prescription-entry", [](QWidget *w) { typeInto(w, "TxtFjmc", QStringLiteral("麻黄汤")); }},
        {"zycxll0", "Frmzyll", "herb-query", nullptr},
        {"zycxll1", "FrmFjfd", "prescription-query", nullptr},
        {"cc", "Frmcopy", "backup-restore", nullptr},
    };
    int taken = 0;
    for (const Stop &stop : tour) {
        auto *item = main.findChild<QAction *>(QLatin1String(stop.item));
        if (!item)
            continue;
        item->trigger();
        settle(800);
        QWidget *window = findWindow(QLatin1String(stop.window));
        if (!window) {
            std::fprintf(stderr, "%s did not open\n", stop.window);
            continue;
        }
        if (stop.prepare)
            stop.prepare(window);
        settle(800);
        if (main.grab().save(folder + QLatin1Char('/') + QLatin1String(stop.picture) + QStringLiteral(".png")))
            ++taken;
        if (auto *exit = window->findChild<QAbstractButton *>(QStringLiteral("Cmdexit")))
            exit->click();
        else
            window->close();
        settle(300);
        Modukangxt::MenuOn();
    }
    MessageBox::setResponder({});
    std::printf("%d pictures in %s\n", taken, qPrintable(folder));
    return taken > 0 ? 0 : 1;
}
