#include "herbs/Frmzyyc.h"
#include "odt_fixture.h"
#include "printing/OdtPackage.h"
#include "printing/ReportDocument.h"
#include "printing/WordPrint.h"
#include "records/HerbRecord.h"
#include "store/Database.h"
#include "support/TestSupport.h"
#include "ui/Desktop.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtEndian>
#include <QtTest>

using namespace qhyf;

namespace {

const QString kToday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

struct HerbFields {
    QString name, nature, meridian, efficacy, indications, usage, cautions, notes;
};

void fill(Frmzyyc &w, const HerbFields &f)
{
    w.findChild<QLineEdit *>(u"Txtycmc"_qs)->setText(f.name);
    w.findChild<QComboBox *>(u"Cboycxw"_qs)->setEditText(f.nature);
    w.findChild<QComboBox *>(u"Cboycgj"_qs)->setEditText(f.meridian);
    w.findChild<QPlainTextEdit *>(u"Txtycgy"_qs)->setPlainText(f.efficacy);
    w.findChild<QPlainTextEdit *>(u"Txtyczz"_qs)->setPlainText(f.indications);
    w.findChild<QPlainTextEdit *>(u"Txtycyf"_qs)->setPlainText(f.usage);
    w.findChild<QPlainTextEdit *>(u"Txtycyj"_qs)->setPlainText(f.cautions);
    w.findChild<QPlainTextEdit *>(u"Txtycgb"_qs)->setPlainText(f.notes);
}

QPushButton *button(QWidget &w, const QString &name)
{
    auto *b = w.findChild<QPushButton *>(name);
    if (!b)
        qFatal("no button %s", qPrintable(name));
    return b;
}

const HerbFields kGancao{u"甘草"_qs,       u"甘，平。"_qs,         u"心、肺、脾、胃经。"_qs,
                         u"补脾益气，清热解毒。"_qs, u"脾胃虚弱，倦怠乏力。"_qs, u"煎服，2～10克。"_qs,
                         u"不宜与京大戟同用。"_qs, u"调和诸药。\n生用清热。"_qs};

} // namespace

class TstWordPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void herbReportIsWrittenLineByLine();
    void multiLineValuesBecomeParagraphs();
    void emptyOptionalFieldsPrintTheirLabels();
    void incompleteReportIsRefused_data();
    void incompleteReportIsRefused();
    void missingHandlerIsReported();
    void unwritableFolderIsReported();
    void reportsAreNeverOverwritten();
    void fileNamesAreSafe_data();
    void fileNamesAreSafe();
    void printWaitDisablesTheButtonForFourSeconds();
    void printWaitSurvivesItsWindowClosing();
    void previewShowsTheReport();
    void pdfIsWritten();
    void lineTextSurvivesTheFile_data();
    void lineTextSurvivesTheFile();
    void packageStartsWithItsMediaType();
    void packageHoldsTheReport();
    void packageHoldsWhatItIsGivenAtItsStamp();

private:
    QTemporaryDir m_home;
};

void TstWordPrint::initTestCase()
{
    // The documents folder of a home of our own, so that the tests write
    // nowhere near the user's files.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(u".config"_qs)));
}

void TstWordPrint::init()
{
    QDir(m_home.filePath(u"Documents"_qs)).removeRecursively();
    QGuiApplication::clipboard()->clear();
}

