#include "app/StartUp.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("青禾中医门诊系统"));
    QApplication::setOrganizationName(QStringLiteral("qhyf"));
    QApplication::setApplicationVersion(QStringLiteral(QT_STRINGIFY(QHYF_VERSION_MAJOR) "." QT_STRINGIFY(
        QHYF_VERSION_MINOR) "." QT_STRINGIFY(QHYF_VERSION_PATCH)));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("qhyf")));
    // The whole interface is Chinese, so are the standard buttons and dialogs
    // ("确定", "是", "否", the file dialog) whatever the desktop's language.
    QTranslator standardTexts;
    if (standardTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&standardTexts);
    return qhyf::runProgram(app);
}
