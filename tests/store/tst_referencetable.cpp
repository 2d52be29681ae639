// The reader of the reference tables the shipped content is kept in, and the
// build tool that writes them into a data file.

#include "store/Database.h"
#include "store/ReferenceTable.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace qhyf;

namespace {

const QStringList kFields{u"名称"_qs, u"功效"_qs, u"心得"_qs};
const QStringList kHerbFields{u"名称"_qs, u"归经"_qs, u"性味"_qs, u"功效"_qs,
                              u"主治"_qs, u"用法"_qs, u"宜忌"_qs, u"心得"_qs};
const QStringList kPrescriptionFields{u"名称"_qs, u"构成"_qs, u"功效"_qs, u"主治"_qs,
                                      u"用法"_qs, u"来源"_qs, u"应用"_qs, u"临床"_qs};

QByteArray utf8(const char16_t *text) { return QString::fromUtf16(text).toUtf8(); }

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A table of `fields` with `rows` records, each field "<name><field>。"
// and the last one blank.
QByteArray tableText(const QStringList &fields, const QStringList &names)
{
    QByteArray text = "# a note\n" + fields.join(u'\t').toUtf8() + '\n';
    for (const QString &name : names) {
        QStringList record{name};
        for (qsizetype i = 1; i + 1 < fields.size(); ++i)
            record << name + fields.at(i) + u"。"_qs;
        record << u" "_qs;
        text += record.join(u'\t').toUtf8() + '\n';
    }
    return text;
}

struct Run {
    int exitCode = -1;
    QString errors;
};

Run mkdb(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral(QHYF_MKDB), arguments);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

QList<QStringList> rowsOf(const QString &file, const QString &table)
{
    QList<QStringList> rows;
    Database db = Database::open(file);
    for (Recordset rs = db.select(u"SELECT * FROM "_qs + table + u" ORDER BY rowid"_qs); !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << rs.value(i).toString();
        rows << row;
    }
    return rows;
}

} // namespace

class TstReferenceTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsRecordsAsWritten();
    void firstFaultIsNamedByFileAndLine_data();
    void firstFaultIsNamedByFileAndLine();
    void missingFileIsAFault();
    void toolWritesTheRowsInFileOrder();
    void toolWithoutTablesWritesAnEmptyFile();
    void toolFailsOnAMalformedLineAndWritesNothing_data();
    void toolFailsOnAMalformedLineAndWritesNothing();
};

void TstReferenceTable::readsRecordsAsWritten()
{
    const QByteArray text = utf8(u"# 药材\n"
                                 u"\n"
                                 u"名称\t功效\t心得\n"
                                 u"# 解表药\n"
                                 u"麻黄\t发汗散寒，宣肺平喘。\t \n"
                                 u"\n"
                                 u"   \n"
                                 u"桂枝\t发汗解肌；每次1.5克。\t 心得 \n");
    const ReferenceTable t = parseReferenceTable(text, u"herbs.tsv"_qs, kFields);
    QVERIFY2(t.ok(), qPrintable(t.error));
    QCOMPARE(t.records.size(), 2);
    QCOMPARE(t.records.at(0).line, 5);
    QCOMPARE(t.records.at(0).fields, (QStringList{u"麻黄"_qs, u"发汗散寒，宣肺平喘。"_qs, u" "_qs}));
    QCOMPARE(t.records.at(1).line, 8);
    // Texts are kept exactly, blanks included.
    QCOMPARE(t.records.at(1).fields, (QStringList{u"桂枝"_qs, u"发汗解肌；每次1.5克。"_qs, u" 心得 "_qs}));
    QCOMPARE(t.where(t.records.at(1)), u"herbs.tsv:8"_qs);
    // No final line end is needed.
    const ReferenceTable unterminated = parseReferenceTable(utf8(u"名称\t功效\t心得\n甘草\t补脾益气。\t "), u"x"_qs, kFields);
    QVERIFY2(unterminated.ok(), qPrintable(unterminated.error));
    QCOMPARE(unterminated.records.size(), 1);
}

