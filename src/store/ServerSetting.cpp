#include "store/ServerSetting.h"

#include "store/Paths.h"

#include <QFile>

namespace qhyf::paths {

QString serverAddress()
{
    const QString fromEnvironment = qEnvironmentVariable("QHYF_DATABASE_URL").trimmed();
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    QFile file(dataDir() + QLatin1Char('/') + QLatin1String(kSettingsFileName));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && line.left(equals).trimmed().compare(QLatin1String("server"), Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

} // namespace qhyf::paths
