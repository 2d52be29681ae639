#include "prescriptions/Frmfjdl.h"

#include "ui_Frmfjdl.h"

#include "pinyin/PinyinCompleter.h"
#include "prescriptions/CompositionWarning.h"
#include "records/EntryPane.h"
#include "records/HerbPanel.h"
#include "records/NameList.h"
#include "records/StoredRecord.h"
#include "store/Database.h"
#include "store/TextGz.h"
#include "ui/BoxText.h"
#include "ui/BusyPointer.h"
#include "ui/EnterChain.h"
#include "ui/ErrorText.h"
#include "ui/Fonts.h"
#include "ui/InputRules.h"
#include "ui/KeyHook.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTextCursor>

namespace qhyf {

namespace {

const QString kPrescriptions = QStringLiteral("中医方剂");
const QString kNameIndex = QStringLiteral("fjmci");

// The form is drawn for 96 dots per inch (15 twips per pixel); other logical
// resolutions scale every placed control.
void scaleToScreen(QWidget *form, const QList<QWidget *> &containers)
{
    const double ratio = form->logicalDpiX() / 96.0;
    if (qFuzzyCompare(ratio, 1.0))
        return;
    const auto scaled = [ratio](const QRect &r) {
        return QRect(qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio),
                     qRound(r.height() * ratio));
    };
    for (QWidget *container : containers)
        for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->setGeometry(scaled(child->geometry()));
    form->resize(scaled(form->rect()).size());
}

} // namespace

Frmfjdl::Frmfjdl(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::Frmfjdl>()), Data1(new NameList(this))
{
    ui->setupUi(this);
    ui->SSTab1->setGeometry(rect());
    scaleToScreen(this, {ui->SSTab1Tab0, ui->SSTab1Tab1});
    ui->SSTab1->setGeometry(rect());
    // The controls are placed, not laid out: the form keeps its drawn size.
    setFixedSize(size());

    // The second tab: a herb looked up from the composition, in stored order.
    m_herb = new HerbPanel({ui->Txtycmc, ui->Txtycgj, ui->Txtycxw, ui->Txtycgy, ui->Txtyczz, ui->Txtycyf,
                            ui->Txtycyj, ui->Txtycgb},
                           this);
    for (QWidget *box : boxes())
        box->setFont(fonts::songti(10.5));
    for (QWidget *box : m_herb->boxes())
        box->setFont(fonts::songti(10.5));

    limitGbk({{ui->TxtFjmc, 30}, {ui->TxtFjly, 50}, {ui->TxtFjgy, 240}, {ui->TxtFjzz, 400}, {ui->TxtFjyf, 240},
              {ui->TxtLcyy, 400}, {ui->TxtLcxd, 2000}});
    setUpEnterChain();

    Data1->setObjectName(QStringLiteral("Data1"));
    ui->ListFjmc->setModel(Data1);
    connect(ui->ListFjmc, &QAbstractItemView::clicked, this, &Frmfjdl::lookUpListEntry);
    // Enter on an entry loads it as a click does.
    connect(ui->ListFjmc, &QAbstractItemView::activated, this, &Frmfjdl::lookUpListEntry);
    // Pinyin typed into the name box offers the listed prescriptions it
    // spells; the one chosen is looked up as Enter looks up a typed name.
    connect(PinyinCompleter::attach(ui->TxtFjmc, Data1, PinyinCompleter::Offer::ForLatin),
            &PinyinCompleter::chosen, this, &Frmfjdl::lookUpName);

    m_herb->offerLookUpIn(ui->TxtFjnr, QStringLiteral("查询药材特点"));
    connect(m_herb, &HerbPanel::herbShown, this, [this] {
        KcxsJb();
        ui->SSTab1->setCurrentIndex(1);
        Modukangxt::yield();
    });

    Labbq = {ui->Labbq_0, ui->Labbq_1, ui->Labbq_2, ui->Labbq_3,
             ui->Labbq_4, ui->Labbq_5, ui->Labbq_6, ui->Labbq_7};
    new CompositionWarning(ui->TxtFjnr, ui->LabFjjj, this);

    // The print button and the exit wait before the report goes out.
    EntryPane::attach(this,
                      {ui->CmdSave, ui->Cmdedit, ui->Cmddele, ui->Cmdseek, ui->Cmdqcls, ui->Cmdprnt, ui->Cmdyl, ui->CmdQuit},
                      ui->TxtFjmc, true);

    // The keys begin in the name box, not on the tabs.
    Modukangxt::placeAtTopWhenShown(this, ui->TxtFjmc);
    Qpcls();
    Modukangxt::yield();
    Modukangxt::setNormalPointer();
}

