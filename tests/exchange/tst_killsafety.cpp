// A program killed outright (power cut, task manager) while it backs up,
// restores or imports must never leave a data file that fails to open. The
// test runs this same executable as a child that repeats one operation in a
// loop, kills it with SIGKILL at different moments and then checks the files.
#include "app/StartUp.h"
#include "exchange/DataFileCopy.h"
#include "exchange/DbImport.h"
#include "foreign_fixture.h"
#include "store/Database.h"
#include "store/Paths.h"
#include "support/SampleData.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <cstdio>

using namespace qhyf;

namespace {

// Dies half-way through a large transaction on the data file, after part of
// it has already been written into the file: the file is then only whole
// together with the rollback journal beside it.
void crashMidTransaction()
{
    Database db = Database::open();
    db.execute(u"PRAGMA cache_size = 8"_qs); // spill changed pages to the file early
    db.begin();
    db.execute(u"DELETE FROM 中医方剂"_qs);
    for (int i = 0; i < 300; ++i) {
        QVariantList row{u"新方%1"_qs.arg(i)};
        for (int f = 1; f < 8; ++f)
            row << test::sampleText(200, quint32(i * 8 + f));
        db.execute(u"INSERT INTO 中医方剂 VALUES(?,?,?,?,?,?,?,?)"_qs, row);
    }
    std::raise(SIGKILL);
}

// The child: repeats one operation until it is killed.
int childMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(2);
    const QString mode = args.value(0);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (int cycle = 0;; ++cycle) {
        const QString file = args.value(1 + cycle % (args.size() - 1));
        try {
            if (mode == u"backup"_qs)
                DataFileCopy::backup(file);
            else if (mode == u"restore"_qs)
                DataFileCopy::restore(file);
            else if (mode == u"import"_qs)
                DbImport::run(ImportKind::Prescriptions, file);
            else if (mode == u"crash"_qs)
                crashMidTransaction();
            else if (mode == u"cut-restore"_qs)
                DataFileCopy::restore(file, [] { std::raise(SIGKILL); }); // dies half-way through the copy
            else
                return 2;
        } catch (const DbError &e) {
            std::fprintf(stderr, "child: %s\n", e.what());
            return 1;
        }
    }
}

QByteArray hashOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

qint64 countOf(const QString &table, const QString &path = paths::dataFile())
{
    Database db = Database::open(path);
    return db.select(u"SELECT count(*) FROM "_qs + table).value(0).toLongLong();
}

// Opens the data file as the program would next time and checks all of it.
void verifyOpens(const QString &path)
{
    try {
        Database db = Database::open(path);
        QCOMPARE(db.select(u"PRAGMA integrity_check"_qs).text(0), u"ok"_qs);
        db.select(u"SELECT count(*) FROM 中医药材"_qs);
    } catch (const DbError &e) {
        QFAIL(qPrintable(u"the data file does not open: "_qs + e.description()));
    }
}

QString dataFileWith(const QString &path, int herbs, int prescriptions, quint32 seed)
{
    test::writeDataFile(path, paths::shippedDataFile(), {}, {});
    Database db = Database::open(path);
    test::addSampleHerbs(db, herbs, seed);
    test::addSamplePrescriptions(db, prescriptions, seed + 1);
    return path;
}

// Starts the child, lets it run for `delayMs` after it is ready, kills it.
void runAndKill(const QStringList &args, int delayMs)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{u"--child"_qs} + args);
    QVERIFY(child.waitForStarted());
    while (!child.canReadLine())
        QVERIFY2(child.waitForReadyRead(20000), "the child did not start its work");
    QCOMPARE(child.readLine(), QByteArray("ready\n"));
    QThread::msleep(ulong(delayMs));
    QCOMPARE(child.state(), QProcess::Running); // it must still be working
    child.kill(); // SIGKILL
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
}

// Runs the child that dies in the middle of a transaction on the data file.
void crashInTheMiddle()
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {u"--child"_qs, u"crash"_qs, u"-"_qs});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY2(QFileInfo(paths::dataFile() + u"-journal"_qs).size() > 0, "the crash left no journal");
}

const QList<int> kDelays{0, 3, 8, 15, 30, 60, 120, 250};

} // namespace

class TstKillSafety : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedBackup();
    void killedRestore();
    void killedImport();
    void backupAfterACrashIsWhole();
    void restoreAfterACrash();
    void startUpRemovesWhatACutRestoreLeft();
};

void TstKillSafety::killedBackup()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addSampleHerbs(db, 1500);
        test::addSamplePrescriptions(db, 1500);
    }
    const QByteArray data = hashOf(paths::dataFile());
    QTemporaryDir out;
    const QString target = out.filePath(u"backup.mdb"_qs);
    for (int delay : kDelays) {
        runAndKill({u"backup"_qs, target}, delay);
        verifyOpens(paths::dataFile());
        QCOMPARE(hashOf(paths::dataFile()), data);
        // Under the user's name there is a whole backup or none.
        if (QFileInfo::exists(target))
            QCOMPARE(hashOf(target), data);
    }
}

