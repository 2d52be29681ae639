// The reference herbs and prescriptions that ship in the data file, checked
// in their sources (data/herbs.tsv, data/prescriptions.tsv) against the
// house style the program itself keeps: one test row per record, named by
// file, line and name, so that a fault points at the line to correct.
// Also: the shipped data file holds exactly these rows, and the tests' own
// data file is empty.

#include "pinyin/PinyinReading.h"
#include "store/Database.h"
#include "store/Gbk.h"
#include "store/ReferenceTable.h"
#include "store/TextGz.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringEncoder>
#include <QtTest>

using namespace qhyf;

namespace {

const QStringList kHerbFields{u"名称"_qs, u"归经"_qs, u"性味"_qs, u"功效"_qs,
                              u"主治"_qs, u"用法"_qs, u"宜忌"_qs, u"心得"_qs};
const QStringList kPrescriptionFields{u"名称"_qs, u"构成"_qs, u"功效"_qs, u"主治"_qs,
                                      u"用法"_qs, u"来源"_qs, u"应用"_qs, u"临床"_qs};
// The longest text (GBK bytes) each field's entry box takes; 0: no limit.
const QList<int> kHerbLimits{10, 0, 0, 220, 300, 300, 300, 0};
const QList<int> kPrescriptionLimits{30, 0, 240, 400, 240, 50, 400, 0};

// The twelve channels with 心包, joined by "、" and closed by "经。".
const QRegularExpression kChannels(
    u"^(?:心包|三焦|大肠|小肠|膀胱|肺|胃|脾|心|肾|胆|肝)(?:、(?:心包|三焦|大肠|小肠|膀胱|肺|胃|脾|心|肾|胆|肝))*经。$"_qs);
// Flavours joined by "、", then the nature, perhaps the toxicity.
const QRegularExpression kNatureAndFlavour(u"^微?[酸苦甘辛咸淡涩](?:、微?[酸苦甘辛咸淡涩])*，[微大]?[寒凉平温热]"
                                           u"(?:；有[小大]?毒)?。$"_qs);
// One item of a composition: a herb, then its amount.
const QRegularExpression kCompositionItem(
    u"^(.+?)(?:[0-9]+(?:\\.[0-9]+)?(?:～[0-9]+(?:\\.[0-9]+)?)?(?:克|枚|片|个|只|茎|条|毫升|升)|适量|少许)$"_qs);
const QStringList kProcessingPrefixes{u"麸炒"_qs, u"土炒"_qs, u"炙"_qs, u"制"_qs, u"炒"_qs, u"生"_qs, u"酒"_qs,
                                      u"姜"_qs,   u"法"_qs,   u"煅"_qs, u"焦"_qs, u"蜜"_qs, u"醋"_qs, u"盐"_qs,
                                      u"熟"_qs,   u"清"_qs,   u"炮"_qs, u"煨"_qs, u"蒸"_qs, u"烫"_qs};

struct Sources {
    ReferenceTable herbs = readReferenceTable(test::sourceDataFile(u"herbs.tsv"_qs), kHerbFields);
    ReferenceTable prescriptions = readReferenceTable(test::sourceDataFile(u"prescriptions.tsv"_qs), kPrescriptionFields);
    QSet<QString> herbNames;
    Sources()
    {
        for (const ReferenceRecord &r : std::as_const(herbs.records))
            herbNames << r.fields.first();
    }
};

const Sources &sources()
{
    static const Sources s;
    return s;
}

// "herbs.tsv:12 麻黄": how a record is named in test rows and messages.
QString recordName(const ReferenceTable &table, const ReferenceRecord &record)
{
    return QFileInfo(table.fileName).fileName() + u':' + QString::number(record.line) + u' ' + record.fields.first();
}

void addRecordRows(const ReferenceTable &table)
{
    QTest::addColumn<QStringList>("fields");
    for (const ReferenceRecord &r : table.records)
        QTest::newRow(qPrintable(recordName(table, r))) << r.fields;
}

// Whether a composition's herb is a herb of the herb file, perhaps with
// processing prefixes or the suffix 炭 (炙甘草, 麸炒白术, 焦山楂, 地榆炭).
bool isKnownHerb(const QString &name)
{
    if (name.isEmpty())
        return false;
    if (sources().herbNames.contains(name))
        return true;
    if (name.endsWith(u"炭"_qs) && isKnownHerb(name.chopped(1)))
        return true;
    for (const QString &prefix : kProcessingPrefixes)
        if (name.startsWith(prefix) && isKnownHerb(name.mid(prefix.size())))
            return true;
    return false;
}

// The first way `fields` leave the house style every record keeps, or an
// empty string: names without blanks; every text after the name as the
// program's own normaliser leaves it, ending with "。" except the last one,
// which is the single blank left for the clinic's notes; only characters
// GBK holds; no text longer than its entry box takes.
QString houseStyleFault(const QStringList &fields, const QStringList &names, const QList<int> &limits)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString &text = fields.at(i);
        const QString field = names.at(i) + u" \""_qs + text + u'"';
        if (i == 0 && (text.contains(u' ') || text.contains(u'\u3000') || text != text.trimmed()))
            return field + u" holds a blank"_qs;
        if (i > 0) {
            QString copy = text;
            const QString normalised = TextGz(copy);
            if (normalised != text)
                return field + u" is not as the text normaliser leaves it: \""_qs + normalised + u'"';
            if (i + 1 < fields.size() && !text.endsWith(u"。"_qs))
                return field + u" does not end with 。"_qs;
            if (i + 1 == fields.size() && text != u" "_qs)
                return field + u" is not the single blank left for the clinic's notes"_qs;
        }
        QStringEncoder gbk("GBK", QStringConverter::Flag::Stateless);
        const QByteArray encoded = gbk.encode(text);
        if (gbk.hasError())
            return field + u" holds a character GBK does not have"_qs;
        if (limits.at(i) > 0 && gbkLength(text) > limits.at(i))
            return field + u" is %1 GBK bytes, longer than the %2 its box takes"_qs.arg(gbkLength(text)).arg(limits.at(i));
    }
    return {};
}

