#include "pinyin/PinyinMatch.h"
#include "pinyin/PinyinReading.h"

#include <QFile>
#include <QtTest>

using namespace qhyf::pinyin;

class TstPinyinReading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void readingsOfNames_data();
    void readingsOfNames();
    void oddNamesHaveSensibleReadings_data();
    void oddNamesHaveSensibleReadings();
    void typedTextSpellsTheStartOfAName_data();
    void typedTextSpellsTheStartOfAName();
    void typedKeyKeepsLatinLettersAndDigits_data();
    void typedKeyKeepsLatinLettersAndDigits();
    void offeredByPinyinOrByTheTextItself_data();
    void offeredByPinyinOrByTheTextItself();
    void nameSpelledWholeResolvesOnlyOneName_data();
    void nameSpelledWholeResolvesOnlyOneName();
    void shippedOverridesAreAllReadable();
    void wordsWinOverCharactersAndBadLinesAreReported();

private:
    QString m_shipped;
};

void TstPinyinReading::initTestCase()
{
    prepareReadings();
    QFile file(u":/pinyin/overrides.txt"_qs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_shipped = QString::fromUtf8(file.readAll());
}

void TstPinyinReading::readingsOfNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials"); // every way, "|" between them
    QTest::addColumn<QString>("full");
    const struct {
        const char16_t *name, *initials, *full;
    } rows[] = {
        // Characters whose reading in names is not the common one.
        {u"人参", u"rs", u"renshen"},
        {u"党参", u"ds", u"dangshen"},
        {u"苦参", u"ks", u"kushen"},
        {u"白术", u"bz", u"baizhu"},
        {u"苍术", u"cz", u"cangzhu"},
        {u"莪术", u"ez", u"ezhu"},
        {u"厚朴", u"hp", u"houpo"},
        {u"朴硝", u"px", u"poxiao"},
        {u"桔梗", u"jg", u"jiegeng"},
        {u"薄荷", u"bh", u"bohe"},
        {u"射干", u"sg", u"shegan"},
        {u"阿胶", u"ej", u"ejiao"},
        {u"蛤蚧", u"gj", u"gejie"},
        {u"芫花", u"yh", u"yuanhua"},
        {u"葛根", u"gg", u"gegen"},
        {u"没药", u"my", u"moyao"},
        {u"诃子", u"hz", u"hezi"},
        {u"芡实", u"qs", u"qianshi"},
        {u"茜草", u"qc", u"qiancao"},
        {u"蔓荆子", u"mjz", u"manjingzi"},
        {u"血竭", u"xj", u"xuejie"},
        {u"鸡血藤", u"jxt", u"jixueteng"},
        {u"降香", u"jx", u"jiangxiang"},
        {u"川芎", u"cx", u"chuanxiong"},
        {u"调胃承气汤", u"twcqt", u"tiaoweichengqitang"},
        {u"还少丹", u"hsd", u"huanshaodan"},
        {u"佛手", u"fs", u"foshou"},
        {u"都气丸", u"dqw", u"duqiwan"},
        {u"荨麻", u"qm", u"qianma"},
        {u"熟地黄", u"sdh", u"shudihuang"},
        {u"淡豆豉", u"ddc", u"dandouchi"},
        {u"海螵蛸", u"hpx", u"haipiaoxiao"},
        {u"咳血方", u"kxf", u"kexuefang"},
        {u"荜澄茄", u"bcq", u"bichengqie"},
        {u"藁本", u"gb", u"gaoben"},
        // Characters read two ways in names: both are spelled.
        {u"黄柏", u"hb", u"huangbo|huangbai"},
        {u"重楼", u"cl|zl", u"chonglou|zhonglou"},
        {u"藏红花", u"zhh|chh", u"zanghonghua|canghonghua"},
        {u"枳壳", u"zq|zk", u"zhiqiao|zhike"},
        {u"苏子降气汤", u"szjqt|szxqt", u"suzijiangqitang|suzixiangqitang"},
        {u"女贞子", u"nzz", u"nuzhenzi|nvzhenzi"},
        {u"绿豆", u"ld", u"ludou|lvdou"},
        {u"徐长卿", u"xcq|xzq", u"xuchangqing|xuzhangqing"},
        // Words read apart from their characters.
        {u"柏子仁", u"bzr", u"baiziren"},
        {u"侧柏叶", u"cby", u"cebaiye"},
        {u"阿魏", u"aw", u"awei"},
        {u"蛤蟆油", u"hmy", u"hamayou"},
        {u"芜荑", u"wy", u"wuyi"},
        {u"荸荠", u"bq", u"biqi"},
        // Names read as the characters commonly are.
        {u"当归", u"dg", u"danggui"},
        {u"甘草", u"gc", u"gancao"},
        {u"黄芪", u"hq", u"huangqi"},
        {u"茯苓", u"fl", u"fuling"},
        {u"大黄", u"dh", u"dahuang"},
        {u"干姜", u"gj", u"ganjiang"},
        {u"麦冬", u"md", u"maidong"},
        {u"五味子", u"wwz", u"wuweizi"},
        {u"山茱萸", u"szy", u"shanzhuyu"},
        {u"酸枣仁", u"szr", u"suanzaoren"},
        {u"牛膝", u"nx", u"niuxi"},
        {u"杜仲", u"dz", u"duzhong"},
        {u"何首乌", u"hsw", u"heshouwu"},
        {u"淫羊藿", u"yyh", u"yinyanghuo"},
        {u"菟丝子", u"tsz", u"tusizi"},
        {u"车前子", u"cqz", u"cheqianzi"},
        {u"泽泻", u"zx", u"zexie"},
        {u"薏苡仁", u"yyr", u"yiyiren"},
        {u"连翘", u"lq", u"lianqiao"},
        {u"金银花", u"jyh", u"jinyinhua"},
        {u"板蓝根", u"blg", u"banlangen"},
        {u"鱼腥草", u"yxc", u"yuxingcao"},
        {u"蒲公英", u"pgy", u"pugongying"},
        {u"石膏", u"sg", u"shigao"},
        {u"知母", u"zm", u"zhimu"},
        {u"牡蛎", u"ml", u"muli"},
        {u"三七", u"sq", u"sanqi"},
        {u"半夏", u"bx", u"banxia"},
        {u"天南星", u"tnx", u"tiannanxing"},
        {u"石斛", u"sh", u"shihu"},
        {u"葶苈子", u"tlz", u"tinglizi"},
        {u"茺蔚子", u"cwz", u"chongweizi"},
        {u"砂仁", u"sr", u"sharen"},
        {u"补骨脂", u"bgz", u"buguzhi"},
        {u"地骨皮", u"dgp", u"digupi"},
        // Prescriptions.
        {u"麻黄汤", u"mht", u"mahuangtang"},
        {u"桂枝汤", u"gzt", u"guizhitang"},
        {u"小柴胡汤", u"xcht", u"xiaochaihutang"},
        {u"四君子汤", u"sjzt", u"sijunzitang"},
        {u"四物汤", u"swt", u"siwutang"},
        {u"六味地黄丸", u"lwdhw", u"liuweidihuangwan"},
        {u"补中益气汤", u"bzyqt", u"buzhongyiqitang"},
        {u"参苓白术散", u"slbzs", u"shenlingbaizhusan"},
        {u"藿香正气散", u"hxzqs", u"huoxiangzhengqisan"},
        {u"血府逐瘀汤", u"xfzyt", u"xuefuzhuyutang"},
        {u"银翘散", u"yqs", u"yinqiaosan"},
        {u"逍遥散", u"xys", u"xiaoyaosan"},
        {u"大承气汤", u"dcqt", u"dachengqitang"},
        {u"乌梅丸", u"wmw", u"wumeiwan"},
        {u"芍药甘草汤", u"sygct", u"shaoyaogancaotang"},
        {u"炙甘草汤", u"zgct", u"zhigancaotang"},
    };
    for (const auto &r : rows)
        QTest::newRow(QString::fromUtf16(r.name).toUtf8().constData())
            << QString::fromUtf16(r.name) << QString::fromUtf16(r.initials) << QString::fromUtf16(r.full);
}

