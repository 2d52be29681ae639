// A new installation as the practitioner meets it, with the data file the
// build ships: the first start copies it into place with its reference herbs
// and prescriptions; after the login the entry windows count them, and the
// query windows, opened from the menu, build their dictionaries from them and
// find records by a keyword typed in. What is expected is read from the
// sources of the shipped content (data/*.tsv), whatever they hold.

#include "access/PasswordHash.h"
#include "access/frmLogin.h"
#include "access/frmSplash.h"
#include "app/MDIFkang.h"
#include "ui/Modukangxt.h"
#include "app/StartUp.h"
#include "dictionaries/KeywordPieces.h"
#include "herbs/Frmzyyc.h"
#include "prescriptions/Frmfjdl.h"
#include "query/FrmFjfd.h"
#include "query/Frmzyll.h"
#include "query/ResultGrid.h"
#include "query_fixture.h"
#include "store/Database.h"
#include "store/ReferenceTable.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace qhyf;
using test::child;

namespace {

const QString kUser = u"张医生"_qs;
const QString kPassword = u"qh2026ab"_qs;

void recordEnd(int) {}

struct Content {
    ReferenceTable herbs = readReferenceTable(test::sourceDataFile(u"herbs.tsv"_qs),
                                              {u"名称"_qs, u"归经"_qs, u"性味"_qs, u"功效"_qs, u"主治"_qs, u"用法"_qs,
                                               u"宜忌"_qs, u"心得"_qs});
    ReferenceTable prescriptions = readReferenceTable(test::sourceDataFile(u"prescriptions.tsv"_qs),
                                                      {u"名称"_qs, u"构成"_qs, u"功效"_qs, u"主治"_qs, u"用法"_qs,
                                                       u"来源"_qs, u"应用"_qs, u"临床"_qs});
};

const Content &content()
{
    static const Content c;
    return c;
}

// A keyword the dictionary build cuts from `field` of the records, and that
// the field holds as it stands: one that finds some records but not all of
// them where there is such a keyword.
QString keywordOf(const ReferenceTable &table, int field, Worker worker)
{
    QString any;
    for (const ReferenceRecord &r : table.records) {
        for (const QString &piece : keywordPieces(r.fields.at(field), worker)) {
            if (piece.size() < 2 || !r.fields.at(field).contains(piece))
                continue;
            qsizetype hits = 0;
            for (const ReferenceRecord &other : table.records)
                hits += other.fields.at(field).contains(piece) ? 1 : 0;
            if (hits < table.records.size())
                return piece;
            if (any.isEmpty())
                any = piece;
        }
    }
    return any;
}

QStringList namesHolding(const ReferenceTable &table, int field, const QString &keyword)
{
    QStringList names;
    for (const ReferenceRecord &r : table.records)
        if (r.fields.at(field).contains(keyword))
            names << r.fields.first();
    names.sort();
    return names;
}

qint64 rowsOf(const QString &table)
{
    Database db = Database::open();
    return db.select(u"SELECT count(*) FROM "_qs + table).value(0).toLongLong();
}

// Triggers an item of the main window's menu and returns the window it
// opened, or nullptr.
template <typename Window>
Window *openFromMenu(const char *item)
{
    MDIFkang *main = MDIFkang::current();
    auto *action = main->findChild<QAction *>(QLatin1String(item));
    if (!action || !action->isEnabled())
        return nullptr;
    action->trigger();
    QCoreApplication::processEvents();
    for (Window *w : main->findChildren<Window *>())
        if (w->isVisible())
            return w;
    return nullptr;
}

void leave(QWidget *window, const QString &exitButton)
{
    QPointer<QWidget> closing(window);
    test::click(window, exitButton);
    QTRY_VERIFY(closing.isNull() || !closing->isVisible());
}

} // namespace

class TstShippedFirstRun : public QObject {
    Q_OBJECT
    test::ProgramDir m_shipped{test::shippedProgramDir()};
    std::unique_ptr<test::DataDir> m_data;

