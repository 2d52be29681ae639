#include "query/FrmFjfd.h"

#include "ui_FrmFjfd.h"

#include "pinyin/SpelledName.h"
#include "prescriptions/CompositionWarning.h"
#include "query/ColumnMenu.h"
#include "query/ColumnWidths.h"
#include "query/DictionaryLists.h"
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

#include <QMenu>
#include <QStringListModel>

namespace qhyf {

using namespace Modukangxt;

namespace {

const QString kPrescriptions = QStringLiteral("中医方剂");
const QString kGridFormat = QStringLiteral("<名 称|<组 成|<功 效|<主 治|方剂临床应用");
const QStringList kSortChoices{QStringLiteral("名称"), QStringLiteral("功效")};
// Grid columns: name, composition, efficacy, indications, clinical application.
const QList<int> kGridFields{0, 1, 2, 3, 6};
// Field position of each sort choice.
const QList<int> kSortFields{0, 2};
constexpr int kRowTwips = 400;

// Sources stored with a closing full stop lose it, one per browse. (The last
// character is taken by its position: a negative start counts from the end
// in the data file only.)
const QString kShortenSources = QStringLiteral(
    "UPDATE 中医方剂 SET 来源 = substr(来源, 1, length(来源) - 1) WHERE substr(来源, length(来源)) = '。'");

void setBoxText(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        edit->setPlainText(text);
}

void reportError(QWidget *parent, const DbError &e)
{
    MessageBox::information(parent, errorText(ErrorForm::NoBreak, e));
    setNormalPointer();
}

} // namespace

FrmFjfd::FrmFjfd(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::FrmFjfd>())
{
    ui->setupUi(this);
    limitGbk(ui->Txtmcyc, 20);

    m_herbNames = new QStringListModel(this);
    m_efficacy = new QStringListModel(this);
    m_indications = new QStringListModel(this);
    m_sources = new QStringListModel(this);
    m_clinical = new QStringListModel(this);
    attachPickList(ui->Cbofjly, m_sources);
    for (QComboBox *c : {ui->Cbocxyc1, ui->Cbocxyc2, ui->Cbocxyc3})
        attachPickList(c, m_herbNames);
    for (QComboBox *c : {ui->Cboycgx1, ui->Cboycgx2, ui->Cboycgx3})
        attachPickList(c, m_efficacy);
    for (QComboBox *c : {ui->Cboyczz1, ui->Cboyczz2, ui->Cboyczz3})
        attachPickList(c, m_indications);
    for (QComboBox *c : {ui->Cbofjlc1, ui->Cbofjlc2, ui->Cbofjlc3})
        attachPickList(c, m_clinical);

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

    // The herb menu pops up over a herb name selected in the composition.
    m_seekyc = new QMenu(this);
    m_seekyc->setObjectName(QStringLiteral("seekyc"));
    QAction *findYc = m_seekyc->addAction(QStringLiteral("药材特点浏览"));
    findYc->setObjectName(QStringLiteral("FindYc"));
    connect(findYc, &QAction::triggered, this, &FrmFjfd::showHerb);
    ui->TxtFjgc->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->TxtFjgc, &QWidget::customContextMenuRequested, this, &FrmFjfd::offerHerbMenu);
    new CompositionWarning(ui->TxtFjgc, ui->LabFjjj, this);

    connect(ui->Cmdseek, &QPushButton::clicked, this, &FrmFjfd::runQuery);
    connect(ui->CboFjpx, &QComboBox::currentIndexChanged, this, &FrmFjfd::runQuery);
    connect(ui->Cmdqcls, &QPushButton::clicked, this, [this] {
        Qpcls();
        yield();
    });
    connect(ui->MSFGrid, &QTableView::clicked, this, &FrmFjfd::showPrescription);
    connect(ui->CmdCkba, &QPushButton::clicked, this, [this] {
        QpcFj();
        ui->SSTab1->setCurrentIndex(0);
    });
    connect(ui->CmdBack, &QPushButton::clicked, this, [this] {
        QpcYc();
        ui->SSTab1->setCurrentIndex(0);
    });
    connect(ui->Cmdexit, &QPushButton::clicked, this, &FrmFjfd::leave);
    connect(ui->CmdHelp, &QPushButton::clicked, this, [this] { showHelp(this, QStringLiteral("F-J")); });

