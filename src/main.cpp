#include "app/StartUp.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("青禾中医门诊系统"));
    QApplication::setOrganizationName(QStringLiteral("qhyf"));
    QApplication::setApplicationVersion(QStringLiteral(QT_STRINGIFY(QHYF_VERSION_MAJOR) "." QT_STRINGIFY(
        QHYF_VERSION_MINOR) "." QT_STRINGIFY(QHYF_VERSION_PATCH)));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("qhyf")));
    return qhyf::runProgram(app);
}
