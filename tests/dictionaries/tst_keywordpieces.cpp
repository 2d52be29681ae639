#include "dictionaries/BuildProgress.h"
#include "dictionaries/KeywordPieces.h"

#include <QtTest>

using namespace qhyf;

Q_DECLARE_METATYPE(qhyf::Worker)

class TstKeywordPieces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pieces_data();
    void pieces();
    void extraSeparatorOnlyForThreeWorkers_data();
    void extraSeparatorOnlyForThreeWorkers();
    void roundingHalvesToEven_data();
    void roundingHalvesToEven();
    void stepIsRoundedToFourDecimals_data();
    void stepIsRoundedToFourDecimals();
};

void TstKeywordPieces::pieces_data()
{
    QTest::addColumn<Worker>("worker");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    const Worker gx = Worker::FjgxCd;
    const Worker zz = Worker::FjzzCd;
    const Worker lc = Worker::FjlcCd;
    QTest::newRow("worked example: brackets and 治") << gx << u"清热解毒，凉血（炒用）止血。治咽痛。"_qs
                                                     << QStringList{u"清热解毒"_qs, u"凉血止血"_qs, u"咽痛"_qs};
    QTest::newRow("worked example: no piece after the last separator")
        << gx << u"清热，凉血"_qs << QStringList{u"清热"_qs};
    QTest::newRow("worked example: no empty piece") << gx << u"a、、b。"_qs << QStringList{u"a"_qs, u"b"_qs};
    QTest::newRow("empty text") << gx << QString() << QStringList{};
    QTest::newRow("blanks only") << zz << u"    "_qs << QStringList{};
    QTest::newRow("separators and blanks only") << zz << u" 。， ；*：、 。"_qs << QStringList{};
    QTest::newRow("every separator") << zz << u"a。b，c；d*e：f、g。"_qs
                                     << QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs, u"f"_qs, u"g"_qs};
    QTest::newRow("blanks inside and around are dropped") << zz << u"  清 热 解毒， 凉血 。  "_qs
                                                          << QStringList{u"清热解毒"_qs, u"凉血"_qs};
    QTest::newRow("full-width space is an ordinary character")
        << zz << u"清热　解毒。"_qs << QStringList{u"清热　解毒"_qs};
    QTest::newRow("ascii brackets") << zz << u"凉血(炒用)止血。"_qs << QStringList{u"凉血止血"_qs};
    QTest::newRow("bracket at the start") << zz << u"（注，见下）清热。"_qs << QStringList{u"清热"_qs};
    QTest::newRow("unclosed full-width bracket drops the rest")
        << zz << u"清热，凉血（炒用止血。治咽痛。"_qs << QStringList{u"清热"_qs};
    QTest::newRow("unclosed ascii bracket drops the rest") << zz << u"清热，凉血(炒用。止血。"_qs
                                                           << QStringList{u"清热"_qs};
    QTest::newRow("full-width opener waits for a full-width closer")
        << zz << u"凉血（炒)止血）。活血。"_qs << QStringList{u"凉血"_qs, u"活血"_qs};
    QTest::newRow("ascii opener waits for an ascii closer") << zz << u"凉血(炒）止血)。活血。"_qs
                                                            << QStringList{u"凉血"_qs, u"活血"_qs};
    QTest::newRow("clinical: either closer ends either opener")
        << lc << u"凉血（炒)止血）。活血(a）b。"_qs << QStringList{u"凉血止血）"_qs, u"活血b"_qs};
    QTest::newRow("stray closer is an ordinary character") << zz << u"a）b。"_qs << QStringList{u"a）b"_qs};
    QTest::newRow("nested brackets end at the first closer") << zz << u"a（b（c）d）e。"_qs
                                                             << QStringList{u"ad）e"_qs};
    QTest::newRow("line breaks stay inside pieces") << zz << u"头痛，眩晕\r\n失眠。多梦\n易醒。"_qs
                                                    << QStringList{u"头痛"_qs, u"眩晕\r\n失眠"_qs, u"多梦\n易醒"_qs};
    QTest::newRow("clinical: carriage return ends the text") << lc << u"头痛，眩晕\r\n失眠。"_qs
                                                             << QStringList{u"头痛"_qs};
    QTest::newRow("clinical: line feed is ordinary") << lc << u"头痛\n失眠。"_qs << QStringList{u"头痛\n失眠"_qs};
    QTest::newRow("clinical: carriage return inside brackets is skipped")
        << lc << u"（a\rb）清热。"_qs << QStringList{u"清热"_qs};
    QTest::newRow("clinical: carriage return first") << lc << u"\r\n头痛。"_qs << QStringList{};
    QTest::newRow("repeats are kept, in order") << zz << u"头痛，眩晕，头痛。"_qs
                                                << QStringList{u"头痛"_qs, u"眩晕"_qs, u"头痛"_qs};
    QTest::newRow("apostrophe stays") << zz << u"O'Neil氏，清热。"_qs << QStringList{u"O'Neil氏"_qs, u"清热"_qs};
    QTest::newRow("surrogate pair stays whole") << zz << u"𠀀草，清热。"_qs << QStringList{u"𠀀草"_qs, u"清热"_qs};
}

