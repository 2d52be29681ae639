#pragma once

#include <algorithm>

#include <QList>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace qhyf::test {

// A test process runs against the database server when QHYF_TEST_BACKEND is
// "server" (ctest registers such a run beside the data file's one for the
// tests that must hold on both). The cluster to use is given by
// QHYF_TEST_DATABASE_URL (scripts/test.sh starts one and sets it).
bool onServer();
// The cluster's address, empty when none is given.
QString clusterUrl();
// A database of its own on the cluster for this test process, made at first
// use and dropped when the process ends.
QString serverDatabaseUrl();
// The column that gives a table's rows in the order they were added:
// "rowid" on the data file, the tuple address on the server.
QString insertionOrder();
// On the server, which keeps no order of rows (an edited row moves), puts
// `rows` in the order of their first fields in `names`; on the data file,
// whose rows keep their places, leaves them as read.
template <typename Row>
void inOrderAdded(QList<Row> &rows, const QStringList &names)
{
    if (!onServer())
        return;
    std::stable_sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) {
        return names.indexOf(QVariant(a.value(0)).toString()) < names.indexOf(QVariant(b.value(0)).toString());
    });
}
// Another empty database on the cluster (no tables), dropped when the
// process ends; its address.
QString extraServerDatabase();
// The address of database `dbname` on the cluster.
QString clusterDatabaseUrl(const QString &dbname);
// Runs `sql` in a plain session of the database at `url` (not through the
// store).
void runPlain(const QString &url, const QByteArray &sql);
// Empties every table of the process's database and sweeps the stored
// queries of the process's session: the state of a freshly provisioned data
// file.
void emptyServerDatabase();

} // namespace qhyf::test

// For initTestCase(): the server run skips, saying why, when no cluster is
// given (CI always gives one).
#define QHYF_SKIP_WITHOUT_CLUSTER()                                                                          \
    do {                                                                                                     \
        if (qhyf::test::onServer() && qhyf::test::clusterUrl().isEmpty())                                    \
            QSKIP("QHYF_TEST_DATABASE_URL is not set: no PostgreSQL cluster to run the server backend on "   \
                  "(scripts/test.sh starts one)");                                                           \
    } while (false)
