#include "app/MDIFkang.h"
#include "exchange/DataFileCopy.h"
#include "exchange/DbImport.h"
#include "exchange/Frmcopy.h"
#include "foreign_fixture.h"
#include "store/Database.h"
#include "store/Paths.h"
#include "support/SampleData.h"
#include "support/TestSupport.h"
#include "ui/Desktop.h"
#include "ui/Modukangxt.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace qhyf;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray hashOf(const QString &path)
{
    return QCryptographicHash::hash(bytesOf(path), QCryptographicHash::Sha256);
}

void fillData(int herbs, int prescriptions)
{
    Database db = Database::open();
    test::addSampleHerbs(db, herbs);
    test::addSamplePrescriptions(db, prescriptions);
}

qint64 herbCount(const QString &path = paths::dataFile())
{
    Database db = Database::open(path);
    return db.select(u"SELECT count(*) FROM 中医药材"_qs).value(0).toLongLong();
}

// Files in `folder` other than the ones named.
QStringList strayFiles(const QString &folder, const QStringList &expected)
{
    QStringList stray;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (!expected.contains(name))
            stray << name;
    return stray;
}

struct Window {
    Frmcopy w;
    test::FileDialogs dialogs;
    test::Messages messages;
    Window() { w.show(); }
    void run(bool backup, const QString &path)
    {
        (backup ? w.Optsave : w.Optcove)->click();
        dialogs.answer(path);
        w.CmdPath->click();
        w.Cmdcopy->click();
    }
    bool buttonsShown() const { return w.Cmdcopy->isVisible() && w.Cmdexit->isVisible(); }
};

// The permission bits of a file (-1 when there is none).
int modeOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// The file size limit makes every write past it fail, as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

// The main window with the backup window opened from its menu, as a user
// opens it.
struct MenuOpened {
    MDIFkang main;
    QPointer<Frmcopy> w;
    MenuOpened()
    {
        Modukangxt::setMainWindow(&main);
        Modukangxt::RunMode() = u" "_qs;
        main.resize(1400, 900);
        main.show();
        if (!QTest::qWaitForWindowExposed(&main))
            qWarning("main window not exposed");
        main.findChild<QAction *>(u"cc"_qs)->trigger();
        w = main.findChild<Frmcopy *>();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (!w)
                w = qobject_cast<Frmcopy *>(top);
    }
    ~MenuOpened()
    {
        delete w.data();
        Modukangxt::setMainWindow(nullptr);
    }
};

// A mouse click on the option's circle (a radio button takes clicks on its
// circle and caption only).
void clickOption(QRadioButton *option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

} // namespace

class TstCopy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowOpensOnBackup();
    void optionsSwitchTheOperation();
    void checkedOptionDrivesTheCopy_data();
    void checkedOptionDrivesTheCopy();
    void pathIsChosenThroughTheDialog();
    void emptyPathIsRefused();
    void backupThenRestoreGivesTheSameBytes();
    void backupReplacesAnExistingFile();
    void backupWithoutDataFile();
    void everyCopyIsTheOwnersOnly();
    void restoreRefusesFiles_data();
    void restoreRefusesFiles();
    void backupFailuresLeaveNoFile_data();
    void backupFailuresLeaveNoFile();
    void animationPlaysWhileBusy();
    void missingAnimationDoesNotStopTheCopy();
};

