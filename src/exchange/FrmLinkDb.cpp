#include "exchange/FrmLinkDb.h"

#include "app/Modukangxt.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qhyf {

FrmLinkDb::FrmLinkDb(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmLinkDb"));
    setWindowTitle(QStringLiteral("导入数据库"));
    auto *layout = new QVBoxLayout(this);
    auto *exit = new QPushButton(QStringLiteral("退出&E"), this);
    exit->setObjectName(QStringLiteral("Cmdexit"));
    layout->addWidget(exit);
    connect(exit, &QPushButton::clicked, this, [this] {
        close();
        Modukangxt::MenuOn();
        Modukangxt::setNormalPointer();
    });
}

} // namespace qhyf
