#include "exchange/DataFileCopy.h"
#include "store/Database.h"
#include "support/ServerDatabase.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace qhyf;

namespace {

QList<QVariantList> rowsOf(Database &db, const QString &table)
{
    QList<QVariantList> rows = db.select(u"SELECT * FROM "_qs + table).fetchAll();
    std::sort(rows.begin(), rows.end(), [](const QVariantList &a, const QVariantList &b) {
        return a.value(0).toString() < b.value(0).toString();
    });
    return rows;
}

void fill(Database &db, const QString &herb)
{
    db.execute(u"INSERT INTO 中医药材 VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_qs,
               {herb, QVariant(), u""_qs, u"补气。"_qs, u"气虚。"_qs, u"煎服。"_qs, u"O'Brien"_qs, u" "_qs});
    db.execute(u"INSERT INTO 密码表 VALUES (?, ?, ?)"_qs, {u"张"_qs, u"$argon2id$hash"_qs, u"1"_qs});
    db.execute(u"INSERT INTO 系统资料 VALUES (?, ?, ?, ?)"_qs,
               {u"a"_qs, u"b"_qs, u"c"_qs, QByteArray("\x00\x01\xff picture", 12)});
    db.execute(u"INSERT INTO 系统附表 (\"00\", \"01\") VALUES (103, 1400)"_qs);
}

} // namespace

// Backup and restore with the records on a database server: a data file of
// this system is written, and read back into the server in one transaction.
class TstServerBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void backupWritesADataFileThatRestoresIntoTheServer();
    void aFileOfAnotherKindLeavesTheServerAlone();
    void cleanup() { qunsetenv("QHYF_DATABASE_URL"); }
};

void TstServerBackup::initTestCase()
{
    if (test::clusterUrl().isEmpty())
        QSKIP("QHYF_TEST_DATABASE_URL is not set: no PostgreSQL cluster to test the server backend on "
              "(scripts/test.sh starts one)");
}

void TstServerBackup::backupWritesADataFileThatRestoresIntoTheServer()
{
    test::DataDir dir;
    const QString serverUrl = test::serverDatabaseUrl();
    test::emptyServerDatabase();
    qputenv("QHYF_DATABASE_URL", serverUrl.toUtf8());
    {
        Database server = Database::open();
        fill(server, u"黄芪"_qs);
    }
    const QString backupFile = dir.path() + u"/备份.mdb"_qs;
    DataFileCopy::backup(backupFile);
    DataFileCopy::checkIsDataFile(backupFile); // the data file's own format

    Database server = Database::open();
    Database file = Database::open(backupFile);
    for (const QString &table : {u"中医药材"_qs, u"密码表"_qs, u"系统资料"_qs, u"系统附表"_qs})
        QCOMPARE(rowsOf(file, table), rowsOf(server, table));
    QVERIFY(isNull(rowsOf(file, u"中医药材"_qs).at(0).at(1)));   // NULL stays NULL,
    QVERIFY(!isNull(rowsOf(file, u"中医药材"_qs).at(0).at(2)));  // empty text stays text

    // The server changes; the restore brings back the backup's records whole
    // and keeps what it replaced as the safety copy.
    server.execute(u"DELETE FROM 中医药材"_qs);
    server.execute(u"INSERT INTO 中医药材 (名称) VALUES ('人参')"_qs);
    DataFileCopy::restore(backupFile);
    for (const QString &table : {u"中医药材"_qs, u"密码表"_qs, u"系统资料"_qs, u"系统附表"_qs})
        QCOMPARE(rowsOf(server, table), rowsOf(file, table));
    Database safety = Database::open(DataFileCopy::safetyCopyPath());
    QCOMPARE(rowsOf(safety, u"中医药材"_qs).size(), 1);
    QCOMPARE(rowsOf(safety, u"中医药材"_qs).at(0).at(0).toString(), u"人参"_qs);
}

void TstServerBackup::aFileOfAnotherKindLeavesTheServerAlone()
{
    test::DataDir dir;
    test::emptyServerDatabase();
    qputenv("QHYF_DATABASE_URL", test::serverDatabaseUrl().toUtf8());
    {
        Database server = Database::open();
        fill(server, u"黄芪"_qs);
    }
    const QString text = dir.path() + u"/x.mdb"_qs;
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("这不是数据文件\n").repeated(400));
    f.close();
    try {
        DataFileCopy::restore(text);
        QFAIL("must refuse");
    } catch (const DbError &e) {
        QCOMPARE(e.number(), int(kErrNotThisSystem));
    }
    Database server = Database::open();
    QCOMPARE(rowsOf(server, u"中医药材"_qs).size(), 1);
    QCOMPARE(rowsOf(server, u"密码表"_qs).size(), 1);
}

QTEST_MAIN(TstServerBackup)
#include "tst_serverbackup.moc"