void TstCopy::windowOpensOnBackup()
{
    test::DataDir dir;
    Frmcopy w;
    QCOMPARE(w.windowTitle(), u"数据备份及数据恢复"_qs);
    QVERIFY(test::child<QRadioButton>(&w, u"Optsave"_qs)->isChecked());
    QVERIFY(!test::child<QRadioButton>(&w, u"Optcove"_qs)->isChecked());
    QCOMPARE(test::child<QRadioButton>(&w, u"Optsave"_qs)->text(), u"备份数据"_qs);
    QCOMPARE(test::child<QRadioButton>(&w, u"Optcove"_qs)->text(), u"恢复数据"_qs);
    QCOMPARE(test::child<QPushButton>(&w, u"CmdPath"_qs)->text(), u"选择名称及路径"_qs);
    QCOMPARE(test::child<QPushButton>(&w, u"Cmdcopy"_qs)->text(), u"保存数据&B"_qs);
    QCOMPARE(test::child<QPushButton>(&w, u"Cmdexit"_qs)->text(), u"退出&T"_qs);
    auto *path = test::child<QLineEdit>(&w, u"Txtpath"_qs);
    QVERIFY(path->isReadOnly());
    QVERIFY(path->text().isEmpty());
    QCOMPARE(path->toolTip(), u"回车选择要保存或要恢复的路径及名称"_qs);
    w.show();
    QVERIFY(!test::child<QLabel>(&w, u"Aniplay"_qs)->isVisible());
}

void TstCopy::optionsSwitchTheOperation()
{
    test::DataDir dir;
    Frmcopy w;
    w.show();
    w.Txtpath->setText(u"/tmp/x.mdb"_qs);
    w.Optcove->click();
    QCOMPARE(w.Cmdcopy->text(), u"数据恢复"_qs);
    QVERIFY(w.Txtpath->text().isEmpty());
    w.Txtpath->setText(u"/tmp/y.mdb"_qs);
    w.Optsave->click();
    QCOMPARE(w.Cmdcopy->text(), u"数据备份"_qs);
    QCOMPARE(w.CmdPath->text(), u"选择名称及路径"_qs);
    QVERIFY(w.Txtpath->text().isEmpty());
}

void TstCopy::checkedOptionDrivesTheCopy_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("mouse") << u"mouse"_qs;
    QTest::newRow("arrow keys") << u"keys"_qs;
    QTest::newRow("assistive toggle") << u"assistive"_qs;
}

// However the restore option comes to be checked, the button says what a
// press does and the press does it.
void TstCopy::checkedOptionDrivesTheCopy()
{
    QFETCH(QString, how);
    test::DataDir dir;
    fillData(30, 30);
    QTemporaryDir out;
    const QString backup = out.filePath(u"b.mdb"_qs);
    test::DataDir::copyShippedTo(backup);
    {
        Database db = Database::open(backup);
        test::addSampleHerbs(db, 7, 99);
    }
    test::Messages messages;
    test::FileDialogs dialogs;
    test::DesktopRecorder desktop;
    MenuOpened opened;
    QVERIFY(opened.w);
    Frmcopy *w = opened.w;
    QTRY_VERIFY(w->isVisible());
    w->Txtpath->setText(u"/tmp/left over.mdb"_qs);

    auto checkRestore = [&] {
        if (how == u"mouse"_qs) {
            clickOption(w->Optcove);
        } else if (how == u"keys"_qs) {
            // From the path box back to the option group, then across.
            clickOption(w->Optsave);
            QCOMPARE(QApplication::focusWidget(), w->Txtpath);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), w->Optsave);
            w->Txtpath->setText(u"/tmp/left over.mdb"_qs);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // the options stand side by side
        } else {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w->Optcove);
            QVERIFY(a && a->actionInterface());
            a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        }
    };
    checkRestore();
    QVERIFY(w->Optcove->isChecked());
    QCOMPARE(w->Cmdcopy->text(), u"数据恢复"_qs);
    QVERIFY(w->Txtpath->text().isEmpty());

    dialogs.answer(backup);
    QTest::mouseClick(w->CmdPath, Qt::LeftButton);
    QCOMPARE(dialogs.asked().last().kind, FileDialogRequest::Kind::Open);
    QTest::mouseClick(w->Cmdcopy, Qt::LeftButton);
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.last()));
    QCOMPARE(herbCount(), 7);

    if (how == u"assistive"_qs) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w->Optsave);
        a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(w->Optsave->isChecked());
        QCOMPARE(w->Cmdcopy->text(), u"数据备份"_qs);
    }
}

