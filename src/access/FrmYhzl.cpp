#include "access/FrmYhzl.h"

#include "app/Modukangxt.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qhyf {

FrmYhzl::FrmYhzl(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmYhzl"));
    setWindowTitle(QStringLiteral("用户资料登录"));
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
