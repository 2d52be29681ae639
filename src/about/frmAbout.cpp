#include "about/frmAbout.h"

#include "app/Modukangxt.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qhyf {

frmAbout::frmAbout(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于青禾中医门诊系统"));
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
