#include "access/Frmmmwh.h"

#include "app/Modukangxt.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qhyf {

Frmmmwh::Frmmmwh(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frmmmwh"));
    setWindowTitle(QStringLiteral("系统密码维护"));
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
