#include "app/StartUp.h"

#include "app/MDIFkang.h"
#include "app/Modukangxt.h"

#include <QApplication>

namespace qhyf {

// Placeholder: shows the main window with every menu enabled.
bool startUp()
{
    auto *main = new MDIFkang;
    Modukangxt::setMainWindow(main);
    main->showMaximized();
    Modukangxt::RunMode() = QStringLiteral(" ");
    Modukangxt::MenuOn();
    return true;
}

int runProgram(QApplication &app)
{
    if (!startUp() || Modukangxt::programEnded())
        return Modukangxt::endCode();
    return app.exec();
}

} // namespace qhyf
