#include "app/Fonts.h"

#include <QStringList>

namespace qhyf::fonts {

namespace {
const QStringList &cjkFallbacks()
{
    static const QStringList faces = {
        QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("AR PL UMing CN"),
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
