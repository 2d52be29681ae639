#include "exchange/FrmLinkDb.h"

#include "store/DbError.h"
#include "store/Paths.h"
#include "ui/BusyPointer.h"
#include "ui/ErrorText.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"
#include "ui/Units.h"

#include <QAction>
#include <QGridLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>

namespace qhyf {

using namespace Modukangxt;

FrmLinkDb::FrmLinkDb(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmLinkDb"));
    setWindowTitle(QStringLiteral("导入数据库"));

    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    CmdFileName = button("CmdFileName", QStringLiteral("文件名称&F"));
    TxtFile = new QLineEdit(this);
    TxtFile->setObjectName(QStringLiteral("TxtFile"));
    TxtFile->setReadOnly(true);
    TxtFile->setAccessibleName(QStringLiteral("文件名称"));
    TxtFile->setMinimumWidth(twipsToPixelsX(5400, this));
    CmdLook = button("CmdLook", QStringLiteral("导入数据&L"));
    CmdQcls = button("CmdQcls", QStringLiteral("清屏&Q"));
    CmdQuit = button("CmdQuit", QStringLiteral("退出&T"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(CmdFileName, 0, 0);
    grid->addWidget(TxtFile, 0, 1, 1, 3);
    grid->addWidget(CmdLook, 1, 1);
    grid->addWidget(CmdQcls, 1, 2);
    grid->addWidget(CmdQuit, 1, 3);

    pupmenu1 = new QMenu(this);
    pupmenu1->setObjectName(QStringLiteral("pupmenu1"));
    auto item = [this](const char *name, const QString &caption) {
        QAction *a = pupmenu1->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    IeAdress = item("IeAdress", QStringLiteral("导入中医药材数据"));
    IeMail = item("IeMail", QStringLiteral("导入中医方剂数据"));
    BwThing = item("BwThing", QStringLiteral("导入中医成药数据"));
    TeleDate = item("TeleDate", QStringLiteral("导入中医诊断数据"));
    CatchXy = item("CatchXy", QStringLiteral("导入西药数据"));
    LinkHzzl = item("LinkHzzl", QStringLiteral("导入门诊患者资料"));
    LinkZdhz = item("LinkZdhz", QStringLiteral("导入患者诊断资料"));
    // TeleDate, LinkHzzl and LinkZdhz are offered but have nothing to import.

    connect(IeAdress, &QAction::triggered, this, [this] { importData(ImportKind::Herbs); });
    connect(IeMail, &QAction::triggered, this, [this] { importData(ImportKind::Prescriptions); });
    connect(BwThing, &QAction::triggered, this, [this] { importData(ImportKind::PatentMedicines); });
    connect(CatchXy, &QAction::triggered, this, [this] { importData(ImportKind::WesternMedicines); });

    connect(CmdFileName, &QPushButton::clicked, this, [this] { chooseFile(); });
    connect(CmdLook, &QPushButton::clicked, this,
            [this] { pupmenu1->popup(CmdLook->mapToGlobal(QPoint(0, CmdLook->height()))); });
    connect(CmdQcls, &QPushButton::clicked, this, [this] {
        Qpcls();
        CmdFileName->setFocus();
    });
    connect(CmdQuit, &QPushButton::clicked, this, [this] {
        close();
        yield();
        MenuOn();
    });

    Qpcls();
}

void FrmLinkDb::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        place();
        yield();
    }
}

void FrmLinkDb::place()
{
    QMdiArea *area = mainArea();
    if (!area)
        return;
    placeCentred(this, (area->height() - taskFrame(this)->height()) / 3);
}

void FrmLinkDb::Qpcls()
{
    TxtFile->clear();
    setNormalPointer();
}

void FrmLinkDb::chooseFile()
{
    const QString chosen = FileDialog::getOpenFileName(this, QStringLiteral("查找 mdb 数据库"),
                                                       paths::programDir() + QLatin1Char('/'),
                                                       QStringLiteral("*.mdb (*.mdb)"));
    yield();
    yield();
    if (!chosen.isEmpty())
        m_dialogFileName = chosen;
    TxtFile->setText(m_dialogFileName);
}

void FrmLinkDb::setButtonsEnabled(bool enabled)
{
    CmdLook->setEnabled(enabled);
    CmdQcls->setEnabled(enabled);
    CmdQuit->setEnabled(enabled);
}

void FrmLinkDb::importData(ImportKind kind)
{
    if (TxtFile->text().trimmed().isEmpty())
        return;
    // The buttons stay off from the first yield on, so that no second
    // import, reset or exit can start meanwhile.
    setButtonsEnabled(false);
    ImportOutcome outcome;
    try {
        const BusyPointer busy;
        outcome = DbImport::run(kind, TxtFile->text(), [] { yield(); });
    } catch (const DbError &e) {
        setButtonsEnabled(true);
        MessageBox::show(this, errorText(ErrorForm::OneBreak, e), QMessageBox::NoIcon);
        return;
    }
    setButtonsEnabled(true);
    if (outcome.keptPrescriptions)
        MessageBox::information(this, QStringLiteral("所选数据文件中没有方剂记录，现有方剂数据保持不变。"));
}

} // namespace qhyf
