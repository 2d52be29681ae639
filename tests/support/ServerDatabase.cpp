#include "support/ServerDatabase.h"

#include "store/Database.h"
#include "store/Schema.h"
#include "store/SqlText.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <libpq-fe.h>

#include <algorithm>
#include <list>

namespace qhyf::test {

namespace {

// `url` with its database replaced by `dbname`, as a keyword=value string.
QString withDatabase(const QString &url, const QString &dbname)
{
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(url.toUtf8().constData(), &error);
    if (!options)
        qFatal("QHYF_TEST_DATABASE_URL cannot be read: %s", error ? error : "");
    QStringList parts;
    auto quote = [](QString v) {
        v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        v.replace(QLatin1Char('\''), QLatin1String("\\'"));
        return QLatin1Char('\'') + v + QLatin1Char('\'');
    };
    for (PQconninfoOption *o = options; o->keyword; ++o) {
        const QString key = QString::fromUtf8(o->keyword);
        if (key == QLatin1String("dbname") || !o->val)
            continue;
        parts << key + QLatin1Char('=') + quote(QString::fromUtf8(o->val));
    }
    PQconninfoFree(options);
    parts << QStringLiteral("dbname=") + quote(dbname);
    return parts.join(QLatin1Char(' '));
}

void runOnCluster(const QByteArray &sql) { runPlain(clusterUrl(), sql); }

} // namespace

void runPlain(const QString &url, const QByteArray &sql)
{
    PGconn *conn = PQconnectdb(url.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK)
        qFatal("cannot reach the test cluster: %s", PQerrorMessage(conn));
    PQsetNoticeProcessor(conn, [](void *, const char *) {}, nullptr);
    PGresult *r = PQexec(conn, sql.constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    const QByteArray message = PQerrorMessage(conn);
    PQclear(r);
    PQfinish(conn);
    if (!ok)
        qFatal("%s: %s", sql.constData(), message.constData());
}

QString clusterDatabaseUrl(const QString &dbname) { return withDatabase(clusterUrl(), dbname); }

namespace {

struct ProcessDatabase {
    QString name;
    QString url;
    ProcessDatabase()
    {
        static int made = 0;
        name = QStringLiteral("qhyf_test_%1_%2_%3")
                   .arg(QCoreApplication::applicationPid())
                   .arg(QRandomGenerator::global()->generate() % 100000)
                   .arg(++made);
        runOnCluster("CREATE DATABASE " + name.toUtf8());
        url = withDatabase(clusterUrl(), name);
    }
    ~ProcessDatabase()
    {
        // The desk's kept session still holds it: forced.
        runOnCluster("DROP DATABASE IF EXISTS " + name.toUtf8() + " WITH (FORCE)");
    }
};

} // namespace

bool onServer() { return qEnvironmentVariable("QHYF_TEST_BACKEND") == QLatin1String("server"); }

QString clusterUrl() { return qEnvironmentVariable("QHYF_TEST_DATABASE_URL"); }

QString serverDatabaseUrl()
{
    static ProcessDatabase database;
    return database.url;
}

QString extraServerDatabase()
{
    static std::list<ProcessDatabase> extra;
    return extra.emplace_back().url;
}

QString insertionOrder() { return onServer() ? QStringLiteral("ctid") : QStringLiteral("rowid"); }

void emptyServerDatabase()
{
    Database db = Database::openServer(serverDatabaseUrl());
    db.sweepStoredQueries();
    // Tests change the tables themselves too (a table dropped, a trigger
    // that refuses writes): all made anew, as the program makes them in an
    // empty database.
    QString script = QString::fromUtf8(schema::script());
    script.replace(QStringLiteral(" BLOB"), QStringLiteral(" bytea"));
    runPlain(serverDatabaseUrl(), "DROP SCHEMA public CASCADE; CREATE SCHEMA public; " + script.toUtf8());
}

} // namespace qhyf::test
