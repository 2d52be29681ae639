#include "store/DbError.h"
#include "store/ServerSetting.h"
#include "store/ServerSql.h"
#include "support/DataDir.h"

#include <QtTest>

using namespace qhyf;

// The windows' statements as the server reads them, and where a desk finds
// its server.
class TstServerSql : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statementsReadOnTheServer_data();
    void statementsReadOnTheServer();
    void tuningStatementsAreTheFileOwn();
    void theServerIsFoundInTheSettings_data();
    void theServerIsFoundInTheSettings();
};

void TstServerSql::statementsReadOnTheServer_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("parameters");
    QTest::newRow("values in order") << u"INSERT INTO 密码表 VALUES(?, ?, ?)"_qs
                                     << u"INSERT INTO 密码表 VALUES($1, $2, $3)"_qs << 3;
    QTest::newRow("quoted texts and names untouched")
        << u"SELECT \"?rowid\" FROM t WHERE a = 'ifnull(? COLLATE PINYIN' AND b = ?"_qs
        << u"SELECT \"?rowid\" FROM t WHERE a = 'ifnull(? COLLATE PINYIN' AND b = $1"_qs << 1;
    QTest::newRow("doubled quotes") << u"SELECT 'it''s ?', ?"_qs << u"SELECT 'it''s ?', $1"_qs << 1;
    QTest::newRow("pinyin order, missing first")
        << u"SELECT 名称 FROM 中医药材 ORDER BY 名称 COLLATE PINYIN"_qs
        << u"SELECT 名称 FROM 中医药材 ORDER BY 名称 COLLATE \"zh-x-icu\" NULLS FIRST"_qs << 0;
    QTest::newRow("pinyin order descending")
        << u"SELECT * FROM t ORDER BY a collate pinyin DESC, b COLLATE PINYIN LIMIT 3"_qs
        << u"SELECT * FROM t ORDER BY a collate \"zh-x-icu\" DESC NULLS LAST, b COLLATE \"zh-x-icu\" NULLS FIRST LIMIT 3"_qs
        << 0;
    QTest::newRow("pinyin comparison") << u"SELECT * FROM t WHERE a COLLATE PINYIN < ?"_qs
                                       << u"SELECT * FROM t WHERE a COLLATE \"zh-x-icu\" < $1"_qs << 1;
    QTest::newRow("order inside brackets ends with them")
        << u"SELECT * FROM (SELECT a FROM t ORDER BY a) WHERE a COLLATE PINYIN = ?"_qs
        << u"SELECT * FROM (SELECT a FROM t ORDER BY a) WHERE a COLLATE \"zh-x-icu\" = $1"_qs << 1;
    QTest::newRow("functions") << u"SELECT ifnull(max(rowid), 0) FROM 药材功效"_qs
                               << u"SELECT coalesce(max((xmin::text::bigint)), 0) FROM 药材功效"_qs << 0;
    QTest::newRow("contains") << u"SELECT * FROM t WHERE instr(lower(名称), lower('gins')) > 0"_qs
                              << u"SELECT * FROM t WHERE strpos(lower(名称), lower('gins')) > 0"_qs << 0;
    QTest::newRow("a name like a function") << u"SELECT instr, char FROM t"_qs << u"SELECT instr, char FROM t"_qs << 0;
    QTest::newRow("comment") << u"SELECT 1 -- why? ifnull(\nFROM t"_qs << u"SELECT 1 -- why? ifnull(\nFROM t"_qs << 0;
}

void TstServerSql::statementsReadOnTheServer()
{
    QFETCH(QString, sql);
    QFETCH(QString, server);
    QFETCH(int, parameters);
    int found = -1;
    QCOMPARE(QString::fromUtf8(server::statement(sql, &found)), server);
    QCOMPARE(found, parameters);
}

void TstServerSql::tuningStatementsAreTheFileOwn()
{
    QVERIFY(server::isFileTuning(u"  PRAGMA cache_size = -16384"_qs));
    QVERIFY(server::isFileTuning(u"pragma quick_check"_qs));
    QVERIFY(!server::isFileTuning(u"SELECT 'PRAGMA'"_qs));
    QVERIFY(!server::isFileTuning(u"DELETE FROM pragma"_qs));
}

void TstServerSql::theServerIsFoundInTheSettings_data()
{
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("conf"); // empty: no file
    QTest::addColumn<QString>("server");
    QTest::newRow("nothing: the data file") << QString() << QString() << QString();
    QTest::newRow("file") << QString() << u"# the clinic's server\n\nserver = postgresql://desk@srv/qhyf\n"_qs
                          << u"postgresql://desk@srv/qhyf"_qs;
    QTest::newRow("file without a server line") << QString() << u"# server = x\nother = y\n"_qs << QString();
    QTest::newRow("spacing and case") << QString() << u"  Server=host=/run/pg dbname=qhyf  \n"_qs
                                      << u"host=/run/pg dbname=qhyf"_qs;
    QTest::newRow("environment first") << u"postgresql://a@b/c"_qs << u"server = postgresql://x@y/z\n"_qs
                                       << u"postgresql://a@b/c"_qs;
}

void TstServerSql::theServerIsFoundInTheSettings()
{
    QFETCH(QString, environment);
    QFETCH(QString, conf);
    QFETCH(QString, server);
    test::DataDir dir(false);
    if (!conf.isEmpty()) {
        QFile f(dir.path() + u"/qhyf.conf"_qs);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conf.toUtf8());
    }
    if (environment.isEmpty())
        qunsetenv("QHYF_DATABASE_URL");
    else
        qputenv("QHYF_DATABASE_URL", environment.toUtf8());
    QCOMPARE(paths::serverAddress(), server);
    qunsetenv("QHYF_DATABASE_URL");
}

QTEST_GUILESS_MAIN(TstServerSql)
#include "tst_serversql.moc"
