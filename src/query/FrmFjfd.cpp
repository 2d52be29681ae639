#include "query/FrmFjfd.h"

#include "ui_FrmFjfd.h"

#include "dictionaries/BuildStamp.h"
#include "prescriptions/CompositionWarning.h"
#include "query/QueryPane.h"
#include "records/StoredRecord.h"
#include "store/Database.h"
#include "store/SqlText.h"
#include "ui/BoxText.h"
#include "ui/EnterChain.h"
#include "ui/ErrorText.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

namespace qhyf {

using namespace Modukangxt;

namespace {

const QString kPrescriptions = QStringLiteral("中医方剂");

QueryPane::Design paneDesign(Ui::FrmFjfd *ui)
{
    const QString herbs = QStringLiteral("中医药材");
    QueryPane::Design design;
    design.controls = {ui->Txtmcyc, ui->MSFGrid, ui->CboFjpx, ui->Cmdseek, ui->Cmdqcls, ui->CmdHelp, ui->Cmdexit};
    // The herb tab, in stored order.
    design.herbBoxes = {ui->Txtycmc, ui->Txtycgj, ui->Txtycxw, ui->Txtycgy,
                        ui->Txtyczz, ui->Txtycyf, ui->Txtycyj, ui->Txtycgb};
    // Grid columns: name, composition, efficacy, indications, clinical application.
    design.gridFields = {0, 1, 2, 3, 6};
    design.table = kPrescriptions;
    design.gridFormat = QStringLiteral("<名 称|<组 成|<功 效|<主 治|方剂临床应用");
    design.sortChoices = {QStringLiteral("名称"), QStringLiteral("功效")};
    design.sortFields = {0, 2};
    design.rowTwips = 400;
    design.rowsResizable = false;
    design.nameFrozen = false;
    design.widths = kPrescriptionQueryWidths;
    design.pickLists = {
        {herbs, QStringLiteral("名称"), nullptr, {ui->Cbocxyc1, ui->Cbocxyc2, ui->Cbocxyc3}},
        {QStringLiteral("方剂功效"), {}, &kPrescriptionDictionaries, {ui->Cboycgx1, ui->Cboycgx2, ui->Cboycgx3}},
        {QStringLiteral("方剂主治"), {}, &kPrescriptionDictionaries, {ui->Cboyczz1, ui->Cboyczz2, ui->Cboyczz3}},
        {kPrescriptions, QStringLiteral("来源"), nullptr, {ui->Cbofjly}},
        {QStringLiteral("临床主治"), {}, &kPrescriptionDictionaries, {ui->Cbofjlc1, ui->Cbofjlc2, ui->Cbofjlc3}},
    };
    design.noMatch = QStringLiteral("查询条件输入错误。");
    design.noName = QStringLiteral("未有要查询的方剂");
    design.helpTopic = QStringLiteral("F-J");
    return design;
}

// Sources stored with a closing full stop lose it, one per browse. (The last
// character is taken by its position: a negative start counts from the end
// in the data file only.)
const QString kShortenSources = QStringLiteral(
    "UPDATE 中医方剂 SET 来源 = substr(来源, 1, length(来源) - 1) WHERE substr(来源, length(来源)) = '。'");

void reportError(QWidget *parent, const DbError &e)
{
    MessageBox::information(parent, errorText(ErrorForm::NoBreak, e));
    setNormalPointer();
}

} // namespace

FrmFjfd::FrmFjfd(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::FrmFjfd>())
{
    ui->setupUi(this);
    m_pane = new QueryPane(this, this, paneDesign(ui.get()));
    setUpEnterChain();

    // The herb tab, filled from a herb name selected in the composition.
    m_pane->herbPanel()->offerLookUpIn(ui->TxtFjgc, QStringLiteral("药材特点浏览"));
    connect(m_pane->herbPanel(), &HerbPanel::herbShown, this, [this] {
        ui->SSTab1->setCurrentIndex(2);
        yield();
    });
    new CompositionWarning(ui->TxtFjgc, ui->LabFjjj, this);

    // Each display tab has its way back to the criteria.
    connect(ui->CmdCkba, &QPushButton::clicked, this, [this] {
        QpcFj();
        ui->SSTab1->setCurrentIndex(0);
    });
    connect(ui->CmdBack, &QPushButton::clicked, this, [this] {
        QpcYc();
        ui->SSTab1->setCurrentIndex(0);
    });

    // Opening: a clearing with no sort choice yet (nothing is listed), then
    // the first sort choice runs the query with empty criteria.
    ui->SSTab1->setCurrentIndex(2);
    Qpcls();
    m_pane->chooseFirstSort();
}

FrmFjfd::~FrmFjfd() = default;

ResultModel *FrmFjfd::resultModel() const { return m_pane->model(); }

void FrmFjfd::setUpEnterChain()
{
    auto *chain = new EnterChain(this);
    // Criteria: Enter moves on only from a box that holds text.
    const QList<QWidget *> criteria{ui->Txtmcyc,  ui->Cbofjly,  ui->Cbocxyc1, ui->Cbocxyc2,
                                    ui->Cbocxyc3, ui->Cboycgx1, ui->Cboycgx2, ui->Cboycgx3,
                                    ui->Cboyczz1, ui->Cboyczz2, ui->Cboyczz3, ui->Cmdseek};
    for (int i = 0; i + 1 < criteria.size(); ++i)
        chain->link(criteria.at(i), criteria.at(i + 1), EnterChain::When::Filled);
    // Prescription tab: the same, selecting the whole text of the next box.
    const QList<QWidget *> prescription{ui->TxtFjmc, ui->TxtFjgc, ui->TxtFjgx, ui->TxtFjzz,
                                        ui->TxtFjyf, ui->TxtFjlc, ui->TxtFjly};
    for (int i = 0; i < prescription.size(); ++i) {
        QWidget *next = i + 1 < prescription.size() ? prescription.at(i + 1) : nullptr;
        chain->link(prescription.at(i), next, EnterChain::When::Filled);
        chain->setArrival(prescription.at(i), EnterChain::Arrive::SelectAll);
    }
    chain->setArrival(ui->TxtFjlc, EnterChain::Arrive::CaretAtEnd);
    selectAllOnFocus(ui->TxtFjly);
    // Herb tab: Enter moves on whatever the box holds.
    const QList<QWidget *> herb{ui->Txtycmc, ui->Txtycxw, ui->Txtycgj, ui->Txtycgy,
                                ui->Txtyczz, ui->Txtycyj, ui->Txtycyf};
    for (int i = 0; i < herb.size(); ++i) {
        QWidget *next = i + 1 < herb.size() ? herb.at(i + 1) : nullptr;
        chain->link(herb.at(i), next, EnterChain::When::Always);
        chain->setArrival(herb.at(i), EnterChain::Arrive::SelectAll);
    }
    chain->link(ui->Txtycgb, nullptr, EnterChain::When::Always);
}

QList<QWidget *> FrmFjfd::prescriptionBoxes() const
{
    // 名称 构成 功效 主治 用法 来源 应用 临床
    return {ui->TxtFjmc, ui->TxtFjgc, ui->TxtFjgx, ui->TxtFjzz, ui->TxtFjyf, ui->TxtFjly, ui->TxtFjyy, ui->TxtFjlc};
}

void FrmFjfd::Qpcls()
{
    ui->SSTab1->setCurrentIndex(2);
    QpcYc();
    QpcFj();
    yield();
    MsfgridAdd();
    yield();
    // The lists are read after the browse: it takes the closing "。" off the
    // sources, and a source offered with it would find nothing.
    m_pane->pickLists()->refresh();
    m_pane->clearCriteria();
    ui->CmdLink->setEnabled(false);
    ui->SSTab1->setCurrentIndex(0);
    setNormalPointer();
}

void FrmFjfd::QpcFj()
{
    for (QWidget *box : prescriptionBoxes())
        setBoxText(box, QString());
    yield();
}

void FrmFjfd::QpcYc() { m_pane->herbPanel()->clear(); }

void FrmFjfd::MsfgridAdd()
{
    try {
        Database db = Database::open();
        db.execute(kShortenSources);
        yield();
        m_pane->browse(db);
    } catch (const DbError &e) {
        reportError(this, e);
    }
}

QString FrmFjfd::criteriaStatement()
{
    // The criteria are kept as searched: trimmed, back in their boxes.
    ui->Txtmcyc->setText(ui->Txtmcyc->text().trimmed());
    for (QComboBox *c : m_pane->pickLists()->criteria())
        c->setEditText(c->currentText().trimmed());
    if (!m_pane->sortChosen())
        return {};

    // Literal contains-matches: what is typed is searched for as it stands.
    auto criterion = [](const QString &column, const QComboBox *box) {
        return std::pair<QString, QString>(column, box->currentText());
    };
    return QStringLiteral("SELECT * FROM 中医方剂 WHERE ")
           + sql::allContain({
               {QStringLiteral("名称"), ui->Txtmcyc->text()},
               criterion(QStringLiteral("构成"), ui->Cbocxyc1),
               criterion(QStringLiteral("构成"), ui->Cbocxyc2),
               criterion(QStringLiteral("构成"), ui->Cbocxyc3),
               criterion(QStringLiteral("功效"), ui->Cboycgx1),
               criterion(QStringLiteral("功效"), ui->Cboycgx2),
               criterion(QStringLiteral("功效"), ui->Cboycgx3),
               criterion(QStringLiteral("主治"), ui->Cboyczz1),
               criterion(QStringLiteral("主治"), ui->Cboyczz2),
               criterion(QStringLiteral("主治"), ui->Cboyczz3),
               criterion(QStringLiteral("应用"), ui->Cbofjlc1),
               criterion(QStringLiteral("应用"), ui->Cbofjlc2),
               criterion(QStringLiteral("应用"), ui->Cbofjlc3),
               criterion(QStringLiteral("来源"), ui->Cbofjly),
           });
}

void FrmFjfd::showRecord(const QString &name)
{
    try {
        Database db = Database::open();
        yield();
        const QStringList fields = storedRecord(db, kPrescriptions, name);
        yield();
        if (fields.isEmpty())
            return; // deleted in the meantime: nothing to show
        // Shown as stored, blanks included.
        const QList<QWidget *> boxes = prescriptionBoxes();
        for (int i = 0; i < boxes.size(); ++i)
            setBoxText(boxes.at(i), fields.value(i));
        ui->SSTab1->setCurrentIndex(1);
    } catch (const DbError &e) {
        reportError(this, e);
    }
}

} // namespace qhyf
