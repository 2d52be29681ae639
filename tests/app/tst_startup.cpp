// The start-up procedure and the main window: second copy, provisioning of
// the data folder, the first-use and normal paths, the start-up error trap,
// the close box, the exit question and the menus.

#include "app/InstanceLock.h"
#include "app/MDIFkang.h"
#include "app/StartUp.h"
#include "store/Database.h"
#include "store/Paths.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <optional>
#include <unistd.h>

using namespace qhyf;
using namespace qhyf::Modukangxt;

namespace {

void recordEnd(int) {}

// A visible window of the program with this objectName (inside the main
// window's work area or free-standing), or nullptr.
QWidget *shownWindow(const QString &name)
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

void addUser(const QString &name = QStringLiteral("张医生"), const QString &password = QStringLiteral("1234"))
{
    Database db = Database::open();
    db.execute(QStringLiteral("INSERT INTO 密码表 VALUES(?, ?, '1')"), {name, password});
}

void addClinic()
{
    Database db = Database::open();
    db.execute(QStringLiteral("INSERT INTO 用户资料 VALUES('青禾门诊部', '青禾路1号', '01012345678', '张医生')"));
}

QAction *topMenu(const char *name)
{
    return mainWindow()->findChild<QAction *>(QLatin1String(name));
}

// Another copy of the program, played by this test executable started again
// (see initMain): it takes the lock of the data folder and either holds it
// until its input closes or dies without releasing it.
class OtherCopy {
public:
    explicit OtherCopy(const char *mode)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QHYF_TEST_LOCK_HOLDER"), QLatin1String(mode));
        m_process.setProcessEnvironment(env);
        m_process.start(QCoreApplication::applicationFilePath(), {});
        if (!m_process.waitForStarted())
            qFatal("cannot start the other copy");
        if (!m_process.waitForReadyRead(10000) || !m_process.readAll().startsWith("locked"))
            qFatal("the other copy did not take the lock");
    }
    ~OtherCopy()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }
    bool waitForEnd() { return m_process.waitForFinished(10000); }

private:
    QProcess m_process;
};

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT
public:
    // The other copy of OtherCopy runs here, before any test.
    static void initMain()
    {
        const QByteArray mode = qgetenv("QHYF_TEST_LOCK_HOLDER");
        if (mode.isEmpty())
            return;
        static InstanceLock lock;
        if (lock.acquire() != InstanceLock::Result::Acquired)
            _exit(2);
        std::fputs("locked\n", stdout);
        std::fflush(stdout);
        if (mode == "crash")
            _exit(0); // the lock file stays behind, as after a crash
        char buffer[64];
        while (::read(0, buffer, sizeof buffer) > 0) {
        }
        lock.release();
        _exit(0);
    }

private:
    // The data folder outlives the run of each test: closeDown() in cleanup()
    // still finds its lock file there.
    std::optional<test::DataDir> m_dir;
    std::optional<QTemporaryDir> m_temp[2];
    test::DataDir &dataDir() { return m_dir.emplace(); }
    QTemporaryDir &tempDir(int i) { return m_temp[i].emplace(); }

