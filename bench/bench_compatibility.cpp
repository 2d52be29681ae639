// Compatibility check of a composition against the built-in rules, as done on
// every key press in the composition box. Run by hand from the build folder:
//   ./bench/bench_compatibility
// Prints the time to read the rules once, and the median and slowest of many
// checks of 40-herb compositions (the target is well under 1 ms per check).

#include "prescriptions/CompatibilityRules.h"
#include "prescriptions/CompositionCheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>

using namespace qhyf::prescriptions;

namespace {

// Forty herbs with doses, as a practitioner writes them.
QString composition(const QStringList &herbs)
{
    QStringList parts;
    for (int i = 0; i < 40; ++i)
        parts << herbs.at(i % herbs.size()) + QString::number(3 + i % 12) + QStringLiteral("克");
    return parts.join(QStringLiteral("，"));
}

void measure(const char *what, const QString &text)
{
    constexpr int kRuns = 5000;
    QList<qint64> times;
    times.reserve(kRuns);
    qsizetype lines = 0;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer clock;
        clock.start();
        lines = checkComposition(text).size();
        times << clock.nsecsElapsed();
    }
    std::sort(times.begin(), times.end());
    std::printf("%-44s median %7.1f us  slowest %7.1f us  (%d chars, %d lines)\n", what,
                times.at(kRuns / 2) / 1e3, times.last() / 1e3, int(text.size()), int(lines));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    const CompatibilityRules &rules = CompatibilityRules::builtIn();
    std::printf("%-44s %7.1f ms  (%d names)\n", "reading the rules (first use)", clock.nsecsElapsed() / 1e6,
                int(rules.known().size()));

    measure("40 herbs, none in the rules",
            composition({QStringLiteral("当归"), QStringLiteral("川芎"), QStringLiteral("熟地黄"),
                         QStringLiteral("黄芪"), QStringLiteral("茯苓"), QStringLiteral("白术"),
                         QStringLiteral("陈皮"), QStringLiteral("柴胡")}));
    measure("40 herbs, half in the rules",
            composition({QStringLiteral("炙甘草"), QStringLiteral("当归"), QStringLiteral("海藻"),
                         QStringLiteral("川芎"), QStringLiteral("法半夏"), QStringLiteral("黄芪"),
                         QStringLiteral("附片"), QStringLiteral("茯苓"), QStringLiteral("桃仁"),
                         QStringLiteral("白术")}));
    measure("40 herbs, all in the rules",
            composition({QStringLiteral("甘草"), QStringLiteral("甘遂"), QStringLiteral("京大戟"),
                         QStringLiteral("海藻"), QStringLiteral("芫花"), QStringLiteral("川乌"),
                         QStringLiteral("草乌"), QStringLiteral("附子"), QStringLiteral("半夏"),
                         QStringLiteral("瓜蒌"), QStringLiteral("川贝母"), QStringLiteral("白蔹"),
                         QStringLiteral("白及"), QStringLiteral("藜芦"), QStringLiteral("人参"),
                         QStringLiteral("丹参"), QStringLiteral("细辛"), QStringLiteral("白芍"),
                         QStringLiteral("丁香"), QStringLiteral("郁金"), QStringLiteral("三棱"),
                         QStringLiteral("肉桂"), QStringLiteral("赤石脂"), QStringLiteral("五灵脂"),
                         QStringLiteral("桃仁"), QStringLiteral("红花"), QStringLiteral("麝香"),
                         QStringLiteral("白附子"), QStringLiteral("巴豆"), QStringLiteral("牵牛子"),
                         QStringLiteral("硫黄"), QStringLiteral("芒硝"), QStringLiteral("水银"),
                         QStringLiteral("砒霜"), QStringLiteral("狼毒"), QStringLiteral("密陀僧"),
                         QStringLiteral("犀角"), QStringLiteral("牙硝"), QStringLiteral("官桂"),
                         QStringLiteral("大黄")}));
    return 0;
}
