#include "records/PrescriptionRecord.h"

#include "store/SqlText.h"

#include <QStringList>

namespace qhyf::prescriptions {

QString withCrLf(const QString &boxText)
{
    QString out;
    out.reserve(boxText.size() + boxText.count(QLatin1Char('\n')));
    for (qsizetype i = 0; i < boxText.size(); ++i) {
        const QChar c = boxText.at(i);
        if (c == QLatin1Char('\n') && (i == 0 || boxText.at(i - 1) != QLatin1Char('\r')))
            out += QLatin1Char('\r');
        out += c;
    }
    return out;
}

QString searchStatement(const PrescriptionRecord &c)
{
    const QStringList criteria = {
        sql::contains(QStringLiteral("名称"), c.name),
        sql::contains(QStringLiteral("构成"), c.composition),
        sql::contains(QStringLiteral("功效"), c.efficacy),
        sql::contains(QStringLiteral("主治"), c.indications),
        sql::contains(QStringLiteral("来源"), c.source),
        sql::contains(QStringLiteral("应用"), c.application),
        sql::contains(QStringLiteral("临床"), c.notes),
        sql::contains(QStringLiteral("用法"), c.usage),
    };
    return QStringLiteral("SELECT * FROM 中医方剂 WHERE ") + criteria.join(QStringLiteral(" AND "))
           + QStringLiteral(" ORDER BY 名称 COLLATE ") + QLatin1String(sql::kPinyin);
}

bool reportComplete(const PrescriptionRecord &r)
{
    for (const QString *value : {&r.name, &r.composition, &r.source, &r.efficacy, &r.indications, &r.usage})
        if (trimBlanks(*value).isEmpty())
            return false;
    return true;
}

QString prescriptionReport(const PrescriptionRecord &r, const QDate &date)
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

} // namespace qhyf::prescriptions
