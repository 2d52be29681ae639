#include "support/SampleData.h"

#include "store/Database.h"

#include <QRandomGenerator>
#include <QStringList>

namespace qhyf::test {

namespace {

const QStringList &words()
{
    static const QStringList w = QStringLiteral(
        "清热 解毒 凉血 止血 补气 养血 活血 化瘀 祛风 除湿 温中 散寒 健脾 和胃 疏肝 理气 "
        "润肺 止咳 化痰 平喘 安神 定志 利水 渗湿 消肿 止痛 补肾 壮阳 滋阴 降火 生津 止渴 "
        "咽喉肿痛 头痛 眩晕 心悸 失眠 胸闷 胁痛 腹胀 泄泻 便秘 水肿 风湿痹痛 月经不调 "
        "每日 一剂 水煎服 分两次 温服 孕妇 慎用 忌食 生冷 油腻 辛辣 脾胃虚寒者 不宜")
                                  .split(QLatin1Char(' '));
    return w;
}

const QString kNameChars = QStringLiteral(
    "甘草黄芪当归川芎白术人参茯苓半夏陈皮柴胡黄连黄芩大黄麻黄桂枝芍药生地熟地山药丹皮泽泻"
    "附子干姜细辛五味子杏仁桔梗防风荆芥薄荷菊花金银连翘板蓝根");
const QString kPunct = QStringLiteral("，，，；、：");

QString text(QRandomGenerator &rng, int length)
{
    QString s;
    while (s.size() < length) {
        s += words().at(rng.bounded(int(words().size())));
        if (rng.bounded(3) == 0)
            s += kPunct.at(rng.bounded(int(kPunct.size())));
        if (rng.bounded(23) == 0)
            s += QStringLiteral("（炒用）");
    }
    s.truncate(length - 1);
    return s + QStringLiteral("。");
}

QString name(QRandomGenerator &rng, int serial)
{
    QString n;
    const int len = 2 + rng.bounded(3);
    for (int i = 0; i < len; ++i)
        n += kNameChars.at(rng.bounded(int(kNameChars.size())));
    return n + QString::number(serial);
}

template <typename MakeRow>
void fill(Database &db, const QString &table, int count, quint32 seed, MakeRow makeRow)
{
    QRandomGenerator rng(seed);
    Transaction tx(db);
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (?,?,?,?,?,?,?,?)").arg(table);
    for (int i = 0; i < count; ++i)
        db.execute(insert, makeRow(rng, i));
    tx.commit();
}

} // namespace

QString sampleText(int length, quint32 seed)
{
    QRandomGenerator rng(seed);
    return text(rng, length);
}

void addSampleHerbs(Database &db, int count, quint32 seed)
{
    static const QStringList natures{QStringLiteral("甘，平。"), QStringLiteral("苦，寒。"),
                                     QStringLiteral("辛，温。"), QStringLiteral("酸，微温。")};
    static const QStringList meridians{QStringLiteral("肝、肾经。"), QStringLiteral("脾、胃经。"),
                                       QStringLiteral("心、肺经。"), QStringLiteral("大肠经。")};
    fill(db, QStringLiteral("中医药材"), count, seed, [](QRandomGenerator &rng, int i) {
        return QVariantList{name(rng, i), meridians.at(rng.bounded(4)), natures.at(rng.bounded(4)),
                            text(rng, 100 + rng.bounded(120)), text(rng, 100 + rng.bounded(200)),
                            text(rng, 100 + rng.bounded(200)), text(rng, 100 + rng.bounded(200)),
                            text(rng, 100 + rng.bounded(200))};
    });
}

void addSamplePrescriptions(Database &db, int count, quint32 seed)
{
    static const QStringList sources{QStringLiteral("《伤寒论》"), QStringLiteral("《金匮要略》"),
                                     QStringLiteral("《太平惠民和剂局方》。"), QStringLiteral("《温病条辨》")};
    fill(db, QStringLiteral("中医方剂"), count, seed, [](QRandomGenerator &rng, int i) {
        QString composition;
        for (int k = 0; k < 4 + rng.bounded(8); ++k)
            composition += name(rng, rng.bounded(10000)) + QString::number(3 + rng.bounded(27))
                           + QStringLiteral("克　");
        return QVariantList{name(rng, i) + QStringLiteral("汤"), composition,
                            text(rng, 100 + rng.bounded(200)), text(rng, 100 + rng.bounded(200)),
                            text(rng, 100 + rng.bounded(200)), sources.at(rng.bounded(4)),
                            text(rng, 100 + rng.bounded(200)), text(rng, 100 + rng.bounded(200))};
    });
}

} // namespace qhyf::test
