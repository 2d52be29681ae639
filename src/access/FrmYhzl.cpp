#include "access/FrmYhzl.h"

#include "ui_FrmYhzl.h"

#include "store/Database.h"
#include "ui/ErrorText.h"
#include "ui/Fonts.h"
#include "ui/InputRules.h"
#include "ui/KeyHook.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qhyf {

FrmYhzl::FrmYhzl(QWidget *parent) : QWidget(parent)
{
    setFont(fonts::songti(9));
    Ui::FrmYhzl ui;
    ui.setupUi(this);
    TxtMzmc = ui.TxtMzmc;
    TxtMzdz = ui.TxtMzdz;
    TxtTele = ui.TxtTele;
    TxtYhxm = ui.TxtYhxm;
    CmdSave = ui.CmdSave;
    Label1[0] = ui.Label1_0;
    Label1[1] = ui.Label1_1;
    Label1[2] = ui.Label1_2;
    Label1[3] = ui.Label1_3;
    applyTwipsDesign(this);
    // The window closes through CmdSave; there is no close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    m_boxes = {
        {TxtMzmc, 4, QStringLiteral("请输入门诊名称全称"), QStringLiteral("请输入门诊名称全称")},
        {TxtMzdz, 4, QStringLiteral("请输入门诊的详细地址"), QStringLiteral("请输入门诊详细地址")},
        {TxtTele, 7, QStringLiteral("请输入门诊对外联系电话"), QStringLiteral("请输入门诊对外电话")},
        {TxtYhxm, 2, QStringLiteral("请输入使用者的姓名"), QStringLiteral("请输入系统用户名称")},
    };
    limitGbk(TxtMzmc, 35);
    limitGbk(TxtMzdz, 35);
    limitGbk(TxtTele, 35);
    limitGbk(TxtYhxm, 10);
    for (int i = 0; i < m_boxes.size(); ++i)
        onKeyPress(m_boxes.at(i).edit, [this, i](QKeyEvent *e) { return boxKey(i, e); });
    connect(CmdSave, &QPushButton::clicked, this, &FrmYhzl::CmdSaveClick);

    Qpcls();
}

void FrmYhzl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    const QRect main = mainClientArea();
    const QSize outer = frameGeometry().size();
    moveWindowTo(this, main.topLeft()
                           + QPoint((main.width() - outer.width()) / 2, (main.height() - outer.height()) / 4));
    TxtMzmc->setFocus();
    Modukangxt::setNormalPointer();
}

void FrmYhzl::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Closed by the window system without saving: nothing is written, but the
    // menus must not stay off.
    if (!m_unloading) {
        m_unloading = true;
        Modukangxt::MenuOn();
    }
}

void FrmYhzl::Qpcls()
{
    for (const Box &box : std::as_const(m_boxes))
        box.edit->clear();
    try {
        Database db = Database::open();
        Recordset row = db.storedQuery(QStringLiteral("000"), QStringLiteral("SELECT * FROM 用户资料"));
        if (!row.isEmpty() && !isNull(row.value(0))) {
            for (int i = 0; i < m_boxes.size(); ++i)
                m_boxes.at(i).edit->setText(row.text(i));
        }
    } catch (const DbError &e) {
        // The window still opens, with empty boxes.
        MessageBox::warning(this, errorText(ErrorForm::OneBreak, e));
    }
    Modukangxt::setNormalPointer();
}

void FrmYhzl::refuse(const Box &box, const QString &message)
{
    MessageBox::warning(this, message);
    box.edit->setSelection(0, box.minimum);
    box.edit->setFocus();
}

bool FrmYhzl::boxKey(int index, QKeyEvent *event)
{
    if (isTypedBlank(event))
        return true;
    if (!isEnter(event))
        return false;
    const Box &box = m_boxes.at(index);
    // Enter measures the text as it stands; the save check trims first.
    if (box.edit->text().size() < box.minimum) {
        refuse(box, box.enterPrompt);
        return true;
    }
    if (index + 1 < m_boxes.size()) {
        QLineEdit *next = m_boxes.at(index + 1).edit;
        next->selectAll();
        next->setFocus();
    } else {
        CmdSave->setFocus();
    }
    return true;
}

void FrmYhzl::CmdSaveClick()
{
    for (const Box &box : std::as_const(m_boxes))
        box.edit->setText(box.edit->text().trimmed());
    for (const Box &box : std::as_const(m_boxes)) {
        if (box.edit->text().size() < box.minimum) {
            refuse(box, box.saveMessage);
            return;
        }
    }
    if (!MessageBox::askYesNo(this, QStringLiteral("保存或修改已经输入的内容吗")))
        return;
    try {
        Database db = Database::open();
        // One change: the old row goes only when the new one is in.
        Transaction replace(db);
        db.execute(QStringLiteral("DELETE FROM 用户资料"));
        db.execute(QStringLiteral("INSERT INTO 用户资料 VALUES(?, ?, ?, ?)"),
                   {TxtMzmc->text(), TxtMzdz->text(), TxtTele->text(), TxtYhxm->text()});
        replace.commit();
    } catch (const DbError &e) {
        MessageBox::warning(this, errorText(ErrorForm::OneBreak, e));
        return;
    }
    m_unloading = true;
    close();
    Modukangxt::yield();
    Modukangxt::MenuOn();
    Modukangxt::yield();
}

} // namespace qhyf