void TstCopy::pathIsChosenThroughTheDialog()
{
    test::DataDir dir;
    Window win;
    win.dialogs.answer(u"  /backups/周一.mdb  "_qs);
    win.w.CmdPath->click();
    QCOMPARE(win.dialogs.asked().last().kind, FileDialogRequest::Kind::Save);
    QVERIFY(win.dialogs.asked().last().filter.startsWith(u"数据库文件(*.mdb)"_qs));
    QCOMPARE(win.w.Txtpath->text(), QDir::toNativeSeparators(u"/backups/周一.mdb"_qs));
    // Cancelled: the path stays.
    win.w.CmdPath->click();
    QCOMPARE(win.w.Txtpath->text(), QDir::toNativeSeparators(u"/backups/周一.mdb"_qs));

    win.w.Optcove->click();
    win.dialogs.answer(u"/backups/周二.mdb"_qs);
    win.w.CmdPath->click();
    QCOMPARE(win.dialogs.asked().last().kind, FileDialogRequest::Kind::Open);
    QCOMPARE(win.w.Txtpath->text(), QDir::toNativeSeparators(u"/backups/周二.mdb"_qs));
}

void TstCopy::emptyPathIsRefused()
{
    test::DataDir dir;
    test::DesktopRecorder desktop;
    Window win;
    win.w.Cmdcopy->click();
    QCOMPARE(win.messages.texts(), QStringList{u"选择要备份或恢复的文件"_qs});
    QCOMPARE(win.messages.shown().first().icon, QMessageBox::NoIcon);
    QVERIFY(win.buttonsShown());
    QVERIFY(desktop.pauses.isEmpty());
}

void TstCopy::backupThenRestoreGivesTheSameBytes()
{
    test::DataDir dir;
    fillData(300, 300);
    const QByteArray original = bytesOf(paths::dataFile());
    QTemporaryDir out;
    const QString backup = out.filePath(u"备份 2026.mdb"_qs);

    test::DesktopRecorder desktop;
    Window win;
    win.run(true, backup);
    QVERIFY2(win.messages.shown().isEmpty(), qPrintable(win.messages.last()));
    QCOMPARE(bytesOf(backup), original);
    QCOMPARE(desktop.pauses, QList<int>{Frmcopy::kWaitMilliseconds});
    QVERIFY(win.w.Txtpath->text().isEmpty());
    QVERIFY(win.buttonsShown());
    QVERIFY(!win.w.Aniplay->isVisible());

    {
        Database db = Database::open();
        db.execute(u"DELETE FROM 中医药材"_qs);
        test::addSampleHerbs(db, 10, 77);
    }
    const QByteArray changed = bytesOf(paths::dataFile());
    win.run(false, backup);
    QVERIFY2(win.messages.shown().isEmpty(), qPrintable(win.messages.last()));
    QCOMPARE(bytesOf(paths::dataFile()), original);
    QCOMPARE(herbCount(), 300);
    // The replaced data is kept beside the data file, and can itself be restored.
    QCOMPARE(bytesOf(DataFileCopy::safetyCopyPath()), changed);
    QCOMPARE(herbCount(DataFileCopy::safetyCopyPath()), 10);
    QCOMPARE(desktop.pauses.size(), 2);
    QVERIFY(win.w.Txtpath->text().isEmpty());
    QVERIFY(win.buttonsShown());
    QCOMPARE(strayFiles(dir.path(), {u"qhyf.mdb"_qs, QFileInfo(DataFileCopy::safetyCopyPath()).fileName()}),
             QStringList());
}

