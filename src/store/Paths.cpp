#include "store/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qhyf::paths {

QString dataDir()
{
    const QString overridden = qEnvironmentVariable("QHYF_DATA_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
#ifdef Q_OS_WIN
    return QStringLiteral("C:/qhdata");
#else
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/qhdata"));
#endif
}

QString dataFile() { return dataDir() + QLatin1Char('/') + QLatin1String(kDataFileName); }

QString programDir()
{
    const QString overridden = qEnvironmentVariable("QHYF_PROGRAM_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(exeDir + QLatin1Char('/') + QLatin1String(kDataFileName)))
        return exeDir;
    // Installed: <prefix>/bin/qhyf ships its files in <prefix>/share/qhyf.
    const QString shared = QDir::cleanPath(exeDir + QStringLiteral("/../share/qhyf"));
    if (QFileInfo::exists(shared))
        return shared;
    return exeDir;
}

QString shippedDataFile() { return programDir() + QLatin1Char('/') + QLatin1String(kDataFileName); }

} // namespace qhyf::paths