void TstPinyinReading::readingsOfNames()
{
    QFETCH(QString, name);
    QFETCH(QString, initials);
    QFETCH(QString, full);
    const Reading reading = readingOf(name);
    QCOMPARE(initialSpellings(reading).join(u'|'), initials);
    QCOMPARE(fullSpellings(reading).join(u'|'), full);
    // Every way of writing it finds the name, whole or begun.
    const QByteArray p = packed(reading);
    for (const QString &typed : initials.split(u'|') + full.split(u'|')) {
        QVERIFY2(spellsWhole(p, typed.toLatin1()), qPrintable(typed));
        QVERIFY2(spellsStart(p, typed.left(2).toLatin1()), qPrintable(typed));
    }
}

void TstPinyinReading::oddNamesHaveSensibleReadings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    QTest::addColumn<QString>("full");
    QTest::newRow("apostrophe") << u"O'Neil草"_qs << u"onc"_qs << u"oneilcao"_qs;
    QTest::newRow("digits") << u"六一散2号"_qs << u"lys2h"_qs << u"liuyisan2hao"_qs;
    QTest::newRow("letters and digits") << u"维生素B12"_qs << u"wssb1"_qs << u"weishengsub12"_qs;
    QTest::newRow("full-width letters") << u"ＡＢ胶"_qs << u"aj"_qs << u"abjiao"_qs;
    QTest::newRow("accent") << u"Café草"_qs << u"cc"_qs << u"cafecao"_qs;
    QTest::newRow("brackets") << u"（炒）白术"_qs << u"cbz"_qs << u"chaobaizhu"_qs;
    QTest::newRow("blanks") << u" 人 参 "_qs << u"rs"_qs << u"renshen"_qs;
    QTest::newRow("signs only") << u"-*%'"_qs << QString() << QString();
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TstPinyinReading::oddNamesHaveSensibleReadings()
{
    QFETCH(QString, name);
    QFETCH(QString, initials);
    QFETCH(QString, full);
    const Reading reading = readingOf(name);
    QCOMPARE(initialSpellings(reading).join(u'|'), initials);
    QCOMPARE(fullSpellings(reading).join(u'|'), full);
    const QByteArray p = packed(reading);
    if (!full.isEmpty()) {
        QVERIFY(spellsWhole(p, full.toLatin1()));
        QVERIFY(spellsWhole(p, initials.toLatin1()));
    }
    // Whatever is typed, the filter answers.
    for (const char *typed : {"a", "zzzzzz", "2", "'", ""})
        spellsStart(p, typedKey(QString::fromLatin1(typed)));
    QVERIFY(offered(name, p, u"草"_qs, typedKey(u"草"_qs)) == name.contains(u"草"_qs));
}