QList<QStringList> storedRows(Database &db, const QString &table)
{
    QList<QStringList> rows;
    for (Recordset rs = db.select(u"SELECT * FROM "_qs + table + u" ORDER BY rowid"_qs); !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << rs.value(i).toString();
        rows << row;
    }
    return rows;
}

} // namespace

class TstShippedData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sourcesAreRead();
    void herbsKeepTheHouseStyle_data() { addRecordRows(sources().herbs); }
    void herbsKeepTheHouseStyle();
    void prescriptionsKeepTheHouseStyle_data() { addRecordRows(sources().prescriptions); }
    void prescriptionsKeepTheHouseStyle();
    void compositionsUseHerbsOfTheHerbFile_data() { addRecordRows(sources().prescriptions); }
    void compositionsUseHerbsOfTheHerbFile();
    void namesAreUnique_data();
    void namesAreUnique();
    void everyNameReadsInPinyin_data();
    void everyNameReadsInPinyin();
    void shippedFileHoldsTheSources();
    void testsStartFromAnEmptyDataFile();
};

void TstShippedData::sourcesAreRead()
{
    QVERIFY2(sources().herbs.ok(), qPrintable(sources().herbs.error));
    QVERIFY2(sources().prescriptions.ok(), qPrintable(sources().prescriptions.error));
    QVERIFY(!sources().herbs.records.isEmpty());
    QVERIFY(!sources().prescriptions.records.isEmpty());
    QVERIFY(QStringEncoder("GBK").isValid());
}

void TstShippedData::herbsKeepTheHouseStyle()
{
    QFETCH(QStringList, fields);
    const QString fault = houseStyleFault(fields, kHerbFields, kHerbLimits);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY2(kChannels.match(fields.at(1)).hasMatch(),
             qPrintable(u"归经 \""_qs + fields.at(1) + u"\": channels of 肺 大肠 胃 脾 心 小肠 膀胱 肾 心包 三焦 胆 肝, "
                                                      u"joined by 、 and closed by 经。"_qs));
    QVERIFY2(kNatureAndFlavour.match(fields.at(2)).hasMatch(),
             qPrintable(u"性味 \""_qs + fields.at(2) + u"\": flavours of 酸 苦 甘 辛 咸 淡 涩 (微 before one allowed) "
                                                      u"joined by 、, then ， and a nature of 寒 凉 平 温 热 (微 or 大 "
                                                      u"before it allowed), perhaps ；有毒 ；有小毒 ；有大毒, then 。"_qs));
}

