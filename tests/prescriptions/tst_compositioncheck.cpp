// The incompatibility check of a free-text composition against the shipped
// rules file: which herbs are recognised where names overlap, and the lines
// the practitioner is shown.
#include "prescriptions/CompatibilityRules.h"
#include "prescriptions/CompositionCheck.h"

#include <QtTest>

using namespace qhyf::prescriptions;

class TstCompositionCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shippedRulesReadWithoutErrors();
    void findings_data();
    void findings();
    void rulesAreData();
    void unreadableLinesAreReported_data();
    void unreadableLinesAreReported();
};

void TstCompositionCheck::shippedRulesReadWithoutErrors()
{
    QStringList errors;
    const CompatibilityRules rules = CompatibilityRules::parse(CompatibilityRules::builtInText(), &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    QStringList titles;
    for (const CompatibilityRules::Section &s : rules.sections())
        titles << s.title;
    QCOMPARE(titles, (QStringList{u"十八反"_qs, u"十九畏"_qs, u"妊娠禁用"_qs, u"妊娠慎用"_qs, u"药类"_qs,
                                  u"别名"_qs, u"另药"_qs}));
    // The file names the edition whose grouping the pregnancy lists follow.
    QVERIFY(CompatibilityRules::builtInText().contains(u"《中华人民共和国药典》2020年版"_qs));
}

void TstCompositionCheck::findings_data()
{
    QTest::addColumn<QString>("composition");
    QTest::addColumn<QStringList>("expected");
    const auto row = [](const char *name, const QString &composition, const QStringList &expected) {
        QTest::newRow(name) << composition << expected;
    };

    row("empty", u""_qs, {});
    row("blanks only", u"　 \n\r\n"_qs, {});
    row("no known herb", u"麻黄9克 桂枝6克 杏仁9克 炙甘草3克"_qs, {});
    row("unlisted herbs ignored", u"当归、川芎、白芍、熟地黄"_qs, {});

    // 十八反, each pair.
    row("甘草 甘遂", u"甘草 甘遂"_qs, {u"十八反：甘草 — 甘遂"_qs, u"妊娠禁用：甘遂"_qs});
    row("甘草 大戟", u"甘草，大戟"_qs, {u"十八反：甘草 — 大戟"_qs, u"妊娠禁用：大戟"_qs});
    row("甘草 京大戟", u"甘草、京大戟"_qs, {u"十八反：甘草 — 京大戟"_qs, u"妊娠禁用：京大戟"_qs});
    row("甘草 红大戟", u"红大戟1克、甘草"_qs, {u"十八反：甘草 — 红大戟"_qs, u"妊娠禁用：红大戟"_qs});
    row("炙甘草 海藻", u"海藻9克 炙甘草3克"_qs, {u"十八反：甘草 — 海藻"_qs});
    row("生甘草 芫花", u"生甘草、芫花"_qs, {u"十八反：甘草 — 芫花"_qs, u"妊娠禁用：芫花"_qs});
    row("附子 半夏", u"附子、半夏"_qs, {u"十八反：附子 — 半夏"_qs, u"妊娠慎用：附子"_qs});
    row("制川乌 法半夏", u"制川乌\n法半夏"_qs, {u"十八反：川乌 — 半夏"_qs, u"妊娠慎用：制川乌"_qs});
    row("草乌 姜半夏", u"草乌、姜半夏"_qs, {u"十八反：草乌 — 半夏"_qs, u"妊娠禁用：草乌"_qs});
    row("瓜蒌 附子", u"瓜蒌、附子"_qs, {u"十八反：附子 — 瓜蒌"_qs, u"妊娠慎用：附子"_qs});
    row("黑顺片 天花粉", u"黑顺片、天花粉"_qs, {u"十八反：附子 — 天花粉"_qs, u"妊娠慎用：附子"_qs});
    row("川乌 川贝母", u"川乌、川贝母"_qs, {u"十八反：川乌 — 川贝母"_qs, u"妊娠禁用：川乌"_qs});
    row("附片 浙贝母", u"附片，浙贝母"_qs, {u"十八反：附子 — 浙贝母"_qs, u"妊娠慎用：附子"_qs});
    row("熟附子 白蔹 白及", u"熟附子、白蔹、白及"_qs,
        {u"十八反：附子 — 白蔹"_qs, u"十八反：附子 — 白及"_qs, u"妊娠慎用：附子"_qs});
    row("藜芦 人参", u"藜芦、人参"_qs, {u"十八反：藜芦 — 人参"_qs});
    row("藜芦 红参 西洋参 党参", u"藜芦、红参、西洋参、党参"_qs,
        {u"十八反：藜芦 — 红参"_qs, u"十八反：藜芦 — 西洋参"_qs, u"十八反：藜芦 — 党参"_qs});
    row("藜芦 沙参 丹参 玄参 苦参", u"藜芦 南沙参 丹参 玄参 苦参"_qs,
        {u"十八反：藜芦 — 南沙参"_qs, u"十八反：藜芦 — 丹参"_qs, u"十八反：藜芦 — 玄参"_qs,
         u"十八反：藜芦 — 苦参"_qs});
    row("藜芦 细辛 芍药", u"藜芦、细辛、酒白芍、赤芍"_qs,
        {u"十八反：藜芦 — 细辛"_qs, u"十八反：藜芦 — 白芍"_qs, u"十八反：藜芦 — 赤芍"_qs});
    row("元参 before 藜芦", u"元参、藜芦"_qs, {u"十八反：藜芦 — 玄参"_qs});

    // 十九畏, each pair.
    row("硫黄 芒硝", u"硫黄、芒硝"_qs, {u"十九畏：硫黄 — 芒硝"_qs, u"妊娠慎用：硫黄、芒硝"_qs});
    row("硫磺 朴硝", u"硫磺 朴硝"_qs, {u"十九畏：硫黄 — 朴硝"_qs, u"妊娠慎用：硫黄"_qs});
    row("水银 砒霜", u"水银、砒霜"_qs, {u"十九畏：水银 — 砒霜"_qs, u"妊娠禁用：砒霜"_qs});
    row("狼毒 密陀僧", u"狼毒、密陀僧"_qs, {u"十九畏：狼毒 — 密陀僧"_qs});
    row("巴豆霜 牵牛子", u"巴豆霜、牵牛子"_qs, {u"十九畏：巴豆 — 牵牛子"_qs, u"妊娠禁用：巴豆、牵牛子"_qs});
    row("丁香 郁金", u"丁香、郁金"_qs, {u"十九畏：丁香 — 郁金"_qs});
    row("母丁香 郁金", u"郁金、母丁香"_qs, {u"十九畏：母丁香 — 郁金"_qs});
    row("川乌 草乌 犀角", u"川乌、草乌、犀角"_qs,
        {u"十九畏：川乌 — 犀角"_qs, u"十九畏：草乌 — 犀角"_qs, u"妊娠禁用：川乌、草乌"_qs});
    row("牙硝 三棱", u"牙硝、三棱"_qs, {u"十九畏：牙硝 — 三棱"_qs, u"妊娠禁用：三棱"_qs});
    row("官桂 赤石脂", u"官桂、赤石脂"_qs, {u"十九畏：官桂 — 赤石脂"_qs});
    row("肉桂 赤石脂", u"肉桂、赤石脂"_qs, {u"十九畏：肉桂 — 赤石脂"_qs, u"妊娠慎用：肉桂"_qs});
    row("人参 五灵脂", u"人参、五灵脂"_qs, {u"十九畏：人参 — 五灵脂"_qs});

    // Names inside longer names.
    row("白附子 半夏: not 附子", u"白附子、半夏"_qs, {u"妊娠慎用：白附子"_qs});
    row("半夏曲 counts as 半夏", u"半夏曲、附子"_qs, {u"十八反：附子 — 半夏"_qs, u"妊娠慎用：附子"_qs});
    row("人参叶 as 人参叶", u"人参叶、五灵脂、藜芦"_qs,
        {u"十八反：藜芦 — 人参叶"_qs, u"十九畏：人参叶 — 五灵脂"_qs});
    row("土贝母 is not 贝母", u"土贝母、川乌"_qs, {u"妊娠禁用：川乌"_qs});
    row("核桃仁 is not 桃仁", u"核桃仁、胡桃仁"_qs, {});
    row("raw and processed 草乌", u"制草乌、生草乌"_qs, {u"妊娠禁用：草乌"_qs, u"妊娠慎用：制草乌"_qs});
    row("藏红花 is 西红花", u"藏红花、西红花、红花"_qs, {u"妊娠慎用：西红花、红花"_qs});

    // Pregnancy lists, one line per list.
    row("麝香", u"麝香0.1克"_qs, {u"妊娠禁用：麝香"_qs});
    row("桃仁 红花", u"桃仁9克，红花6克"_qs, {u"妊娠慎用：桃仁、红花"_qs});

    // Separators and repeats.
    row("full-width blanks and new lines", u"甘草　9克\n\n海藻\r\n"_qs, {u"十八反：甘草 — 海藻"_qs});
    row("repeated herbs once", u"甘草、炙甘草、海藻、海藻"_qs, {u"十八反：甘草 — 海藻"_qs});
    row("stable order", u"海藻、甘草、桃仁、甘遂、麝香"_qs,
        {u"十八反：甘草 — 海藻"_qs, u"十八反：甘草 — 甘遂"_qs, u"妊娠禁用：甘遂、麝香"_qs,
         u"妊娠慎用：桃仁"_qs});
}

void TstCompositionCheck::findings()
{
    QFETCH(QString, composition);
    QFETCH(QStringList, expected);
    QCOMPARE(checkComposition(composition), expected);
}

// A rules file with a section of its own: its title leads the lines it gives.
void TstCompositionCheck::rulesAreData()
{
    const QString text = u"# 试用\n"
                         u"## 总说明\n"
                         u"[哺乳期慎用]\n"
                         u"## 节说明\n"
                         u"大黄、番泻叶\n"
                         u"[相恶]\n"
                         u"人参 — 莱菔子\n"
                         u"[别名]\n"
                         u"大黄：酒大黄\n"_qs;
    QStringList errors;
    const CompatibilityRules rules = CompatibilityRules::parse(text, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    QCOMPARE(checkComposition(u"酒大黄、莱菔子、人参"_qs, rules),
             (QStringList{u"相恶：人参 — 莱菔子"_qs, u"哺乳期慎用：大黄"_qs}));
    QCOMPARE(rules.preamble(), QStringList{u"总说明"_qs});
    QCOMPARE(rules.sections().size(), 3);
    const CompatibilityRules::Section &first = rules.sections().first();
    QCOMPARE(first.kind, CompatibilityRules::Section::Kind::List);
    QCOMPARE(first.items.size(), 2);
    QVERIFY(first.items.at(0).note);
    QCOMPARE(first.items.at(1).text, u"大黄、番泻叶"_qs);
    QCOMPARE(rules.sections().at(1).items.first().text, u"人参 — 莱菔子"_qs);
}

void TstCompositionCheck::unreadableLinesAreReported_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("outside a section") << u"甘草\n"_qs << u"第1行："_qs;
    QTest::newRow("pair without dash") << u"[十八反]\n甲 — 乙\n甲 乙\n"_qs << u"第3行："_qs;
    QTest::newRow("pair with three sides") << u"[十八反]\n甲 — 乙 — 丙\n"_qs << u"第2行："_qs;
    QTest::newRow("dash in a list") << u"[妊娠禁用]\n甲\n甲 — 乙\n"_qs << u"第3行："_qs;
    QTest::newRow("group without colon") << u"[药类]\n甲 乙\n"_qs << u"第2行："_qs;
    QTest::newRow("form of two herbs") << u"[别名]\n甲：乙\n丙：乙\n"_qs << u"第3行："_qs;
    QTest::newRow("section twice") << u"[十八反]\n甲 — 乙\n[十八反]\n"_qs << u"第3行："_qs;
}

void TstCompositionCheck::unreadableLinesAreReported()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QStringList errors;
    CompatibilityRules::parse(text, &errors);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(error), qPrintable(errors.first()));
}

QTEST_GUILESS_MAIN(TstCompositionCheck)
#include "tst_compositioncheck.moc"
