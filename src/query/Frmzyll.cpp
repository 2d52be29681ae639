#include "query/Frmzyll.h"

#include "ui_Frmzyll.h"

#include "query/ColumnMenu.h"
#include "query/ColumnWidths.h"
#include "query/DictionaryLists.h"
#include "query/FrozenColumn.h"
#include "query/PickList.h"
#include "query/QueryText.h"
#include "query/ResultGrid.h"
#include "store/Database.h"
#include "store/SqlText.h"
#include "ui/BusyPointer.h"
#include "ui/EnterChain.h"
#include "ui/ErrorText.h"
#include "ui/InputRules.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

#include <QApplication>
#include <QStringListModel>

namespace qhyf {

using namespace Modukangxt;

namespace {

const QString kHerbs = QStringLiteral("中医药材");
const QString kGridFormat =
    QStringLiteral("<  药 材 名 称|<归 经|<性  味|<功  用|<主    治|<用   法|<宜     忌");
const QStringList kSortChoices{QStringLiteral("名称"), QStringLiteral("性味"), QStringLiteral("归经"),
                               QStringLiteral("功效")};
const QList<int> kGridFields{0, 1, 2, 3, 4, 5, 6};
// Field position of each sort choice.
const QList<int> kSortFields{0, 2, 1, 3};
constexpr int kRowTwips = 300;

} // namespace

Frmzyll::Frmzyll(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::Frmzyll>())
{
    ui->setupUi(this);
    limitGbk(ui->Txtmcyc, 20);

    // Grid set-up: seven columns under their headings, then the stored widths.
    m_result = new ResultModel(kGridFormat, this);
    setUpResultGrid(ui->Msfgrid, m_result, kRowTwips, true);
    attachColumnMenu(ui->Msfgrid, kHerbQueryWidths);
    freezeFirstColumn(ui->Msfgrid);
    ReadColW();
    yield();

    m_natures = new QStringListModel(this);
    m_meridians = new QStringListModel(this);
    m_efficacy = new QStringListModel(this);
    m_indications = new QStringListModel(this);
    attachPickList(ui->Cboycxw, m_natures);
    attachPickList(ui->Cboycgj, m_meridians);
    for (QComboBox *c : {ui->Cboycgx1, ui->Cboycgx2, ui->Cboycgx3})
        attachPickList(c, m_efficacy);
    for (QComboBox *c : {ui->Cboyczz1, ui->Cboyczz2, ui->Cboyczz3})
        attachPickList(c, m_indications);

    // Detail boxes: Enter walks them in this order and ends on Cmdedit.
    auto *chain = new EnterChain(this);
    const QList<QWidget *> details{ui->TxtYcmc, ui->Txtycxw, ui->Txtycgj, ui->Txtycgy,
                                   ui->Txtyczz, ui->Txtycyj, ui->Txtycyf, ui->Txtycxd};
    for (int i = 0; i < details.size(); ++i) {
        QWidget *next = i + 1 < details.size() ? details.at(i + 1) : ui->Cmdedit;
        chain->link(details.at(i), next, EnterChain::When::Always);
        chain->setArrival(details.at(i), EnterChain::Arrive::SelectAll);
    }

    connect(ui->Cmdseek, &QPushButton::clicked, this, &Frmzyll::runQuery);
    connect(ui->CboPxnr, &QComboBox::currentIndexChanged, this, &Frmzyll::runQuery);
    connect(ui->Cmdqcls, &QPushButton::clicked, this, [this] {
        Qpcls();
        yield();
    });
    connect(ui->Msfgrid, &QTableView::clicked, this, &Frmzyll::showClickedHerb);
    connect(ui->Cmdedit, &QPushButton::clicked, this, &Frmzyll::backToQuery);
    connect(ui->Cmdexit, &QPushButton::clicked, this, &Frmzyll::leave);
    connect(ui->CmdHelp, &QPushButton::clicked, this, [this] { showHelp(this, QStringLiteral("Y-C")); });

    // Reset with no sort choice yet (the grid stays empty), then choose the
    // first sort item: that runs the query with all criteria empty.
    Qpcls();
    {
        const QSignalBlocker quiet(ui->CboPxnr);
        ui->CboPxnr->clear();
        ui->CboPxnr->addItems(kSortChoices);
        ui->CboPxnr->setCurrentIndex(-1);
    }
    ui->CboPxnr->setCurrentIndex(0);
    yield();
}

Frmzyll::~Frmzyll() = default;

void Frmzyll::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        placeAtTop(this);
        // The keys begin in the name criterion, not on the tabs.
        ui->Txtmcyc->setFocus();
    }
}

QList<QComboBox *> Frmzyll::criterionCombos() const
{
    return {ui->Cboycxw,  ui->Cboycgj,  ui->Cboycgx1, ui->Cboycgx2,
            ui->Cboycgx3, ui->Cboyczz1, ui->Cboyczz2, ui->Cboyczz3};
}

void Frmzyll::ReadColW() { qhyf::ReadColW(ui->Msfgrid, kHerbQueryWidths); }

void Frmzyll::WriteColW() { qhyf::WriteColW(ui->Msfgrid, kHerbQueryWidths); }

void Frmzyll::refreshPickLists()
{
    try {
        Database db = Database::open();
        const QList<QStringList> herbLists =
            query::pickLists(db, kHerbs, {QStringLiteral("性味"), QStringLiteral("归经")});
        setEntries(m_natures, herbLists.at(0));
        setEntries(m_meridians, herbLists.at(1));
        setEntries(m_efficacy, dictionaryList(db, kHerbDictionaries, QStringLiteral("药材功效")));
        setEntries(m_indications, dictionaryList(db, kHerbDictionaries, QStringLiteral("药材主治")));
    } catch (const DbError &) {
        // The lists keep what they showed; the grid fill that follows reports
        // an unreadable data file.
    }
}