void TstPinyinReading::typedTextSpellsTheStartOfAName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("whole");
    QTest::newRow("initials") << u"人参"_qs << u"rs"_qs << true << true;
    QTest::newRow("syllables") << u"人参"_qs << u"renshen"_qs << true << true;
    QTest::newRow("syllable and initial") << u"人参"_qs << u"rens"_qs << true << true;
    QTest::newRow("initial and syllable") << u"人参"_qs << u"rshen"_qs << true << true;
    QTest::newRow("capitals") << u"人参"_qs << u"RenS"_qs << true << true;
    QTest::newRow("first syllable") << u"人参"_qs << u"ren"_qs << true << false;
    QTest::newRow("first letter") << u"人参"_qs << u"r"_qs << true << false;
    QTest::newRow("begun syllables") << u"人参"_qs << u"resh"_qs << true << true;
    QTest::newRow("not from the start") << u"人参"_qs << u"shen"_qs << false << false;
    QTest::newRow("too long") << u"人参"_qs << u"renshenx"_qs << false << false;
    QTest::newRow("letter skipped") << u"人参"_qs << u"rn"_qs << false << false;
    QTest::newRow("three syllables") << u"麻黄汤"_qs << u"mhtang"_qs << true << true;
    QTest::newRow("middle in full") << u"麻黄汤"_qs << u"mhuangt"_qs << true << true;
    QTest::newRow("two of three") << u"麻黄汤"_qs << u"mahuang"_qs << true << false;
    QTest::newRow("second reading") << u"重楼"_qs << u"zhongl"_qs << true << true;
    QTest::newRow("first reading") << u"重楼"_qs << u"cl"_qs << true << true;
    QTest::newRow("v for u") << u"女贞子"_qs << u"nvz"_qs << true << false;
    QTest::newRow("digits") << u"六一散2号"_qs << u"lys2h"_qs << true << true;
    QTest::newRow("digit skipped") << u"六一散2号"_qs << u"lysh"_qs << false << false;
    QTest::newRow("apostrophe name") << u"O'Neil草"_qs << u"oneilc"_qs << true << true;
    QTest::newRow("apostrophe name begun") << u"O'Neil草"_qs << u"onc"_qs << true << true;
}

