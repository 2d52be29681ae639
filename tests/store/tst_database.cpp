#include "store/Database.h"
#include "store/Schema.h"
#include "store/SqlText.h"
#include "support/DataDir.h"
#include "support/ServerDatabase.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtTest>

using namespace qhyf;

namespace {
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void addHerb(Database &db, const QVariantList &fields)
{
    Table t = db.openTable(u"中医药材"_qs);
    t.addNew();
    for (int i = 0; i < fields.size(); ++i)
        t.setField(i, fields.at(i));
    t.update();
}
} // namespace

class TstDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QHYF_SKIP_WITHOUT_CLUSTER(); }
    void shippedFileHasTheSchema();
    void badFilesRaiseWithoutChangingThem_data();
    void badFilesRaiseWithoutChangingThem();
    void sweepRemovesEarlierStoredQueries();
    void fileOpenedForReadingIsNeverChanged();
    void storedQueryReadsTheNamedFields();
    void valuesAreStoredAndMatchedIntact_data();
    void valuesAreStoredAndMatchedIntact();
    void containsIsLiteralAndSkipsNull();
    void nullIsNotEmptyText();
    void tableSeekEditDelete();
    void seekIgnoresTheCaseOfLatinLetters_data();
    void seekIgnoresTheCaseOfLatinLetters();
    void longBinaryRoundTrips_data();
    void longBinaryRoundTrips();
    void pinyinOrder();
    void transactionRollsBack();
};

void TstDatabase::shippedFileHasTheSchema()
{
    test::DataDir dir;
    Database db = Database::open();
    const QStringList herbs{u"名称"_qs, u"归经"_qs, u"性味"_qs, u"功效"_qs, u"主治"_qs, u"用法"_qs, u"宜忌"_qs, u"心得"_qs};
    QCOMPARE(db.openTable(u"中医药材"_qs).fieldNames(), herbs);
    const QStringList prescriptions{u"名称"_qs, u"构成"_qs, u"功效"_qs, u"主治"_qs, u"用法"_qs, u"来源"_qs, u"应用"_qs, u"临床"_qs};
    QCOMPARE(db.openTable(u"中医方剂"_qs).fieldNames(), prescriptions);
    QCOMPARE(db.openTable(u"密码表"_qs).fieldNames(), (QStringList{u"姓名"_qs, u"密码"_qs, u"级别"_qs}));
    QCOMPARE(db.openTable(u"用户资料"_qs).fieldNames(), (QStringList{u"单位"_qs, u"地址"_qs, u"电话"_qs, u"姓名"_qs}));
    QCOMPARE(db.openTable(u"系统资料"_qs).fieldNames().value(3), u"03"_qs);
    QCOMPARE(db.openTable(u"系统附表"_qs).fieldCount(), 18);
    for (const QString &t : {u"药材功效"_qs, u"药材主治"_qs, u"方剂功效"_qs, u"方剂主治"_qs, u"临床主治"_qs})
        QCOMPARE(db.openTable(t).fieldNames(), QStringList{t});
    QCOMPARE(db.openTable(u"中医成药"_qs).fieldCount(), 6);
    QCOMPARE(db.openTable(u"常用西药"_qs).fieldCount(), 6);
    // The shape restore asks of a file is the shipped file's own.
    QCOMPARE(schema::mismatch(db), QString());
    // The name indexes are not unique: an imported table may repeat names.
    addHerb(db, {u"甘草"_qs});
    addHerb(db, {u"甘草"_qs});
    QCOMPARE(db.openTable(u"中医药材"_qs).recordCount(), 2);
}

void TstDatabase::badFilesRaiseWithoutChangingThem_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << u"missing"_qs;
    QTest::newRow("wrong key") << u"wrong key"_qs;
    QTest::newRow("truncated") << u"truncated"_qs;
    QTest::newRow("text file") << u"text"_qs;
    QTest::newRow("empty file") << u"empty"_qs;
}

void TstDatabase::badFilesRaiseWithoutChangingThem()
{
    QFETCH(QString, kind);
    test::DataDir dir(false);
    const QString path = dir.dataFile();
    QByteArray password = kDatabasePassword;
    if (kind == u"wrong key"_qs) {
        test::DataDir::copyShippedTo(path);
        password = "not the password";
    } else if (kind == u"truncated"_qs) {
        test::DataDir::copyShippedTo(path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.resize(1000);
    } else if (kind == u"text"_qs || kind == u"empty"_qs) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == u"text"_qs)
            f.write(QByteArray("这不是数据文件\n").repeated(400));
    }
    const bool existed = QFile::exists(path);
    const QByteArray before = existed ? fileHash(path) : QByteArray();
    try {
        Database db = Database::open(path, password);
        db.openTable(u"中医药材"_qs).recordCount();
        QFAIL("opening a bad file must raise");
    } catch (const DbError &e) {
        QVERIFY(e.number() != 0);
        QVERIFY(!e.description().isEmpty());
    }
    QCOMPARE(QFile::exists(path), existed);
    if (existed)
        QCOMPARE(fileHash(path), before);
}

