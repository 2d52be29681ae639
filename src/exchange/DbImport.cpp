#include "exchange/DbImport.h"

#include "store/Blanks.h"
#include "store/Database.h"
#include "store/SqlText.h"

namespace qhyf {

namespace {

struct Plan {
    int fields;
    int longField; // -1: none
    bool replaces;
    bool skipsRefusedRows;
};

Plan planFor(ImportKind kind)
{
    switch (kind) {
    case ImportKind::Herbs: return {8, -1, false, false};
    case ImportKind::Prescriptions: return {8, -1, true, false};
    case ImportKind::PatentMedicines: return {6, 4, false, false};
    case ImportKind::WesternMedicines: return {6, 3, false, true};
    }
    return {0, -1, false, false};
}

// The first `count` characters, never splitting a surrogate pair.
QString leftCharacters(const QString &text, int count)
{
    qsizetype units = 0;
    for (int n = 0; n < count && units < text.size(); ++n)
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    return text.left(units);
}

qsizetype characterCount(const QString &text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    return n;
}

void call(const std::function<void()> &yield)
{
    if (yield)
        yield();
}

} // namespace

QString DbImport::sourceStatement(ImportKind kind)
{
    switch (kind) {
    case ImportKind::Herbs: return QStringLiteral("select * FROM 中医药材");
    case ImportKind::Prescriptions: return QStringLiteral("select * FROM 中医方剂");
    case ImportKind::PatentMedicines: return QStringLiteral("select cymc,cygc,cygy,cyzz,cyyf,cyxd FROM zycy");
    case ImportKind::WesternMedicines: return QStringLiteral("select xymc,xyyt,xyjl,xyzy,xyxd,xylb FROM xynr");
    }
    return {};
}

QByteArray DbImport::sourcePassword(ImportKind kind)
{
    return (kind == ImportKind::Herbs || kind == ImportKind::Prescriptions) ? QByteArray(kDatabasePassword)
                                                                            : QByteArray(kImportPassword);
}

QString DbImport::targetTable(ImportKind kind)
{
    switch (kind) {
    case ImportKind::Herbs: return QStringLiteral("中医药材");
    case ImportKind::Prescriptions: return QStringLiteral("中医方剂");
    case ImportKind::PatentMedicines: return QStringLiteral("中医成药");
    case ImportKind::WesternMedicines: return QStringLiteral("常用西药");
    }
    return {};
}

QVariant DbImport::shortenLongValue(const QVariant &value)
{
    if (isNull(value) || value.typeId() != QMetaType::QString)
        return value;
    const QString trimmed = trimBlanks(value.toString());
    if (characterCount(trimmed) <= kLongValueLimit)
        return value;
    return trimBlanks(leftCharacters(trimmed, kLongValueLimit));
}

ImportOutcome DbImport::run(ImportKind kind, const QString &sourcePath, const std::function<void()> &yield)
{
    const Plan plan = planFor(kind);
    ImportOutcome outcome;

    Database target = Database::open();
    Database source = Database::open(sourcePath, sourcePassword(kind));
    call(yield);
    source.sweepStoredQueries();
    call(yield);

    // Read the whole source first: a source that fails part-way then changes
    // nothing, and the source is closed before the data file is written (the
    // source may be the data file itself).
    QList<QVariantList> rows;
    {
        Recordset rs = source.storedQuery(QStringLiteral("000"), sourceStatement(kind));
        call(yield);
        if (rs.fieldCount() < plan.fields)
            throw DbError(kErrNotThisSystem, QStringLiteral("导入的数据表缺少字段：") + targetTable(kind));
        while (!rs.eof()) {
            // The windows find a record by its name: a row without one could
            // never be shown, changed or deleted.
            if (isNull(rs.value(0)) || trimBlanks(rs.value(0).toString()).isEmpty()) {
                ++outcome.rowsWithoutName;
                rs.moveNext();
                continue;
            }
            QVariantList row;
            row.reserve(plan.fields);
            for (int i = 0; i < plan.fields; ++i)
                row << (i == plan.longField ? shortenLongValue(rs.value(i)) : rs.value(i));
            rows << row;
            rs.moveNext();
            call(yield);
        }
    }
    source.close();
    outcome.rowsRead = int(rows.size());
    // Replacing every prescription with nothing is never what was meant (an
    // empty data file, a backup made before any prescription was entered):
    // the table keeps its rows.
    if (plan.replaces && rows.isEmpty()) {
        outcome.keptPrescriptions = true;
        return outcome;
    }

    QString insert = QStringLiteral("INSERT INTO ") + sql::identifier(targetTable(kind)) + QStringLiteral(" VALUES(");
    for (int i = 0; i < plan.fields; ++i)
        insert += i ? QStringLiteral(",?") : QStringLiteral("?");
    insert += QLatin1Char(')');

    Transaction transaction(target);
    if (plan.replaces)
        target.execute(QStringLiteral("DELETE FROM ") + sql::identifier(targetTable(kind)));
    for (const QVariantList &row : std::as_const(rows)) {
        try {
            target.execute(insert, row);
            ++outcome.rowsImported;
        } catch (const DbError &) {
            // The engine undoes a failed statement alone and keeps the
            // transaction, unless the failure was grave enough to end it.
            const bool stillOpen = target.inTransaction();
            if (plan.skipsRefusedRows && stillOpen) {
                ++outcome.rowsSkipped;
                call(yield);
                continue;
            }
            if (!plan.replaces && stillOpen)
                transaction.commit(); // the rows before the refused one stay
            throw;
        }
        call(yield);
    }
    transaction.commit();
    return outcome;
}

} // namespace qhyf
