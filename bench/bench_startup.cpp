// Start-up and background picture figures. Run by hand:
//   QT_QPA_PLATFORM=offscreen QHYF_PROGRAM_DIR=build/bin build/bench/bench_startup
// Prints: first start (folder created, data file copied), a normal start with
// a 3 MB background picture stored, and storing a 3 MB picture through the
// picture window (4096-byte blocks).

#include "app/FrmJczl.h"
#include "app/FrmPict.h"
#include "app/MDIFkang.h"
#include "app/StartUp.h"
#include "store/Database.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

using namespace qhyf;

static void ignoreEnd(int) {}

static QByteArray bigJpeg()
{
    // A noisy picture compresses badly: about 3 MB of JPEG.
    QImage image(2600, 1950, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = seed | 0xff000000u;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 60);
    return bytes;
}

static double timed(const std::function<void()> &work, int runs)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        best = std::min(best, clock.nsecsElapsed() / 1e6);
    }
    return best;
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Modukangxt::setEndProgramHandler(&ignoreEnd);
    test::Messages messages;
    const QByteArray picture = bigJpeg();

    const double first = timed([] {
        QTemporaryDir root;
        qputenv("QHYF_DATA_DIR", QFile::encodeName(root.filePath(QStringLiteral("qhdata"))));
        startUp();
        closeDown();
    }, 5);

    test::DataDir dir;
    {
        Database db = Database::open();
        db.execute(QStringLiteral("INSERT INTO 密码表 VALUES('张医生', '1234', '1')"));
        db.execute(QStringLiteral("INSERT INTO 用户资料 VALUES('青禾门诊部', '青禾路', '01012345678', '张医生')"));
        db.execute(QStringLiteral("INSERT INTO 系统资料 (\"03\") VALUES(?)"), {picture});
    }
    const double normal = timed([] {
        startUp();
        closeDown();
    }, 5);

    QTemporaryDir files;
    const QString file = files.filePath(QStringLiteral("big.jpg"));
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(picture);
    }
    test::FileDialogs dialogs;
    const double store = timed([&] {
        dialogs.answer(file);
        auto *w = new FrmJczl;
        w->findChild<QPushButton *>(QStringLiteral("CmdLoad"))->click();
        w->findChild<QPushButton *>(QStringLiteral("CmdOext"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }, 5);
    if (FrmPict::storedBytes() != picture)
        std::fprintf(stderr, "stored picture differs!\n");

    std::printf("first start (folder, copy, first-use path): %8.1f ms\n", first);
    std::printf("normal start, %.1f MB picture:             %8.1f ms\n", picture.size() / 1048576.0, normal);
    std::printf("choose and store %.1f MB picture:            %8.1f ms\n", picture.size() / 1048576.0, store);
    return 0;
}
