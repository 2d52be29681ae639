#include "dictionaries/BuildStamp.h"

#include "store/Database.h"
#include "store/SqlText.h"

#include <QtEndian>

namespace qhyf {

namespace {

const QString kTable = QStringLiteral("系统附表");
constexpr int kStampFields = 17; // "01".."17"
// Raised whenever the way texts are cut into keywords changes, so that
// dictionaries cut the old way are built anew.
constexpr int kKeywordRules = 1;

} // namespace

const DictionarySet kHerbDictionaries{
    201, QStringLiteral("中医药材"), {QStringLiteral("功效"), QStringLiteral("主治")},
    {QStringLiteral("药材功效"), QStringLiteral("药材主治")}};
const DictionarySet kPrescriptionDictionaries{
    202, QStringLiteral("中医方剂"), {QStringLiteral("功效"), QStringLiteral("主治"), QStringLiteral("应用")},
    {QStringLiteral("方剂功效"), QStringLiteral("方剂主治"), QStringLiteral("临床主治")}};

QVariantList currentStamp(Database &db, const DictionarySet &set, const QByteArray &digest)
{
    QVariantList stamp;
    for (int i = 0; i < 4; ++i)
        stamp << qlonglong(qFromLittleEndian<qint32>(digest.constData() + 4 * i));
    stamp << qlonglong(kKeywordRules);
    // The highest row number shows a dictionary changed by other means
    // (rows added, or the last ones removed) at the cost of one look-up.
    for (const QString &table : set.tables)
        stamp << db.select(QStringLiteral("SELECT ifnull(max(rowid), 0) FROM ") + sql::identifier(table))
                     .value(0)
                     .toLongLong();
    while (stamp.size() < kStampFields)
        stamp << qlonglong(0);
    return stamp;
}

QVariantList storedStamp(Database &db, const DictionarySet &set)
{
    Recordset rs = db.select(QStringLiteral("SELECT * FROM ") + sql::identifier(kTable)
                                 + QStringLiteral(" WHERE \"00\" = ?"),
                             {set.stampCode});
    if (rs.eof() || rs.fieldCount() < kStampFields + 1)
        return {};
    QVariantList stamp;
    for (int i = 1; i <= kStampFields; ++i)
        stamp << (isNull(rs.value(i)) ? QVariant() : QVariant(rs.value(i).toLongLong()));
    return stamp;
}

void storeStamp(Database &db, const DictionarySet &set, const QVariantList &stamp)
{
    db.execute(QStringLiteral("DELETE FROM ") + sql::identifier(kTable) + QStringLiteral(" WHERE \"00\" = ?"),
               {set.stampCode});
    QVariantList row{set.stampCode};
    row << stamp.mid(0, kStampFields);
    while (row.size() < kStampFields + 1)
        row << qlonglong(0);
    QString marks = QStringLiteral("?");
    for (int i = 1; i < row.size(); ++i)
        marks += QStringLiteral(",?");
    db.execute(QStringLiteral("INSERT INTO ") + sql::identifier(kTable) + QStringLiteral(" VALUES (") + marks
                   + QLatin1Char(')'),
               row);
}

} // namespace qhyf
