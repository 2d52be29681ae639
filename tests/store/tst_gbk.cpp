#include "store/Gbk.h"

#include <QtTest>

using namespace qhyf;

class TstGbk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void counts_data();
    void counts();
    void limitsOnlyWhatAnEditAdds_data();
    void limitsOnlyWhatAnEditAdds();
};

void TstGbk::counts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("truncated");
    QTest::newRow("ascii") << u"abc"_qs << 3 << 2 << u"ab"_qs;
    QTest::newRow("chinese") << u"甘草人参"_qs << 8 << 5 << u"甘草"_qs;
    QTest::newRow("mixed") << u"a甘b"_qs << 4 << 3 << u"a甘"_qs;
    QTest::newRow("beyond BMP counts two") << u"𠀀a"_qs << 3 << 1 << QString();
}

void TstGbk::counts()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QFETCH(int, limit);
    QFETCH(QString, truncated);
    QCOMPARE(gbkLength(text), bytes);
    QCOMPARE(gbkTruncate(text, limit), truncated);
}

void TstGbk::limitsOnlyWhatAnEditAdds_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("cursor");
    QTest::newRow("fits") << u"甘"_qs << u"甘草"_qs << 4 << u"甘草"_qs << -1;
    QTest::newRow("typed past the limit") << u"甘草"_qs << u"甘草人"_qs << 4 << u"甘草"_qs << 2;
    QTest::newRow("paste cut to the room") << u"a"_qs << u"a甘草人参"_qs << 5 << u"a甘草"_qs << 3;
    QTest::newRow("paste in the middle") << u"ab"_qs << u"a甘草人b"_qs << 6 << u"a甘草b"_qs << 3;
    QTest::newRow("long loaded text shrinks") << u"甘草人参"_qs << u"甘草人"_qs << 4 << u"甘草人"_qs << -1;
    QTest::newRow("long loaded text keeps, typing adds nothing")
        << u"甘草人参"_qs << u"甘草人参黄"_qs << 4 << u"甘草人参"_qs << 4;
    QTest::newRow("selection replaced") << u"甘草"_qs << u"甘人参"_qs << 4 << u"甘人"_qs << 2;
}

void TstGbk::limitsOnlyWhatAnEditAdds()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, limit);
    QFETCH(QString, kept);
    QFETCH(int, cursor);
    int at = 0;
    QCOMPARE(gbkLimitEdit(before, after, limit, &at), kept);
    QCOMPARE(at, cursor);
}

QTEST_GUILESS_MAIN(TstGbk)
#include "tst_gbk.moc"