    // Opening: grid and widths, a clearing with no sort choice yet (nothing is
    // listed), then the first sort choice runs the query with empty criteria.
    m_result = new ResultModel(kGridFormat, this);
    setUpResultGrid(ui->MSFGrid, m_result, kRowTwips, false);
    attachColumnMenu(ui->MSFGrid, kPrescriptionQueryWidths);
    ReadColW();
    yield();
    ui->SSTab1->setCurrentIndex(2);
    Qpcls();
    {
        const QSignalBlocker quiet(ui->CboFjpx);
        ui->CboFjpx->clear();
        ui->CboFjpx->addItems(kSortChoices);
        ui->CboFjpx->setCurrentIndex(-1);
    }
    ui->CboFjpx->setCurrentIndex(0);
    yield();
}

FrmFjfd::~FrmFjfd() = default;

void FrmFjfd::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        placeAtTop(this);
        // The keys begin in the name criterion, not on the tabs.
        ui->Txtmcyc->setFocus();
    }
}

QList<QComboBox *> FrmFjfd::criterionCombos() const
{
    return {ui->Cbocxyc1, ui->Cbocxyc2, ui->Cbocxyc3, ui->Cboycgx1, ui->Cboycgx2,
            ui->Cboycgx3, ui->Cboyczz1, ui->Cboyczz2, ui->Cboyczz3, ui->Cbofjly,
            ui->Cbofjlc1, ui->Cbofjlc2, ui->Cbofjlc3};
}

void FrmFjfd::ReadColW() { qhyf::ReadColW(ui->MSFGrid, kPrescriptionQueryWidths); }

void FrmFjfd::WriteColW() { qhyf::WriteColW(ui->MSFGrid, kPrescriptionQueryWidths); }

void FrmFjfd::refreshPickLists()
{
    try {
        Database db = Database::open();
        setEntries(m_herbNames, query::pickList(db, QStringLiteral("中医药材"), QStringLiteral("名称")));
        setEntries(m_efficacy, dictionaryList(db, kPrescriptionDictionaries, QStringLiteral("方剂功效")));
        setEntries(m_indications, dictionaryList(db, kPrescriptionDictionaries, QStringLiteral("方剂主治")));
        setEntries(m_sources, query::pickList(db, kPrescriptions, QStringLiteral("来源")));
        setEntries(m_clinical, dictionaryList(db, kPrescriptionDictionaries, QStringLiteral("临床主治")));
    } catch (const DbError &) {
        // The lists keep what they showed; the browse that follows reports an
        // unreadable data file.
    }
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
    refreshPickLists();
    ui->Txtmcyc->clear();
    for (QComboBox *c : criterionCombos())
        clearCriterion(c);
    ui->CmdLink->setEnabled(false);
    ui->SSTab1->setCurrentIndex(0);
    setNormalPointer();
}

void FrmFjfd::QpcFj()
{
    for (QWidget *box : {static_cast<QWidget *>(ui->TxtFjmc), static_cast<QWidget *>(ui->TxtFjgc),
                         static_cast<QWidget *>(ui->TxtFjgx), static_cast<QWidget *>(ui->TxtFjzz),
                         static_cast<QWidget *>(ui->TxtFjyf), static_cast<QWidget *>(ui->TxtFjlc),
                         static_cast<QWidget *>(ui->TxtFjly), static_cast<QWidget *>(ui->TxtFjyy)})
        setBoxText(box, QString());
    yield();
}

void FrmFjfd::QpcYc()
{
    for (QWidget *box : {static_cast<QWidget *>(ui->Txtycmc), static_cast<QWidget *>(ui->Txtycxw),
                         static_cast<QWidget *>(ui->Txtycgj), static_cast<QWidget *>(ui->Txtycgy),
                         static_cast<QWidget *>(ui->Txtyczz), static_cast<QWidget *>(ui->Txtycyj),
                         static_cast<QWidget *>(ui->Txtycyf), static_cast<QWidget *>(ui->Txtycgb)})
        setBoxText(box, QString());
}

void FrmFjfd::fillGrid(Recordset &rs)
{
    yield();
    const qsizetype choice = kSortChoices.indexOf(ui->CboFjpx->currentText());
    m_result->fill(rs, kGridFields, query::pinyinOrder(kSortFields.at(choice < 0 ? 0 : choice)));
    yield();
}

void FrmFjfd::MsfgridAdd()
{
    try {
        Database db = Database::open();
        db.execute(kShortenSources);
        yield();
        const QString statement = kSortChoices.contains(ui->CboFjpx->currentText())
                                      ? QStringLiteral("SELECT * FROM 中医方剂")
                                      : QStringLiteral("SELECT * FROM 中医方剂 WHERE 名称=''");
        Recordset rs = db.storedQuery(QStringLiteral("000"), statement);
        yield();
        m_result->clear();
        // Only an empty result leaves the grid empty: a prescription without
        // a name sorts first and must not hide all the others.
        if (rs.isEmpty())
            return;
        const BusyPointer busy;
        fillGrid(rs);
        rs.close();
        db.close();
    } catch (const DbError &e) {
        reportError(this, e);
    }
}