void TstWordPrint::herbReportIsWrittenLineByLine()
{
    test::DataDir dir;
    test::Messages messages;
    test::DesktopRecorder desktop;
    Frmzyyc w;
    fill(w, kGancao);
    button(w, u"Cmdprnt"_qs)->click();

    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.last()));
    QCOMPARE(desktop.documents.size(), 1);
    const QString path = desktop.documents.first();
    QCOMPARE(QFileInfo(path).absolutePath(), m_home.filePath(u"Documents/青禾打印"_qs));
    QCOMPARE(QFileInfo(path).fileName(), u"甘草_"_qs + kToday + u".odt"_qs);
    QVERIFY(!path.startsWith(dir.path()));

    const QStringList expected{
        u"药材名称：甘草"_qs,
        u"药材性味：甘，平。"_qs,
        u"药材归经：心、肺、脾、胃经。"_qs,
        u"药材功效：补脾益气，清热解毒。"_qs,
        u"药材主治：脾胃虚弱，倦怠乏力。"_qs,
        u"使用方法：煎服，2～10克。"_qs,
        u"药材宜忌：不宜与京大戟同用。"_qs,
        u"应用心得：调和诸药。"_qs,
        u"生用清热。"_qs,
        QString(),
        u"打印时间："_qs + kToday,
    };
    const QList<test::OdtParagraph> paragraphs = test::odtParagraphs(path);
    QStringList texts;
    for (const auto &p : paragraphs)
        texts << p.text;
    QCOMPARE(texts, expected);
    // Every line, the empty one before the date too, asks for 宋体 11 pt in
    // each script: a word processor draws the Chinese with the Asian face and
    // size, not the Western ones.
    for (const auto &p : paragraphs) {
        QCOMPARE(p.fontFamily, u"宋体"_qs);
        QCOMPARE(p.pointSize, 11.0);
        QCOMPARE(p.asianFamily, u"宋体"_qs);
        QCOMPARE(p.asianPointSize, 11.0);
        QCOMPARE(p.complexFamily, u"宋体"_qs);
        QCOMPARE(p.complexPointSize, 11.0);
        QVERIFY(p.facesDeclared);
        QVERIFY(!p.bold);
        QVERIFY(!p.italic);
    }

    const QString clip = QGuiApplication::clipboard()->text();
    QCOMPARE(reportLines(clip), expected);
    QVERIFY(clip.contains(u"\r\n打印时间："_qs));
    QVERIFY(clip.contains(u"\r\n\r\n"_qs)); // the empty line before the date
}

void TstWordPrint::multiLineValuesBecomeParagraphs()
{
    QCOMPARE(reportLines(u"a\r\nb\nc\rd\r\n\r\ne"_qs), (QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, QString(), u"e"_qs}));
    const auto doc = reportDocument(u"第一行\r\n\r\n第三行"_qs);
    QCOMPARE(doc->blockCount(), 3);
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QCOMPARE(b.charFormat().fontFamilies().toStringList().value(0), u"宋体"_qs);
        QCOMPARE(b.charFormat().fontPointSize(), 11.0);
    }
}

void TstWordPrint::emptyOptionalFieldsPrintTheirLabels()
{
    test::DataDir dir;
    test::Messages messages;
    test::DesktopRecorder desktop;
    Frmzyyc w;
    // As a saved herb comes back: optional fields empty hold one blank.
    fill(w, {u"黄芪"_qs, u" "_qs, u" "_qs, u"补气。"_qs, u"气虚。"_qs, u"煎服。"_qs, u"慎用。"_qs, u" "_qs});
    button(w, u"Cmdprnt"_qs)->click();
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.last()));
    QCOMPARE(desktop.documents.size(), 1);
    QStringList texts;
    for (const auto &p : test::odtParagraphs(desktop.documents.first()))
        texts << p.text;
    QCOMPARE(texts.value(1), u"药材性味："_qs);
    QCOMPARE(texts.value(2), u"药材归经："_qs);
    QCOMPARE(texts.value(7), u"应用心得："_qs);
}

void TstWordPrint::incompleteReportIsRefused_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("no name") << 0 << QString();
    QTest::newRow("no efficacy") << 3 << QString();
    QTest::newRow("no indications") << 4 << u"  "_qs;
    QTest::newRow("no usage") << 5 << QString();
    QTest::newRow("no cautions") << 6 << QString();
    QTest::newRow("cautions saved empty") << 6 << u" "_qs;
}

void TstWordPrint::incompleteReportIsRefused()
{
    QFETCH(int, field);
    QFETCH(QString, value);
    test::DataDir dir;
    test::Messages messages;
    test::DesktopRecorder desktop;
    Frmzyyc w;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    HerbFields f = kGancao;
    QString *places[] = {&f.name, &f.nature, &f.meridian, &f.efficacy, &f.indications, &f.usage, &f.cautions, &f.notes};
    *places[field] = value;
    fill(w, f);
    QGuiApplication::clipboard()->setText(u"before"_qs);
    button(w, u"Cmdprnt"_qs)->click();

    QCOMPARE(messages.texts(), QStringList{u"打印内容输入不完全，不能打印"_qs});
    QCOMPARE(messages.shown().first().icon, QMessageBox::NoIcon);
    QCOMPARE(messages.shown().first().title, QString());
    QVERIFY(desktop.documents.isEmpty());
    QVERIFY(!QDir(m_home.filePath(u"Documents/青禾打印"_qs)).exists()
            || QDir(m_home.filePath(u"Documents/青禾打印"_qs)).isEmpty(QDir::Files));
    QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_qs);
    QCOMPARE(QApplication::focusWidget(), button(w, u"Cmdqcls"_qs));
    QVERIFY(!QApplication::overrideCursor());
}

