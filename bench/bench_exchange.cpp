// Import, backup and restore on a data file of realistic size.
//   build/bench/bench_exchange [rows]      (default 2000 herbs and 2000 prescriptions)
// Prints the time of each operation; the import yields to the event loop
// after every row as the window does.
#include "exchange/DataFileCopy.h"
#include "exchange/DbImport.h"
#include "store/Database.h"
#include "store/Paths.h"
#include "support/SampleData.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace qhyf;

namespace {
template <typename F>
double timed(F f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("QHYF_PROGRAM_DIR"))
        qputenv("QHYF_PROGRAM_DIR", QFile::encodeName(test::emptyProgramDir()));
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;

    test::DataDir dir;
    QTemporaryDir tmp;
    const QString source = tmp.filePath(QStringLiteral("source.mdb"));
    test::DataDir::copyShippedTo(source);
    {
        Database db = Database::open(source);
        test::addSampleHerbs(db, rows, 5);
        test::addSamplePrescriptions(db, rows, 6);
    }
    auto yield = [] { QCoreApplication::processEvents(); };

    const double herbs = timed([&] { DbImport::run(ImportKind::Herbs, source, yield); });
    const double prescriptions = timed([&] { DbImport::run(ImportKind::Prescriptions, source, yield); });
    const double again = timed([&] { DbImport::run(ImportKind::Prescriptions, source, yield); });
    const qint64 size = QFileInfo(paths::dataFile()).size();
    const QString backupFile = tmp.filePath(QStringLiteral("backup.mdb"));
    const double backup = timed([&] { DataFileCopy::backup(backupFile, yield); });
    const double restore = timed([&] { DataFileCopy::restore(backupFile, yield); });

    std::printf("rows per table:                %d\n", rows);
    std::printf("import herbs (add):            %8.1f ms\n", herbs);
    std::printf("import prescriptions (replace): %7.1f ms\n", prescriptions);
    std::printf("import prescriptions again:    %8.1f ms\n", again);
    std::printf("data file size:                %8.1f MB\n", double(size) / (1 << 20));
    std::printf("backup:                        %8.1f ms\n", backup);
    std::printf("restore (check, safety copy):  %8.1f ms\n", restore);
    return 0;
}