void TstCopy::backupReplacesAnExistingFile()
{
    test::DataDir dir;
    fillData(20, 20);
    QTemporaryDir out;
    const QString backup = out.filePath(u"b.mdb"_qs);
    {
        QFile f(backup);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3 << 20, 'z')); // longer than the data file
    }
    test::DesktopRecorder desktop;
    Window win;
    win.run(true, backup);
    QVERIFY(win.messages.shown().isEmpty());
    QCOMPARE(hashOf(backup), hashOf(paths::dataFile()));
    QCOMPARE(strayFiles(out.path(), {u"b.mdb"_qs}), QStringList());
}

void TstCopy::backupWithoutDataFile()
{
    test::DataDir dir(false);
    QTemporaryDir out;
    test::DesktopRecorder desktop;
    Window win;
    win.run(true, out.filePath(u"b.mdb"_qs));
    QCOMPARE(win.messages.texts(), QStringList{u"系统数据丢失，不能备份。"_qs});
    QCOMPARE(win.messages.shown().first().icon, QMessageBox::Information);
    QVERIFY(!QFileInfo::exists(out.filePath(u"b.mdb"_qs)));
    QVERIFY(win.buttonsShown());
    QVERIFY(desktop.pauses.isEmpty());
}

// The key of every data file is the same, so no copy of one may be readable
// by others: not the backup, the restored data file, the kept copy, nor any
// staging file while it is being written.
void TstCopy::everyCopyIsTheOwnersOnly()
{
    test::DataDir dir;
    fillData(20, 20);
    const mode_t previousMask = ::umask(022);
    QTemporaryDir out;
    const QString backup = out.filePath(u"b.mdb"_qs);
    {
        QFile f(backup);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("an older backup");
    }
    QCOMPARE(modeOf(backup), 0644);

    test::DesktopRecorder desktop;
    Window win;
    win.run(true, backup);
    win.run(false, backup);
    QVERIFY2(win.messages.shown().isEmpty(), qPrintable(win.messages.last()));
    QCOMPARE(modeOf(backup), 0600);
    QCOMPARE(modeOf(paths::dataFile()), 0600);
    QCOMPARE(modeOf(DataFileCopy::safetyCopyPath()), 0600);

    // The staging files, looked at whenever the copies yield.
    QMap<QString, int> staging;
    auto look = [&] {
        for (const QString &folder : {dir.path(), out.path()})
            for (const QString &name : QDir(folder).entryList({u"*.tmp"_qs}, QDir::Files))
                staging.insert(name, modeOf(folder + QLatin1Char('/') + name));
    };
    QFile::remove(backup);
    DataFileCopy::backup(backup, look);
    DataFileCopy::restore(backup, look);
    ::umask(previousMask);
    // At least the restore's (a staging file may also stay nameless until it
    // is complete, where the system offers that).
    QVERIFY(!staging.isEmpty());
    for (auto it = staging.cbegin(); it != staging.cend(); ++it)
        QVERIFY2(it.value() == 0600, qPrintable(it.key()));
}