void FrmFjfd::runQuery()
{
    // The criteria are kept as searched: trimmed, back in their boxes.
    ui->Txtmcyc->setText(ui->Txtmcyc->text().trimmed());
    for (QComboBox *c : criterionCombos())
        c->setEditText(c->currentText().trimmed());
    const QString sort = ui->CboFjpx->currentText();
    if (!kSortChoices.contains(sort))
        return;

    // Literal contains-matches: what is typed is searched for as it stands.
    auto criterion = [](const QString &column, const QComboBox *box) {
        return std::pair<QString, QString>(column, box->currentText());
    };
    const QString statement =
        QStringLiteral("SELECT * FROM 中医方剂 WHERE ")
        + query::allContain({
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

    const BusyPointer busy;
    try {
        Database db = Database::open();
        yield();
        Recordset rs = db.storedQuery(QStringLiteral("000"), statement);
        yield();
        if (rs.isEmpty()) {
            rs.close();
            db.close();
            MessageBox::information(this, QStringLiteral("查询条件输入错误。"));
            Qpcls();
            return;
        }
        fillGrid(rs);
        rs.close();
        db.close();
    } catch (const DbError &e) {
        reportError(this, e);
    }
}

void FrmFjfd::showPrescription(const QModelIndex &index)
{
    if (!index.isValid() || index.row() >= m_result->rowCount())
        return;
    ui->MSFGrid->setCurrentIndex(m_result->index(index.row(), 0));
    const QString name = m_result->cellText(index.row(), 0).trimmed();
    if (name.isEmpty()) {
        MessageBox::information(this, QStringLiteral("未有要查询的方剂"));
        return;
    }
    try {
        Database db = Database::open();
        yield();
        Recordset rs = db.storedQuery(QStringLiteral("000"),
                                      QStringLiteral("SELECT * FROM 中医方剂 WHERE 名称 = ") + sql::literal(name));
        yield();
        if (rs.isEmpty() || isNull(rs.value(0)))
            return; // deleted in the meantime: nothing to show
        yield();
        // Shown as stored, blanks included.
        const QList<QWidget *> boxes{ui->TxtFjmc, ui->TxtFjgc, ui->TxtFjgx, ui->TxtFjzz,
                                     ui->TxtFjyf, ui->TxtFjly, ui->TxtFjyy, ui->TxtFjlc};
        for (int i = 0; i < boxes.size(); ++i)
            setBoxText(boxes.at(i), i < rs.fieldCount() ? textOf(rs.value(i)) : QString());
        ui->SSTab1->setCurrentIndex(1);
    } catch (const DbError &e) {
        reportError(this, e);
    }
}

void FrmFjfd::offerHerbMenu(const QPoint &pos)
{
    if (ui->TxtFjgc->textCursor().selectedText().trimmed().isEmpty())
        return;
    m_seekyc->popup(ui->TxtFjgc->viewport()->mapToGlobal(pos));
}

void FrmFjfd::showHerb()
{
    const QString selected = ui->TxtFjgc->textCursor().selectedText().trimmed();
    if (selected.isEmpty())
        return;
    try {
        Database db = Database::open();
        yield();
        const QString name = pinyin::storedNameSpelled(db, QStringLiteral("中医药材"), selected);
        Recordset rs = db.storedQuery(QStringLiteral("000"),
                                      QStringLiteral("SELECT * FROM 中医药材 WHERE 名称 =") + sql::literal(name));
        yield();
        if (rs.isEmpty() || isNull(rs.value(0))) {
            MessageBox::information(this, QStringLiteral("查询药材的名称不对或系统中没有登记要查询的药材"));
            return;
        }
        const QList<QWidget *> boxes{ui->Txtycmc, ui->Txtycgj, ui->Txtycxw, ui->Txtycgy,
                                     ui->Txtyczz, ui->Txtycyf, ui->Txtycyj, ui->Txtycgb};
        for (int i = 0; i < boxes.size(); ++i)
            setBoxText(boxes.at(i), i < rs.fieldCount() ? textOf(rs.value(i)) : QString());
        yield();
        rs.close();
        db.close();
        ui->SSTab1->setCurrentIndex(2);
        yield();
    } catch (const DbError &e) {
        reportError(this, e);
    }
}

void FrmFjfd::leave()
{
    WriteColW();
    close();
    yield();
    yield();
    MenuOn();
}

} // namespace qhyf
