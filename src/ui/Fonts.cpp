#include "ui/Fonts.h"

#include <QStringList>

namespace qhyf::fonts {

namespace {
const QStringList &cjkFallbacks()
{
    // Debian's Chinese faces (fonts-noto-cjk, fonts-wqy-microhei,
    // fonts-wqy-zenhei, fonts-arphic-uming, fonts-droid-fallback), whichever
    // is installed; the serif faces first, as 宋体 and 楷体 are serif.
    static const QStringList faces = {
        QStringLiteral("Noto Serif CJK SC"),   QStringLiteral("AR PL UMing CN"),
        QStringLiteral("Noto Sans CJK SC"),    QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("WenQuanYi Zen Hei"),   QStringLiteral("Droid Sans Fallback"),
    };
    return faces;
}
QFont face(const QStringList &preferred, double pt)
{
    QFont f;
    f.setFamilies(preferred + cjkFallbacks());
    f.setPointSizeF(pt);
    return f;
}
} // namespace

QFont songti(double pt)
{
    return face({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun")}, pt);
}

QFont kaiti(double pt, bool bold)
{
    QFont f = face({QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi_GB2312"),
                    QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN")},
                   pt);
    f.setBold(bold);
    return f;
}

} // namespace qhyf::fonts