void TstCopy::restoreRefusesFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("refusedAsForeign"); // else: the error report
    QTest::newRow("text file") << u"text"_qs << true;
    QTest::newRow("empty file") << u"empty"_qs << true;
    QTest::newRow("data file with another key") << u"otherkey"_qs << true;
    QTest::newRow("foreign medicine file") << u"foreign"_qs << true;
    QTest::newRow("right key, other tables") << u"othertables"_qs << true;
    QTest::newRow("damaged data file") << u"damaged"_qs << true;
    QTest::newRow("missing file") << u"missing"_qs << false;
    // A data file of this system changed by hand.
    QTest::newRow("herb name field renamed")
        << u"DROP TABLE 中医药材; CREATE TABLE 中医药材 (药名 TEXT, 归经 TEXT, 性味 TEXT, 功效 TEXT, 主治 TEXT, "
           "用法 TEXT, 宜忌 TEXT, 心得 TEXT); CREATE INDEX ycmci ON 中医药材 (药名)"_qs
        << true;
    QTest::newRow("picture field renamed")
        << u"DROP TABLE 系统资料; CREATE TABLE 系统资料 (\"00\" TEXT, \"01\" TEXT, \"02\" TEXT, 图片 BLOB)"_qs << true;
    QTest::newRow("field added") << u"ALTER TABLE 中医方剂 ADD COLUMN 备注 TEXT"_qs << true;
    QTest::newRow("fields in another order")
        << u"DROP TABLE 密码表; CREATE TABLE 密码表 (密码 TEXT, 姓名 TEXT, 级别 TEXT)"_qs << true;
    QTest::newRow("herb index dropped") << u"DROP INDEX ycmci"_qs << true;
    QTest::newRow("prescription index dropped") << u"DROP INDEX fjmci"_qs << true;
    QTest::newRow("width index dropped") << u"DROP INDEX lllk"_qs << true;
    QTest::newRow("index on another field")
        << u"DROP INDEX ycmci; CREATE INDEX ycmci ON 中医药材 (功效)"_qs << true;
    QTest::newRow("table dropped") << u"DROP TABLE 常用西药"_qs << true;
    QTest::newRow("a view in place of the herbs")
        << u"ALTER TABLE 中医药材 RENAME TO 旧药材; CREATE VIEW 中医药材 AS SELECT * FROM 旧药材"_qs << true;
}

void TstCopy::restoreRefusesFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, refusedAsForeign);
    test::DataDir dir;
    fillData(50, 50);
    const QByteArray before = bytesOf(paths::dataFile());

    QTemporaryDir tmp;
    const QString chosen = tmp.filePath(u"chosen.mdb"_qs);
    if (kind == u"text"_qs || kind == u"empty"_qs) {
        QFile f(chosen);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == u"text"_qs)
            f.write("Backup notes: Monday, 12 herbs added.\n");
    } else if (kind == u"otherkey"_qs) {
        test::createEncryptedFile(chosen, "another clinic's key",
                                  u"CREATE TABLE \"中医药材\" (\"名称\" TEXT);"_qs);
    } else if (kind == u"foreign"_qs) {
        test::writeForeignFile(chosen, test::sampleMedicineRows(3, 4, 1), {}, kImportPassword);
    } else if (kind == u"othertables"_qs) {
        test::createEncryptedFile(chosen, kDatabasePassword, u"CREATE TABLE notes (t TEXT);"_qs);
    } else if (kind.contains(QLatin1Char(' '))) { // statements that change a copy of the data file
        QVERIFY(QFile::copy(paths::dataFile(), chosen));
        Database db = Database::open(chosen);
        for (const QString &statement : kind.split(u"; "_qs))
            db.execute(statement);
    } else if (kind == u"damaged"_qs) {
        QFile::copy(paths::dataFile(), chosen);
        QFile f(chosen);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2);
        f.write(QByteArray(8192, '\0'));
    }

    test::DesktopRecorder desktop;
    Window win;
    win.run(false, chosen);
    QCOMPARE(win.messages.shown().size(), 1);
    if (refusedAsForeign)
        QCOMPARE(win.messages.last(), u"所选文件不是本系统的数据文件，不能恢复。"_qs);
    else
        QVERIFY2(win.messages.last().startsWith(u"错误号码：53\r\n错误内容："_qs), qPrintable(win.messages.last()));
    QCOMPARE(bytesOf(paths::dataFile()), before);
    QCOMPARE(herbCount(), 50);
    QVERIFY(!QFileInfo::exists(DataFileCopy::safetyCopyPath()));
    QCOMPARE(strayFiles(dir.path(), {u"qhyf.mdb"_qs}), QStringList());
    QVERIFY(win.buttonsShown());
    QVERIFY(!win.w.Aniplay->isVisible());
    QCOMPARE(win.w.Txtpath->text(), QDir::toNativeSeparators(chosen));
    QVERIFY(desktop.pauses.isEmpty());
}

