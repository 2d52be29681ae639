#include "app/StartUp.h"

#include "access/Frmmmwh.h"
#include "access/frmSplash.h"
#include "access/FrmYhzl.h"
#include "app/InstanceLock.h"
#include "app/MDIFkang.h"
#include "app/ScreenshotHook.h"
#include "exchange/DataFileCopy.h"
#include "store/Database.h"
#include "store/Paths.h"
#include "store/ServerSetting.h"
#include "ui/ErrorText.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qhyf {

using namespace Modukangxt;

namespace {

InstanceLock &instanceLock()
{
    static InstanceLock lock;
    return lock;
}

// Copies the shipped data file into the data folder, whole or not at
// all (an interrupted copy never leaves a half file that the next start would
// take for the real one), readable and writable by the owner only whatever
// the shipped file's own permissions (it may be read-only when installed).
void provisionDataFile() { DataFileCopy::copy(paths::shippedDataFile(), paths::dataFile()); }

// A table is taken as empty when the query returns no row or a null first field.
bool emptyResult(Recordset &rs) { return rs.isEmpty() || isNull(rs.value(0)); }

// First use: the password window while there is no user, the clinic window
// while there are no clinic details. Returns true when one of them was shown.
bool firstUseWindowShown(Database &db, MDIFkang *main)
{
    {
        Recordset users = db.storedQuery(QStringLiteral("000"), QStringLiteral("SELECT * FROM 密码表"));
        if (emptyResult(users)) {
            users.close();
            db.close();
            MessageBox::show(main, QStringLiteral("初次使用系统\u3000请先登录系统启动密码内容"),
                             QMessageBox::Warning);
            showTaskWindow(new Frmmmwh);
            return true;
        }
    }
    Recordset clinic = db.storedQuery(QStringLiteral("001"), QStringLiteral("SELECT * FROM 用户资料"));
    yield();
    if (emptyResult(clinic)) {
        clinic.close();
        db.close();
        MessageBox::show(main, QStringLiteral("初次使用系统\u3000请先登录用户资料内容"),
                         QMessageBox::Warning);
        showTaskWindow(new FrmYhzl);
        return true;
    }
    return false;
}

void startUpFailed(int number, const QString &description)
{
    MessageBox::show(mainWindow(), errorText(ErrorForm::StartUp, number, description),
                     QMessageBox::NoIcon);
    setNormalPointer();
    endProgram(1);
}

} // namespace

bool startUp()
{
    // One copy at a time. A lock that cannot be made at all (an unwritable
    // data folder) is not a second copy: the steps below report the folder.
    if (instanceLock().acquire() == InstanceLock::Result::HeldByAnother) {
        MessageBox::show(nullptr, QStringLiteral("程序已经开始运行"), QMessageBox::Information);
        endProgram(0);
        return false;
    }

    // From here on every failure ends in the start-up trap.
    try {
        setBusyPointer();

        const QString dataDir = paths::dataDir();
        if (!QFileInfo(dataDir).isDir() && !QDir().mkpath(dataDir))
            throw DbError(kErrPathNotFound, QStringLiteral("不能建立数据文件夹 %1").arg(QDir::toNativeSeparators(dataDir)));
        DataFileCopy::removeStaleStaging();
        yield();

        // On a database server the records are there (the first connection
        // to an empty database makes the tables): no data file to provide.
        if (paths::serverAddress().isEmpty() && !QFileInfo::exists(paths::dataFile())) {
            if (!QFileInfo::exists(paths::shippedDataFile())) {
                MessageBox::show(nullptr, QStringLiteral("系统数据丢失，请将原系统卸载，重新安装。"),
                                 QMessageBox::Question);
                setNormalPointer();
                endProgram(0);
                return false;
            }
            provisionDataFile();
            yield();
            yield();
        }

        yield();
        yield();
        auto *main = new MDIFkang;
        setMainWindow(main);
        main->load();
        MenuOff();

        RunMode() = QStringLiteral("000");
        DbTest();

        Database db = Database::open();
        yield();
        // Stored queries left by earlier runs are disposable.
        db.sweepStoredQueries();

        if (firstUseWindowShown(db, main))
            return true;

        db.close();
        RunMode() = QStringLiteral(" ");
        yield();
        yield();
        showTaskWindow(new frmSplash);
        setNormalPointer();
        return true;
    } catch (const DbError &e) {
        startUpFailed(e.number(), e.description());
    } catch (const std::bad_alloc &) {
        startUpFailed(kErrOutOfMemory, QStringLiteral("内存溢出"));
    } catch (const std::exception &e) {
        startUpFailed(0, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void closeDown()
{
    delete mainWindow();
    setMainWindow(nullptr);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        w->close();
        w->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    instanceLock().release();
    RunMode().clear();
    setNormalPointer();
}

int runProgram(QApplication &app)
{
    QApplication::setFont(fonts::songti(9));
    ScreenshotHook::installFromEnvironment();
    int code = 0;
    if (startUp() && !programEnded())
        code = app.exec();
    else
        code = endCode();
    closeDown();
    return code;
}

} // namespace qhyf
