// Herb entry window with 10,000 herbs on file: opening, clearing, a
// multi-field query and a look-up by name. Run by hand:
//   QT_QPA_PLATFORM=offscreen QHYF_PROGRAM_DIR=build/empty-stage build/bench/bench_herbs
#include "herbs/Frmzyyc.h"
#include "records/NameList.h"
#include "store/Database.h"
#include "support/SampleData.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>

using namespace qhyf;

namespace {
constexpr int kHerbs = 10000;
constexpr int kRounds = 5;

template <typename F>
double medianMs(F &&f)
{
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    test::DataDir dir;
    test::Messages messages;
    {
        Database db = Database::open();
        test::addSampleHerbs(db, kHerbs);
    }

    const double open = medianMs([] {
        Frmzyyc w;
        w.show();
        QApplication::processEvents();
    });

    Frmzyyc w;
    w.show();
    QApplication::processEvents();
    const int listed = w.findChild<QListView *>(QStringLiteral("Listycmc"))->model()->rowCount();
    const double clear = medianMs([&] { w.findChild<QPushButton *>(QStringLiteral("Cmdqcls"))->click(); });

    // Parts of the clear: the name list, one combo list (a pass over the table).
    const double names = medianMs([&] {
        Database db = Database::open();
        w.findChild<NameList *>(QStringLiteral("Data1"))->readTable(db, QStringLiteral("中医药材"));
    });
    const double natures = medianMs([&] { w.CboYcxwAd(); });

    int matches = 0;
    const double query = medianMs([&] {
        w.findChild<QPlainTextEdit *>(QStringLiteral("Txtycgy"))->setPlainText(QStringLiteral("清热"));
        w.findChild<QPlainTextEdit *>(QStringLiteral("Txtyczz"))->setPlainText(QStringLiteral("头痛"));
        w.findChild<QPlainTextEdit *>(QStringLiteral("Txtycyf"))->setPlainText(QStringLiteral("水煎服"));
        w.findChild<QPushButton *>(QStringLiteral("Cmdseek"))->click();
        matches = w.findChild<QListView *>(QStringLiteral("Listycmc"))->model()->rowCount();
    });
    const QString label = w.findChild<QLabel *>(QStringLiteral("Labycsl"))->text();

    QLineEdit *name = w.findChild<QLineEdit *>(QStringLiteral("Txtycmc"));
    const QString someName = w.findChild<QListView *>(QStringLiteral("Listycmc"))->model()->index(0, 0).data().toString();
    const double lookUp = medianMs([&] {
        name->setText(someName);
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
    });

    std::printf("herbs on file:            %d (listed %d)\n", kHerbs, listed);
    std::printf("open window (load+clear): %8.1f ms\n", open);
    std::printf("clear (Cmdqcls):          %8.1f ms\n", clear);
    std::printf("  name list (Data1):      %8.1f ms\n", names);
    std::printf("  性味 list (CboYcxwAd):  %8.1f ms\n", natures);
    std::printf("query 3 boxes (Cmdseek):  %8.1f ms  (%d matches, label \"%s\")\n", query, matches,
                label.toUtf8().constData());
    std::printf("look-up by name (Enter):  %8.1f ms\n", lookUp);
    std::printf("messages shown: %d\n", int(messages.shown().size()));
    return 0;
}
