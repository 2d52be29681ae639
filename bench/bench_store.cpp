// Data store benchmark, run by hand:
//   QHYF_PROGRAM_DIR=build/empty-stage build/bench/bench_store [herbs=10000]
// Prints: open + first read + close (median of 1000), the first open in a
// process (key derivation), a stored-query sweep + create + full read over the
// herbs, and a 3 MB long-binary value written in 4096-byte chunks. It leaves
// the generated file in a temporary folder and prints its path, so that the
// same SELECT can be timed in the sqlcipher tool.
#include "store/Database.h"
#include "support/SampleData.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qhyf;

namespace {
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int herbs = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir keep;
    keep.setAutoRemove(false);
    qputenv("QHYF_DATA_DIR", QFile::encodeName(keep.path()));
    test::DataDir::copyShippedTo(paths::dataFile());

    QElapsedTimer t;
    t.start();
    { Database db = Database::open(); }
    std::printf("first open in this process (key derivation): %.2f ms\n", ms(t));

    {
        Database db = Database::open();
        t.restart();
        test::addSampleHerbs(db, herbs);
        std::printf("insert %d herbs in one transaction: %.1f ms\n", herbs, ms(t));
    }

    std::vector<double> opens;
    for (int i = 0; i < 1000; ++i) {
        t.restart();
        Database db = Database::open();
        Recordset rs = db.select(QStringLiteral("SELECT count(*) FROM 中医药材"));
        (void)rs.value(0);
        db.close();
        opens.push_back(ms(t));
    }
    std::printf("open + first read + close: median %.3f ms (of 1000)\n", median(opens));

    const QString select = QStringLiteral("SELECT * FROM 中医药材");
    std::vector<double> reads;
    qint64 chars = 0;
    for (int i = 0; i < 9; ++i) {
        t.restart();
        Database db = Database::open();
        Recordset rs = db.storedQuery(QStringLiteral("000"), select);
        chars = 0;
        while (!rs.eof()) {
            for (int f = 0; f < rs.fieldCount(); ++f)
                chars += rs.text(f).size();
            rs.moveNext();
        }
        reads.push_back(ms(t));
    }
    std::printf("open + sweep + create + read all %d herbs (%lld characters): median %.1f ms\n", herbs,
                chars, median(reads));

    std::vector<double> blobs;
    const QByteArray picture(3 * 1024 * 1024, 'p');
    for (int i = 0; i < 5; ++i) {
        t.restart();
        Database db = Database::open();
        Table tbl = db.openTable(QStringLiteral("系统资料"));
        if (tbl.moveFirst())
            tbl.edit();
        else
            tbl.addNew();
        tbl.setField(3, QVariant());
        for (qsizetype at = 0; at < picture.size(); at += 4096)
            tbl.appendChunk(3, picture.mid(at, 4096));
        tbl.update();
        blobs.push_back(ms(t));
        std::printf("  3 MB write %d: %.1f ms\n", i, blobs.back());
    }
    std::printf("3 MB long binary in 4096-byte chunks: median %.1f ms\n", median(blobs));
    std::printf("data file left at %s\n", qPrintable(paths::dataFile()));
    return 0;
}