void TstReferenceTable::firstFaultIsNamedByFileAndLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    const QByteArray header = utf8(u"名称\t功效\t心得\n");
    const QByteArray good = utf8(u"甘草\t补脾益气。\t \n");
    QTest::newRow("no header") << utf8(u"# only a note\n\n") << u"t.tsv: no header line naming the fields 名称 功效 心得"_qs;
    QTest::newRow("header of other fields")
        << utf8(u"# note\n名称\t功用\t心得\n")
        << u"t.tsv:2: the header must name the fields 名称 功效 心得, separated by TAB; found \"名称\t功用\t心得\""_qs;
    QTest::newRow("header with blanks for TABs")
        << utf8(u"名称 功效 心得\n")
        << u"t.tsv:1: the header must name the fields 名称 功效 心得, separated by TAB; found \"名称 功效 心得\""_qs;
    QTest::newRow("too few fields") << header + good + utf8(u"麻黄\t发汗解表。\n")
                                    << u"t.tsv:3: 麻黄: 2 fields separated by TAB, expected 3 (名称 功效 心得)"_qs;
    QTest::newRow("too many fields") << header + utf8(u"麻黄\t发汗\t解表。\t \n") + good
                                     << u"t.tsv:2: 麻黄: 4 fields separated by TAB, expected 3 (名称 功效 心得)"_qs;
    QTest::newRow("blanks for a TAB") << header + utf8(u"麻黄 发汗解表。\t \n")
                                      << u"t.tsv:2: 麻黄 发汗解表。: 2 fields separated by TAB, expected 3 (名称 功效 心得)"_qs;
    QTest::newRow("empty field") << header + good + utf8(u"麻黄\t\t \n")
                                 << u"t.tsv:3: 麻黄: field 功效 is empty (a field left open holds one blank)"_qs;
    QTest::newRow("empty name") << header + utf8(u"\t发汗解表。\t \n")
                                << u"t.tsv:2: field 名称 is empty (a field left open holds one blank)"_qs;
    QTest::newRow("empty last field") << header + utf8(u"麻黄\t发汗解表。\t\n")
                                      << u"t.tsv:2: 麻黄: field 心得 is empty (a field left open holds one blank)"_qs;
    QTest::newRow("carriage return") << header + good + utf8(u"麻黄\t发汗解表。\t \r\n")
                                     << u"t.tsv:3: carriage return: lines end with LF alone"_qs;
    QTest::newRow("not UTF-8") << header + good + QByteArray("\xc2\xe9\t\xb7\xa2\xba\xb9\xa1\xa3\t \n")
                               << u"t.tsv:3: not UTF-8 text"_qs;
    QTest::newRow("first of two faults") << header + utf8(u"麻黄\t\t \n") + utf8(u"桂枝\t解肌。\n")
                                         << u"t.tsv:2: 麻黄: field 功效 is empty (a field left open holds one blank)"_qs;
}

void TstReferenceTable::firstFaultIsNamedByFileAndLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    const ReferenceTable t = parseReferenceTable(text, u"t.tsv"_qs, kFields);
    QCOMPARE(t.error, error);
    QVERIFY(!t.ok());
    QVERIFY(t.records.isEmpty());
}

void TstReferenceTable::missingFileIsAFault()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"herbs.tsv"_qs);
    const ReferenceTable t = readReferenceTable(path, kFields);
    QVERIFY(t.error.startsWith(path + u": cannot be read: "_qs));
    writeFile(path, tableText(kFields, {u"甘草"_qs}));
    const ReferenceTable read = readReferenceTable(path, kFields);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.records.first().fields.first(), u"甘草"_qs);
    QCOMPARE(read.where(read.records.first()), path + u":3"_qs);
}