void TstDatabase::sweepRemovesEarlierStoredQueries()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        db.createStoredQuery(u"000"_qs, u"SELECT * FROM 中医药材"_qs);
        db.createStoredQuery(u"yhmm"_qs, u"SELECT * FROM 密码表"_qs);
        db.createStoredQuery(u"001"_qs, u"SELECT 名称 FROM 中医方剂"_qs);
    }
    Database db = Database::open();
    QCOMPARE(db.storedQueryNames().size(), 3);
    db.sweepStoredQueries();
    QVERIFY(db.storedQueryNames().isEmpty());
    Recordset rs = db.storedQuery(u"000"_qs, u"SELECT count(*) FROM 中医药材 "_qs);
    QCOMPARE(rs.value(0).toInt(), 0);
    QCOMPARE(db.storedQueryNames(), QStringList{u"000"_qs});
    // The next stored query under the same name finds it free again.
    Recordset again = db.storedQuery(u"000"_qs, u"SELECT * FROM 密码表"_qs);
    QVERIFY(again.isEmpty());
}

void TstDatabase::fileOpenedForReadingIsNeverChanged()
{
    if (test::onServer())
        QSKIP("a data file's own behaviour (the desk's records are on the server)");
    test::DataDir dir;
    {
        Database db = Database::open();
        addHerb(db, {u"甘草"_qs, u"心、肺、脾、胃经。"_qs});
        db.createStoredQuery(u"yhmm"_qs, u"SELECT * FROM 密码表"_qs);
    }
    const QByteArray before = fileHash(dir.dataFile());
    {
        Database db = Database::open(dir.dataFile(), kDatabasePassword, Database::Access::ReadOnly);
        QVERIFY(db.isReadOnly());
        db.sweepStoredQueries();
        Recordset rs = db.storedQuery(u"000"_qs, u"SELECT 名称 FROM 中医药材"_qs);
        QCOMPARE(rs.value(0).toString(), u"甘草"_qs);
        // The same name again, as every handler does.
        Recordset again = db.storedQuery(u"000"_qs, u"SELECT count(*) FROM 中医方剂"_qs);
        QCOMPARE(again.value(0).toInt(), 0);
        QVERIFY_THROWS_EXCEPTION(DbError, db.execute(u"DELETE FROM 中医药材"_qs));
    }
    QCOMPARE(fileHash(dir.dataFile()), before);
    Database db = Database::open();
    QCOMPARE(db.storedQueryNames(), QStringList{u"yhmm"_qs});
    QVERIFY(!db.isReadOnly());
}

void TstDatabase::storedQueryReadsTheNamedFields()
{
    test::DataDir dir;
    Database db = Database::open();
    addHerb(db, {u"乙草"_qs, u"肺经"_qs});
    addHerb(db, {u"甲草"_qs, u"肝经"_qs});
    const QString statement = u"SELECT * FROM 中医药材 WHERE 名称 LIKE '%草' ORDER BY 归经 DESC"_qs;
    // Only the fields named, in the order named, in the stored query's order.
    Recordset named = db.storedQuery(u"000"_qs, statement, {u"归经"_qs, u"名称"_qs});
    QCOMPARE(named.fieldCount(), 2);
    QCOMPARE(named.fetchAll(), (QList<QVariantList>{{u"肺经"_qs, u"乙草"_qs}, {u"肝经"_qs, u"甲草"_qs}}));
    // The stored query itself keeps every field.
    QCOMPARE(db.openStoredQuery(u"000"_qs).fieldCount(), 8);
}

void TstDatabase::valuesAreStoredAndMatchedIntact_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("apostrophe") << u"O'Brien's 方"_qs;
    QTest::newRow("wildcards") << u"50%_*?[a]"_qs;
    QTest::newRow("backslash") << u"a\\b\\"_qs;
    QTest::newRow("quotes") << u"\"引号\"'); DROP TABLE 中医药材; --"_qs;
    QTest::newRow("unicode") << u"𠀀草\u3000乙"_qs;
    QTest::newRow("NUL inside") << u"甘"_qs + QChar(u'\0') + u"草'"_qs;
    QTest::newRow("NUL at both ends") << QChar(u'\0') + u"a"_qs + QChar(u'\0');
}

