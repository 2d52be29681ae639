// Prepares a data folder for the documentation screenshots: the shipped data
// file with one user, the clinic's details, a few herbs and a background
// picture. Usage: QHYF_DATA_DIR=<folder> qhyf_demo_data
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
        const QStringList herbs[] = {
            {"人参", "脾、肺、心经。", "甘、微苦，微温。", "大补元气，补脾益肺，生津，安神益智。",
             "气虚欲脱，脾虚食少，肺虚喘咳。", "煎服，3～9克。", "不宜与藜芦同用。", " "},
            {"麻黄", "肺、膀胱经。", "辛、微苦，温。", "发汗解表，宣肺平喘，利水消肿。",
             "风寒感冒，胸闷喘咳，风水浮肿。", "煎服，2～10克。", "体虚自汗者慎用。", " "},
        };
        for (const QStringList &h : herbs) {
            QVariantList values;
            for (const QString &v : h)
                values << v;
            db.execute(QStringLiteral("INSERT INTO 中医药材 VALUES(?, ?, ?, ?, ?, ?, ?, ?)"), values);
        }
        const QStringList prescriptions[] = {
            {"麻黄汤", "麻黄9克　桂枝6克　杏仁9克　炙甘草3克", "发汗解表，宣肺平喘。",
             "外感风寒表实证。恶寒发热，头身疼痛，无汗而喘。", "水煎服，温覆取微汗。", "《伤寒论》",
             "感冒、流行性感冒、支气管哮喘属风寒表实者。", " "},
            {"四君子汤", "人参9克　白术9克　茯苓9克　炙甘草6克", "益气健脾。",
             "脾胃气虚证。面色萎白，语声低微，食少便溏。", "水煎服。", "《太平惠民和剂局方》",
             "慢性胃炎、消化性溃疡属脾胃气虚者。", " "},
        };
        for (const QStringList &f : prescriptions) {
            QVariantList values;
            for (const QString &v : f)
                values << v;
            db.execute(QStringLiteral("INSERT INTO 中医方剂 VALUES(?, ?, ?, ?, ?, ?, ?, ?)"), values);
        }
        db.execute(QStringLiteral("INSERT INTO 系统资料 (\"03\") VALUES(?)"), {backgroundPicture()});
        t.commit();
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%s\n", qPrintable(paths::dataFile()));
    return 0;
}
