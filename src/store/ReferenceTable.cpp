#include "store/ReferenceTable.h"

#include <QFile>
#include <QStringDecoder>

namespace qhyf {

namespace {

QString fieldList(const QStringList &fields) { return fields.join(QLatin1Char(' ')); }

// The fault of one record line, or an empty string.
QString recordFault(const QStringList &parts, const QStringList &fields)
{
    const QString name = parts.first().isEmpty() ? QString() : parts.first() + QStringLiteral(": ");
    if (parts.size() != fields.size())
        return name + QStringLiteral("%1 fields separated by TAB, expected %2 (%3)")
                          .arg(parts.size())
                          .arg(fields.size())
                          .arg(fieldList(fields));
    for (qsizetype i = 0; i < parts.size(); ++i)
        if (parts.at(i).isEmpty())
            return name + QStringLiteral("field %1 is empty (a field left open holds one blank)").arg(fields.at(i));
    return {};
}

} // namespace

QString ReferenceTable::where(const ReferenceRecord &record) const
{
    return fileName + QLatin1Char(':') + QString::number(record.line);
}

ReferenceTable parseReferenceTable(const QByteArray &text, const QString &fileName, const QStringList &fields)
{
    ReferenceTable table;
    table.fileName = fileName;
    const auto fail = [&](int line, const QString &what) {
        table.records.clear();
        table.error = fileName + (line > 0 ? QLatin1Char(':') + QString::number(line) : QString()) + QStringLiteral(": ")
                      + what;
        return table;
    };

    const QList<QByteArray> lines = text.split('\n');
    bool headerSeen = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = int(i) + 1;
        const QByteArray &bytes = lines.at(i);
        if (bytes.contains('\r'))
            return fail(number, QStringLiteral("carriage return: lines end with LF alone"));
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = utf8(bytes);
        if (utf8.hasError())
            return fail(number, QStringLiteral("not UTF-8 text"));
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (!headerSeen) {
            if (parts != fields)
                return fail(number, QStringLiteral("the header must name the fields %1, separated by TAB; found \"%2\"")
                                        .arg(fieldList(fields), line));
            headerSeen = true;
            continue;
        }
        const QString fault = recordFault(parts, fields);
        if (!fault.isEmpty())
            return fail(number, fault);
        table.records << ReferenceRecord{number, parts};
    }
    if (!headerSeen)
        return fail(0, QStringLiteral("no header line naming the fields %1").arg(fieldList(fields)));
    return table;
}

ReferenceTable readReferenceTable(const QString &path, const QStringList &fields)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReferenceTable table;
        table.fileName = path;
        table.error = path + QStringLiteral(": cannot be read: ") + file.errorString();
        return table;
    }
    return parseReferenceTable(file.readAll(), path, fields);
}

} // namespace qhyf
