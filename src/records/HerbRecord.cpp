#include "records/HerbRecord.h"

#include "store/Blanks.h"

#include <QStringList>

namespace qhyf {

bool herbReportComplete(const HerbReportValues &v)
{
    for (const QString *s : {&v.name, &v.efficacy, &v.indications, &v.usage, &v.cautions})
        if (trimBlanks(*s).isEmpty())
            return false;
    return true;
}

QString herbReport(const HerbReportValues &v, const QDate &today)
{
    const QStringList lines{
        QStringLiteral("药材名称：") + trimBlanks(v.name),
        QStringLiteral("药材性味：") + trimBlanks(v.nature),
        QStringLiteral("药材归经：") + trimBlanks(v.meridian),
        QStringLiteral("药材功效：") + trimBlanks(v.efficacy),
        QStringLiteral("药材主治：") + trimBlanks(v.indications),
        QStringLiteral("使用方法：") + trimBlanks(v.usage),
        QStringLiteral("药材宜忌：") + trimBlanks(v.cautions),
        QStringLiteral("应用心得：") + trimBlanks(v.notes),
        QString(),
        QStringLiteral("打印时间：") + today.toString(QStringLiteral("yyyy-MM-dd")),
    };
    return trimBlanks(lines.join(QStringLiteral("\r\n")));
}

} // namespace qhyf