void Frmzyll::Qpcls()
{
    ui->SSTab1->setCurrentIndex(1);
    refreshPickLists();
    QpcZd();
    ui->Txtmcyc->clear();
    for (QComboBox *c : criterionCombos())
        clearCriterion(c);
    yield();
    MsfgridAdd();
    yield();
    ui->CmdLink->setEnabled(false);
    ui->SSTab1->setCurrentIndex(0);
    setNormalPointer();
}

void Frmzyll::QpcZd()
{
    for (QLineEdit *e : {ui->TxtYcmc, ui->Txtycxw, ui->Txtycgj})
        e->clear();
    for (QPlainTextEdit *e : {ui->Txtycgy, ui->Txtyczz, ui->Txtycyf, ui->Txtycyj, ui->Txtycxd})
        e->clear();
}

void Frmzyll::reportFillError(int number, const QString &description)
{
    MessageBox::show(this, errorText(ErrorForm::TwoBreaks, number, description), QMessageBox::NoIcon,
                     QMessageBox::Ok, QApplication::applicationName());
    setNormalPointer();
}

void Frmzyll::MsfgridAdd()
{
    try {
        Database db = Database::open();
        yield();
        const QString statement = kSortChoices.contains(ui->CboPxnr->currentText())
                                      ? QStringLiteral("SELECT * FROM 中医药材")
                                      : QStringLiteral("SELECT * FROM 中医药材 WHERE 名称=''");
        Recordset rs = db.storedQuery(QStringLiteral("000"), statement);
        m_result->clear();
        // Only an empty result leaves the grid empty: a herb without a name
        // sorts first and must not hide all the others.
        if (rs.isEmpty())
            return;
        yield();
        const BusyPointer busy;
        m_result->fill(rs, kGridFields, sortOrder());
        rs.close();
        db.close();
        yield();
    } catch (const DbError &e) {
        reportFillError(e.number(), e.description());
    }
}

QList<int> Frmzyll::sortOrder() const
{
    const qsizetype choice = kSortChoices.indexOf(ui->CboPxnr->currentText());
    return query::pinyinOrder(kSortFields.at(choice < 0 ? 0 : choice));
}

void Frmzyll::runQuery()
{
    const QString sort = ui->CboPxnr->currentText();
    if (sort.isEmpty())
        return;
    // Each criterion is a literal contains-match: what is typed is searched
    // for as it stands, apostrophes and wildcard signs included.
    const QString statement =
        QStringLiteral("SELECT * FROM 中医药材 WHERE ")
        + query::allContain({
            {QStringLiteral("名称"), ui->Txtmcyc->text().trimmed()},
            {QStringLiteral("功效"), ui->Cboycgx1->currentText().trimmed()},
            {QStringLiteral("功效"), ui->Cboycgx2->currentText().trimmed()},
            {QStringLiteral("功效"), ui->Cboycgx3->currentText().trimmed()},
            {QStringLiteral("归经"), ui->Cboycgj->currentText().trimmed()},
            {QStringLiteral("性味"), ui->Cboycxw->currentText().trimmed()},
            {QStringLiteral("主治"), ui->Cboyczz1->currentText().trimmed()},
            {QStringLiteral("主治"), ui->Cboyczz2->currentText().trimmed()},
            {QStringLiteral("主治"), ui->Cboyczz3->currentText().trimmed()},
        });
    const BusyPointer busy;
    try {
        Database db = Database::open();
        yield();
        Recordset rs = db.storedQuery(QStringLiteral("000"), statement);
        yield();
        if (rs.isEmpty()) {
            rs.close();
            db.close();
            MessageBox::information(this, QStringLiteral("没有符合条件的药材。"));
            Qpcls();
            return;
        }
        yield();
        m_result->fill(rs, kGridFields, sortOrder());
        rs.close();
        db.close();
        yield();
    } catch (const DbError &e) {
        MessageBox::information(this, errorText(ErrorForm::NoBreak, e));
    }
}

void Frmzyll::showClickedHerb(const QModelIndex &index)
{
    if (!index.isValid() || index.row() >= m_result->rowCount())
        return;
    ui->Msfgrid->setCurrentIndex(m_result->index(index.row(), 0));
    const QString name = m_result->cellText(index.row(), 0).trimmed();
    if (name.isEmpty()) {
        MessageBox::information(this, QStringLiteral("未有要查询的药材"));
        return;
    }
    try {
        Database db = Database::open();
        yield();
        Recordset rs = db.storedQuery(QStringLiteral("000"),
                                      QStringLiteral("SELECT * FROM 中医药材 WHERE 名称 = ") + sql::literal(name));
        if (rs.isEmpty() || isNull(rs.value(0)))
            return;
        yield();
        const QList<QWidget *> boxes{ui->TxtYcmc, ui->Txtycgj, ui->Txtycxw, ui->Txtycgy,
                                     ui->Txtyczz, ui->Txtycyf, ui->Txtycyj, ui->Txtycxd};
        for (int i = 0; i < boxes.size(); ++i) {
            const QString text = i < rs.fieldCount() ? textOf(rs.value(i)) : QString();
            if (auto *line = qobject_cast<QLineEdit *>(boxes.at(i)))
                line->setText(text);
            else
                static_cast<QPlainTextEdit *>(boxes.at(i))->setPlainText(text);
        }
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

void Frmzyll::leave()
{
    WriteColW();
    yield();
    close();
    yield();
    MenuOn();
}

} // namespace qhyf
