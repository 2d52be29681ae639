#include "store/TextGz.h"

#include <QtTest>

using qhyf::TextGz;

class TstTextGz : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void normalises_data();
    void normalises();
    void trimsCallersText();
};

void TstTextGz::normalises_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << u"甘，微苦"_qs << u"甘，微苦。"_qs;
    QTest::newRow("ascii punctuation") << u"a, b; c."_qs << u"a，b；c。"_qs;
    QTest::newRow("backslash") << u"甘\\苦"_qs << u"甘、苦。"_qs;
    QTest::newRow("decimal point stays") << u"每次3.5克"_qs << u"每次3.5克。"_qs;
    QTest::newRow("full stop between digits") << u"12。5"_qs << u"12.5。"_qs;
    QTest::newRow("full stop first") << u"。5"_qs << u"。5。"_qs;
    QTest::newRow("empty") << QString() << u" "_qs;
    QTest::newRow("blanks only") << u"    "_qs << u" "_qs;
    QTest::newRow("before book title") << u"出自。《伤寒论》"_qs << u"出自.《伤寒论》。"_qs;
    QTest::newRow("dot blank book title") << u"出自. 《伤寒论》"_qs << u"出自。《伤寒论》。"_qs;
    QTest::newRow("already ends") << u"清热。"_qs << u"清热。"_qs;
    QTest::newRow("ends with line break") << u"清热\r\n"_qs << u"清热\r\n。"_qs;
    QTest::newRow("leading CR LF dropped once") << u"\r\n甘\r\n苦"_qs << u"甘\r\n苦。"_qs;
    QTest::newRow("lone LF dropped") << u"甘\n苦"_qs << u"甘苦。"_qs;
    QTest::newRow("leading LF dropped") << u"\n甘"_qs << u"甘。"_qs;
    QTest::newRow("lone CR stays") << u"甘\r苦"_qs << u"甘\r苦。"_qs;
    QTest::newRow("inner blanks go") << u"清 热 解 毒"_qs << u"清热解毒。"_qs;
    QTest::newRow("ideographic space stays") << u"清\u3000热"_qs << u"清\u3000热。"_qs;
    QTest::newRow("full-width passes") << u"甘；苦：辛！"_qs << u"甘；苦：辛！。"_qs;
    QTest::newRow("only a line feed") << u"\n"_qs << u" "_qs;
}

void TstTextGz::normalises()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(TextGz(input), expected);
}

void TstTextGz::trimsCallersText()
{
    QString text = u"  甘 苦  "_qs;
    TextGz(text);
    QCOMPARE(text, u"甘 苦"_qs);
}

QTEST_GUILESS_MAIN(TstTextGz)
#include "tst_textgz.moc"