void TstReferenceTable::toolWritesTheRowsInFileOrder()
{
    QTemporaryDir dir;
    const QString herbs = dir.filePath(u"herbs.tsv"_qs);
    const QString prescriptions = dir.filePath(u"prescriptions.tsv"_qs);
    const QStringList herbNames{u"麻黄"_qs, u"甘草"_qs, u"桂枝"_qs, u"白芍"_qs};
    writeFile(herbs, tableText(kHerbFields, herbNames));
    // Texts the program would never write itself are stored as they stand.
    QByteArray prescriptionText = tableText(kPrescriptionFields, {u"麻黄汤"_qs});
    prescriptionText += utf8(u"桂枝汤\t桂枝9克、白芍9克。\t 解肌 \t主治。\t用法。\t《伤寒论》。\t应用。\t \n");
    writeFile(prescriptions, prescriptionText);
    const QString out = dir.filePath(u"qhyf.mdb"_qs);

    const Run run = mkdb({QStringLiteral(QHYF_SCHEMA), out, herbs, prescriptions});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

    const QList<QStringList> herbRows = rowsOf(out, u"中医药材"_qs);
    QCOMPARE(herbRows.size(), herbNames.size());
    const ReferenceTable herbTable = readReferenceTable(herbs, kHerbFields);
    for (qsizetype i = 0; i < herbRows.size(); ++i)
        QCOMPARE(herbRows.at(i), herbTable.records.at(i).fields);
    const QList<QStringList> prescriptionRows = rowsOf(out, u"中医方剂"_qs);
    QCOMPARE(prescriptionRows.size(), 2);
    QCOMPARE(prescriptionRows.at(0).first(), u"麻黄汤"_qs);
    QCOMPARE(prescriptionRows.at(1), (QStringList{u"桂枝汤"_qs, u"桂枝9克、白芍9克。"_qs, u" 解肌 "_qs, u"主治。"_qs,
                                                 u"用法。"_qs, u"《伤寒论》。"_qs, u"应用。"_qs, u" "_qs}));
    QCOMPARE(rowsOf(out, u"药材功效"_qs), QList<QStringList>());
}

void TstReferenceTable::toolWithoutTablesWritesAnEmptyFile()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(u"qhyf.mdb"_qs);
    const Run run = mkdb({QStringLiteral(QHYF_SCHEMA), out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QCOMPARE(rowsOf(out, u"中医药材"_qs), QList<QStringList>());
    QCOMPARE(rowsOf(out, u"中医方剂"_qs), QList<QStringList>());
    // The key is the data file's: a wrong one does not open it.
    QVERIFY_THROWS_EXCEPTION(DbError, Database::open(out, "another password"));
}

void TstReferenceTable::toolFailsOnAMalformedLineAndWritesNothing_data()
{
    QTest::addColumn<QString>("faulty"); // which table is malformed
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error"); // after "<path>:"
    QByteArray shortLine = tableText(kPrescriptionFields, {u"麻黄汤"_qs});
    shortLine += utf8(u"桂枝汤\t桂枝9克。\t解肌。\n");
    QTest::newRow("prescription with three fields")
        << u"prescriptions"_qs << shortLine
        << u"4: 桂枝汤: 3 fields separated by TAB, expected 8 (名称 构成 功效 主治 用法 来源 应用 临床)"_qs;
    QByteArray herbHeader = tableText(kHerbFields, {}).replace("归经", "归 经");
    QTest::newRow("herb header off the table's fields")
        << u"herbs"_qs << herbHeader
        << u"2: the header must name the fields 名称 归经 性味 功效 主治 用法 宜忌 心得, separated by TAB; found "
           u"\"名称\t归 经\t性味\t功效\t主治\t用法\t宜忌\t心得\""_qs;
}

void TstReferenceTable::toolFailsOnAMalformedLineAndWritesNothing()
{
    QFETCH(QString, faulty);
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString herbs = dir.filePath(u"herbs.tsv"_qs);
    const QString prescriptions = dir.filePath(u"prescriptions.tsv"_qs);
    writeFile(herbs, faulty == u"herbs"_qs ? text : tableText(kHerbFields, {u"甘草"_qs}));
    writeFile(prescriptions, faulty == u"prescriptions"_qs ? text : tableText(kPrescriptionFields, {u"甘草汤"_qs}));
    const QString out = dir.filePath(u"qhyf.mdb"_qs);
    writeFile(out, "the file of an earlier build");

    const Run run = mkdb({QStringLiteral(QHYF_SCHEMA), out, herbs, prescriptions});
    QCOMPARE(run.exitCode, 1);
    const QString path = faulty == u"herbs"_qs ? herbs : prescriptions;
    QVERIFY2(run.errors.startsWith(path + u":"_qs + error + u"\n"_qs), qPrintable(run.errors));
    QVERIFY2(run.errors.contains(u"was not written"_qs), qPrintable(run.errors));
    QFile kept(out);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("the file of an earlier build"));
}

QTEST_MAIN(TstReferenceTable)
#include "tst_referencetable.moc"
