#include "exchange/DataFileCopy.h"

#include "store/Database.h"
#include "store/DbError.h"
#include "store/Paths.h"
#include "store/RecordCopy.h"
#include "store/ServerSetting.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace qhyf::DataFileCopy {

namespace {

constexpr qint64 kChunk = 1 << 20;

void call(const Yield &yield)
{
    if (yield)
        yield();
}

QString detail(const QFileDevice &file)
{
    const QString why = file.errorString();
    return why.isEmpty() ? QString() : QStringLiteral("（") + why + QStringLiteral("）");
}

DbError readError(const QFileDevice &file, const QString &path)
{
    if (!QFileInfo::exists(path))
        return DbError(kErrFileNotFound, QStringLiteral("找不到文件：") + QDir::toNativeSeparators(path));
    if (file.error() == QFileDevice::PermissionsError)
        return DbError(kErrPermission, QStringLiteral("没有读取文件的权限：") + QDir::toNativeSeparators(path)
                                           + detail(file));
    return DbError(kErrFileAccess, QStringLiteral("读取文件时出错：") + QDir::toNativeSeparators(path) + detail(file));
}

DbError writeError(const QFileDevice &file, const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(folder).isDir())
        return DbError(kErrPathNotFound, QStringLiteral("找不到路径：") + QDir::toNativeSeparators(folder));
    if (QFileInfo(path).isDir())
        return DbError(kErrFileAccess, QStringLiteral("同名的文件夹已经存在：") + shown);
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return DbError(kErrDiskFull, QStringLiteral("磁盘空间不足，无法写入：") + shown + detail(file));
    case QFileDevice::PermissionsError:
        return DbError(kErrPermission, QStringLiteral("没有写入文件的权限：") + shown + detail(file));
    default:
        return DbError(kErrFileAccess, QStringLiteral("无法写入文件：") + shown + detail(file));
    }
}

// Copies `in` from its current position to its end into `out`, yielding
// between blocks so that the window keeps repainting.
void copyBlocks(QFile &in, const QString &from, QFileDevice &out, const QString &to, const Yield &yield)
{
    while (!in.atEnd()) {
        const QByteArray block = in.read(kChunk);
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            throw readError(in, from);
        if (out.write(block) != block.size())
            throw writeError(out, to);
        call(yield);
    }
    if (in.error() != QFileDevice::NoError)
        throw readError(in, from);
}

void syncFile(QFileDevice &file)
{
    file.flush();
#ifdef Q_OS_WIN
    _commit(file.handle());
#else
    ::fsync(file.handle());
#endif
}

void syncFolder(const QString &folder)
{
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

std::filesystem::path fsPath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Puts a finished staging file in the place of `to` (replacing any file
// there) in one step.
void renameOver(QTemporaryFile &staging, const QString &to)
{
    std::error_code failed;
    std::filesystem::rename(fsPath(staging.fileName()), fsPath(to), failed);
    if (failed)
        throw DbError(kErrFileAccess, QStringLiteral("无法替换文件：") + QDir::toNativeSeparators(to)
                                          + QStringLiteral("（") + QString::fromStdString(failed.message())
                                          + QStringLiteral("）"));
    staging.setAutoRemove(false); // its name is now `to`
    syncFolder(QFileInfo(to).absolutePath());
}

// The whole of `from` written to `to` through a staging file beside `to` that
// is flushed to disk and renamed over `to` at the end. The staging file, and
// so the copy, is readable by the owner only from its creation on: the key of
// every data file is the same.
void copyFile(const QString &from, const QString &to, const Yield &yield)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        throw readError(in, from);
    if (QFileInfo(to).isDir())
        throw writeError(in, to);
    QTemporaryFile out(to + QStringLiteral("-XXXXXX.tmp"));
    if (!out.open())
        throw writeError(out, to);
    copyBlocks(in, from, out, to, yield); // on a throw ~QTemporaryFile removes the staging file
    syncFile(out);
    out.close();
    renameOver(out, to);
}

// A rollback journal left beside a data file by a crash belongs to that file:
// opening the file once rolls it back. It must never survive next to a file
// that replaced the one it was written for.
void settleJournal(const QString &dataFile, bool discardIfUnsettled)
{
    const QString journal = dataFile + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal))
        return;
    try {
        Database db = Database::open(dataFile);
    } catch (const DbError &) {
        if (!discardIfUnsettled)
            throw;
    }
    if (discardIfUnsettled)
        QFile::remove(journal);
}

} // namespace

