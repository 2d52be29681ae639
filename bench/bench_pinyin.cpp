// Pinyin offers over 10,000 names: setting up the transliteration, reading
// the names, and each key stroke typed into a box whose offer narrows the
// names (through the real key path: box or open pop-up, completer, list
// view). The target is under 30 ms per key stroke.
//
// Run by hand: build/bench/bench_pinyin   (QT_QPA_PLATFORM defaults to offscreen).

#include "pinyin/PinyinCompleter.h"
#include "pinyin/PinyinFilterModel.h"
#include "pinyin/PinyinNames.h"
#include "pinyin/PinyinReading.h"
#include "store/PinyinOrder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QtTest>
#include <algorithm>
#include <cstdio>

using namespace qhyf;

namespace {

constexpr int kNames = 10000;

void print(const char *what, double ms)
{
    std::printf("%-62s %9.2f ms\n", what, ms);
    std::fflush(stdout);
}

// Names of 2 to 5 characters drawn from the characters herb and formula
// names are made of.
QStringList sampleNames(int count, quint32 seed)
{
    const QString pool = u"人参党苦白术苍莪厚朴黄柏桔梗薄荷射干阿胶重楼藏红花蛤蚧芫葛根没药诃子芡实茜草蔓荆血竭降香"
                         u"当归甘草芪茯苓地熟麦冬五味山茱萸酸枣仁牛膝杜仲何首乌淫羊藿菟丝车前泽泻薏苡连翘金银板蓝"
                         u"鱼腥蒲公英石膏知母牡蛎龙骨鸡藤三七半夏天南星斛葶苈砂补脂麻汤桂枝小柴胡四君物六丸中益气"
                         u"散藿正府逐瘀翘逍遥大承乌梅芍炙川芎丹桃益母香附木陈皮枳壳青沉檀郁延索"_qs;
    QRandomGenerator random(seed);
    QStringList names;
    names.reserve(count);
    while (names.size() < count) {
        const int length = 2 + int(random.bounded(4));
        QString name;
        for (int i = 0; i < length; ++i)
            name += pool.at(random.bounded(int(pool.size())));
        names << name;
    }
    sortByPinyin(names);
    return names;
}

QWidget *keyTarget(QWidget *box)
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    return box;
}

// Types `strokes` one key at a time and reports the slowest and the mean.
void typeTimed(const char *what, QLineEdit *box, const QString &strokes)
{
    box->clear();
    QElapsedTimer timer;
    double slowest = 0, total = 0;
    int count = 0;
    for (const QChar c : strokes) {
        timer.start();
        if (c == u'<')
            QTest::keyClick(keyTarget(box), Qt::Key_Backspace);
        else
            QTest::keyClick(keyTarget(box), c.toLatin1());
        QCoreApplication::processEvents();
        const double ms = timer.nsecsElapsed() / 1e6;
        slowest = std::max(slowest, ms);
        total += ms;
        ++count;
    }
    char line[160];
    std::snprintf(line, sizeof line, "%s \"%s\": slowest key", what, qPrintable(strokes));
    print(line, slowest);
    std::snprintf(line, sizeof line, "%s \"%s\": mean key", what, qPrintable(strokes));
    print(line, total / count);
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->hide();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QElapsedTimer timer;

    timer.start();
    pinyin::prepareReadings();
    print("override table and transliterator, once per program", timer.nsecsElapsed() / 1e6);

    const QStringList names = sampleNames(kNames, 7);
    auto *list = new QStringListModel(&app);
    timer.start();
    list->setStringList(names);
    pinyin::PinyinNames::of(list)->readings();
    print("readings of 10,000 names, first fill", timer.nsecsElapsed() / 1e6);
    timer.start();
    list->setStringList(names);
    pinyin::PinyinNames::of(list)->readings();
    print("readings of 10,000 names, filled again", timer.nsecsElapsed() / 1e6);

    // The filter alone, one key stroke after the other.
    pinyin::PinyinFilterModel filter(list);
    for (const char *typed : {"d", "da", "dan", "dang", "dangs", "dangsh", "dangshen"}) {
        timer.start();
        filter.setTyped(QString::fromLatin1(typed));
        char line[120];
        std::snprintf(line, sizeof line, "filter \"%s\" (%d found)", typed, filter.rowCount());
        print(line, timer.nsecsElapsed() / 1e6);
    }
    timer.start();
    filter.setTyped(u"草"_qs);
    print("filter \"草\", characters contained", timer.nsecsElapsed() / 1e6);

    // The whole key path in a shown box.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *nameBox = new QLineEdit(&window);
    auto *pickBox = new QLineEdit(&window);
    layout->addWidget(nameBox);
    layout->addWidget(pickBox);
    PinyinCompleter::attach(nameBox, list, PinyinCompleter::Offer::ForLatin);
    PinyinCompleter::attach(pickBox, list, PinyinCompleter::Offer::ForAnyText);
    window.resize(400, 200);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    nameBox->setFocus();
    typeTimed("name box", nameBox, u"dangshen"_qs);
    typeTimed("name box", nameBox, u"rs<<h<m"_qs);
    pickBox->setFocus();
    typeTimed("pick list", pickBox, u"mhtang"_qs);
    typeTimed("pick list", pickBox, u"s<q<b<z"_qs);
    // The list filled anew with names never read before: the first key reads them.
    list->setStringList(sampleNames(kNames, 8));
    typeTimed("pick list, first keys after a new fill", pickBox, u"hq"_qs);
    return 0;
}
