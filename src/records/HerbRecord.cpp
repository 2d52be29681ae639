#include "records/HerbRecord.h"

#include "store/Blanks.h"
#include "store/SqlText.h"

#include <QStringList>

namespace qhyf {

QStringList HerbRecord::fields() const
{
    return {name, meridian, nature, efficacy, indications, usage, cautions, notes};
}

QString searchStatement(const HerbRecord &c)
{
    return QStringLiteral("SELECT * FROM 中医药材 WHERE ")
           + sql::allContain({
               {QStringLiteral("名称"), c.name},
               {QStringLiteral("用法"), c.usage},
               {QStringLiteral("归经"), c.meridian},
               {QStringLiteral("性味"), c.nature},
               {QStringLiteral("功效"), c.efficacy},
               {QStringLiteral("心得"), c.notes},
               {QStringLiteral("主治"), c.indications},
           });
}

bool hasCriteria(const HerbRecord &c)
{
    for (const QString *s : {&c.name, &c.usage, &c.meridian, &c.nature, &c.efficacy, &c.notes, &c.indications})
        if (!s->isEmpty())
            return true;
    return false;
}

bool reportComplete(const HerbRecord &r)
{
    for (const QString *s : {&r.name, &r.efficacy, &r.indications, &r.usage, &r.cautions})
        if (trimBlanks(*s).isEmpty())
            return false;
    return true;
}

QString reportText(const HerbRecord &r, const QDate &today)
{
    const QStringList lines{
        QStringLiteral("药材名称：") + trimBlanks(r.name),
        QStringLiteral("药材性味：") + trimBlanks(r.nature),
        QStringLiteral("药材归经：") + trimBlanks(r.meridian),
        QStringLiteral("药材功效：") + trimBlanks(r.efficacy),
        QStringLiteral("药材主治：") + trimBlanks(r.indications),
        QStringLiteral("使用方法：") + trimBlanks(r.usage),
        QStringLiteral("药材宜忌：") + trimBlanks(r.cautions),
        QStringLiteral("应用心得：") + trimBlanks(r.notes),
        QString(),
        QStringLiteral("打印时间：") + today.toString(QStringLiteral("yyyy-MM-dd")),
    };
    return trimBlanks(lines.join(QStringLiteral("\r\n")));
}

} // namespace qhyf
