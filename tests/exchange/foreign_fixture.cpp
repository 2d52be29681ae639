#include "foreign_fixture.h"

#include "store/Database.h"
#include "support/SampleData.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>
#include <stdexcept>

namespace qhyf::test {

namespace {

void run(sqlite3 *db, const QByteArray &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string why = message ? message : "error";
        sqlite3_free(message);
        throw std::runtime_error(why);
    }
}

void insertRows(Database &db, const QString &table, int fields, const QList<QVariantList> &rows)
{
    QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES(");
    for (int i = 0; i < fields; ++i)
        sql += i ? QStringLiteral(",?") : QStringLiteral("?");
    sql += QLatin1Char(')');
    for (const QVariantList &row : rows)
        db.execute(sql, row);
}

} // namespace

void createEncryptedFile(const QString &path, const QByteArray &password, const QString &script)
{
    QFile::remove(path);
    sqlite3 *db = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot create " + name.toStdString());
    }
    try {
        if (sqlite3_key(db, password.constData(), int(password.size())) != SQLITE_OK)
            throw std::runtime_error("cannot key " + name.toStdString());
        // The page size is part of the format the data store reads.
        run(db, "PRAGMA cipher_page_size = 4096;");
        run(db, "BEGIN;" + script.toUtf8() + "\nCOMMIT;");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

void writeForeignFile(const QString &path, const QList<QVariantList> &patent, const QList<QVariantList> &western,
                      const QByteArray &password)
{
    createEncryptedFile(path, password, QStringLiteral(
        "CREATE TABLE zycy (cyid INTEGER PRIMARY KEY, cymc TEXT, cygc TEXT, cygy TEXT, cyzz TEXT,"
        " cyyf TEXT, cyxd TEXT, cylb TEXT);"
        "CREATE TABLE xynr (xyid INTEGER PRIMARY KEY, xymc TEXT, xyyt TEXT, xyjl TEXT, xyzy TEXT,"
        " xyxd TEXT, xylb TEXT, xybz TEXT);"
        "CREATE VIEW \"常用查询\" AS SELECT cymc FROM zycy;"));
    Database db = Database::open(path, password);
    Transaction t(db);
    // The extra columns stay NULL: the import names the six it reads.
    insertRows(db, QStringLiteral("zycy(cymc,cygc,cygy,cyzz,cyyf,cyxd)"), 6, patent);
    insertRows(db, QStringLiteral("xynr(xymc,xyyt,xyjl,xyzy,xyxd,xylb)"), 6, western);
    t.commit();
}

QList<QVariantList> sampleMedicineRows(int count, int longField, quint32 seed)
{
    QList<QVariantList> rows;
    for (int r = 0; r < count; ++r) {
        const quint32 s = seed * 7919u + quint32(r) * 31u;
        QVariantList row;
        static const QStringList bases = QStringLiteral(
            "六味地黄丸 银翘解毒片 藿香正气水 板蓝根颗粒 阿莫西林胶囊 布洛芬缓释片 维生素C片 复方丹参滴丸")
                                             .split(QLatin1Char(' '));
        QString name = bases.at(r % bases.size()) + QString::number(r + 1);
        if (r % 7 == 3)
            name += QStringLiteral("'s");
        row << name;
        for (int f = 1; f < 6; ++f)
            row << sampleText(f == longField ? 100 + int(s % 300) : 20 + int((s + quint32(f)) % 60), s + quint32(f));
        if (r % 11 == 5)
            row[5] = QVariant();
        rows << row;
    }
    return rows;
}

void writeDataFile(const QString &path, const QString &shippedFile, const QList<QVariantList> &herbs,
                   const QList<QVariantList> &prescriptions)
{
    QFile::remove(path);
    if (!QFile::copy(shippedFile, path))
        throw std::runtime_error("cannot copy " + shippedFile.toStdString());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Database db = Database::open(path);
    Transaction t(db);
    insertRows(db, QStringLiteral("中医药材"), 8, herbs);
    insertRows(db, QStringLiteral("中医方剂"), 8, prescriptions);
    t.commit();
}

} // namespace qhyf::test
