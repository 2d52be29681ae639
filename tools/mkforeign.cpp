// Writes import sources for trying the import window by hand (and for tests):
//   qhyf_mkforeign medicines <output> [rows] [password]
//       a foreign medicine file: tables zycy and xynr, `rows` rows each
//       (default 200), keyed with the import password unless one is given
//   qhyf_mkforeign data <output> [herbs] [prescriptions]
//       another data file of this system with generated herbs and
//       prescriptions (default 300 each), keyed as the data file
// Generated rows include names with an apostrophe, NULL values and long
// values of the field the import shortens (cyyf, xyzy).
#include "exchange/DbImport.h"
#include "exchange/foreign_fixture.h" // tests/exchange
#include "store/Database.h"
#include "store/Paths.h"
#include "support/SampleData.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2 || (args[0] != QLatin1String("medicines") && args[0] != QLatin1String("data"))) {
        std::fprintf(stderr, "usage: qhyf_mkforeign medicines <output> [rows] [password]\n"
                             "       qhyf_mkforeign data <output> [herbs] [prescriptions]\n");
        return 2;
    }
    try {
        if (args[0] == QLatin1String("medicines")) {
            const int rows = args.size() > 2 ? args[2].toInt() : 200;
            const QByteArray password = args.size() > 3 ? args[3].toUtf8() : QByteArray(qhyf::kImportPassword);
            qhyf::test::writeForeignFile(args[1], qhyf::test::sampleMedicineRows(rows, 4, 11),
                                         qhyf::test::sampleMedicineRows(rows, 3, 12), password);
        } else {
            const int herbs = args.size() > 2 ? args[2].toInt() : 300;
            const int prescriptions = args.size() > 3 ? args[3].toInt() : 300;
            // Only the generated rows: the tests' empty data file, not the
            // shipped one with its reference content.
            const QString empty = qEnvironmentVariableIsSet("QHYF_PROGRAM_DIR")
                                      ? qhyf::paths::shippedDataFile()
                                      : QStringLiteral(QHYF_EMPTY_DB);
            qhyf::test::writeDataFile(args[1], empty, {}, {});
            qhyf::Database db = qhyf::Database::open(args[1]);
            qhyf::test::addSampleHerbs(db, herbs, 21);
            qhyf::test::addSamplePrescriptions(db, prescriptions, 22);
        }
    } catch (const qhyf::DbError &e) {
        std::fprintf(stderr, "qhyf_mkforeign: %s\n", e.what());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "qhyf_mkforeign: %s\n", e.what());
        return 1;
    }
    return 0;
}