void TstDatabase::valuesAreStoredAndMatchedIntact()
{
    QFETCH(QString, name);
    test::DataDir dir;
    Database db = Database::open();
    if (test::onServer() && name.contains(QChar(u'\0'))) {
        // The server's texts cannot hold a NUL: said, not cut short.
        try {
            addHerb(db, {name, u"肝经"_qs});
            QFAIL("a NUL must be refused");
        } catch (const DbError &e) {
            QCOMPARE(e.number(), 3464);
        }
        QCOMPARE(db.openTable(u"中医药材"_qs).recordCount(), 0);
        return;
    }
    addHerb(db, {name, u"肝经"_qs});
    addHerb(db, {u"其他"_qs, u"肺经"_qs});
    Table t = db.openTable(u"中医药材"_qs);
    QVERIFY(t.seek(u"ycmci"_qs, name));
    QCOMPARE(t.field(0).toString(), name);
    Recordset rs = db.storedQuery(u"000"_qs, u"SELECT 名称 FROM 中医药材 WHERE "_qs + sql::contains(u"名称"_qs, name));
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.text(0), name);
    Recordset exact = db.storedQuery(u"000"_qs, u"SELECT 名称 FROM 中医药材 WHERE 名称 = "_qs + sql::literal(name));
    QCOMPARE(exact.recordCount(), 1);
    QCOMPARE(exact.text(0), name);
    QCOMPARE(db.execute(u"DELETE FROM 中医药材 WHERE 名称 = ?"_qs, {name}), 1);
    QCOMPARE(db.openTable(u"中医药材"_qs).recordCount(), 1);
}

void TstDatabase::containsIsLiteralAndSkipsNull()
{
    test::DataDir dir;
    Database db = Database::open();
    addHerb(db, {u"Ginseng 人参"_qs, u"脾经"_qs});
    addHerb(db, {u"a%b"_qs, QVariant()});
    addHerb(db, {u"axb"_qs, u" "_qs});
    auto count = [&](const QString &column, const QString &text) {
        return db.storedQuery(u"000"_qs, u"SELECT * FROM 中医药材 WHERE "_qs + sql::contains(column, text)).recordCount();
    };
    QCOMPARE(count(u"名称"_qs, u"gins"_qs), 1); // Latin letters ignore case
    QCOMPARE(count(u"名称"_qs, u"%"_qs), 1);    // a wildcard searches for itself
    QCOMPARE(count(u"名称"_qs, u"a_b"_qs), 0);
    QCOMPARE(count(u"名称"_qs, u"*"_qs), 0);
    QCOMPARE(count(u"归经"_qs, QString()), 2); // empty criterion: every non-NULL value
    QCOMPARE(count(u"归经"_qs, u" "_qs), 1);

    // Several criteria: all of them hold, and an empty one asks for a value.
    auto all = [&](const QList<std::pair<QString, QString>> &criteria) {
        return db.storedQuery(u"000"_qs, u"SELECT * FROM 中医药材 WHERE "_qs + sql::allContain(criteria)).recordCount();
    };
    QCOMPARE(all({{u"名称"_qs, u"b"_qs}, {u"归经"_qs, QString()}}), 1);
    QCOMPARE(all({{u"名称"_qs, u"b"_qs}}), 2);
    QCOMPARE(all({{u"名称"_qs, u"A"_qs}, {u"归经"_qs, u"脾"_qs}}), 0);
    QCOMPARE(all({{u"名称"_qs, QString()}, {u"归经"_qs, QString()}}), 2);
}

void TstDatabase::nullIsNotEmptyText()
{
    test::DataDir dir;
    Database db = Database::open();
    addHerb(db, {u"甲"_qs, QVariant(), QString(u""_qs)});
    Recordset rs = db.select(u"SELECT 名称, 归经, 性味 FROM 中医药材"_qs);
    QVERIFY(isNull(rs.value(1)));
    QVERIFY(!isNull(rs.value(2)));
    QCOMPARE(rs.value(2).toString(), QString());
    QCOMPARE(rs.value(u"名称"_qs).toString(), u"甲"_qs);
    QCOMPARE(rs.text(1), QString());
}

void TstDatabase::tableSeekEditDelete()
{
    test::DataDir dir;
    Database db = Database::open();
    addHerb(db, {u"黄芪"_qs, u"脾、肺经。"_qs});
    addHerb(db, {u"当归"_qs, u"肝、心经。"_qs});
    Table t = db.openTable(u"中医药材"_qs);
    QVERIFY(!t.seek(u"ycmci"_qs, u"人参"_qs));
    QVERIFY(!t.hasCurrent());
    QVERIFY(!t.seek(u"ycmci"_qs, u" 当归"_qs)); // the seek compares exactly
    QVERIFY(t.seek(u"ycmci"_qs, u"当归"_qs));
    t.edit();
    t.setField(1, u"肝经。"_qs);
    t.update();
    QVERIFY(t.seek(u"ycmci"_qs, u"当归"_qs));
    QCOMPARE(t.field(1).toString(), u"肝经。"_qs);
    t.remove();
    QCOMPARE(t.recordCount(), 1);
    QVERIFY_THROWS_EXCEPTION(DbError, t.seek(u"no such index"_qs, u"x"_qs));

    Table widths = db.openTable(u"系统附表"_qs);
    QVERIFY(!widths.seek(u"lllk"_qs, 103));
    widths.addNew();
    widths.setField(0, 103);
    widths.setField(1, 1400);
    widths.update();
    QVERIFY(widths.seek(u"lllk"_qs, 103));
    QCOMPARE(widths.field(1).toInt(), 1400);
}

