#include "app/FrmJczl.h"

#include "app/Modukangxt.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qhyf {

FrmJczl::FrmJczl(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmJczl"));
    setWindowTitle(QStringLiteral("更换系统背景画面"));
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
