// Rebuilding the keyword dictionaries over 10,000 herbs and 10,000
// prescriptions of realistic length, with the progress window on screen.
// Run by hand:  QT_QPA_PLATFORM=offscreen QHYF_PROGRAM_DIR=build/empty-stage build/bench/bench_dictionaries
// Goal: the three prescription dictionaries in under 2 seconds. Each round
// first removes the build stamps, so that every build runs in full; the last
// rounds open with the texts unchanged, when the builds are skipped.

#include "dictionaries/DictionaryBuild.h"
#include "dictionaries/Frmjdys.h"
#include "store/Database.h"
#include "support/SampleData.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <ctime>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTextStream>

using namespace qhyf;

namespace {

qint64 rowsIn(const QString &table)
{
    Database db = Database::open();
    return db.select(QStringLiteral("SELECT count(*) FROM ") + table).value(0).toLongLong();
}

struct Run {
    double ms = 0;
    double cpuMs = 0; // processor time of this process (the machine may be shared)
    int barMoves = 0;     // progress updates (one per record)
    int barRepaints = 0;  // distinct whole values the bar showed
};

Run timed(void (*build)())
{
    Run run;
    int lastBar = -1;
    Frmjdys::setCreatedHook([&](Frmjdys *w) {
        QObject::connect(w, &Frmjdys::progressChanged, w, [&, w] {
            ++run.barMoves;
            if (w->ProgBar->value() != lastBar) {
                lastBar = w->ProgBar->value();
                ++run.barRepaints;
            }
        });
    });
    QElapsedTimer t;
    const std::clock_t cpu = std::clock();
    t.start();
    build();
    run.ms = double(t.nsecsElapsed()) / 1e6;
    run.cpuMs = double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC;
    Frmjdys::setCreatedHook({});
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    test::DataDir dir;
    test::Messages messages; // a failed build would report here instead of blocking
    {
        Database db = Database::open();
        QElapsedTimer t;
        t.start();
        test::addSampleHerbs(db, 10000);
        test::addSamplePrescriptions(db, 10000);
        out << "sample data: 10000 herbs, 10000 prescriptions in " << t.elapsed() << " ms\n";
    }
    for (int round = 1; round <= 3; ++round) {
        {
            // No stamp: each round builds in full.
            Database db = Database::open();
            db.execute(QStringLiteral("DELETE FROM 系统附表 WHERE \"00\" IN (201, 202)"));
        }
        const Run fj = timed(&FjCdSc);
        out << "round " << round << ": prescription dictionaries (方剂功效 " << rowsIn(QStringLiteral("方剂功效"))
            << ", 方剂主治 " << rowsIn(QStringLiteral("方剂主治")) << ", 临床主治 "
            << rowsIn(QStringLiteral("临床主治")) << " rows): " << QString::number(fj.ms, 'f', 0) << " ms (cpu " << QString::number(fj.cpuMs, 'f', 0) << " ms), "
            << fj.barMoves << " bar updates, " << fj.barRepaints << " bar values\n";
        const Run yc = timed(&YcCdSc);
        out << "round " << round << ": herb dictionaries (药材功效 " << rowsIn(QStringLiteral("药材功效"))
            << ", 药材主治 " << rowsIn(QStringLiteral("药材主治")) << " rows): " << QString::number(yc.ms, 'f', 0)
            << " ms (cpu " << QString::number(yc.cpuMs, 'f', 0) << " ms), " << yc.barMoves << " bar updates, " << yc.barRepaints << " bar values\n";
        out << "  data file " << QFileInfo(dir.dataFile()).size() / (1024 * 1024) << " MB\n";
        out.flush();
    }
    for (int round = 1; round <= 3; ++round) {
        const Run fj = timed(&FjCdSc);
        const Run yc = timed(&YcCdSc);
        out << "round " << round << ", texts unchanged: prescription dictionaries " << QString::number(fj.ms, 'f', 0)
            << " ms (" << fj.barMoves << " bar updates), herb dictionaries " << QString::number(yc.ms, 'f', 0)
            << " ms (" << yc.barMoves << " bar updates)\n";
        out.flush();
    }
    if (!messages.shown().isEmpty()) {
        out << "FAILED: " << messages.last() << "\n";
        return 1;
    }
    return 0;
}