void TstDatabase::seekIgnoresTheCaseOfLatinLetters_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("found"); // empty: none
    QTest::newRow("small letters") << u"gancao"_qs << u"GanCao"_qs;
    QTest::newRow("capitals") << u"GANCAO"_qs << u"GanCao"_qs;
    QTest::newRow("as stored") << u"GanCao"_qs << u"GanCao"_qs;
    QTest::newRow("with Chinese and a blank") << u"ma huang 麻黄"_qs << u"Ma Huang 麻黄"_qs;
    QTest::newRow("exact spelling first") << u"danggui"_qs << u"danggui"_qs;
    QTest::newRow("exact spelling first, capitals") << u"DangGui"_qs << u"DangGui"_qs;
    QTest::newRow("other spelling") << u"DANGGUI"_qs << u"DangGui"_qs;
    QTest::newRow("only Latin letters fold") << u"gancao "_qs << QString();
    QTest::newRow("Chinese") << u"人参"_qs << u"人参"_qs;
    QTest::newRow("a name sorting between the spellings") << u"huangqi"_qs << QString();
}

// The name indexes of the files in use are plain ones: the seek itself
// ignores the case, on this file as on every file made before.
void TstDatabase::seekIgnoresTheCaseOfLatinLetters()
{
    QFETCH(QString, key);
    QFETCH(QString, found);
    test::DataDir dir;
    Database db = Database::open();
    for (const QString &name : {u"Huang"_qs, u"GanCao"_qs, u"Ma Huang 麻黄"_qs, u"DangGui"_qs, u"danggui"_qs,
                                u"人参"_qs, u"Hu"_qs, u"a"_qs})
        addHerb(db, {name, u"经"_qs});
    Table t = db.openTable(u"中医药材"_qs);
    QCOMPARE(t.seek(u"ycmci"_qs, key), !found.isEmpty());
    if (!found.isEmpty())
        QCOMPARE(t.field(0).toString(), found);
}

void TstDatabase::longBinaryRoundTrips_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("4095") << 4095;
    QTest::newRow("4096") << 4096;
    QTest::newRow("8193") << 8193;
    QTest::newRow("3 MB") << 3 * 1024 * 1024;
}

void TstDatabase::longBinaryRoundTrips()
{
    QFETCH(int, size);
    test::DataDir dir;
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator rng(size);
    for (char &b : bytes)
        b = char(rng.bounded(256));
    {
        Database db = Database::open();
        Table t = db.openTable(u"系统资料"_qs);
        QVERIFY(t.isEmpty());
        t.addNew();
        t.setField(3, QVariant());
        for (int at = 0; at < size; at += 4096)
            t.appendChunk(3, bytes.mid(at, 4096));
        t.update();
    }
    Database db = Database::open();
    Table t = db.openTable(u"系统资料"_qs);
    QVERIFY(t.moveFirst());
    QCOMPARE(t.field(3).toByteArray(), bytes);
}

void TstDatabase::pinyinOrder()
{
    test::DataDir dir;
    Database db = Database::open();
    for (const QString &n : {u"黄芪"_qs, u"白术"_qs, u"甘草"_qs, u"当归"_qs, u"川芎"_qs, u"人参"_qs})
        addHerb(db, {n});
    Recordset rs = db.storedQuery(u"000"_qs, u"SELECT 名称 FROM 中医药材 ORDER BY 名称 COLLATE PINYIN"_qs);
    QStringList names;
    for (const auto &row : rs.fetchAll())
        names << row.at(0).toString();
    QCOMPARE(names, (QStringList{u"白术"_qs, u"川芎"_qs, u"当归"_qs, u"甘草"_qs, u"黄芪"_qs, u"人参"_qs}));
}

void TstDatabase::transactionRollsBack()
{
    test::DataDir dir;
    Database db = Database::open();
    try {
        Transaction tx(db);
        db.execute(u"INSERT INTO 密码表 VALUES (?, ?, '1')"_qs, {u"张"_qs, u"x"_qs});
        db.execute(u"INSERT INTO no_such_table VALUES (1)"_qs);
        tx.commit();
        QFAIL("must raise");
    } catch (const DbError &) {
    }
    QCOMPARE(db.openTable(u"密码表"_qs).recordCount(), 0);
}

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