void TstWordPrint::missingHandlerIsReported()
{
    test::DataDir dir;
    test::Messages messages;
    test::DesktopRecorder desktop(false);
    Frmzyyc w;
    fill(w, kGancao);
    button(w, u"Cmdprnt"_qs)->click();

    QCOMPARE(desktop.documents.size(), 1);
    QCOMPARE(messages.shown().size(), 1);
    const MessageRequest &m = messages.shown().first();
    QVERIFY2(m.text.startsWith(u"错误号码： 429\r\n错误内容："_qs), qPrintable(m.text));
    QVERIFY(m.text.contains(QDir::toNativeSeparators(desktop.documents.first())));
    QCOMPARE(m.icon, QMessageBox::NoIcon);
    QCOMPARE(m.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The window keeps the record; the file stays for another program.
    QCOMPARE(w.findChild<QLineEdit *>(u"Txtycmc"_qs)->text(), u"甘草"_qs);
    QCOMPARE(w.findChild<QPlainTextEdit *>(u"Txtycgb"_qs)->toPlainText(), kGancao.notes);
    QVERIFY(QFileInfo::exists(desktop.documents.first()));
    QVERIFY(!QApplication::overrideCursor());
}

void TstWordPrint::unwritableFolderIsReported()
{
    test::Messages messages;
    test::DesktopRecorder desktop;
    // A file where the folder should be.
    QDir().mkpath(m_home.filePath(u"Documents"_qs));
    QFile blocker(m_home.filePath(u"Documents/青禾打印"_qs));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString text = u"药材名称：甘草"_qs;
    WordPrint(text, nullptr, u"甘草"_qs);
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY2(messages.last().startsWith(u"错误号码： 75\r\n错误内容："_qs), qPrintable(messages.last()));
    QVERIFY(desktop.documents.isEmpty());
}

void TstWordPrint::reportsAreNeverOverwritten()
{
    test::Messages messages;
    test::DesktopRecorder desktop;
    QString first = u"药材名称：甘草\r\n第一次"_qs;
    QString second = u"药材名称：甘草\r\n第二次"_qs;
    WordPrint(first, nullptr, u"甘草"_qs);
    WordPrint(second, nullptr, u"甘草"_qs);
    QCOMPARE(desktop.documents.size(), 2);
    QVERIFY(desktop.documents.at(0) != desktop.documents.at(1));
    QCOMPARE(test::odtParagraphs(desktop.documents.at(0)).value(1).text, u"第一次"_qs);
    QCOMPARE(test::odtParagraphs(desktop.documents.at(1)).value(1).text, u"第二次"_qs);
    QCOMPARE(QGuiApplication::clipboard()->text(), second);
}

void TstWordPrint::fileNamesAreSafe_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("stem");
    QTest::newRow("plain") << u"甘草"_qs << u"甘草"_qs;
    QTest::newRow("separators") << u"a/b\\c:d"_qs << u"a_b_c_d"_qs;
    QTest::newRow("wildcards") << u"*x?\"<>|"_qs << u"_x_____"_qs;
    QTest::newRow("hidden") << u"..甘草."_qs << u"甘草"_qs;
    QTest::newRow("empty") << QString() << u"打印"_qs;
    QTest::newRow("apostrophe and percent") << u"O'N%_"_qs << u"O'N%_"_qs;
}

void TstWordPrint::fileNamesAreSafe()
{
    QFETCH(QString, record);
    QFETCH(QString, stem);
    QTemporaryDir folder;
    const QDate day(2024, 3, 5);
    const QString path = reportFilePath(folder.path(), record, day);
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    QCOMPARE(QFileInfo(path).fileName(), stem + u"_2024-03-05.odt"_qs);
    QVERIFY(writeReportDocument(u"x"_qs, path));
    const QString next = reportFilePath(folder.path(), record, day);
    QCOMPARE(QFileInfo(next).fileName(), stem + u"_2024-03-05(2).odt"_qs);
}