void TstPinyinReading::typedTextSpellsTheStartOfAName()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(bool, start);
    QFETCH(bool, whole);
    const QByteArray p = packed(readingOf(name));
    QCOMPARE(spellsStart(p, typedKey(typed)), start);
    QCOMPARE(spellsWhole(p, typedKey(typed)), whole);
}

void TstPinyinReading::typedKeyKeepsLatinLettersAndDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("letters") << u"RenShen"_qs << QByteArray("renshen");
    QTest::newRow("apostrophe") << u"xi'an"_qs << QByteArray("xian");
    QTest::newRow("digits") << u"lys2"_qs << QByteArray("lys2");
    QTest::newRow("signs only") << u"'-"_qs << QByteArray();
    QTest::newRow("chinese") << u"人参"_qs << QByteArray();
    QTest::newRow("mixed") << u"人s"_qs << QByteArray();
}

void TstPinyinReading::typedKeyKeepsLatinLettersAndDigits()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, key);
    QCOMPARE(typedKey(typed), key);
}

void TstPinyinReading::offeredByPinyinOrByTheTextItself_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("offered");
    QTest::newRow("pinyin") << u"人参"_qs << u"rs"_qs << true;
    QTest::newRow("characters at the start") << u"人参养荣丸"_qs << u"人参"_qs << true;
    QTest::newRow("characters inside") << u"红参"_qs << u"参"_qs << true;
    QTest::newRow("characters not held") << u"红参"_qs << u"人参"_qs << false;
    QTest::newRow("latin text inside") << u"维生素B12"_qs << u"b1"_qs << true;
    QTest::newRow("apostrophe typed") << u"O'Neil草"_qs << u"O'N"_qs << true;
    QTest::newRow("neither") << u"人参"_qs << u"dg"_qs << false;
}

void TstPinyinReading::offeredByPinyinOrByTheTextItself()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(bool, offered);
    QCOMPARE(qhyf::pinyin::offered(entry, packed(readingOf(entry)), typed, typedKey(typed)), offered);
}

void TstPinyinReading::nameSpelledWholeResolvesOnlyOneName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::newRow("full") << u"gancao"_qs << u"甘草"_qs;
    QTest::newRow("initials") << u"gj"_qs << u"干姜"_qs;
    QTest::newRow("blanks around") << u" guizhi "_qs << u"桂枝"_qs;
    QTest::newRow("a longer name begun") << u"gancaos"_qs << u"甘草梢"_qs;
    QTest::newRow("two names fit") << u"gc"_qs << QString(); // 甘草 and 谷草
    QTest::newRow("none fits") << u"xyz"_qs << QString();
    QTest::newRow("characters") << u"甘草"_qs << QString();
}

void TstPinyinReading::nameSpelledWholeResolvesOnlyOneName()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    const QStringList names{u"甘草"_qs, u"甘草梢"_qs, u"干姜"_qs, u"桂枝"_qs, u"谷草"_qs};
    QCOMPARE(nameSpelled(typed, names), name);
}

void TstPinyinReading::shippedOverridesAreAllReadable()
{
    QVERIFY(!m_shipped.isEmpty());
    QCOMPARE(setOverrides(m_shipped), QStringList());
}

void TstPinyinReading::wordsWinOverCharactersAndBadLinesAreReported()
{
    const QStringList unreadable = setOverrides(u"# a note\n\n柏 bo\n柏子仁 bai zi ren\n重 chong/zhong\n"
                                                "x abc\n参\n柏子 bai\n"_qs);
    QCOMPARE(unreadable, (QStringList{u"x abc"_qs, u"参"_qs, u"柏子 bai"_qs}));
    QCOMPARE(fullSpellings(readingOf(u"黄柏"_qs)).join(u'|'), u"huangbo"_qs);
    QCOMPARE(fullSpellings(readingOf(u"柏子仁丸"_qs)).join(u'|'), u"baizirenwan"_qs);
    QCOMPARE(fullSpellings(readingOf(u"重楼"_qs)).join(u'|'), u"chonglou|zhonglou"_qs);
    // Without an override, the common reading.
    QCOMPARE(fullSpellings(readingOf(u"人参"_qs)).join(u'|'), u"rencan"_qs);
    QCOMPARE(setOverrides(m_shipped), QStringList());
    QCOMPARE(fullSpellings(readingOf(u"人参"_qs)).join(u'|'), u"renshen"_qs);
}

QTEST_GUILESS_MAIN(TstPinyinReading)
#include "tst_pinyinreading.moc"
