#include "records/PrescriptionRecord.h"

#include "store/SqlText.h"
#include "store/TextGz.h"

#include <QStringList>

namespace qhyf {

QStringList PrescriptionRecord::fields() const
{
    return {name, composition, efficacy, indications, usage, source, application, notes};
}

QString searchStatement(const PrescriptionRecord &c)
{
    return QStringLiteral("SELECT * FROM 中医方剂 WHERE ")
           + sql::allContain({
               {QStringLiteral("名称"), c.name},
               {QStringLiteral("构成"), c.composition},
               {QStringLiteral("功效"), c.efficacy},
               {QStringLiteral("主治"), c.indications},
               {QStringLiteral("来源"), c.source},
               {QStringLiteral("应用"), c.application},
               {QStringLiteral("临床"), c.notes},
               {QStringLiteral("用法"), c.usage},
           })
           + QStringLiteral(" ORDER BY 名称 COLLATE ") + QLatin1String(sql::kPinyin);
}

bool hasCriteria(const PrescriptionRecord &c)
{
    for (const QString &field : c.fields())
        if (!field.isEmpty())
            return true;
    return false;
}

bool reportComplete(const PrescriptionRecord &r)
{
    for (const QString *value : {&r.name, &r.composition, &r.source, &r.efficacy, &r.indications, &r.usage})
        if (trimBlanks(*value).isEmpty())
            return false;
    return true;
}

QString reportText(const PrescriptionRecord &r, const QDate &date)
{
    const auto line = [](const char16_t *label, const QString &value) {
        return QString::fromUtf16(label) + trimBlanks(withCrLf(value));
    };
    const QStringList lines = {
        line(u"方剂名称：", r.name),
        line(u"方剂来源：", r.source),
        line(u"方剂内容：", r.composition),
        line(u"方剂功效：", r.efficacy),
        line(u"方剂主治：", r.indications),
        line(u"使用方法：", r.usage),
        line(u"应用心得：", r.notes),
        QStringLiteral("打印时间：") + date.toString(QStringLiteral("yyyy-MM-dd")),
    };
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace qhyf
