#include "dictionaries/DictionaryBuild.h"
#include "dictionaries/KeywordPieces.h"
#include "store/Database.h"
#include "support/ServerDatabase.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace qhyf;

namespace {

constexpr int kRounds = 4;
constexpr int kHerbsPerRound = 25;

QString stopFile() { return qEnvironmentVariable("QHYF_DATA_DIR") + u"/stop"_qs; }

void addHerbs(int from, int count)
{
    Database db = Database::open();
    for (int i = from; i < from + count; ++i)
        db.execute(u"INSERT INTO 中医药材 (名称, 功效, 主治) VALUES (?, ?, ?)"_qs,
                   {u"药"_qs + QString::number(i), u"补气%1，养血%1。"_qs.arg(i), u"虚证%1。"_qs.arg(i)});
}

// A desk that rebuilds the herb dictionaries again and again, as opening the
// herb query window does; the adding desk also saves new herbs before each.
int rebuild(bool adds)
{
    test::Messages messages;
    for (int round = 0; round < kRounds; ++round) {
        if (adds)
            addHerbs(kHerbsPerRound * (round + 1), kHerbsPerRound);
        YcCdSc();
    }
    for (const QString &text : messages.texts())
        qCritical("shown: %s", qPrintable(text));
    return messages.shown().isEmpty() ? 0 : 1;
}

// A desk that queries the dictionaries meanwhile: herbs are only added, so a
// complete dictionary never has fewer rows than the one before; a half-built
// one would.
int query()
{
    qlonglong last[2] = {0, 0};
    const QDeadlineTimer deadline(240000);
    try {
        while (!QFile::exists(stopFile()) && !deadline.hasExpired()) {
            Database db = Database::open();
            Recordset rs = db.storedQuery(u"000"_qs, u"SELECT (SELECT count(*) FROM 药材功效) AS a, "
                                                     u"(SELECT count(*) FROM 药材主治) AS b"_qs);
            for (int i = 0; i < 2; ++i) {
                const qlonglong n = rs.value(i).toLongLong();
                if (n < last[i]) {
                    qCritical("a dictionary went from %lld to %lld rows", last[i], n);
                    return 2;
                }
                last[i] = n;
            }
        }
    } catch (const DbError &e) {
        qCritical("%d %s", e.number(), qPrintable(e.description()));
        return 3;
    }
    return last[0] > 0 ? 0 : 4;
}

QStringList sortedRows(const QString &table)
{
    Database db = Database::open();
    QStringList rows;
    for (Recordset rs = db.select(u"SELECT * FROM "_qs + table); !rs.eof(); rs.moveNext())
        rows << rs.text(0);
    rows.sort();
    return rows;
}

} // namespace

// Desks that rebuild the dictionaries while others query them.
class TstDeskDictionaries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QHYF_SKIP_WITHOUT_CLUSTER();
        if (!test::onServer())
            QSKIP("desks share records on the database server only: the program keeps one copy at a time "
                  "on a data file");
    }
    void rebuildsAtOnceNeitherDoubleNorShowHalfDictionaries();
};

void TstDeskDictionaries::rebuildsAtOnceNeitherDoubleNorShowHalfDictionaries()
{
    test::DataDir dir;
    addHerbs(0, kHerbsPerRound);
    QProcess *querier = new QProcess(this);
    querier->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    querier->start(QCoreApplication::applicationFilePath(), {u"--query"_qs});
    QList<QProcess *> builders;
    for (const QString &role : {u"--rebuild-adding"_qs, u"--rebuild"_qs}) {
        auto *p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), {role});
        builders << p;
    }
    for (QProcess *p : builders) {
        QVERIFY(p->waitForFinished(240000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
    QFile(stopFile()).open(QIODevice::WriteOnly);
    QVERIFY(querier->waitForFinished(60000));
    QCOMPARE(querier->exitCode(), 0);

    // Exactly the pieces of the stored texts, each once.
    QStringList efficacy, indications;
    Database db = Database::open();
    for (Recordset rs = db.select(u"SELECT 功效, 主治 FROM 中医药材"_qs); !rs.eof(); rs.moveNext()) {
        efficacy << keywordPieces(rs.text(0), Worker::YcgxCd);
        indications << keywordPieces(rs.text(1), Worker::YczzCd);
    }
    QCOMPARE(efficacy.size(), 2 * kHerbsPerRound * (kRounds + 1));
    efficacy.sort();
    indications.sort();
    QCOMPARE(sortedRows(u"药材功效"_qs), efficacy);
    QCOMPARE(sortedRows(u"药材主治"_qs), indications);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && args.at(1) == u"--query"_qs)
        return query();
    if (args.size() == 2 && args.at(1).startsWith(u"--rebuild"_qs))
        return rebuild(args.at(1) == u"--rebuild-adding"_qs);
    TstDeskDictionaries test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_deskdictionaries.moc"
