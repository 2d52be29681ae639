#include "printing/WordPrint.h"

#include "printing/ReportDocument.h"
#include "store/DbError.h"
#include "ui/BusyPointer.h"
#include "ui/Desktop.h"
#include "ui/ErrorText.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>

namespace qhyf {

namespace {

// The calling window while it is there, else the main window: the caller may
// have gone while the report was on its way.
void report(const QPointer<QWidget> &caller, int number, const QString &description)
{
    QWidget *parent = caller ? caller.data() : Modukangxt::mainWindow();
    MessageBox::show(parent, errorText(ErrorForm::StartUp, number, description), QMessageBox::NoIcon,
                     QMessageBox::Ok);
}
} // namespace

void WordPrint(QString &text, QWidget *parent, const QString &recordName)
{
    const QPointer<QWidget> caller(parent);
    const QString folder = reportFolder();
    if (folder.isEmpty()) {
        report(caller, kErrFileAccess, QStringLiteral("无法建立打印文件夹"));
        return;
    }
    const QString path = reportFilePath(folder, recordName, QDate::currentDate());
    QString why;
    if (!writeReportDocument(text, path, &why)) {
        report(caller, kErrFileAccess,
               QStringLiteral("无法写入打印文件 ") + QDir::toNativeSeparators(path) + QStringLiteral("：") + why);
        return;
    }
    // The text also goes to the clipboard, ready to be pasted wherever the
    // practitioner prefers to edit it.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    if (!Desktop::openDocument(path))
        report(caller, kErrNoHandler,
               QStringLiteral("没有可以打开此文档的文字处理程序。文档已存为 ") + QDir::toNativeSeparators(path));
}

void PrintWait(std::initializer_list<QAbstractButton *> buttons)
{
    // The window (and the buttons with it) may close while the pause lets
    // events through.
    QList<QPointer<QAbstractButton>> guards;
    for (QAbstractButton *button : buttons)
        guards << button;
    {
        const BusyPointer busy;
        for (const auto &guard : std::as_const(guards))
            if (guard)
                guard->setEnabled(false);
        Pause::wait(4000);
        Modukangxt::yield();
    }
    for (const auto &guard : std::as_const(guards))
        if (guard)
            guard->setEnabled(true);
}

} // namespace qhyf
