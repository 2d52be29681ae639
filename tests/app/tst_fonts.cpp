// Every face the windows ask for resolves to an installed face that has the
// Chinese characters the windows show, so no text falls back to boxes.

#include "ui/Fonts.h"

#include <QFontInfo>
#include <QRawFont>
#include <QtTest>

using namespace qhyf;

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void facesHaveChineseGlyphs_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::newRow("宋体 9") << fonts::songti(9);
        QTest::newRow("宋体 10.5") << fonts::songti(10.5);
        QTest::newRow("楷体_GB2312 24 bold") << fonts::kaiti(24, true);
    }
    void facesHaveChineseGlyphs()
    {
        QFETCH(QFont, font);
        const QString sample = QStringLiteral("欢迎使用青禾中医门诊系统药材方剂");
        const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
        QVERIFY2(raw.isValid(), qPrintable(QFontInfo(font).family()));
        for (QChar c : sample)
            QVERIFY2(raw.supportsCharacter(c), qPrintable(raw.familyName() + u' ' + c));
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
