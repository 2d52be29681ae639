#include "records/PrescriptionRecord.h"
#include "store/TextGz.h"

#include <QtTest>

using namespace qhyf;

class TstPrescriptionRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportLinesInOrder();
    void reportTrimsValuesAndKeepsLineBreaks();
    void reportComplete_data();
    void reportComplete();
    void trimBlanksOnlyTouchesBlanks_data();
    void trimBlanksOnlyTouchesBlanks();
    void lineBreaksBecomeCrLf_data();
    void lineBreaksBecomeCrLf();
};

namespace {
PrescriptionRecord full()
{
    PrescriptionRecord r;
    r.name = u"四物汤"_qs;
    r.composition = u"当归，川芎，白芍，熟地。"_qs;
    r.efficacy = u"补血调血。"_qs;
    r.indications = u"营血虚滞。"_qs;
    r.usage = u"水煎服。"_qs;
    r.source = u"《太平惠民和剂局方》"_qs;
    r.application = u"月经不调。"_qs;
    r.notes = u"血虚者宜。"_qs;
    return r;
}
} // namespace

void TstPrescriptionRecord::reportLinesInOrder()
{
    const QString report = reportText(full(), QDate(2024, 3, 7));
    const QStringList lines = report.split(u"\r\n"_qs);
    const QStringList expected = {
        u"方剂名称：四物汤"_qs,
        u"方剂来源：《太平惠民和剂局方》"_qs,
        u"方剂内容：当归，川芎，白芍，熟地。"_qs,
        u"方剂功效：补血调血。"_qs,
        u"方剂主治：营血虚滞。"_qs,
        u"使用方法：水煎服。"_qs,
        u"应用心得：血虚者宜。"_qs,
        u"打印时间：2024-03-07"_qs,
    };
    QCOMPARE(lines, expected);
    // The clinical application is not part of the report.
    QVERIFY(!report.contains(u"月经不调"_qs));
}

void TstPrescriptionRecord::reportTrimsValuesAndKeepsLineBreaks()
{
    PrescriptionRecord r = full();
    r.name = u"  四物汤 "_qs;
    r.notes = u" "_qs; // what a save stores for empty notes
    r.composition = u"当归\n川芎"_qs;
    const QString report = reportText(r, QDate(2024, 12, 31));
    QVERIFY(report.startsWith(u"方剂名称：四物汤\r\n"_qs));
    QVERIFY(report.contains(u"\r\n应用心得：\r\n打印时间：2024-12-31"_qs));
    QVERIFY(report.contains(u"方剂内容：当归\r\n川芎\r\n"_qs));
}

void TstPrescriptionRecord::reportComplete_data()
{
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<bool>("complete");
    QTest::newRow("all filled") << QString() << true;
    QTest::newRow("no clinical notes") << u"notes"_qs << true;
    QTest::newRow("no clinical application") << u"application"_qs << true;
    QTest::newRow("no name") << u"name"_qs << false;
    QTest::newRow("no composition") << u"composition"_qs << false;
    QTest::newRow("no source") << u"source"_qs << false;
    QTest::newRow("no efficacy") << u"efficacy"_qs << false;
    QTest::newRow("no indications") << u"indications"_qs << false;
    QTest::newRow("no usage") << u"usage"_qs << false;
}

void TstPrescriptionRecord::reportComplete()
{
    QFETCH(QString, emptied);
    QFETCH(bool, complete);
    PrescriptionRecord r = full();
    // A single blank (as saved for an empty field) counts as empty.
    const QString blank = u" "_qs;
    if (emptied == u"name"_qs) r.name = blank;
    if (emptied == u"composition"_qs) r.composition = blank;
    if (emptied == u"source"_qs) r.source = QString();
    if (emptied == u"efficacy"_qs) r.efficacy = blank;
    if (emptied == u"indications"_qs) r.indications = QString();
    if (emptied == u"usage"_qs) r.usage = u"   "_qs;
    if (emptied == u"notes"_qs) r.notes = blank;
    if (emptied == u"application"_qs) r.application = QString();
    QCOMPARE(qhyf::reportComplete(r), complete);
}

void TstPrescriptionRecord::trimBlanksOnlyTouchesBlanks_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks") << u"  四物汤 "_qs << u"四物汤"_qs;
    QTest::newRow("inner blank stays") << u" 当归 川芎 "_qs << u"当归 川芎"_qs;
    QTest::newRow("only blanks") << u"   "_qs << QString();
    QTest::newRow("full-width space stays") << u"\u3000当归\u3000"_qs << u"\u3000当归\u3000"_qs;
    QTest::newRow("line break stays") << u"当归\r\n"_qs << u"当归\r\n"_qs;
}

void TstPrescriptionRecord::trimBlanksOnlyTouchesBlanks()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(trimBlanks(input), expected);
}

void TstPrescriptionRecord::lineBreaksBecomeCrLf_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lf") << u"a\nb"_qs << u"a\r\nb"_qs;
    QTest::newRow("crlf stays") << u"a\r\nb"_qs << u"a\r\nb"_qs;
    QTest::newRow("leading lf") << u"\na"_qs << u"\r\na"_qs;
    QTest::newRow("none") << u"当归"_qs << u"当归"_qs;
}

void TstPrescriptionRecord::lineBreaksBecomeCrLf()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(withCrLf(input), expected);
}

QTEST_APPLESS_MAIN(TstPrescriptionRecord)
#include "tst_prescriptionrecord.moc"