Frmfjdl::~Frmfjdl() = default;

QSize Frmfjdl::sizeHint() const { return minimumSize(); }

void Frmfjdl::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // However the window is closed, the main menus come back.
    if (event->isAccepted() && !m_closed) {
        m_closed = true;
        Modukangxt::MenuOn();
    }
}

QList<QWidget *> Frmfjdl::boxes() const
{
    return {ui->TxtFjmc, ui->TxtFjnr, ui->TxtFjgy, ui->TxtFjzz, ui->TxtFjyf, ui->TxtFjly, ui->TxtLcyy, ui->TxtLcxd};
}

PrescriptionRecord Frmfjdl::record() const
{
    QStringList texts;
    for (QWidget *box : boxes())
        texts << boxText(box);
    return {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7]};
}

void Frmfjdl::showRecord(const QStringList &fields)
{
    const QList<QWidget *> shown = boxes();
    for (int i = 0; i < shown.size(); ++i)
        setBoxText(shown.at(i), fields.value(i));
}

void Frmfjdl::reportError(const DbError &error)
{
    Modukangxt::setNormalPointer();
    MessageBox::information(this, errorText(ErrorForm::NoBreak, error));
}

// ------------------------------------------------------------------ clearing

void Frmfjdl::KcxsGb() { showHerbPanel(false); }

void Frmfjdl::KcxsJb() { showHerbPanel(true); }

void Frmfjdl::showHerbPanel(bool shown)
{
    for (QWidget *w : m_herb->boxes())
        w->setVisible(shown);
    for (QLabel *label : Labbq)
        label->setVisible(shown);
}

void Frmfjdl::Qpcls()
{
    KcxsGb();
    Modukangxt::yield();
    showRecord({});
    try {
        Database db = Database::open();
        Data1->readTable(db, kPrescriptions);
        Modukangxt::yield();
        ui->Labfjsl->setText(QString::number(Data1->rowCount()) + QStringLiteral("剂"));
    } catch (const DbError &e) {
        reportError(e);
    }
    Modukangxt::yield();
    m_herb->clear();
    Modukangxt::setNormalPointer();
    ui->SSTab1->setCurrentIndex(0);
}

// ------------------------------------------------------------ input check

void Frmfjdl::SrnrJy()
{
    JyBl = 1;
    for (QWidget *box : std::initializer_list<QWidget *>{ui->TxtFjmc, ui->TxtFjzz, ui->TxtFjyf, ui->TxtFjnr,
                                                         ui->TxtFjgy})
        setBoxText(box, trimBlanks(boxText(box)));

    const struct {
        QWidget *box;
        const char16_t *message;
    } required[] = {
        {ui->TxtFjmc, u"输入方剂名称"}, {ui->TxtFjnr, u"输入方剂构成"}, {ui->TxtFjgy, u"输入方剂功效"},
        {ui->TxtFjzz, u"输入方剂主治"}, {ui->TxtFjyf, u"输入方剂用法"}, {ui->TxtFjly, u"输入方剂来源"},
    };
    for (const auto &r : required) {
        if (trimBlanks(boxText(r.box)).isEmpty()) {
            Modukangxt::setNormalPointer();
            MessageBox::information(this, QString::fromUtf16(r.message));
            r.box->setFocus();
            return;
        }
    }
    // The optional fields are never stored empty.
    if (boxText(ui->TxtLcyy).isEmpty())
        setBoxText(ui->TxtLcyy, QStringLiteral(" "));
    if (boxText(ui->TxtLcxd).isEmpty())
        setBoxText(ui->TxtLcxd, QStringLiteral(" "));
    JyBl = 0;
}