void TstWordPrint::printWaitDisablesTheButtonForFourSeconds()
{
    QPushButton b(u"编辑打印&P"_qs);
    QList<int> waits;
    bool enabledDuringWait = true;
    bool busyDuringWait = false;
    Pause::setResponder([&](int ms) {
        waits << ms;
        enabledDuringWait = b.isEnabled();
        busyDuringWait = QApplication::overrideCursor() != nullptr;
    });
    PrintWait({&b});
    Pause::setResponder({});
    QCOMPARE(waits, QList<int>{4000});
    QVERIFY(!enabledDuringWait);
    QVERIFY(busyDuringWait);
    QVERIFY(b.isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

void TstWordPrint::printWaitSurvivesItsWindowClosing()
{
    auto *b = new QPushButton(u"编辑打印&P"_qs);
    Pause::setResponder([&](int) { delete b; });
    PrintWait({b});
    Pause::setResponder({});
    QVERIFY(!QApplication::overrideCursor());
}

void TstWordPrint::previewShowsTheReport()
{
    test::DataDir dir;
    test::Messages messages;
    test::DesktopRecorder desktop;
    QStringList shown;
    QString record;
    ReportPreview::setResponder([&](const QTextDocument &doc, const QString &name) {
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            shown << b.text();
            QCOMPARE(b.charFormat().fontPointSize(), 11.0);
        }
        record = name;
    });
    Frmzyyc w;
    fill(w, kGancao);
    button(w, u"Cmdyl"_qs)->click();
    ReportPreview::setResponder({});
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(desktop.documents.isEmpty());
    QCOMPARE(record, u"甘草"_qs);
    QCOMPARE(shown.value(0), u"药材名称：甘草"_qs);
    QCOMPARE(shown.last(), u"打印时间："_qs + kToday);

    // Refused like printing when incomplete.
    bool called = false;
    ReportPreview::setResponder([&](const QTextDocument &, const QString &) { called = true; });
    w.findChild<QPlainTextEdit *>(u"Txtycyj"_qs)->setPlainText(u" "_qs);
    button(w, u"Cmdyl"_qs)->click();
    ReportPreview::setResponder({});
    QVERIFY(!called);
    QCOMPARE(messages.texts(), QStringList{u"打印内容输入不完全，不能打印"_qs});
}

void TstWordPrint::pdfIsWritten()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"甘草.pdf"_qs);
    QVERIFY(writeReportPdf(reportText(HerbRecord{u"甘草"_qs, {}, {}, u"补气"_qs, u"虚"_qs, u"煎"_qs, u"慎"_qs, {}}, QDate(2024, 1, 2)), path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.read(5), QByteArray("%PDF-"));
}

// A word processor collapses blanks and knows no control characters: the file
// spells blanks and tabs out, so that each line reads back as it was.
void TstWordPrint::lineTextSurvivesTheFile_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("one blank between words") << u"煎服 10克"_qs << u"煎服 10克"_qs;
    QTest::newRow("blanks in a row") << u"当归   川芎"_qs << u"当归   川芎"_qs;
    QTest::newRow("leading and trailing blank") << u" 当归 "_qs << u" 当归 "_qs;
    QTest::newRow("tab") << u"当归\t川芎"_qs << u"当归\t川芎"_qs;
    QTest::newRow("markup characters") << u"<b>&amp;\"'"_qs << u"<b>&amp;\"'"_qs;
    QTest::newRow("control character") << u"当归\x01川芎"_qs << u"当归川芎"_qs;
}

void TstWordPrint::lineTextSurvivesTheFile()
{
    QFETCH(QString, line);
    QFETCH(QString, readBack);
    QTemporaryDir folder;
    const QString path = folder.filePath(u"r.odt"_qs);
    QVERIFY(writeReportDocument(u"药材名称：甘草\r\n"_qs + line, path));
    const QList<test::OdtParagraph> paragraphs = test::odtParagraphs(path);
    QCOMPARE(paragraphs.size(), 2);
    QCOMPARE(paragraphs.at(1).text, readBack);
    QCOMPARE(paragraphs.at(1).asianPointSize, 11.0);
}

