#include "herbs/ReportDocument.h"

#include "app/FileDialog.h"
#include "app/Fonts.h"
#include "app/MessageBox.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QToolBar>

namespace qhyf {

namespace {

ReportPreview::Responder &previewResponder()
{
    static ReportPreview::Responder r;
    return r;
}

QTextCharFormat reportCharFormat()
{
    QTextCharFormat f;
    // The written document names one face, 宋体: the word processor puts its
    // own equivalent in where that is not installed. Preview and PDF draw
    // with the Song faces this computer has, 宋体 first.
    f.setProperty(QTextFormat::FontFamily, reportFontFamily());
    f.setFontFamilies(fonts::songti(kReportPointSize).families());
    f.setFontPointSize(kReportPointSize);
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(false);
    f.setFontUnderline(false);
    return f;
}

QString safeFileStem(const QString &recordName)
{
    QString stem;
    for (const QChar c : recordName) {
        if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c))
            stem += QLatin1Char('_');
        else
            stem += c;
    }
    stem = stem.trimmed();
    // A leading dot would hide the file; trailing dots and blanks are dropped
    // by some file systems.
    while (stem.startsWith(QLatin1Char('.')))
        stem.remove(0, 1);
    while (stem.endsWith(QLatin1Char('.')) || stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    if (stem.size() > 60)
        stem.truncate(60);
    return stem.isEmpty() ? QStringLiteral("打印") : stem;
}

} // namespace

QString reportFontFamily() { return QStringLiteral("宋体"); }

QStringList reportLines(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

std::unique_ptr<QTextDocument> reportDocument(const QString &text)
{
    auto doc = std::make_unique<QTextDocument>();
    const QTextCharFormat format = reportCharFormat();
    doc->setDefaultFont(fonts::songti(kReportPointSize));
    QTextCursor cursor(doc.get());
    const QStringList lines = reportLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), format);
        else
            cursor.setBlockCharFormat(format);
        cursor.insertText(lines.at(i), format);
    }
    return doc;
}

QString reportFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    const QString folder = QDir(base).filePath(QStringLiteral("青禾打印"));
    if (!QDir().mkpath(folder))
        return QString();
    return folder;
}

QString reportFilePath(const QString &folder, const QString &recordName, const QDate &date)
{
    const QString stem = safeFileStem(recordName) + QLatin1Char('_') + date.toString(QStringLiteral("yyyy-MM-dd"));
    const QDir dir(folder);
    QString path = dir.filePath(stem + QStringLiteral(".odt"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(stem + QStringLiteral("(%1).odt").arg(n));
    return path;
}

bool writeReportDocument(const QString &text, const QString &path, QString *error)
{
    const auto doc = reportDocument(text);
    // The writer closes its device when done; the archive is made in memory
    // and the file replaced in one step, never left half written.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, QByteArrayLiteral("odf"));
    if (!writer.write(doc.get())) {
        if (error)
            *error = QStringLiteral("无法生成文档");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.data().size()
        || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool writeReportPdf(const QString &text, const QString &path)
{
    const auto doc = reportDocument(text);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    doc->print(&printer);
    return QFileInfo(path).size() > 0;
}

void ReportPreview::setResponder(Responder r) { previewResponder() = std::move(r); }

void ReportPreview::show(QWidget *parent, const QString &text, const QString &recordName)
{
    const auto doc = reportDocument(text);
    if (previewResponder()) {
        previewResponder()(*doc, recordName);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印预览"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&doc](QPrinter *p) { doc->print(p); });
    // Saving as PDF in one step: the print dialog offers it too, but hidden
    // behind the choice of printer.
    if (auto *bar = dialog.findChild<QToolBar *>()) {
        bar->addSeparator();
        QAction *pdf = bar->addAction(QStringLiteral("存为PDF"));
        pdf->setObjectName(QStringLiteral("SavePdf"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&] {
            QString folder = reportFolder();
            if (folder.isEmpty())
                folder = QDir::homePath();
            const QString start = QDir(folder).filePath(
                QFileInfo(reportFilePath(folder, recordName, QDate::currentDate())).completeBaseName()
                + QStringLiteral(".pdf"));
            const QString path = FileDialog::getSaveFileName(&dialog, QStringLiteral("存为PDF"), start,
                                                             QStringLiteral("PDF 文件 (*.pdf)"));
            if (path.isEmpty())
                return;
            if (!writeReportPdf(text, path))
                MessageBox::information(&dialog, QStringLiteral("无法写入文件：") + QDir::toNativeSeparators(path));
        });
    }
    dialog.exec();
}

} // namespace qhyf
