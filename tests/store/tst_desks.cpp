#include "store/Database.h"
#include "support/ServerDatabase.h"
#include "support/DataDir.h"

#include <QProcess>
#include <QtTest>

using namespace qhyf;

namespace {

constexpr int kHerbsPerDesk = 1000;

// One desk: saves herbs one by one as the herb window does (a connection,
// a new row, its fields, the save), each save on its own.
int saveHerbs(const QString &desk)
{
    try {
        for (int i = 0; i < kHerbsPerDesk; ++i) {
            Database db = Database::open();
            Table herbs = db.openTable(u"中医药材"_qs);
            herbs.addNew();
            herbs.setField(0, desk + u"药"_qs + QString::number(i));
            herbs.setField(3, u"补气"_qs);
            herbs.update();
        }
    } catch (const DbError &e) {
        qCritical("desk %s: %d %s", qPrintable(desk), e.number(), qPrintable(e.description()));
        return 1;
    }
    return 0;
}

} // namespace

// Several desks at once on the same records.
class TstDesks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QHYF_SKIP_WITHOUT_CLUSTER();
        if (!test::onServer())
            QSKIP("desks share records on the database server only: the program keeps one copy at a time "
                  "on a data file");
    }
    void twoDesksSavingAtOnceLoseNoRow();
};

void TstDesks::twoDesksSavingAtOnceLoseNoRow()
{
    test::DataDir dir;
    // The desks are other processes of this program, started together.
    QList<QProcess *> desks;
    for (const QString &desk : {u"甲"_qs, u"乙"_qs}) {
        auto *p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), {u"--desk"_qs, desk});
        desks << p;
    }
    for (QProcess *p : desks) {
        QVERIFY(p->waitForFinished(300000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
    Database db = Database::open();
    Recordset rs = db.select(u"SELECT count(*), count(DISTINCT 名称) FROM 中医药材 WHERE 功效 = ?"_qs, {u"补气"_qs});
    QCOMPARE(rs.value(0).toInt(), 2 * kHerbsPerDesk);
    QCOMPARE(rs.value(1).toInt(), 2 * kHerbsPerDesk);
    for (const QString &name : {u"甲药0"_qs, u"乙药0"_qs, u"甲药999"_qs, u"乙药999"_qs})
        QVERIFY2(db.openTable(u"中医药材"_qs).seek(u"ycmci"_qs, name), qPrintable(name));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == u"--desk"_qs)
        return saveHerbs(args.at(2));
    TstDesks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desks.moc"
