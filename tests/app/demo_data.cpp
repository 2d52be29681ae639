// Prepares a data folder for the documentation screenshots: the shipped data
// file (with its reference herbs and prescriptions) with one user, the
// clinic's details and a background picture.
// Usage: QHYF_DATA_DIR=<folder> QHYF_PROGRAM_DIR=<build>/bin qhyf_demo_data
// Not part of the shipped program.

#include "access/PasswordHash.h"
#include "store/Database.h"
#include "store/Paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

using namespace qhyf;

static QByteArray backgroundPicture()
{
    QImage image(1600, 1000, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(236, 244, 232));
    sky.setColorAt(1, QColor(176, 204, 168));
    p.fillRect(image.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A few leaves.
    for (int i = 0; i < 9; ++i) {
        p.save();
        p.translate(1250 + (i % 3) * 90, 260 + (i / 3) * 150);
        p.rotate(-30 + i * 12);
        p.setBrush(QColor(60 + i * 8, 120 + i * 6, 70, 200));
        p.drawEllipse(QPointF(0, 0), 90, 34);
        p.restore();
    }
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString folder = paths::dataDir();
    QDir().mkpath(folder);
    QFile::remove(paths::dataFile());
    if (!QFile::copy(paths::shippedDataFile(), paths::dataFile())) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(paths::shippedDataFile()));
        return 1;
    }
    QFile::setPermissions(paths::dataFile(), QFile::ReadOwner | QFile::WriteOwner);
    try {
        Database db = Database::open();
        Transaction t(db);
        db.execute(QStringLiteral("INSERT INTO 密码表 VALUES(?, ?, '1')"),
                   {QStringLiteral("张医生"), access::hashPassword(QStringLiteral("1234")).value_or(QString())});
        db.execute(QStringLiteral("INSERT INTO 用户资料 VALUES(?, ?, ?, ?)"),
                   {QStringLiteral("青禾中医门诊部"), QStringLiteral("青禾路一号"),
                    QStringLiteral("010-12345678"), QStringLiteral("张医生")});
        db.execute(QStringLiteral("INSERT INTO 系统资料 (\"03\") VALUES(?)"), {backgroundPicture()});
        t.commit();
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%s\n", qPrintable(paths::dataFile()));
    return 0;
}
