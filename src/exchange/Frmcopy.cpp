#include "exchange/Frmcopy.h"

#include "app/Modukangxt.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qhyf {

Frmcopy::Frmcopy(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frmcopy"));
    setWindowTitle(QStringLiteral("数据备份及数据恢复"));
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
