// The background picture: FrmJczl stores a chosen picture file byte for byte
// in 系统资料.03, and the main window shows the stored picture at start.

#include "app/FrmJczl.h"
#include "app/FrmPict.h"
#include "app/MDIFkang.h"
#include "app/StartUp.h"
#include "store/Database.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include <optional>

using namespace qhyf;
using namespace qhyf::Modukangxt;

namespace {

void recordEnd(int) {}

QByteArray randomBytes(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(size);
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

QByteArray pictureFile(const char *format, QColor colour, QSize size = QSize(40, 30))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

qint64 pictureRows()
{
    Database db = Database::open();
    return db.select(QStringLiteral("SELECT count(*) FROM 系统资料")).value(0).toLongLong();
}

void storePicture(const QByteArray &bytes)
{
    Database db = Database::open();
    db.execute(QStringLiteral("INSERT INTO 系统资料 (\"00\", \"03\") VALUES('keep', ?)"), {bytes});
}

} // namespace

class TestBackground : public QObject {
    Q_OBJECT

    std::optional<test::DataDir> m_dir;
    QTemporaryDir m_files;
    MDIFkang *m_main = nullptr;

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_files.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        f.write(bytes);
        return path;
    }

    // The window as the menu opens it.
    FrmJczl *openWindow()
    {
        MenuOff();
        auto *w = new FrmJczl;
        showTaskWindow(w);
        return w;
    }
    static void click(FrmJczl *w, const char *button)
    {
        w->findChild<QPushButton *>(QLatin1String(button))->click();
    }

private slots:
    void init()
    {
        setEndProgramHandler(&recordEnd);
        m_dir.emplace();
        m_main = new MDIFkang;
        setMainWindow(m_main);
        m_main->show();
        RunMode() = QStringLiteral(" ");
    }
    void cleanup()
    {
        closeDown();
        m_main = nullptr;
        m_dir.reset();
    }