void TstKeywordPieces::pieces()
{
    QFETCH(Worker, worker);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(keywordPieces(text, worker), expected);
}

void TstKeywordPieces::extraSeparatorOnlyForThreeWorkers_data()
{
    QTest::addColumn<Worker>("worker");
    QTest::addColumn<QStringList>("expected");
    const QStringList cut{u"主"_qs, u"头痛"_qs, u"眩晕"_qs};
    const QStringList whole{u"主治头痛"_qs, u"眩晕"_qs};
    QTest::newRow("YcgxCd") << Worker::YcgxCd << cut;
    QTest::newRow("YczzCd") << Worker::YczzCd << cut;
    QTest::newRow("FjgxCd") << Worker::FjgxCd << cut;
    QTest::newRow("FjzzCd") << Worker::FjzzCd << whole;
    QTest::newRow("FjlcCd") << Worker::FjlcCd << whole;
}

void TstKeywordPieces::extraSeparatorOnlyForThreeWorkers()
{
    QFETCH(Worker, worker);
    QFETCH(QStringList, expected);
    QCOMPARE(keywordPieces(u"主治头痛，眩晕。"_qs, worker), expected);
}

void TstKeywordPieces::roundingHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << 0.0 << u"0%"_qs;
    QTest::newRow("0.5") << 0.5 << u"0%"_qs;
    QTest::newRow("1.5") << 1.5 << u"2%"_qs;
    QTest::newRow("12.5") << 12.5 << u"12%"_qs;
    QTest::newRow("37.5") << 37.5 << u"38%"_qs;
    QTest::newRow("74.5") << 74.5 << u"74%"_qs;
    QTest::newRow("16.6667") << 16.6667 << u"17%"_qs;
    QTest::newRow("82.4999") << 82.4999 << u"82%"_qs;
    QTest::newRow("98.9999") << 98.9999 << u"99%"_qs;
    QTest::newRow("3 * 12.5 + 0") << 3 * 12.5 << u"38%"_qs;
}

void TstKeywordPieces::roundingHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(QString, label);
    QCOMPARE(percentText(value), label);
}

void TstKeywordPieces::stepIsRoundedToFourDecimals_data()
{
    QTest::addColumn<double>("share");
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<double>("step");
    QTest::newRow("33 over 3") << 33.0 << qint64(3) << 11.0;
    QTest::newRow("50 over 3") << 50.0 << qint64(3) << 16.6667;
    QTest::newRow("49 over 3") << 49.0 << qint64(3) << 16.3333;
    QTest::newRow("49 over 4") << 49.0 << qint64(4) << 12.25;
    QTest::newRow("33 over 7") << 33.0 << qint64(7) << 4.7143;
    QTest::newRow("33 over 10000") << 33.0 << qint64(10000) << 0.0033;
    QTest::newRow("half at the fifth place goes to even") << 1.0 << qint64(16) << 0.0625; // exact
    QTest::newRow("0.00125 rounds down to even") << 0.0125 << qint64(10) << 0.0012;
    QTest::newRow("0.00135 rounds up to even") << 0.0135 << qint64(10) << 0.0014;
    QTest::newRow("no rows") << 33.0 << qint64(0) << 0.0;
}

void TstKeywordPieces::stepIsRoundedToFourDecimals()
{
    QFETCH(double, share);
    QFETCH(qint64, rows);
    QFETCH(double, step);
    QCOMPARE(progressStep(share, rows), step);
}

QTEST_APPLESS_MAIN(TstKeywordPieces)
#include "tst_keywordpieces.moc"