private slots:
    void init() { setEndProgramHandler(&recordEnd); }
    void cleanup()
    {
        closeDown();
        setEndProgramHandler(nullptr);
        m_dir.reset();
        qunsetenv("QHYF_DATA_DIR");
        m_temp[0].reset();
        m_temp[1].reset();
    }

    void firstStartProvisionsFolderAndFile()
    {
        QTemporaryDir &root = tempDir(0);
        const QString folder = root.filePath(QStringLiteral("qhdata"));
        qputenv("QHYF_DATA_DIR", QFile::encodeName(folder));
        test::Messages messages;

        QVERIFY(startUp());

        QVERIFY(QFileInfo(folder).isDir());
        const QString file = folder + QStringLiteral("/qhyf.mdb");
        QVERIFY(QFileInfo(file).isFile());
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".part")));
        QVERIFY(QFileInfo(file).permissions() & QFile::WriteOwner);
        QVERIFY(Database::open(file).isOpen());

        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last(), QStringLiteral("初次使用系统\u3000请先登录系统启动密码内容"));
        QCOMPARE(messages.shown().last().icon, QMessageBox::Warning);
        QCOMPARE(messages.shown().last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(shownWindow(QStringLiteral("Frmmmwh")));
        QVERIFY(!shownWindow(QStringLiteral("frmSplash")));
        QCOMPARE(RunMode(), QStringLiteral("000"));
        QVERIFY(!programEnded());

        MDIFkang *main = MDIFkang::current();
        QVERIFY(main && main->isVisible());
        QVERIFY(main->windowState() & Qt::WindowMaximized);
        QCOMPARE(main->windowTitle(), QStringLiteral("欢迎使用青禾中医门诊系统"));
        for (auto menu : {MDIFkang::ZysjDl, MDIFkang::zycxll, MDIFkang::xtwh, MDIFkang::XtHelp,
                          MDIFkang::zyexit})
            QVERIFY(!main->isTopMenuEnabled(menu));
    }

    void existingFileIsNotReplaced()
    {
        dataDir();
        addUser();
        addClinic();
        test::Messages messages;
        QVERIFY(startUp());
        Database db = Database::open();
        QCOMPARE(db.select(QStringLiteral("SELECT count(*) FROM 密码表")).value(0).toInt(), 1);
    }

    void userButNoClinicShowsClinicWindow()
    {
        dataDir();
        addUser();
        test::Messages messages;

        QVERIFY(startUp());

        QCOMPARE(messages.texts(), QStringList{QStringLiteral("初次使用系统\u3000请先登录用户资料内容")});
        QCOMPARE(messages.shown().last().icon, QMessageBox::Warning);
        QVERIFY(shownWindow(QStringLiteral("FrmYhzl")));
        QVERIFY(!shownWindow(QStringLiteral("Frmmmwh")));
        QVERIFY(!shownWindow(QStringLiteral("frmSplash")));
        QCOMPARE(RunMode(), QStringLiteral("000"));
    }

    // A user row whose name is NULL counts as no user.
    void nullUserNameCountsAsNoUser()
    {
        dataDir();
        {
            Database db = Database::open();
            db.execute(QStringLiteral("INSERT INTO 密码表 VALUES(NULL, '1234', '1')"));
        }
        addClinic();
        test::Messages messages;
        QVERIFY(startUp());
        QCOMPARE(messages.last(), QStringLiteral("初次使用系统\u3000请先登录系统启动密码内容"));
        QVERIFY(shownWindow(QStringLiteral("Frmmmwh")));
    }

    void normalPathShowsSplash()
    {
        dataDir();
        addUser();
        addClinic();
        test::Messages messages;

        QVERIFY(startUp());

        QVERIFY(messages.shown().isEmpty());
        QVERIFY(shownWindow(QStringLiteral("frmSplash")));
        QVERIFY(!shownWindow(QStringLiteral("Frmmmwh")));
        QVERIFY(!shownWindow(QStringLiteral("FrmYhzl")));
        QCOMPARE(RunMode(), QStringLiteral(" "));
        // The menus wait for the login.
        QVERIFY(!MDIFkang::current()->isTopMenuEnabled(MDIFkang::ZysjDl));
        QVERIFY(!MDIFkang::current()->isTopMenuEnabled(MDIFkang::zyexit));
        QVERIFY(!QApplication::overrideCursor());
    }

    void staleStoredQueriesAreSwept()
    {
        dataDir();
        addUser();
        addClinic();
        {
            Database db = Database::open();
            db.createStoredQuery(QStringLiteral("abc"), QStringLiteral("SELECT * FROM 中医药材"));
            db.createStoredQuery(QStringLiteral("yhmm"), QStringLiteral("SELECT * FROM 密码表"));
        }
        test::Messages messages;
        QVERIFY(startUp());
        Database db = Database::open();
        const QStringList left = db.storedQueryNames();
        QVERIFY2(!left.contains(QStringLiteral("abc")) && !left.contains(QStringLiteral("yhmm")),
                 qPrintable(left.join(u',')));
    }

    void secondCopyIsRefused()
    {
        dataDir();
        const QByteArray before = [&] {
            QFile f(paths::dataFile());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        OtherCopy first("hold");
        test::Messages messages;

        QVERIFY(!startUp());

        QVERIFY(programEnded());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("程序已经开始运行")});
        QCOMPARE(messages.shown().last().icon, QMessageBox::Information);
        QVERIFY(messages.shown().last().title.isEmpty());
        QVERIFY(!mainWindow());
        QFile f(paths::dataFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // The running copy keeps its lock.
        InstanceLock probe;
        QCOMPARE(probe.acquire(), InstanceLock::Result::HeldByAnother);
    }

    void lockLeftByCrashedCopyDoesNotBlock()
    {
        dataDir();
        {
            OtherCopy crashed("crash");
            QVERIFY(crashed.waitForEnd());
        }
        QVERIFY(QFileInfo::exists(InstanceLock::lockPath()));
        test::Messages messages;

        QVERIFY(startUp());
        QVERIFY(!programEnded());
        QVERIFY(!messages.texts().contains(QStringLiteral("程序已经开始运行")));
        QVERIFY(mainWindow());
    }

    void lockIsReleasedAtTheEnd()
    {
        dataDir();
        test::Messages messages;
        QVERIFY(startUp());
        closeDown();
        QVERIFY(!QFileInfo::exists(InstanceLock::lockPath()));
        QVERIFY(startUp());
    }

    void missingShippedFileEndsTheProgram()
    {
        QTemporaryDir &data = tempDir(0);
        QTemporaryDir &emptyProgramDir = tempDir(1);
        const QByteArray programDir = qgetenv("QHYF_PROGRAM_DIR");
        qputenv("QHYF_DATA_DIR", QFile::encodeName(data.path()));
        qputenv("QHYF_PROGRAM_DIR", QFile::encodeName(emptyProgramDir.path()));
        test::Messages messages;

        const bool started = startUp();
        qputenv("QHYF_PROGRAM_DIR", programDir);

        QVERIFY(!started);
        QVERIFY(programEnded());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("系统数据丢失，请将原系统卸载，重新安装。")});
        QCOMPARE(messages.shown().last().icon, QMessageBox::Question);
        QCOMPARE(messages.shown().last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!QFileInfo::exists(data.filePath(QStringLiteral("qhyf.mdb"))));
        QVERIFY(!mainWindow());
    }

    void damagedDataFileEndsInTheTrap()
    {
        dataDir();
        {
            QFile f(paths::dataFile());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(8192, 'x'));
        }
        test::Messages messages;

        QVERIFY(!startUp());

        QVERIFY(programEnded());
        QCOMPARE(messages.shown().size(), 1);
        const MessageRequest &shown = messages.shown().first();
        QCOMPARE(shown.icon, QMessageBox::NoIcon);
        QVERIFY(shown.title.isEmpty());
        QVERIFY2(QRegularExpression(QStringLiteral("^错误号码： \\d+\r\n错误内容：.+$"))
                     .match(shown.text)
                     .hasMatch(),
                 qPrintable(shown.text));
        QVERIFY(!QApplication::overrideCursor());
    }

    void dataFolderThatCannotBeMadeEndsInTheTrap()
    {
        QTemporaryDir &root = tempDir(0);
        const QString blocker = root.filePath(QStringLiteral("qhdata"));
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        qputenv("QHYF_DATA_DIR", QFile::encodeName(blocker));
        test::Messages messages;

        QVERIFY(!startUp());

        QVERIFY(programEnded());
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY2(messages.last().startsWith(QStringLiteral("错误号码： 76\r\n错误内容：")), qPrintable(messages.last()));
        QVERIFY(!messages.last().contains(QStringLiteral("程序已经开始运行")));
    }

    void closeBoxDoesNothing()
    {
        dataDir();
        test::Messages messages;
        QVERIFY(startUp());
        MDIFkang *main = MDIFkang::current();
        QVERIFY(!main->close());
        QApplication::processEvents();
        QVERIFY(main->isVisible());
        QVERIFY(!programEnded());
    }

    void staysMaximised()
    {
        dataDir();
        test::Messages messages;
        QVERIFY(startUp());
        MDIFkang *main = MDIFkang::current();
        main->showNormal();
        QTRY_VERIFY(main->windowState() & Qt::WindowMaximized);
        main->showMinimized();
        QTRY_VERIFY(main->windowState() & Qt::WindowMaximized);
    }

    // A resize that leaves the state alone (the window system or a screen
    // change asking for another size) is undone too.
    void returnsToMaximisedAfterAResize()
    {
        dataDir();
        test::Messages messages;
        QVERIFY(startUp());
        MDIFkang *main = MDIFkang::current();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        const QSize full = main->size();
        main->resize(full / 2);
        QTRY_COMPARE(main->size(), full);
        QVERIFY(main->windowState() & Qt::WindowMaximized);
    }

    void exitQuestion_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("No keeps running") << QMessageBox::No << false;
        QTest::newRow("Yes ends") << QMessageBox::Yes << true;
    }
    void exitQuestion()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, ends);
        dataDir();
        addUser();
        test::Messages messages;
        QVERIFY(startUp());
        MenuOn();
        messages.clear();
        messages.answer(answer);

        topMenu("zyexit")->trigger();

        QCOMPARE(messages.texts(), QStringList{QStringLiteral("退出青禾中医门诊系统吗?")});
        QCOMPARE(messages.shown().last().icon, QMessageBox::Question);
        QCOMPARE(messages.shown().last().buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(messages.shown().last().title.isEmpty());
        QCOMPARE(programEnded(), ends);
        QVERIFY(mainWindow()->isVisible());
        QVERIFY(shownWindow(QStringLiteral("FrmYhzl")));
    }

    void menuOnFollowsRunMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("all");
        QTest::newRow("first use") << QStringLiteral("000") << false;
        QTest::newRow("normal") << QStringLiteral(" ") << true;
        QTest::newRow("splash to password") << QStringLiteral("8759") << true;
        QTest::newRow("help topic left") << QStringLiteral("F-J") << true;
    }
    void menuOnFollowsRunMode()
    {
        QFETCH(QString, mode);
        QFETCH(bool, all);
        MDIFkang main;
        setMainWindow(&main);
        MenuOff();
        RunMode() = mode;
        MenuOn();
        QCOMPARE(main.isTopMenuEnabled(MDIFkang::ZysjDl), all);
        QCOMPARE(main.isTopMenuEnabled(MDIFkang::zycxll), all);
        QCOMPARE(main.isTopMenuEnabled(MDIFkang::XtHelp), all);
        QVERIFY(main.isTopMenuEnabled(MDIFkang::xtwh));
        QVERIFY(main.isTopMenuEnabled(MDIFkang::zyexit));
        MenuOff();
        for (auto menu : {MDIFkang::ZysjDl, MDIFkang::zycxll, MDIFkang::xtwh, MDIFkang::XtHelp,
                          MDIFkang::zyexit})
            QVERIFY(!main.isTopMenuEnabled(menu));
        setMainWindow(nullptr);
    }

    void menuCaptionsAndNames()
    {
        MDIFkang main;
        const QList<QAction *> top = main.menuBar()->actions();
        QStringList captions, names;
        for (QAction *a : top) {
            captions << a->text();
            names << a->objectName();
        }
        QCOMPARE(names, (QStringList{"ZysjDl", "zycxll", "xtwh", "XtHelp", "zyexit"}));
        QCOMPARE(captions, (QStringList{"中医资料登录&D", "数据资料查询&F", "系统维护&W", "系统帮助&H",
                                        "退出系统&Q"}));
        QStringList items;
        for (QAction *a : top)
            if (a->menu())
                for (QAction *i : a->menu()->actions())
                    items << i->objectName() + u'=' + (i->isSeparator() ? QStringLiteral("-") : i->text());
        QCOMPARE(items, (QStringList{"ZysjDl0=中医药材登录", "ZysjDl1=中医方剂登录", "zycxll0=中医药材查询",
                                     "zycxll1=中医方剂查询", "xtwh1=系统密码维护", "cc=数据备份/恢复", "XtLine0=-",
                                     "XtYhzl=用户资料登录", "DateSj=导入青禾中医数据", "Xline3=-",
                                     "Xpict=更换系统背景", "xtxx=关于青禾中医门诊系统....",
                                     "linkie=了解青禾软件产品"}));
    }

    void productPageOpens_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("opened") << true;
        QTest::newRow("no browser") << false;
    }
    void productPageOpens()
    {
        QFETCH(bool, succeeds);
        MDIFkang main;
        setMainWindow(&main);
        test::DesktopRecorder desktop(succeeds);
        test::Messages messages;
        main.findChild<QAction *>(QStringLiteral("linkie"))->trigger();
        QCOMPARE(desktop.urls, QList<QUrl>{MDIFkang::productPage()});
        if (succeeds) {
            QVERIFY(messages.shown().isEmpty());
        } else {
            QCOMPARE(messages.shown().size(), 1);
            QCOMPARE(messages.shown().first().icon, QMessageBox::Information);
            QVERIFY(messages.shown().first().title.isEmpty());
            QVERIFY(messages.last().contains(MDIFkang::productPage().toString()));
        }
        setMainWindow(nullptr);
    }

    void taskWindowsOpenWithMenusOff()
    {
        dataDir();
        addUser();
        addClinic();
        test::Messages messages;
        QVERIFY(startUp());
        RunMode() = QStringLiteral(" ");
        MenuOn();

        mainWindow()->findChild<QAction *>(QStringLiteral("Xpict"))->trigger();
        QWidget *pict = shownWindow(QStringLiteral("FrmJczl"));
        QVERIFY(pict);
        auto *sub = qobject_cast<QMdiSubWindow *>(pict->parentWidget());
        QVERIFY(sub);
        QVERIFY(!(sub->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!MDIFkang::current()->isTopMenuEnabled(MDIFkang::ZysjDl));
        QVERIFY(!MDIFkang::current()->isTopMenuEnabled(MDIFkang::zyexit));
    }

    // A task window leaves only through its own exit button, which brings the
    // menus back; the frame's close shortcuts must not close it behind that
    // button's back.
    void taskWindowIgnoresCloseShortcuts_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Ctrl+F4") << QKeySequence(Qt::CTRL | Qt::Key_F4);
        QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
        QTest::newRow("Alt+F4") << QKeySequence(Qt::ALT | Qt::Key_F4);
    }
    void taskWindowIgnoresCloseShortcuts()
    {
        QFETCH(QKeySequence, keys);
        dataDir();
        test::Messages messages;
        QVERIFY(startUp());
        mainWindow()->findChild<QAction *>(QStringLiteral("Xpict"))->trigger();
        QPointer<QWidget> pict = shownWindow(QStringLiteral("FrmJczl"));
        QVERIFY(pict);
        QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow *>(pict->parentWidget());
        QVERIFY(sub);
        mainWindow()->activateWindow();
        MDIFkang::current()->mdiArea()->setActiveSubWindow(sub);
        QTest::keySequence(sub, keys);
        QTest::keySequence(pict, keys);
        QVERIFY(!sub->close());
        QApplication::processEvents();
        QVERIFY(sub && pict && pict->isVisible());
        QVERIFY(MDIFkang::current()->mdiArea()->subWindowList().contains(sub));
    }

    // A task window opens whole inside the work area: at the size its form
    // gives, or at what its layout asks for when it has none, never cut off.
    void taskWindowOpensAtItsOwnSize()
    {
        dataDir();
        test::Messages messages;
        QVERIFY(startUp());
        auto *designed = new QWidget;
        designed->resize(780, 560);
        showTaskWindow(designed);
        QCOMPARE(designed->size(), QSize(780, 560));

        auto *laidOut = new QWidget;
        auto *layout = new QVBoxLayout(laidOut);
        for (int i = 0; i < 6; ++i)
            layout->addWidget(new QPlainTextEdit);
        showTaskWindow(laidOut);
        QVERIFY(laidOut->width() >= laidOut->sizeHint().width());
        QVERIFY(laidOut->height() >= laidOut->sizeHint().height());
        delete designed;
        delete laidOut;
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
