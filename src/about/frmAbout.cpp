#include "about/frmAbout.h"

#include "about/VendorInfo.h"
#include "ui/Desktop.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"
#include "ui/Units.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace qhyf {

using namespace Modukangxt;

QString frmAbout::productTitle() { return QStringLiteral("青禾药典之药材方剂(标准版)"); }

QString frmAbout::description()
{
    return QStringLiteral("    我们伟大的祖先，以其聪明的智慧和能力，创造了")
           + QStringLiteral("人类文化的灿烂瑰宝——中国医学文化。溯吾伟大")
           + QStringLiteral("中华民族数千载繁衍昌盛，实赖传统医学之保障，")
           + QStringLiteral("故匪夷所思的药材、累验不爽方剂、治法、名医论说")
           + QStringLiteral("载于医籍而流传后世者,汗牛充栋，并流传世界各国，")
           + QStringLiteral("实我辈引以自豪并有责使之发扬光大。")
           + QStringLiteral("\r\r")
           + QStringLiteral("     青禾中医软件开发组是一个专业开发中医临床应用软件的机构，拥有专业的计算机开发人才，")
           + QStringLiteral("聘请有多年临床经验的中医医师为技术顾问，已经开发出与中医保健、中医临床相关的软件近二十余种。")
           + QStringLiteral("青禾系列软件的特点是价廉物美，功能强大，经济实用，无论是谁，都可从软件的使用中获益非浅。")
           + QStringLiteral("\r\n")
           + QStringLiteral("我们真诚地希望，我们的劳动，能给你的健康，你的工作带来方便和益处，同时为光大祖国的中医文化尽我们的绵薄之力。");
}

frmAbout::frmAbout(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setMouseTracking(true);

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(fonts::kaiti(16, true));
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    lblDescription->setFixedWidth(460);
    lblDescription->setFont(fonts::songti(9));

    auto *layout = new QVBoxLayout(this);
    auto *heading = new QHBoxLayout;
    heading->addWidget(lblTitle);
    heading->addStretch();
    heading->addWidget(lblVersion, 0, Qt::AlignBottom);
    layout->addLayout(heading);
    layout->addWidget(lblDescription);

    const QStringList contacts = vendor::contactLines();
    for (int i = 0; i < contacts.size(); ++i) {
        auto *label = new QLabel(contacts.at(i), this);
        label->setObjectName(QStringLiteral("Label2_%1").arg(i));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Label2 << label;
        layout->addWidget(label);
    }

    Label1 = new QLabel(QStringLiteral("察看一下青禾软件新品"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMouseTracking(true);
    Label1->installEventFilter(this);
    Label1->setCursor(Qt::PointingHandCursor);
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label1);
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    layout->addSpacing(8);
    layout->addLayout(bottom);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    // Load: caption and labels.
    setWindowTitle(QStringLiteral("关于 ") + productTitle());
    lblVersion->setText(QStringLiteral("版本 5.20"));
    lblTitle->setText(productTitle());
    // Line breaks in the text are carriage returns; the label breaks lines
    // only at line feeds and would show the returns as blanks.
    lblDescription->setText(
        description().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    highlightLink(false);
}

void frmAbout::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // Centred across the main window, 300 twips from its top.
    placeCentred(this, twipsToPixelsY(300, this));
}

void frmAbout::highlightLink(bool over)
{
    QFont font = fonts::songti(over ? 9 : 11);
    font.setUnderline(over);
    Label1->setFont(font);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, over ? QColor(0, 0, 255) : QColor(0, 0, 0));
    Label1->setPalette(palette);
}

void frmAbout::mouseMoveEvent(QMouseEvent *event)
{
    highlightLink(false);
    QWidget::mouseMoveEvent(event);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label1) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            highlightLink(true);
            // Not passed on: the window's own handler would switch it off again.
            return event->type() == QEvent::MouseMove;
        }
        if (event->type() == QEvent::MouseButtonRelease
                 && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            Label1_Click();
    }
    return QWidget::eventFilter(watched, event);
}

void frmAbout::Label1_Click()
{
    if (!Desktop::openUrl(vendor::webSite())) {
        MessageBox::information(this, QStringLiteral("无法打开网页 ") + vendor::webSite().toString());
        return;
    }
    yield();
    setNormalPointer();
}

void frmAbout::cmdOK_Click()
{
    close();
    yield();
    MenuOn();
}

} // namespace qhyf
