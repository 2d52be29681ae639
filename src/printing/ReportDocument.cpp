#include "printing/ReportDocument.h"

#include "printing/OdtPackage.h"
#include "ui/FileDialog.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"

#include <QAction>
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
#include <QToolBar>
#include <QXmlStreamWriter>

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

namespace ns {
const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString style = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString text = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString fo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString svg = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");
} // namespace ns

// One line as the text of a paragraph. A word processor collapses blanks: a
// single blank between words stays as it is, any other blank is spelt out.
// Control characters have no place in the file and are left out.
void writeLine(QXmlStreamWriter &w, const QString &line)
{
    QString run;
    const auto flush = [&] {
        if (!run.isEmpty())
            w.writeCharacters(run);
        run.clear();
    };
    for (qsizetype i = 0; i < line.size();) {
        const QChar c = line.at(i);
        if (c == QLatin1Char(' ')) {
            qsizetype n = 1;
            while (i + n < line.size() && line.at(i + n) == QLatin1Char(' '))
                ++n;
            if (n == 1 && i > 0 && i + 1 < line.size()) {
                run += c;
            } else {
                flush();
                w.writeEmptyElement(ns::text, QStringLiteral("s"));
                if (n > 1)
                    w.writeAttribute(ns::text, QStringLiteral("c"), QString::number(n));
            }
            i += n;
            continue;
        }
        if (c == QLatin1Char('\t')) {
            flush();
            w.writeEmptyElement(ns::text, QStringLiteral("tab"));
        } else if (c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) {
            run += c;
        }
        ++i;
    }
    flush();
}

// The content of the written report: one paragraph per line, every one in a
// paragraph style that gives the face and size for Western, Asian and complex
// script alike (a word processor draws Chinese with the Asian settings), with
// the face declared.
QByteArray reportContentXml(const QString &text)
{
    const QString family = reportFontFamily();
    const QString size = QString::number(kReportPointSize) + QStringLiteral("pt");
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeNamespace(ns::office, QStringLiteral("office"));
    w.writeNamespace(ns::style, QStringLiteral("style"));
    w.writeNamespace(ns::text, QStringLiteral("text"));
    w.writeNamespace(ns::fo, QStringLiteral("fo"));
    w.writeNamespace(ns::svg, QStringLiteral("svg"));
    w.writeStartElement(ns::office, QStringLiteral("document-content"));
    w.writeAttribute(ns::office, QStringLiteral("version"), QStringLiteral("1.2"));

    w.writeStartElement(ns::office, QStringLiteral("font-face-decls"));
    w.writeEmptyElement(ns::style, QStringLiteral("font-face"));
    w.writeAttribute(ns::style, QStringLiteral("name"), family);
    w.writeAttribute(ns::svg, QStringLiteral("font-family"), family);
    w.writeAttribute(ns::style, QStringLiteral("font-family-generic"), QStringLiteral("roman"));
    w.writeAttribute(ns::style, QStringLiteral("font-pitch"), QStringLiteral("variable"));
    w.writeEndElement();

    w.writeStartElement(ns::office, QStringLiteral("automatic-styles"));
    w.writeStartElement(ns::style, QStringLiteral("style"));
    w.writeAttribute(ns::style, QStringLiteral("name"), QStringLiteral("P1"));
    w.writeAttribute(ns::style, QStringLiteral("family"), QStringLiteral("paragraph"));
    w.writeEmptyElement(ns::style, QStringLiteral("text-properties"));
    // Western text takes the fo: attributes; Asian and complex script their own.
    for (const QString &script : {QString(), QStringLiteral("-asian"), QStringLiteral("-complex")}) {
        const QString &own = script.isEmpty() ? ns::fo : ns::style;
        w.writeAttribute(ns::style, QStringLiteral("font-name") + script, family);
        w.writeAttribute(own, QStringLiteral("font-family") + script, family);
        w.writeAttribute(own, QStringLiteral("font-size") + script, size);
        w.writeAttribute(own, QStringLiteral("font-weight") + script, QStringLiteral("normal"));
        w.writeAttribute(own, QStringLiteral("font-style") + script, QStringLiteral("normal"));
    }
    w.writeAttribute(ns::style, QStringLiteral("language-asian"), QStringLiteral("zh"));
    w.writeAttribute(ns::style, QStringLiteral("country-asian"), QStringLiteral("CN"));
    w.writeEndElement(); // style:style
    w.writeEndElement(); // office:automatic-styles

    w.writeStartElement(ns::office, QStringLiteral("body"));
    w.writeStartElement(ns::office, QStringLiteral("text"));
    for (const QString &line : reportLines(text)) {
        w.writeStartElement(ns::text, QStringLiteral("p"));
        w.writeAttribute(ns::text, QStringLiteral("style-name"), QStringLiteral("P1"));
        writeLine(w, line);
        w.writeEndElement();
    }
    w.writeEndDocument();
    return xml;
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
    // The package is made in memory and the file replaced in one step, never
    // left half written.
    const QByteArray odt = odtPackage(reportContentXml(text), QDateTime::currentDateTime(), error);
    if (odt.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(odt) != odt.size() || !file.commit()) {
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
