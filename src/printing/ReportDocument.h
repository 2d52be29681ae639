#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTextDocument;
class QWidget;

namespace qhyf {

// The printed form of a report: one paragraph per line, every character in
// "宋体" 11 pt regular, as the practitioner expects it in the word processor.
inline constexpr double kReportPointSize = 11.0;
QString reportFontFamily(); // "宋体"

// Lines of a report text; "\r\n", a lone "\r" or "\n" each end a line.
QStringList reportLines(const QString &text);
std::unique_ptr<QTextDocument> reportDocument(const QString &text);

// Where written reports go: a folder the user finds again beside their other
// documents ("青禾打印" in the documents folder, or in the home folder when
// there is none). Created when missing; empty when it cannot be created.
QString reportFolder();
// A name for a report about `recordName` made on `date`, free of characters
// that file systems refuse, never one that exists already in `folder`
// (a report edited earlier must not be overwritten).
QString reportFilePath(const QString &folder, const QString &recordName, const QDate &date);

// Writes `text` as an OpenDocument text file; false (and `error` set) when
// the file cannot be written. The file is replaced only when complete.
bool writeReportDocument(const QString &text, const QString &path, QString *error = nullptr);
// Writes `text` as a PDF file laid out like the printed page.
bool writeReportPdf(const QString &text, const QString &path);

// A print preview of a report, from which it prints directly or is saved as
// PDF: for a practitioner without a word processor. Modal. Tests replace the
// dialog with a responder that receives the document.
class ReportPreview {
public:
    static void show(QWidget *parent, const QString &text, const QString &recordName = QString());

    using Responder = std::function<void(const QTextDocument &document, const QString &recordName)>;
    static void setResponder(Responder responder);
};

} // namespace qhyf