    // Starts the program and logs in as the practitioner does: the title
    // window gives way to a key, the login waits in the password box.
    void startAndLogIn(test::Messages &messages)
    {
        QVERIFY(startUp());
        QList<frmSplash *> splash;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *s = qobject_cast<frmSplash *>(w); s && s->isVisible())
                splash << s;
        QCOMPARE(splash.size(), 1);
        QVERIFY(QTest::qWaitForWindowActive(splash.first()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        auto *login = MDIFkang::current()->findChild<frmLogin *>();
        QVERIFY(login && login->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(MDIFkang::current()));
        QCOMPARE(QApplication::focusWidget(), login->Txtpass);
        QTest::keyClicks(QApplication::focusWidget(), kPassword);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(MDIFkang::current()->isTopMenuEnabled(MDIFkang::zycxll));
    }

private Q_SLOTS:
    void initTestCase();
    void init() { Modukangxt::setEndProgramHandler(&recordEnd); }
    void cleanup()
    {
        closeDown();
        Modukangxt::setEndProgramHandler(nullptr);
    }
    void entryWindowsCountTheShippedRecords();
    void queryWindowsFindTheShippedRecords_data();
    void queryWindowsFindTheShippedRecords();
};

// The first start on a machine without a data folder.
void TstShippedFirstRun::initTestCase()
{
    QVERIFY2(content().herbs.ok(), qPrintable(content().herbs.error));
    QVERIFY2(content().prescriptions.ok(), qPrintable(content().prescriptions.error));
    m_data = std::make_unique<test::DataDir>(false);
    QVERIFY(!QFile::exists(m_data->dataFile()));
    Modukangxt::setEndProgramHandler(&recordEnd);
    {
        test::Messages messages;
        QVERIFY(startUp());
        QCOMPARE(messages.texts(), QStringList{u"初次使用系统\u3000请先登录系统启动密码内容"_qs});
    }
    closeDown();
    Modukangxt::setEndProgramHandler(nullptr);
    QCOMPARE(rowsOf(u"中医药材"_qs), content().herbs.records.size());
    QCOMPARE(rowsOf(u"中医方剂"_qs), content().prescriptions.records.size());

    // The user and the clinic, as the first-use windows store them.
    Database db = Database::open();
    db.execute(u"INSERT INTO 密码表 VALUES(?, ?, '1')"_qs, {kUser, access::hashPassword(kPassword).value_or(QString())});
    db.execute(u"INSERT INTO 用户资料 VALUES(?, ?, ?, ?)"_qs,
               {u"青禾中医门诊部"_qs, u"青禾路一号"_qs, u"010-12345678"_qs, kUser});
}

void TstShippedFirstRun::entryWindowsCountTheShippedRecords()
{
    test::Messages messages;
    startAndLogIn(messages);
    if (QTest::currentTestFailed())
        return;

    auto *herbs = openFromMenu<Frmzyyc>("ZysjDl0");
    QVERIFY(herbs);
    QCOMPARE(child<QLabel>(herbs, u"Labycsl"_qs)->text(),
             QString::number(content().herbs.records.size()) + u" 味"_qs);
    leave(herbs, u"Cmdexit"_qs);

    auto *prescriptions = openFromMenu<Frmfjdl>("ZysjDl1");
    QVERIFY(prescriptions);
    QCOMPARE(child<QLabel>(prescriptions, u"Labfjsl"_qs)->text(),
             QString::number(content().prescriptions.records.size()) + u"剂"_qs);
    leave(prescriptions, u"CmdQuit"_qs);
    QCOMPARE(messages.texts(), QStringList());
}

void TstShippedFirstRun::queryWindowsFindTheShippedRecords_data()
{
    QTest::addColumn<bool>("herbs");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("found");
    const struct {
        const char *tag;
        bool herbs;
        const char16_t *box;
        int field;
        Worker worker;
    } rows[] = {
        {"herbs by 功效", true, u"Cboycgx1", 3, Worker::YcgxCd},
        {"herbs by 主治", true, u"Cboyczz1", 4, Worker::YczzCd},
        {"prescriptions by 功效", false, u"Cboycgx1", 2, Worker::FjgxCd},
        {"prescriptions by 主治", false, u"Cboyczz1", 3, Worker::FjzzCd},
    };
    for (const auto &r : rows) {
        const ReferenceTable &table = r.herbs ? content().herbs : content().prescriptions;
        const QString keyword = keywordOf(table, r.field, r.worker);
        QTest::newRow(r.tag) << r.herbs << QString::fromUtf16(r.box) << dictionaryTable(r.worker) << keyword
                             << namesHolding(table, r.field, keyword);
    }
}

void TstShippedFirstRun::queryWindowsFindTheShippedRecords()
{
    QFETCH(bool, herbs);
    QFETCH(QString, box);
    QFETCH(QString, dictionary);
    QFETCH(QString, keyword);
    QFETCH(QStringList, found);
    QVERIFY2(!keyword.isEmpty(), "the sources hold no text to cut a keyword from");
    QVERIFY(!found.isEmpty());

    test::Messages messages;
    startAndLogIn(messages);
    if (QTest::currentTestFailed())
        return;
    QWidget *w = herbs ? static_cast<QWidget *>(openFromMenu<Frmzyll>("zycxll0"))
                       : static_cast<QWidget *>(openFromMenu<FrmFjfd>("zycxll1"));
    QVERIFY(w);
    const ResultModel *model = w->findChild<ResultModel *>();
    QVERIFY(model);
    // Opened, the window lists every record, over dictionaries built from them.
    QCOMPARE(model->rowCount(), herbs ? content().herbs.records.size() : content().prescriptions.records.size());
    QVERIFY(rowsOf(dictionary) > 0);
    auto *criterion = child<QComboBox>(w, box);
    QVERIFY2(test::entries(criterion).contains(keyword), qPrintable(keyword));

    test::typeInto(w, box, keyword);
    QCOMPARE(criterion->currentText(), keyword);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // puts the offer away
    test::click(w, u"Cmdseek"_qs);
    QStringList listed = test::gridColumn(model, 0);
    listed.sort();
    QCOMPARE(listed, found);
    QCOMPARE(messages.texts(), QStringList());
    leave(w, u"Cmdexit"_qs);
}

QTEST_MAIN(TstShippedFirstRun)
#include "tst_shippedfirstrun.moc"