void TstKillSafety::killedRestore()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addSampleHerbs(db, 1200);
    }
    QTemporaryDir tmp;
    const QString a = dataFileWith(tmp.filePath(u"a.mdb"_qs), 1500, 1500, 10);
    const QString b = dataFileWith(tmp.filePath(u"b.mdb"_qs), 900, 900, 20);
    const QList<QByteArray> whole{hashOf(paths::dataFile()), hashOf(a), hashOf(b)};
    for (int delay : kDelays) {
        runAndKill({u"restore"_qs, a, b}, delay);
        verifyOpens(paths::dataFile());
        QVERIFY2(whole.contains(hashOf(paths::dataFile())), "the data file is none of the whole files");
    }
    // A later restore still works and clears what the killed ones left.
    DataFileCopy::restore(b);
    QCOMPARE(hashOf(paths::dataFile()), hashOf(b));
    const QStringList left = QDir(dir.path()).entryList({u"qhyf-restore-*"_qs}, QDir::Files);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u", "_qs)));
}

void TstKillSafety::killedImport()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addSamplePrescriptions(db, 400);
    }
    QTemporaryDir tmp;
    const QString a = dataFileWith(tmp.filePath(u"a.mdb"_qs), 0, 1500, 30);
    const QString b = dataFileWith(tmp.filePath(u"b.mdb"_qs), 0, 700, 40);
    const QString backup = tmp.filePath(u"after.mdb"_qs);
    for (int delay : kDelays) {
        runAndKill({u"import"_qs, a, b}, delay);
        // A backup taken right after the crash, before anything else opened
        // the data file, is whole too (the crash's journal is settled first).
        DataFileCopy::backup(backup);
        verifyOpens(backup);
        const qint64 inBackup = countOf(u"中医方剂"_qs, backup);
        QVERIFY2(inBackup == 400 || inBackup == 1500 || inBackup == 700, qPrintable(QString::number(inBackup)));
        verifyOpens(paths::dataFile());
        // The table is one whole source (or the rows from before), never a mix.
        const qint64 n = countOf(u"中医方剂"_qs);
        QVERIFY2(n == 400 || n == 1500 || n == 700, qPrintable(QString::number(n)));
    }
}

void TstKillSafety::backupAfterACrashIsWhole()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addSamplePrescriptions(db, 400);
    }
    crashInTheMiddle();
    if (QTest::currentTestFailed())
        return;

    // The backup is taken before anything else has opened the data file.
    QTemporaryDir out;
    const QString backup = out.filePath(u"b.mdb"_qs);
    DataFileCopy::backup(backup);
    verifyOpens(backup);
    QCOMPARE(countOf(u"中医方剂"_qs, backup), 400);
    verifyOpens(paths::dataFile());
    QCOMPARE(countOf(u"中医方剂"_qs), 400);
}

void TstKillSafety::restoreAfterACrash()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addSamplePrescriptions(db, 400);
    }
    QTemporaryDir tmp;
    const QString chosen = dataFileWith(tmp.filePath(u"chosen.mdb"_qs), 20, 20, 50);
    crashInTheMiddle();
    if (QTest::currentTestFailed())
        return;

    // The crash's journal belongs to the replaced file, never to the new one.
    DataFileCopy::restore(chosen);
    QCOMPARE(hashOf(paths::dataFile()), hashOf(chosen));
    verifyOpens(paths::dataFile());
    QCOMPARE(countOf(u"中医方剂"_qs), 20);
    verifyOpens(DataFileCopy::safetyCopyPath());
    QCOMPARE(countOf(u"中医方剂"_qs, DataFileCopy::safetyCopyPath()), 400);
}

void TstKillSafety::startUpRemovesWhatACutRestoreLeft()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        test::addSampleHerbs(db, 300);
    }
    const QByteArray data = hashOf(paths::dataFile());
    QTemporaryDir tmp;
    const QString chosen = dataFileWith(tmp.filePath(u"chosen.mdb"_qs), 500, 500, 60);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {u"--child"_qs, u"cut-restore"_qs, chosen});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(QDir(dir.path()).entryList({u"qhyf-restore-*.tmp"_qs}, QDir::Files).size(), 1);
    QCOMPARE(hashOf(paths::dataFile()), data);

    // The next start of the program.
    test::Messages messages;
    Modukangxt::setEndProgramHandler([](int) {});
    QVERIFY(startUp());
    closeDown();
    Modukangxt::setEndProgramHandler(nullptr);
    QCOMPARE(QDir(dir.path()).entryList({u"*.tmp"_qs}, QDir::Files), QStringList());
    QCOMPARE(countOf(u"中医药材"_qs), 300);
}

int main(int argc, char **argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0)
        return childMain(argc, argv);
    QApplication app(argc, argv); // the start-up shows the main window
    TstKillSafety test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killsafety.moc"