void TstCopy::backupFailuresLeaveNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("number");
    QTest::newRow("folder missing") << u"nofolder"_qs << int(kErrPathNotFound);
    QTest::newRow("a folder has the name") << u"folder"_qs << int(kErrFileAccess);
    QTest::newRow("disk full half-way") << u"full"_qs << int(kErrFileAccess);
}

void TstCopy::backupFailuresLeaveNoFile()
{
    QFETCH(QString, kind);
    QFETCH(int, number);
    test::DataDir dir;
    fillData(400, 400);
    QVERIFY(QFileInfo(paths::dataFile()).size() > 256 * 1024);
    QTemporaryDir out;
    QString target = out.filePath(u"b.mdb"_qs);
    if (kind == u"nofolder"_qs)
        target = out.filePath(u"no such folder/b.mdb"_qs);
    if (kind == u"folder"_qs)
        QVERIFY(QDir(out.path()).mkdir(u"b.mdb"_qs));

    test::DesktopRecorder desktop;
    Window win;
    {
        std::optional<FileSizeLimit> limit;
        if (kind == u"full"_qs)
            limit.emplace(128 * 1024);
        win.run(true, target);
    }
    QCOMPARE(win.messages.shown().size(), 1);
    QVERIFY2(win.messages.last().startsWith(u"错误号码：%1\r\n错误内容："_qs.arg(number)),
             qPrintable(win.messages.last()));
    if (kind == u"folder"_qs)
        QVERIFY(QFileInfo(target).isDir());
    else
        QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(strayFiles(out.path(), {}), QStringList());
    QVERIFY(win.buttonsShown());
    QVERIFY(!win.w.Aniplay->isVisible());
    QVERIFY(!win.w.Txtpath->text().isEmpty());
    QVERIFY(desktop.pauses.isEmpty());
}

void TstCopy::animationPlaysWhileBusy()
{
    test::DataDir dir;
    QMovie shipped(Frmcopy::animationPath());
    QVERIFY2(shipped.isValid(), qPrintable(Frmcopy::animationPath()));
    QVERIFY(shipped.frameCount() > 1);

    QTemporaryDir out;
    Window win;
    bool playing = false, buttonsHidden = false;
    int waited = 0;
    Pause::setResponder([&](int ms) {
        waited = ms;
        QMovie *m = win.w.Aniplay->movie();
        playing = win.w.Aniplay->isVisible() && m && m->state() == QMovie::Running;
        buttonsHidden = !win.w.Cmdcopy->isVisible() && !win.w.Cmdexit->isVisible();
    });
    win.run(true, out.filePath(u"b.mdb"_qs));
    Pause::setResponder({});
    QVERIFY(win.messages.shown().isEmpty());
    QCOMPARE(waited, 5000);
    QVERIFY(playing);
    QVERIFY(buttonsHidden);
    QVERIFY(!win.w.Aniplay->isVisible());
    QCOMPARE(win.w.Aniplay->movie(), nullptr);
    QVERIFY(win.buttonsShown());
}

void TstCopy::missingAnimationDoesNotStopTheCopy()
{
    test::DataDir dir;
    fillData(10, 10);
    QTemporaryDir emptyProgramDir;
    const QByteArray previous = qgetenv("QHYF_PROGRAM_DIR");
    qputenv("QHYF_PROGRAM_DIR", QFile::encodeName(emptyProgramDir.path()));
    QTemporaryDir out;
    const QString backup = out.filePath(u"b.mdb"_qs);
    {
        test::DesktopRecorder desktop;
        Window win;
        win.run(true, backup);
        QVERIFY(win.messages.shown().isEmpty());
        QCOMPARE(desktop.pauses.size(), 1);
        win.run(false, backup);
        QVERIFY(win.messages.shown().isEmpty());
        QVERIFY(win.buttonsShown());
    }
    qputenv("QHYF_PROGRAM_DIR", previous);
    QCOMPARE(hashOf(backup), hashOf(paths::dataFile()));
}

QTEST_MAIN(TstCopy)
#include "tst_copy.moc"