// ------------------------------------------------------ save, edit, delete

namespace {
// Fields 1 to 7 in the house style, in stored order.
void writeDescriptiveFields(Table &table, const PrescriptionRecord &r)
{
    QStringList fields = r.fields();
    for (int i = 1; i < 8; ++i)
        table.setField(i, TextGz(fields[i]));
}
} // namespace

void Frmfjdl::save()
{
    SrnrJy();
    if (JyBl == 1)
        return;
    const BusyPointer busy;
    try {
        Database db = Database::open();
        Table table = db.openTable(kPrescriptions);
        Modukangxt::yield();
        const PrescriptionRecord r = record();
        const QString name = trimBlanks(r.name);
        if (table.seek(kNameIndex, name)) {
            // Already on file: changing it is the edit button's work.
            ui->Cmdedit->setFocus();
        } else {
            table.addNew();
            table.setField(0, name);
            writeDescriptiveFields(table, r);
            table.update();
            db.close();
            Qpcls();
            ui->TxtFjmc->setFocus();
        }
    } catch (const DbError &e) {
        reportError(e);
        return;
    }
}

void Frmfjdl::edit()
{
    SrnrJy();
    if (JyBl == 1)
        return;
    const BusyPointer busy;
    try {
        Database db = Database::open();
        Table table = db.openTable(kPrescriptions);
        Modukangxt::yield();
        const PrescriptionRecord r = record();
        if (table.seek(kNameIndex, trimBlanks(r.name))) {
            // The name is the key: it stays as stored.
            table.edit();
            writeDescriptiveFields(table, r);
            table.update();
            db.close();
            Qpcls();
        }
    } catch (const DbError &e) {
        reportError(e);
        return;
    }
    ui->TxtFjmc->setFocus();
}

void Frmfjdl::remove()
{
    const QString shown = trimBlanks(boxText(ui->TxtFjmc));
    if (!MessageBox::askYesNo(this, QStringLiteral("确实要删除 ") + shown + QStringLiteral(" 方剂吗？")))
        return;
    SrnrJy();
    if (JyBl == 1)
        return;
    const BusyPointer busy;
    try {
        Database db = Database::open();
        Table table = db.openTable(kPrescriptions);
        Modukangxt::yield();
        // The name the user confirmed, whatever blanks surround it in the box.
        if (table.seek(kNameIndex, shown)) {
            table.edit();
            table.remove();
            db.close();
            Qpcls();
        }
    } catch (const DbError &e) {
        reportError(e);
        return;
    }
    Modukangxt::yield();
    ui->TxtFjmc->setFocus();
}

// ----------------------------------------------------------------- look-ups

void Frmfjdl::lookUpName()
{
    const QString name = trimBlanks(boxText(ui->TxtFjmc));
    try {
        Database db = Database::open();
        const QStringList fields = storedRecord(db, kPrescriptions, name);
        if (!fields.isEmpty())
            showRecord(fields);
    } catch (const DbError &e) {
        reportError(e);
        return;
    }
    Modukangxt::yield();
    Modukangxt::yield();
    ui->TxtFjnr->selectAll();
    ui->TxtFjnr->setFocus();
}

void Frmfjdl::lookUpListEntry(const QModelIndex &index)
{
    const QString name = trimBlanks(index.data().toString());
    try {
        Database db = Database::open();
        Table table = db.openTable(kPrescriptions);
        if (table.seek(kNameIndex, name)) {
            QStringList fields;
            for (int i = 0; i < 8; ++i)
                fields << trimBlanks(textOf(table.field(i)));
            showRecord(fields);
        }
    } catch (const DbError &e) {
        reportError(e);
    }
}