void TstShippedData::prescriptionsKeepTheHouseStyle()
{
    QFETCH(QStringList, fields);
    const QString fault = houseStyleFault(fields, kPrescriptionFields, kPrescriptionLimits);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TstShippedData::compositionsUseHerbsOfTheHerbFile()
{
    QFETCH(QStringList, fields);
    const QString composition = fields.at(1);
    QVERIFY2(composition.endsWith(u"。"_qs), qPrintable(u"构成 \""_qs + composition + u"\" does not end with 。"_qs));
    for (const QString &item : composition.chopped(1).split(u'、')) {
        const QRegularExpressionMatch m = kCompositionItem.match(item);
        QVERIFY2(m.hasMatch(), qPrintable(u"构成 item \""_qs + item
                                          + u"\" is not a herb and an amount (9克, 4枚, 3片, 适量 ...)"_qs));
        QVERIFY2(isKnownHerb(m.captured(1)),
                 qPrintable(u"构成 item \""_qs + item + u"\": "_qs + m.captured(1)
                            + u" is not a herb of herbs.tsv, nor one with a processing prefix or 炭"_qs));
    }
}

void TstShippedData::namesAreUnique_data()
{
    QTest::addColumn<bool>("herbs");
    QTest::newRow("herbs.tsv") << true;
    QTest::newRow("prescriptions.tsv") << false;
}

void TstShippedData::namesAreUnique()
{
    QFETCH(bool, herbs);
    const ReferenceTable &table = herbs ? sources().herbs : sources().prescriptions;
    QHash<QString, int> firstLine;
    for (const ReferenceRecord &r : table.records) {
        const QString &name = r.fields.first();
        if (firstLine.contains(name))
            QFAIL(qPrintable(recordName(table, r) + u" repeats line "_qs + QString::number(firstLine.value(name))));
        firstLine.insert(name, r.line);
    }
}

void TstShippedData::everyNameReadsInPinyin_data()
{
    QTest::addColumn<QString>("name");
    for (const ReferenceTable *table : {&sources().herbs, &sources().prescriptions})
        for (const ReferenceRecord &r : table->records)
            QTest::newRow(qPrintable(recordName(*table, r))) << r.fields.first();
}

// Names are found by their pinyin: every Chinese character of a name needs a
// reading (from the override table or the transliteration), or the name
// cannot be typed.
void TstShippedData::everyNameReadsInPinyin()
{
    QFETCH(QString, name);
    int hanCharacters = 0;
    for (const uint c : name.toUcs4()) {
        if (QChar::script(c) != QChar::Script_Han)
            continue;
        ++hanCharacters;
        const char32_t code = c;
        const QString character = QString::fromUcs4(&code, 1);
        QVERIFY2(!pinyin::readingOf(character).isEmpty(), qPrintable(character + u" has no pinyin reading"_qs));
    }
    const pinyin::Reading reading = pinyin::readingOf(name);
    if (hanCharacters == name.size())
        QCOMPARE(reading.size(), hanCharacters);
    QVERIFY(!pinyin::fullSpellings(reading).value(0).isEmpty());
}

void TstShippedData::shippedFileHoldsTheSources()
{
    Database db = Database::open(test::shippedProgramDir() + u"/qhyf.mdb"_qs);
    const struct {
        QString table;
        const ReferenceTable &source;
    } tables[] = {{u"中医药材"_qs, sources().herbs}, {u"中医方剂"_qs, sources().prescriptions}};
    for (const auto &t : tables) {
        const QList<QStringList> rows = storedRows(db, t.table);
        QCOMPARE(rows.size(), t.source.records.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            QVERIFY2(rows.at(i) == t.source.records.at(i).fields,
                     qPrintable(recordName(t.source, t.source.records.at(i)) + u" is stored as \""_qs
                                + rows.at(i).join(u'|') + u"\" (rebuild target qhyf_shipped_db?)"_qs));
    }
}

void TstShippedData::testsStartFromAnEmptyDataFile()
{
    test::DataDir dir;
    Database db = Database::open();
    for (const QString &table : {u"中医药材"_qs, u"中医方剂"_qs})
        QCOMPARE(db.select(u"SELECT count(*) FROM "_qs + table).value(0).toInt(), 0);
}

QTEST_MAIN(TstShippedData)
#include "tst_shippeddata.moc"