// A program recognises an OpenDocument file by its first bytes: the first
// local header names "mimetype", stored, with no extra field, so that the
// media type itself follows at byte 38.
void TstWordPrint::packageStartsWithItsMediaType()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"甘草.odt"_qs);
    QVERIFY(writeReportDocument(reportText(HerbRecord{u"甘草"_qs, {}, {}, u"补气"_qs, u"虚"_qs, u"煎"_qs, u"慎"_qs, {}}, QDate(2024, 1, 2)),
                                path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.read(100);
    QVERIFY(raw.size() >= 81);
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(raw.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(raw.constData() + at); };
    const QByteArray mediaType = "application/vnd.oasis.opendocument.text";
    QCOMPARE(raw.left(4), QByteArray("PK\x03\x04"));
    QCOMPARE(u16(6), 0);  // flags: no data descriptor, no encryption
    QCOMPARE(u16(8), 0);  // method: stored
    QCOMPARE(u32(18), quint32(mediaType.size())); // packed size
    QCOMPARE(u32(22), quint32(mediaType.size())); // size
    QCOMPARE(u16(26), 8); // name length
    QCOMPARE(u16(28), 0); // extra field length
    QCOMPARE(raw.mid(30, 8), QByteArray("mimetype"));
    QCOMPARE(raw.mid(38, mediaType.size()), mediaType);
    // The next entry's header follows the media type directly.
    QCOMPARE(raw.mid(38 + mediaType.size(), 4), QByteArray("PK\x03\x04"));
}

// Read back with a zip library that checks the directory against the entries
// and every entry against its checksum.
void TstWordPrint::packageHoldsTheReport()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"r.odt"_qs);
    const QString text = reportText(
        HerbRecord{u"甘草"_qs, {}, u"甘，平。"_qs, u"补脾益气"_qs, u"脾胃虚弱"_qs, u"煎服"_qs, u"不宜与京大戟同用"_qs, {}},
        QDate(2024, 1, 2));
    QVERIFY(writeReportDocument(text, path));

    const QList<test::ZipEntryInfo> entries = test::zipDirectory(path);
    QStringList names;
    QList<int> methods;
    for (const auto &e : entries) {
        names << e.name;
        methods << e.method;
    }
    QCOMPARE(names, (QStringList{u"mimetype"_qs, u"META-INF/manifest.xml"_qs, u"content.xml"_qs}));
    QCOMPARE(methods, (QList<int>{0, 8, 8}));

    QCOMPARE(test::zipEntry(path, u"mimetype"_qs), QByteArray("application/vnd.oasis.opendocument.text"));
    const QString manifest = QString::fromUtf8(test::zipEntry(path, u"META-INF/manifest.xml"_qs));
    QVERIFY(manifest.contains(
        u"manifest:full-path=\"/\" manifest:version=\"1.2\" manifest:media-type=\"application/vnd.oasis.opendocument.text\""_qs));
    QVERIFY(manifest.contains(u"manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\""_qs));
    const QString content = QString::fromUtf8(test::zipEntry(path, u"content.xml"_qs));
    for (const QString &line : reportLines(text))
        QVERIFY2(content.contains(line), qPrintable(line));
    QVERIFY(content.contains(u"不宜与京大戟同用"_qs));
}

void TstWordPrint::packageHoldsWhatItIsGivenAtItsStamp()
{
    // Larger than a report and repetitive: deflated it takes far less room.
    QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x>";
    for (int i = 0; i < 2000; ++i)
        content += "<p>" + QByteArray::number(i) + "</p>";
    content += "</x>\n";
    const QDateTime stamp(QDate(2024, 3, 5), QTime(10, 20, 30));
    QString error = u"untouched"_qs;
    const QByteArray odt = odtPackage(content, stamp, &error);
    QCOMPARE(error, u"untouched"_qs);
    QVERIFY(odt.size() < content.size() / 2);

    QTemporaryDir folder;
    const QString path = folder.filePath(u"p.odt"_qs);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(odt), odt.size());
    f.close();
    QCOMPARE(test::zipEntry(path, u"content.xml"_qs), content);
    const QList<test::ZipEntryInfo> entries = test::zipDirectory(path);
    QCOMPARE(entries.size(), 3);
    for (const auto &e : entries)
        QCOMPARE(e.modified, stamp);
}

QTEST_MAIN(TstWordPrint)
#include "tst_wordprint.moc"