void Frmfjdl::search()
{
    for (QWidget *box : std::initializer_list<QWidget *>{ui->TxtFjmc, ui->TxtFjgy, ui->TxtFjnr, ui->TxtFjly,
                                                         ui->TxtFjyf, ui->TxtFjzz, ui->TxtLcxd})
        setBoxText(box, trimBlanks(boxText(box)));
    const PrescriptionRecord criteria = record();
    // The clinical application is taken as typed: blanks there are a criterion.
    if (!hasCriteria(criteria)) {
        MessageBox::information(this, QStringLiteral("请输入查询条件"));
        ui->TxtFjmc->setFocus();
        return;
    }
    {
        const BusyPointer busy;
        try {
            Database db = Database::open();
            // Only the names are read: the list shows nothing else.
            Recordset names =
                db.storedQuery(QStringLiteral("000"), searchStatement(criteria), {QStringLiteral("名称")});
            Data1->readResult(names);
            Modukangxt::yield();
        } catch (const DbError &e) {
            reportError(e);
            return;
        }
    }
    if (Data1->rowCount() != 0) {
        ui->Labfjsl->setText(QString::number(Data1->rowCount()) + QStringLiteral("剂"));
    } else {
        MessageBox::information(this, QStringLiteral("没有符合查询条件的方剂"));
        Qpcls();
    }
}

bool Frmfjdl::offerHerbLookup(const QPoint &globalPos) { return m_herb->offerLookUp(globalPos); }

// ------------------------------------------------------------------ keyboard

void Frmfjdl::trimCompositionBox()
{
    QPlainTextEdit *box = ui->TxtFjnr;
    const QString text = box->toPlainText();
    const QString trimmed = trimBlanks(text);
    if (trimmed.size() == text.size())
        return;
    // Keep the caret and the selection on the same characters.
    int lead = 0;
    while (lead < text.size() && text.at(lead) == QLatin1Char(' '))
        ++lead;
    const QTextCursor before = box->textCursor();
    const auto moved = [&](int position) { return qBound(0, position - lead, int(trimmed.size())); };
    const int anchor = moved(before.anchor());
    const int position = moved(before.position());
    box->setPlainText(trimmed);
    QTextCursor after = box->textCursor();
    after.setPosition(anchor);
    after.setPosition(position, QTextCursor::KeepAnchor);
    box->setTextCursor(after);
}

void Frmfjdl::setUpEnterChain()
{
    // Enter walks the prescription boxes when they hold text; Ctrl+Enter is
    // the line feed of a multi-line box. Blanks cannot be typed into any box
    // but the clinical application, which the path leaves out.
    auto *chain = new EnterChain(this, EnterChain::Empty::Blanks);
    chain->passModifiedEnter();
    chain->link(ui->TxtFjmc, [this] { lookUpName(); }, EnterChain::When::Filled);
    chain->link(ui->TxtFjly, ui->CmdSave, EnterChain::When::Filled);
    const QList<QWidget *> path{ui->TxtFjnr, ui->TxtFjgy, ui->TxtFjzz, ui->TxtFjyf, ui->TxtLcxd};
    for (int i = 0; i + 1 < path.size(); ++i) {
        chain->link(path.at(i), path.at(i + 1), EnterChain::When::Filled);
        chain->setArrival(path.at(i + 1), EnterChain::Arrive::CaretAtEnd);
    }
    chain->endWithNewLines(ui->TxtLcxd);
    // The composition loses its outer blanks as soon as a key goes down in it.
    onKeyPress(ui->TxtFjnr, [this](QKeyEvent *key) {
        if (!isTypedBlank(key))
            trimCompositionBox();
        return false;
    });
}

} // namespace qhyf