    void storesFileByteForByte_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::newRow("one byte") << qint64(1);
        QTest::newRow("one block less one") << qint64(4095);
        QTest::newRow("exactly one block") << qint64(4096);
        QTest::newRow("one block and one") << qint64(4097);
        QTest::newRow("exactly three blocks") << qint64(3 * 4096);
        QTest::newRow("3 MB") << qint64(3 * 1024 * 1024);
        QTest::newRow("3 MB and a bit") << qint64(3 * 1024 * 1024 + 17);
    }
    void storesFileByteForByte()
    {
        QFETCH(qint64, size);
        const QByteArray bytes = randomBytes(size);
        const QString file = writeFile(QStringLiteral("picture.jpg"), bytes);
        test::FileDialogs dialogs;
        dialogs.answer(file);
        test::Messages messages;

        FrmJczl *w = openWindow();
        click(w, "CmdLoad");
        click(w, "CmdOext");

        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(FrmPict::storedBytes().size(), bytes.size());
        QVERIFY(FrmPict::storedBytes() == bytes);
        QCOMPARE(pictureRows(), 1);
    }

    void dialogOffersPictureFiles()
    {
        test::FileDialogs dialogs;
        FrmJczl *w = openWindow();
        click(w, "CmdLoad");
        QCOMPARE(dialogs.asked().size(), 1);
        QCOMPARE(dialogs.asked().first().kind, FileDialogRequest::Kind::Open);
        QCOMPARE(dialogs.asked().first().filter, QStringLiteral("图片文件 (*.bmp *.jpg)"));
    }

    void newPictureShowsOnMainWindowAndMenusComeBack()
    {
        const QString file = writeFile(QStringLiteral("red.bmp"), pictureFile("BMP", Qt::red));
        test::FileDialogs dialogs;
        dialogs.answer(file);
        test::Messages messages;

        QPointer<FrmJczl> w = openWindow();
        click(w, "CmdLoad");
        QVERIFY(!w->findChild<QLabel *>(QStringLiteral("ImageXt"))->pixmap().isNull());
        QVERIFY(m_main->picture().isNull());
        click(w, "CmdOext");

        QCOMPARE(m_main->picture().size(), QSize(40, 30));
        QCOMPARE(m_main->picture().toImage().pixelColor(5, 5), QColor(Qt::red));
        QTRY_VERIFY(!w);
        QVERIFY(m_main->isTopMenuEnabled(MDIFkang::ZysjDl));
        QVERIFY(m_main->isTopMenuEnabled(MDIFkang::zyexit));
    }

    void confirmingWithoutChoosingKeepsThePicture_data()
    {
        QTest::addColumn<bool>("openDialog");
        QTest::newRow("dialog never opened") << false;
        QTest::newRow("dialog cancelled") << true;
    }
    void confirmingWithoutChoosingKeepsThePicture()
    {
        QFETCH(bool, openDialog);
        const QByteArray stored = pictureFile("JPG", Qt::blue);
        storePicture(stored);
        FrmPict::load(*m_main);
        test::FileDialogs dialogs; // answers with cancel
        test::Messages messages;

        FrmJczl *w = openWindow();
        QVERIFY(!w->findChild<QLabel *>(QStringLiteral("ImageXt"))->pixmap().isNull());
        if (openDialog)
            click(w, "CmdLoad");
        // The stored picture stays in view after a cancel.
        QVERIFY(!w->findChild<QLabel *>(QStringLiteral("ImageXt"))->pixmap().isNull());
        click(w, "CmdOext");

        QVERIFY(messages.shown().isEmpty());
        QVERIFY(FrmPict::storedBytes() == stored);
        QCOMPARE(pictureRows(), 1);
        Database db = Database::open();
        QCOMPARE(db.select(QStringLiteral("SELECT \"00\" FROM 系统资料")).text(0), QStringLiteral("keep"));
        QVERIFY(!m_main->picture().isNull());
    }

    void cancelAfterAChoiceKeepsTheChoice()
    {
        const QString file = writeFile(QStringLiteral("green.bmp"), pictureFile("BMP", Qt::green));
        test::FileDialogs dialogs;
        dialogs.answer(file);
        dialogs.answer(QString());
        FrmJczl *w = openWindow();
        click(w, "CmdLoad");
        click(w, "CmdLoad");
        QCOMPARE(w->chosenFile(), file);
        click(w, "CmdOext");
        QCOMPARE(FrmPict::storedBytes(), pictureFile("BMP", Qt::green));
    }

    void emptyTableGetsARow_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("nothing chosen") << false;
        QTest::newRow("picture chosen") << true;
    }
    void emptyTableGetsARow()
    {
        QFETCH(bool, choose);
        QCOMPARE(pictureRows(), 0);
        const QByteArray bytes = pictureFile("JPG", Qt::yellow);
        test::FileDialogs dialogs;
        if (choose)
            dialogs.answer(writeFile(QStringLiteral("yellow.jpg"), bytes));
        FrmJczl *w = openWindow();
        if (choose)
            click(w, "CmdLoad");
        click(w, "CmdOext");

        QCOMPARE(pictureRows(), 1);
        Database db = Database::open();
        Recordset rs = db.select(QStringLiteral("SELECT * FROM 系统资料"));
        QVERIFY(isNull(rs.value(0)) && isNull(rs.value(1)) && isNull(rs.value(2)));
        if (choose)
            QVERIFY(rs.value(3).toByteArray() == bytes);
        else
            QVERIFY(isNull(rs.value(3)));
    }

    // An empty chosen file, or one deleted after it was chosen: the message,
    // the stored picture stays, the window still closes.
    void emptyOrVanishedFileKeepsThePicture_data()
    {
        QTest::addColumn<bool>("vanished");
        QTest::newRow("empty file") << false;
        QTest::newRow("file deleted meanwhile") << true;
    }
    void emptyOrVanishedFileKeepsThePicture()
    {
        QFETCH(bool, vanished);
        const QByteArray stored = pictureFile("BMP", Qt::cyan);
        storePicture(stored);
        FrmPict::load(*m_main);
        const QString file = writeFile(QStringLiteral("empty.jpg"), vanished ? pictureFile("JPG", Qt::red) : "");
        test::FileDialogs dialogs;
        dialogs.answer(file);
        test::Messages messages;

        QPointer<FrmJczl> w = openWindow();
        click(w, "CmdLoad");
        if (vanished)
            QVERIFY(QFile::remove(file));
        click(w, "CmdOext");

        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last(), QDir::toNativeSeparators(file) + QStringLiteral("无 内 容 或 不 存 在 !"));
        QCOMPARE(messages.shown().first().icon, QMessageBox::NoIcon);
        QCOMPARE(messages.shown().first().title, QApplication::applicationName());
        QVERIFY(FrmPict::storedBytes() == stored);
        QCOMPARE(m_main->picture().toImage().pixelColor(1, 1), QColor(Qt::cyan));
        QTRY_VERIFY(!w);
    }

    void unreadableDataFileKeepsWindowOpen()
    {
        const QString file = writeFile(QStringLiteral("red.bmp"), pictureFile("BMP", Qt::red));
        test::FileDialogs dialogs;
        dialogs.answer(file);
        test::Messages messages;
        QPointer<FrmJczl> w = openWindow();
        click(w, "CmdLoad");
        QVERIFY(QFile::remove(m_dir->dataFile()));

        click(w, "CmdOext");

        QCOMPARE(messages.shown().size(), 1);
        QVERIFY2(messages.last().startsWith(QStringLiteral("错误号码：")) && messages.last().contains(QStringLiteral("\r\n错误内容：")),
                 qPrintable(messages.last()));
        QCOMPARE(messages.shown().first().icon, QMessageBox::Information);
        QVERIFY(w && w->isVisible());
        QVERIFY(m_main->picture().isNull());
        QVERIFY(!m_main->isTopMenuEnabled(MDIFkang::ZysjDl));
    }

    void nextStartShowsTheNewPicture()
    {
        const QString file = writeFile(QStringLiteral("magenta.jpg"), pictureFile("JPG", Qt::magenta, QSize(64, 48)));
        test::FileDialogs dialogs;
        dialogs.answer(file);
        FrmJczl *w = openWindow();
        click(w, "CmdLoad");
        click(w, "CmdOext");
        closeDown();
        m_main = nullptr;

        test::Messages messages;
        QVERIFY(startUp());
        QVERIFY(mainWindow());
        QCOMPARE(MDIFkang::current()->picture().size(), QSize(64, 48));
    }

    // The picture covers the work area at any size, without being tiled.
    void pictureFollowsTheWorkArea()
    {
        m_main->setPicture(QPixmap::fromImage(QImage(40, 30, QImage::Format_RGB32)));
        for (QSize size : {QSize(800, 600), QSize(1000, 400)}) {
            m_main->resize(size);
            QApplication::processEvents();
            QWidget *viewport = m_main->mdiArea()->viewport();
            QTRY_COMPARE(m_main->mdiArea()->background().texture().size(), viewport->size());
        }
    }

    void unreadablePictureShowsNone()
    {
        storePicture(QByteArray("not a picture at all"));
        FrmPict::load(*m_main);
        QVERIFY(m_main->picture().isNull());
    }
};

QTEST_MAIN(TestBackground)
#include "tst_background.moc"
