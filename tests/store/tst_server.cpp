#include "store/Database.h"
#include "store/Schema.h"
#include "support/ServerDatabase.h"
#include "support/DataDir.h"

#include <QtTest>

using namespace qhyf;

// What holds on the database server only: each desk's own session, the
// server's failures as the program's errors, a server that went away, the
// tables made in an empty database.
class TstServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void storedQueriesBelongToTheDesk();
    void failuresBecomeErrorsWithNumberAndText_data();
    void failuresBecomeErrorsWithNumberAndText();
    void aDroppedSessionIsReplacedAtTheNextAction();
    void tablesAreMadeInAnEmptyDatabaseOnly();
    void aTransactionIsOneUnit();

private:
    QString m_url;
};

void TstServer::initTestCase()
{
    if (test::clusterUrl().isEmpty())
        QSKIP("QHYF_TEST_DATABASE_URL is not set: no PostgreSQL cluster to test the server backend on "
              "(scripts/test.sh starts one)");
    m_url = test::serverDatabaseUrl();
}

void TstServer::storedQueriesBelongToTheDesk()
{
    test::emptyServerDatabase();
    // Two connections at once are two sessions, as two desks are.
    Database desk1 = Database::openServer(m_url);
    Database desk2 = Database::openServer(m_url);
    desk1.execute(u"INSERT INTO 中医药材 (名称) VALUES (?)"_qs, {u"甘草"_qs});
    Recordset herbs = desk1.storedQuery(u"000"_qs, u"SELECT 名称 FROM 中医药材"_qs);
    Recordset users = desk2.storedQuery(u"000"_qs, u"SELECT 姓名 FROM 密码表"_qs);
    QVERIFY(users.isEmpty());
    QCOMPARE(desk1.storedQueryNames(), QStringList{u"000"_qs});
    desk2.sweepStoredQueries();
    QVERIFY(desk2.storedQueryNames().isEmpty());
    QCOMPARE(desk1.storedQueryNames(), QStringList{u"000"_qs});
    QCOMPARE(desk1.openStoredQuery(u"000"_qs).text(0), u"甘草"_qs);
}

void TstServer::failuresBecomeErrorsWithNumberAndText_data()
{
    QTest::addColumn<QString>("url"); // empty: the test database
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("number");
    QTest::newRow("statement") << QString() << u"SELEC 1"_qs << 3075;
    QTest::newRow("missing table") << QString() << u"SELECT * FROM 无此表"_qs << 3078;
    QTest::newRow("no server there") << u"host=/nonexistent/socket/folder dbname=qhyf"_qs << QString() << 3151;
    QTest::newRow("no such database") << u"dbname=qhyf_no_such_database"_qs << QString() << 3024;
}

void TstServer::failuresBecomeErrorsWithNumberAndText()
{
    QFETCH(QString, url);
    QFETCH(QString, sql);
    QFETCH(int, number);
    if (url.startsWith(u"dbname="_qs))
        url = test::clusterDatabaseUrl(url.mid(7));
    try {
        Database db = Database::openServer(url.isEmpty() ? m_url : url);
        db.select(sql);
        QFAIL("must raise");
    } catch (const DbError &e) {
        QCOMPARE(e.number(), number);
        QVERIFY2(e.description().size() > 10, qPrintable(e.description()));
    }
    // The desk goes on working.
    QCOMPARE(Database::openServer(m_url).select(u"SELECT 1"_qs).value(0).toInt(), 1);
}

void TstServer::aDroppedSessionIsReplacedAtTheNextAction()
{
    test::emptyServerDatabase();
    Database other = Database::openServer(m_url);
    auto sessionOf = [](Database &db) { return db.select(u"SELECT pg_backend_pid()"_qs).value(0).toLongLong(); };
    qlonglong pid = 0;
    {
        Database db = Database::openServer(m_url);
        pid = sessionOf(db);
    }
    // Between two actions: the kept session ends (as at a server restart).
    other.select(u"SELECT pg_terminate_backend(?)"_qs, {pid});
    {
        Database db = Database::openServer(m_url);
        QVERIFY(sessionOf(db) != pid);
        db.execute(u"INSERT INTO 密码表 VALUES (?, ?, ?)"_qs, {u"张"_qs, u"x"_qs, u"1"_qs});
        pid = sessionOf(db);
        // In the middle of an action: the error, not a crash.
        other.select(u"SELECT pg_terminate_backend(?)"_qs, {pid});
        try {
            db.select(u"SELECT * FROM 密码表"_qs);
            QFAIL("a lost session must raise");
        } catch (const DbError &e) {
            QCOMPARE(e.number(), 3151);
            QVERIFY(!e.description().isEmpty());
        }
    }
    Database db = Database::openServer(m_url);
    QCOMPARE(db.openTable(u"密码表"_qs).recordCount(), 1);
}

void TstServer::tablesAreMadeInAnEmptyDatabaseOnly()
{
    const QString empty = test::extraServerDatabase();
    {
        Database db = Database::openServer(empty);
        QCOMPARE(schema::mismatch(db), QString());
        QCOMPARE(db.openTable(u"系统资料"_qs).fieldCount(), 4);
        db.execute(u"INSERT INTO 中医药材 (名称) VALUES ('甘草')"_qs);
    }
    // Opened again: the same tables, not made again.
    QCOMPARE(Database::openServer(empty).openTable(u"中医药材"_qs).recordCount(), 1);

    // A database that holds another program's table of the same name is
    // not taken for this system's, nor changed.
    const QString foreign = test::extraServerDatabase();
    test::runPlain(foreign, "CREATE TABLE 中医药材 (名称 text, 价格 numeric)");
    try {
        Database::openServer(foreign);
        QFAIL("a foreign database must be refused");
    } catch (const DbError &e) {
        QCOMPARE(e.number(), int(kErrNotThisSystem));
        QVERIFY(e.description().contains(u"中医药材"_qs));
    }
    test::runPlain(foreign, "DROP TABLE 中医药材"); // whole again: nothing else was made
}

void TstServer::aTransactionIsOneUnit()
{
    test::emptyServerDatabase();
    Database db = Database::openServer(m_url);
    try {
        Transaction tx(db);
        db.execute(u"INSERT INTO 密码表 VALUES (?, ?, '1')"_qs, {u"张"_qs, u"x"_qs});
        db.execute(u"INSERT INTO no_such_table VALUES (1)"_qs);
        tx.commit();
        QFAIL("must raise");
    } catch (const DbError &e) {
        QCOMPARE(e.number(), 3078);
    }
    QVERIFY(!db.inTransaction());
    QCOMPARE(db.openTable(u"密码表"_qs).recordCount(), 0);
}

QTEST_GUILESS_MAIN(TstServer)
#include "tst_server.moc"
