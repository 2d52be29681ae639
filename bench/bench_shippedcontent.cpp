// The query windows on the data file the build ships, as a new clinic meets
// them: from the menu click to the filled grid, the first opening (which
// builds the window's dictionaries from the reference content) and the next
// one (nothing changed, the dictionaries are kept). Each round starts from a
// fresh copy of the shipped file. Run by hand, at a quiet moment:
//   build/bench/bench_shippedcontent [rounds]
// (default 5 rounds; QT_QPA_PLATFORM defaults to offscreen; set
// QHYF_PROGRAM_DIR to measure a data file written elsewhere by qhyf_mkdb).
// Each figure is the median of the rounds.

#include "app/MDIFkang.h"
#include "ui/Modukangxt.h"
#include "query/FrmFjfd.h"
#include "query/Frmzyll.h"
#include "query/ResultGrid.h"
#include "store/Database.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace qhyf;

namespace {

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? -1 : v.at(v.size() / 2);
}

qint64 rowsOf(const QString &table)
{
    Database db = Database::open();
    return db.select(u"SELECT count(*) FROM "_qs + table).value(0).toLongLong();
}

// Clicks a query item of the menu and returns the window once its grid is
// filled, with the time that took.
template <typename Window>
Window *openFromMenu(MDIFkang &main, const char *item, double *ms)
{
    QElapsedTimer t;
    t.start();
    main.findChild<QAction *>(QLatin1String(item))->trigger();
    QCoreApplication::processEvents();
    *ms = double(t.nsecsElapsed()) / 1e6;
    for (Window *w : main.findChildren<Window *>())
        if (w->isVisible())
            return w;
    std::fprintf(stderr, "%s did not open\n", item);
    std::exit(1);
}

template <typename Window>
void leave(Window *w)
{
    w->template findChild<QPushButton *>(u"Cmdexit"_qs)->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Figures {
    QList<double> first, again;
    qint64 rows = 0;
};

template <typename Window>
void measure(MDIFkang &main, const char *item, Figures &f)
{
    double ms = 0;
    Window *w = openFromMenu<Window>(main, item, &ms);
    f.first << ms;
    f.rows = w->resultModel()->rowCount();
    leave(w);
    w = openFromMenu<Window>(main, item, &ms);
    f.again << ms;
    leave(w);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    test::ProgramDir shipped(qEnvironmentVariableIsSet("QHYF_PROGRAM_DIR") ? qEnvironmentVariable("QHYF_PROGRAM_DIR")
                                                                          : test::shippedProgramDir());
    test::Messages messages;

    Figures herbs, prescriptions;
    QStringList dictionaries;
    for (int round = 0; round < rounds; ++round) {
        test::DataDir dir; // a fresh copy of the shipped file
        MDIFkang main;
        Modukangxt::setMainWindow(&main);
        main.resize(1400, 900);
        main.show();
        Modukangxt::RunMode() = u" "_qs;
        Modukangxt::MenuOn();
        QCoreApplication::processEvents();
        measure<Frmzyll>(main, "zycxll0", herbs);
        measure<FrmFjfd>(main, "zycxll1", prescriptions);
        if (round == 0)
            for (const QString &t : {u"药材功效"_qs, u"药材主治"_qs, u"方剂功效"_qs, u"方剂主治"_qs, u"临床主治"_qs})
                dictionaries << t + u' ' + QString::number(rowsOf(t));
        Modukangxt::setMainWindow(nullptr);
    }
    if (!messages.shown().isEmpty())
        std::printf("messages shown: %s\n", qPrintable(messages.texts().join(u" | "_qs)));

    std::printf("shipped data file: %lld herbs, %lld prescriptions; dictionary rows: %s\n",
                static_cast<long long>(herbs.rows), static_cast<long long>(prescriptions.rows),
                qPrintable(dictionaries.join(u", "_qs)));
    std::printf("menu click to filled grid, median of %d rounds:\n", rounds);
    std::printf("  %-56s %9.1f ms\n", "中医药材查询, first opening (dictionaries built)", median(herbs.first));
    std::printf("  %-56s %9.1f ms\n", "中医药材查询, next opening (nothing changed)", median(herbs.again));
    std::printf("  %-56s %9.1f ms\n", "中医方剂查询, first opening (dictionaries built)", median(prescriptions.first));
    std::printf("  %-56s %9.1f ms\n", "中医方剂查询, next opening (nothing changed)", median(prescriptions.again));
    return 0;
}
