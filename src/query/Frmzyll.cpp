#include "query/Frmzyll.h"

#include "app/Modukangxt.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qhyf {

Frmzyll::Frmzyll(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frmzyll"));
    setWindowTitle(QStringLiteral("中医药材内容浏览"));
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