QString safetyCopyPath() { return paths::dataDir() + QStringLiteral("/qhyf_恢复前.mdb"); }

void copy(const QString &from, const QString &to, const Yield &yield) { copyFile(from, to, yield); }

void removeStaleStaging()
{
    const QString folder = paths::dataDir();
    const QStringList patterns{QStringLiteral("qhyf-restore-*.tmp"),
                               QFileInfo(safetyCopyPath()).fileName() + QStringLiteral("-*.tmp"),
                               QLatin1String(paths::kDataFileName) + QStringLiteral("-*.tmp")};
    for (const QString &name : QDir(folder).entryList(patterns, QDir::Files | QDir::Hidden))
        QFile::remove(folder + QLatin1Char('/') + name);
}

void checkIsDataFile(const QString &path)
{
    try {
        Database db = Database::open(path);
        // Every window reads and writes by field position and seeks on the
        // name indexes: a file of any other shape would fail in all of them.
        const QString mismatch = schema::mismatch(db);
        if (!mismatch.isEmpty())
            throw DbError(kErrNotThisSystem, mismatch);
        Recordset check = db.select(QStringLiteral("PRAGMA quick_check"));
        if (check.text(0) != QLatin1String("ok"))
            throw DbError(kErrNotThisSystem, QStringLiteral("数据文件已损坏"));
    } catch (const DbError &e) {
        throw DbError(kErrNotThisSystem, QStringLiteral("所选文件不是本系统的数据文件（") + e.description()
                                             + QStringLiteral("）"));
    }
}

namespace {

// On a database server: the records written into a copy of the shipped
// empty data file beside `target` (one transaction: complete or not at all),
// which then replaces `target` as a file copy does.
void backupServer(const QString &target, const Yield &yield)
{
    QTemporaryFile staging(target + QStringLiteral("-XXXXXX.tmp"));
    if (!staging.open())
        throw writeError(staging, target);
    staging.close();
    copyFile(paths::shippedDataFile(), staging.fileName(), yield);
    {
        Database server = Database::open();
        Database file = Database::open(staging.fileName());
        Transaction tx(file);
        copyRecords(server, file);
        tx.commit();
    }
    call(yield);
    copyFile(staging.fileName(), target, yield);
}

// On a database server: the checked file's records replace the server's in
// one transaction, after the server's records were backed up as the safety
// copy.
void restoreServer(const QString &source, const Yield &yield)
{
    checkIsDataFile(source);
    call(yield);
    QDir().mkpath(paths::dataDir());
    backupServer(safetyCopyPath(), yield);
    Database file = Database::open(source);
    Database server = Database::open();
    Transaction tx(server);
    copyRecords(file, server);
    tx.commit();
}

} // namespace

void backup(const QString &target, const Yield &yield)
{
    if (!paths::serverAddress().isEmpty())
        return backupServer(target, yield);
    const QString data = paths::dataFile();
    if (!QFileInfo(data).isFile())
        throw DbError(kErrFileNotFound, QStringLiteral("找不到数据文件：") + QDir::toNativeSeparators(data));
    settleJournal(data, false);
    copyFile(data, target, yield);
}

void restore(const QString &source, const Yield &yield)
{
    if (!QFileInfo(source).isFile())
        throw DbError(kErrFileNotFound, QStringLiteral("找不到文件：") + QDir::toNativeSeparators(source));
    if (!paths::serverAddress().isEmpty())
        return restoreServer(source, yield);
    const QString data = paths::dataFile();
    const QString folder = paths::dataDir();
    QDir().mkpath(folder);
    removeStaleStaging();

    // The copy is staged in the data folder, so that the final rename stays
    // within one file system and cannot be half done.
    QTemporaryFile staging(folder + QStringLiteral("/qhyf-restore-XXXXXX.tmp"));
    if (!staging.open())
        throw writeError(staging, staging.fileTemplate());
    {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw readError(in, source);
        copyBlocks(in, source, staging, staging.fileName(), yield);
    }
    syncFile(staging);
    staging.close();
    call(yield);

    // What is checked is exactly what will be put in place.
    checkIsDataFile(staging.fileName());
    call(yield);

    if (QFileInfo(data).isFile()) {
        settleJournal(data, true);
        copyFile(data, safetyCopyPath(), yield);
    }
    renameOver(staging, data);
}

} // namespace qhyf::DataFileCopy
