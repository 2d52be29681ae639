// Paints the application icon (a green seal with a herb leaf) as PNG files:
//   qhyf_mkicon <output folder>   -> <folder>/<size>x<size>/qhyf.png
// Painted with QPainter on QImage, so no window system or font is needed.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

QImage paintIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    // The seal: a rounded square in deep green.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x7d, 0x32));
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 48, 48);

    // A leaf with its midrib and veins.
    QPainterPath leaf;
    leaf.moveTo(64, 196);
    leaf.cubicTo(60, 110, 120, 52, 204, 52);
    leaf.cubicTo(206, 140, 150, 200, 64, 196);
    p.setBrush(QColor(0xf1, 0xf8, 0xe9));
    p.drawPath(leaf);

    QPen vein(QColor(0x2e, 0x7d, 0x32), 9, Qt::SolidLine, Qt::RoundCap);
    p.setPen(vein);
    p.drawLine(QPointF(72, 188), QPointF(190, 66));
    vein.setWidthF(6);
    p.setPen(vein);
    p.drawLine(QPointF(110, 149), QPointF(108, 104));
    p.drawLine(QPointF(110, 149), QPointF(152, 150));
    p.drawLine(QPointF(146, 112), QPointF(146, 78));
    p.drawLine(QPointF(146, 112), QPointF(180, 112));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: qhyf_mkicon <output folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2").arg(out).arg(size);
        if (!QDir().mkpath(dir) || !paintIcon(size).save(dir + QStringLiteral("/qhyf.png"))) {
            std::fprintf(stderr, "qhyf_mkicon: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
