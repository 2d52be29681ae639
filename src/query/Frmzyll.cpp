#include "query/Frmzyll.h"

#include "ui_Frmzyll.h"

#include "dictionaries/BuildStamp.h"
#include "query/QueryPane.h"
#include "store/Database.h"
#include "store/SqlText.h"
#include "ui/EnterChain.h"
#include "ui/ErrorText.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

#include <QApplication>

namespace qhyf {

using namespace Modukangxt;

namespace {

const QString kHerbs = QStringLiteral("中医药材");

QueryPane::Design paneDesign(Ui::Frmzyll *ui)
{
    QueryPane::Design design;
    design.controls = {ui->Txtmcyc, ui->Msfgrid, ui->CboPxnr, ui->Cmdseek, ui->Cmdqcls, ui->CmdHelp, ui->Cmdexit};
    // The detail boxes, in stored order.
    design.herbBoxes = {ui->TxtYcmc, ui->Txtycgj, ui->Txtycxw, ui->Txtycgy,
                        ui->Txtyczz, ui->Txtycyf, ui->Txtycyj, ui->Txtycxd};
    design.gridFields = {0, 1, 2, 3, 4, 5, 6};
    design.table = kHerbs;
    design.gridFormat = QStringLiteral("<  药 材 名 称|<归 经|<性  味|<功  用|<主    治|<用   法|<宜     忌");
    design.sortChoices = {QStringLiteral("名称"), QStringLiteral("性味"), QStringLiteral("归经"),
                          QStringLiteral("功效")};
    design.sortFields = {0, 2, 1, 3};
    design.rowTwips = 300;
    design.rowsResizable = true;
    design.nameFrozen = true;
    design.widths = kHerbQueryWidths;
    design.pickLists = {
        {kHerbs, QStringLiteral("性味"), nullptr, {ui->Cboycxw}},
        {kHerbs, QStringLiteral("归经"), nullptr, {ui->Cboycgj}},
        {QStringLiteral("药材功效"), {}, &kHerbDictionaries, {ui->Cboycgx1, ui->Cboycgx2, ui->Cboycgx3}},
        {QStringLiteral("药材主治"), {}, &kHerbDictionaries, {ui->Cboyczz1, ui->Cboyczz2, ui->Cboyczz3}},
    };
    design.noMatch = QStringLiteral("没有符合条件的药材。");
    design.noName = QStringLiteral("未有要查询的药材");
    design.helpTopic = QStringLiteral("Y-C");
    return design;
}

} // namespace

Frmzyll::Frmzyll(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::Frmzyll>())
{
    ui->setupUi(this);
    m_pane = new QueryPane(this, this, paneDesign(ui.get()));

    // Detail boxes, in stored order; Enter walks them in the order shown
    // and ends on Cmdedit.
    auto *chain = new EnterChain(this);
    const QList<QWidget *> details{ui->TxtYcmc, ui->Txtycxw, ui->Txtycgj, ui->Txtycgy,
                                   ui->Txtyczz, ui->Txtycyj, ui->Txtycyf, ui->Txtycxd};
    for (int i = 0; i < details.size(); ++i) {
        QWidget *next = i + 1 < details.size() ? details.at(i + 1) : ui->Cmdedit;
        chain->link(details.at(i), next, EnterChain::When::Always);
        chain->setArrival(details.at(i), EnterChain::Arrive::SelectAll);
    }
    connect(ui->Cmdedit, &QPushButton::clicked, this, &Frmzyll::backToQuery);

    // Reset with no sort choice yet (the grid stays empty), then choose the
    // first sort item: that runs the query with all criteria empty.
    Qpcls();
    m_pane->chooseFirstSort();
}

Frmzyll::~Frmzyll() = default;

ResultModel *Frmzyll::resultModel() const { return m_pane->model(); }

void Frmzyll::Qpcls()
{
    ui->SSTab1->setCurrentIndex(1);
    m_pane->pickLists()->refresh();
    QpcZd();
    m_pane->clearCriteria();
    yield();
    MsfgridAdd();
    yield();
    ui->CmdLink->setEnabled(false);
    ui->SSTab1->setCurrentIndex(0);
    setNormalPointer();
}

void Frmzyll::QpcZd() { m_pane->herbPanel()->clear(); }

void Frmzyll::MsfgridAdd()
{
    try {
        Database db = Database::open();
        yield();
        m_pane->browse(db);
        db.close();
        yield();
    } catch (const DbError &e) {
        MessageBox::show(this, errorText(ErrorForm::TwoBreaks, e), QMessageBox::NoIcon, QMessageBox::Ok,
                         QApplication::applicationName());
        setNormalPointer();
    }
}

QString Frmzyll::criteriaStatement()
{
    if (ui->CboPxnr->currentText().isEmpty())
        return {};
    // Each criterion is a literal contains-match: what is typed is searched
    // for as it stands, apostrophes and wildcard signs included.
    const auto typed = [](const QComboBox *box) { return box->currentText().trimmed(); };
    return QStringLiteral("SELECT * FROM 中医药材 WHERE ")
           + sql::allContain({
               {QStringLiteral("名称"), ui->Txtmcyc->text().trimmed()},
               {QStringLiteral("功效"), typed(ui->Cboycgx1)},
               {QStringLiteral("功效"), typed(ui->Cboycgx2)},
               {QStringLiteral("功效"), typed(ui->Cboycgx3)},
               {QStringLiteral("归经"), typed(ui->Cboycgj)},
               {QStringLiteral("性味"), typed(ui->Cboycxw)},
               {QStringLiteral("主治"), typed(ui->Cboyczz1)},
               {QStringLiteral("主治"), typed(ui->Cboyczz2)},
               {QStringLiteral("主治"), typed(ui->Cboyczz3)},
           });
}

void Frmzyll::showRecord(const QString &name)
{
    try {
        Database db = Database::open();
        yield();
        if (m_pane->herbPanel()->lookUp(db, name))
            ui->SSTab1->setCurrentIndex(1);
    } catch (const DbError &e) {
        MessageBox::information(this, errorText(ErrorForm::NoBreak, e));
    }
}

void Frmzyll::backToQuery()
{
    ui->SSTab1->setCurrentIndex(0);
    QpcZd();
    ui->Cmdseek->setFocus();
    yield();
}

} // namespace qhyf
