#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace qhyf::vendor {

// The vendor's details shown by the about window. One place to change them.
inline QUrl webSite() { return QUrl(QStringLiteral("https://qhyf.example.org/")); }

inline QStringList contactLines()
{
    return {
        QStringLiteral("网址：https://qhyf.example.org/"),
        QStringLiteral("电子邮件：service@qhyf.example.org"),
        QStringLiteral("联系电话：400-000-0000"),
        QStringLiteral("销售地址：青禾中医软件开发组 销售部"),
    };
}

} // namespace qhyf::vendor
