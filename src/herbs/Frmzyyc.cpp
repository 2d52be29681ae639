#include "herbs/Frmzyyc.h"
#include "ui_Frmzyyc.h"

#include "pinyin/PinyinCompleter.h"
#include "records/EntryPane.h"
#include "records/HerbPanel.h"
#include "records/HerbRecord.h"
#include "records/NameList.h"
#include "store/Blanks.h"
#include "store/Database.h"
#include "store/PinyinOrder.h"
#include "store/SqlText.h"
#include "store/TextGz.h"
#include "ui/BoxText.h"
#include "ui/BusyPointer.h"
#include "ui/EnterChain.h"
#include "ui/ErrorText.h"
#include "ui/Fonts.h"
#include "ui/InputRules.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

#include <QDate>
#include <QGuiApplication>
#include <QSet>
#include <QSignalBlocker>

namespace qhyf {

using namespace Modukangxt;

namespace {

const QString kHerbs = QStringLiteral("中医药材");
const QString kNameIndex = QStringLiteral("ycmci");

} // namespace

Frmzyyc::Frmzyyc(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::Frmzyyc>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("Frmzyyc"));

    // The boxes in the stored order of 中医药材.
    m_boxes = new HerbPanel({ui->Txtycmc, ui->Cboycgj, ui->Cboycxw, ui->Txtycgy, ui->Txtyczz, ui->Txtycyf,
                             ui->Txtycyj, ui->Txtycgb},
                            this);
    const QFont boxFont = fonts::songti(10.5);
    for (QWidget *box : m_boxes->boxes())
        box->setFont(boxFont);
    ui->Listycmc->setFont(boxFont);
    setUpEnterChain();
    for (QComboBox *combo : {ui->Cboycxw, ui->Cboycgj}) {
        // The lists offer values; they do not complete what is typed.
        combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }

    limitGbk({{ui->Txtycmc, 10}, {ui->Txtycgy, 220}, {ui->Txtyczz, 300}, {ui->Txtycyf, 300}, {ui->Txtycyj, 300},
              {ui->Txtycgb, 2000}});

    Data1 = new NameList(this);
    Data1->setObjectName(QStringLiteral("Data1"));
    ui->Listycmc->setModel(Data1);
    // Pinyin typed into the name box offers the listed herbs it spells;
    // the one chosen is looked up as Enter looks up a typed name.
    connect(PinyinCompleter::attach(ui->Txtycmc, Data1, PinyinCompleter::Offer::ForLatin),
            &PinyinCompleter::chosen, this, &Frmzyyc::lookUpTypedName);

    EntryPane::attach(this,
                      {ui->CmdSave, ui->Cmdedit, ui->Cmddele, ui->Cmdseek, ui->Cmdqcls, ui->Cmdprnt, ui->Cmdyl, ui->Cmdexit},
                      ui->Txtycmc, false);
    connect(ui->CmdHelp, &QPushButton::clicked, this, [this] { showHelp(this, QStringLiteral("YC")); });

    connect(ui->Listycmc, &QListView::clicked, this, &Frmzyyc::lookUpListedName);
    // Moving through the list with the arrow keys shows each herb in turn,
    // as a click does (a click is handled by clicked() alone). Only keys
    // count: the list picking its first row when it gains the focus must not
    // replace a record being typed.
    ui->Listycmc->installEventFilter(this);
    connect(ui->Listycmc->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (m_listKeyed && ui->Listycmc->hasFocus() && QGuiApplication::mouseButtons() == Qt::NoButton)
                    lookUpListedName(current);
            });

    placeAtTopWhenShown(this);
    Qpcls();
}

Frmzyyc::~Frmzyyc() = default;

void Frmzyyc::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setNormalPointer();
}

// ------------------------------------------------------------ procedures

void Frmzyyc::Qpcls()
{
    const BusyPointer busy;
    bool reported = false;
    auto report = [&](const DbError &e) {
        if (!reported)
            MessageBox::information(this, errorText(ErrorForm::Description, e));
        reported = true;
    };
    try {
        // CboYcxwAd and CboYcgjAd in one pass.
        refillCombos(true, true);
    } catch (const DbError &e) {
        report(e);
    }
    ui->Txtycmc->clear();
    for (QPlainTextEdit *box : {ui->Txtycgy, ui->Txtyczz, ui->Txtycyf, ui->Txtycyj, ui->Txtycgb})
        box->clear();
    ui->Cboycgj->setEditText(QString());
    ui->Cboycxw->setEditText(QString());
    ui->Labycsl->setText(QStringLiteral("种"));
    try {
        Database db = Database::open();
        Data1->readTable(db, kHerbs);
    } catch (const DbError &e) {
        report(e);
    }
    yield();
    if (!reported)
        ZyycSl();
}

void Frmzyyc::ZyycSl()
{
    try {
        Database db = Database::open();
        Recordset rs = db.storedQuery(QStringLiteral("000"), QStringLiteral("select count(*) FROM 中医药材 "));
        yield();
        const qint64 count = rs.value(0).toLongLong();
        ui->Labycsl->setText(QString::number(count) + QStringLiteral(" 味"));
        rs.close();
        db.close();
    } catch (const DbError &e) {
        MessageBox::information(this, errorText(ErrorForm::TwoBreaks, e));
    }
}

void Frmzyyc::trimBoxes(std::initializer_list<QWidget *> boxes)
{
    for (QWidget *box : boxes) {
        const QString text = boxText(box);
        const QString trimmed = trimBlanks(text);
        // A multi-line box keeps its caret where nothing was trimmed.
        if (trimmed != text || !qobject_cast<QPlainTextEdit *>(box))
            setBoxText(box, trimmed);
    }
}

void Frmzyyc::SrnrJy()
{
    trimBoxes({ui->Txtycmc, ui->Txtycgy, ui->Txtyczz, ui->Txtycyf, ui->Txtycyj, ui->Txtycgb, ui->Cboycgj,
               ui->Cboycxw});

    JyBl = 1;
    const struct {
        QWidget *control;
        bool empty;
        const char16_t *message;
    } required[] = {
        {ui->Txtycmc, ui->Txtycmc->text().isEmpty(), u"输入药材名称"},
        {ui->Txtycgy, ui->Txtycgy->toPlainText().isEmpty(), u"输入药材功用"},
        {ui->Txtyczz, ui->Txtyczz->toPlainText().isEmpty(), u"输入药材主治"},
        {ui->Txtycyf, ui->Txtycyf->toPlainText().isEmpty(), u"输入药材用法"},
    };
    for (const auto &r : required) {
        if (r.empty) {
            MessageBox::information(this, QString::fromUtf16(r.message));
            r.control->setFocus();
            return;
        }
    }
    // The optional fields are never stored empty.
    for (QWidget *box : std::initializer_list<QWidget *>{ui->Txtycyj, ui->Cboycgj, ui->Cboycxw, ui->Txtycgb})
        if (boxText(box).isEmpty())
            setBoxText(box, QStringLiteral(" "));
    JyBl = 0;
}

void Frmzyyc::CboYcgjAd() { refillCombos(false, true); }
void Frmzyyc::CboYcxwAd() { refillCombos(true, false); }

void Frmzyyc::refillCombos(bool nature, bool meridian)
{
    // Both lists come from one pass over the table when both are wanted: the
    // values are not indexed, and each pass reads every herb.
    QStringList columns;
    if (nature)
        columns << sql::identifier(QStringLiteral("性味"));
    if (meridian)
        columns << sql::identifier(QStringLiteral("归经"));
    if (columns.isEmpty())
        return;
    Database db = Database::open();
    yield();
    Recordset rs = db.storedQuery(QStringLiteral("000"), QStringLiteral("select distinct ")
                                                             + columns.join(QLatin1Char(','))
                                                             + QStringLiteral(" FROM 中医药材"));
    // Rows without a value are left out (a NULL would otherwise make the list
    // look empty), and so is the single blank an empty optional field holds.
    QList<QSet<QString>> seen(columns.size());
    QList<QStringList> values(columns.size());
    while (!rs.eof()) {
        for (int c = 0; c < columns.size(); ++c) {
            const QString value = trimBlanks(rs.text(c));
            if (!value.isEmpty() && !seen[c].contains(value)) {
                seen[c].insert(value);
                values[c] << value;
            }
        }
        rs.moveNext();
    }
    rs.close();
    db.close();
    yield();
    QList<QComboBox *> combos;
    if (nature)
        combos << ui->Cboycxw;
    if (meridian)
        combos << ui->Cboycgj;
    for (int c = 0; c < combos.size(); ++c) {
        if (values[c].isEmpty())
            continue; // nothing on file: the list stays as it was
        sortByPinyin(values[c]);
        QComboBox *combo = combos[c];
        const QString typed = combo->currentText();
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(values[c]);
        combo->setCurrentIndex(-1);
        combo->setEditText(typed);
    }
}

// ------------------------------------------------------------ keyboard

void Frmzyyc::setUpEnterChain()
{
    // Enter walks the boxes in their order; the boxes hold no typed blanks.
    auto *chain = new EnterChain(this, EnterChain::Empty::Blanks);
    const auto askFor = [this](const char16_t *message) {
        return [this, message] { MessageBox::information(this, QString::fromUtf16(message)); };
    };
    chain->link(ui->Txtycmc, [this] { lookUpTypedName(); }, EnterChain::When::Filled);
    chain->link(ui->Cboycxw, ui->Cboycgj, EnterChain::When::Always);
    chain->link(ui->Cboycgj, ui->Txtycgy, EnterChain::When::Always);
    chain->link(ui->Txtycgy, ui->Txtyczz, EnterChain::When::Filled);
    chain->whenEmpty(ui->Txtycgy, askFor(u"请输入药材功效内容"));
    chain->link(ui->Txtyczz, ui->Txtycyf, EnterChain::When::Filled);
    chain->whenEmpty(ui->Txtyczz, askFor(u"请输入药材主治内容"));
    chain->link(ui->Txtycyf, ui->Txtycyj, EnterChain::When::Filled);
    chain->whenEmpty(ui->Txtycyf, askFor(u"请输入药材使用方法"));
    chain->link(ui->Txtycyj, ui->Txtycgb, EnterChain::When::Always);
    chain->endWithNewLines(ui->Txtycgb);
    for (QWidget *box : {ui->Txtycgy, ui->Txtyczz, ui->Txtycyf, ui->Txtycyj, ui->Txtycgb})
        chain->setArrival(box, EnterChain::Arrive::CaretAtEnd);
}

bool Frmzyyc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Listycmc) {
        if (event->type() == QEvent::FocusIn)
            m_listKeyed = false;
        else if (event->type() == QEvent::KeyPress)
            m_listKeyed = true;
    }
    return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------ look-ups

namespace {
// The texts of the herb of this name in stored order (trimmed of blanks, or
// as stored), or an empty list.
QStringList findHerb(const QString &name, bool trimmed)
{
    Database db = Database::open();
    Table table = db.openTable(kHerbs);
    QStringList fields;
    if (table.seek(kNameIndex, name))
        for (int i = 0; i < 8; ++i)
            fields << (trimmed ? trimBlanks(textOf(table.field(i))) : textOf(table.field(i)));
    db.close();
    return fields;
}
} // namespace

void Frmzyyc::lookUpTypedName()
{
    const QString name = trimBlanks(ui->Txtycmc->text());
    if (name.isEmpty())
        return;
    try {
        const QStringList fields = findHerb(name, false);
        if (!fields.isEmpty())
            m_boxes->show(fields);
    } catch (const DbError &e) {
        MessageBox::information(this, errorText(ErrorForm::Description, e));
    }
    QLineEdit *nature = ui->Cboycxw->lineEdit();
    nature->setSelection(0, int(nature->text().size()));
    ui->Cboycxw->setFocus();
    yield();
}

void Frmzyyc::lookUpListedName(const QModelIndex &index)
{
    const QString name = trimBlanks(index.data().toString());
    if (name.isEmpty())
        return;
    try {
        const QStringList fields = findHerb(name, true);
        if (!fields.isEmpty())
            m_boxes->show(fields);
    } catch (const DbError &e) {
        MessageBox::information(this, errorText(ErrorForm::Description, e));
    }
}

void Frmzyyc::search()
{
    // Trimmed texts go back into the boxes, so that what is shown is what
    // was looked for.
    trimBoxes({ui->Txtycmc, ui->Cboycgj, ui->Cboycxw, ui->Txtycgy, ui->Txtyczz, ui->Txtycyf, ui->Txtycgb});
    const HerbRecord criteria = record();
    if (!hasCriteria(criteria)) {
        ui->Txtycmc->setFocus();
        MessageBox::information(this, QStringLiteral("输入查询条件。"));
        return;
    }

    const BusyPointer busy;
    try {
        Database db = Database::open();
        yield();
        // The list shows nothing but the names.
        Recordset rs = db.storedQuery(QStringLiteral("000"), searchStatement(criteria), {QStringLiteral("名称")});
        if (rs.isEmpty()) {
            MessageBox::information(this, QStringLiteral("未找到相关药材。"));
            return;
        }
        Data1->readResult(rs);
        yield();
        ui->Labycsl->setText(QStringLiteral(" ") + QString::number(Data1->rowCount()) + QStringLiteral("种"));
        rs.close();
        db.close();
        yield();
    } catch (const DbError &e) {
        MessageBox::information(this, errorText(ErrorForm::NoBreak, e));
    }
}

// ------------------------------------------------------------ buttons

HerbRecord Frmzyyc::record() const
{
    QStringList texts;
    for (QWidget *box : m_boxes->boxes())
        texts << boxText(box);
    return {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7]};
}

void Frmzyyc::storeRecord(Table &table)
{
    // The name is the look-up key: stored as typed, so that typing it again
    // finds it. The descriptive fields are brought into the house style.
    QStringList fields = record().fields();
    table.setField(0, fields[0]);
    for (int i = 1; i < 8; ++i)
        table.setField(i, TextGz(fields[i]));
}

void Frmzyyc::save()
{
    SrnrJy();
    if (JyBl == 1)
        return;
    try {
        Database db = Database::open();
        Table table = db.openTable(kHerbs);
        if (table.seek(kNameIndex, ui->Txtycmc->text())) {
            ui->Cmdedit->setFocus();
        } else {
            table.addNew();
            storeRecord(table);
            table.update();
            db.close();
            Qpcls();
            ui->Txtycmc->setFocus();
        }
        yield();
    } catch (const DbError &e) {
        MessageBox::information(this, errorText(ErrorForm::Description, e));
    }
}

void Frmzyyc::edit()
{
    SrnrJy();
    if (JyBl == 1)
        return;
    try {
        Database db = Database::open();
        Table table = db.openTable(kHerbs);
        if (!table.seek(kNameIndex, ui->Txtycmc->text())) {
            ui->CmdSave->setFocus();
        } else {
            table.edit();
            storeRecord(table);
            table.update();
            db.close();
            Qpcls();
            ui->Txtycmc->setFocus();
        }
        yield();
    } catch (const DbError &e) {
        MessageBox::information(this, errorText(ErrorForm::Description, e));
    }
    setNormalPointer();
}

void Frmzyyc::remove()
{
    // The name asked about is the name sought: blanks around a pasted name
    // must not make a confirmed deletion miss its herb.
    const QString name = trimBlanks(ui->Txtycmc->text());
    if (!MessageBox::askYesNo(this, QStringLiteral("确实要删除 ") + name + QStringLiteral(" 药材吗？")))
        return;
    try {
        Database db = Database::open();
        Table table = db.openTable(kHerbs);
        if (table.seek(kNameIndex, name)) {
            table.remove();
            db.close();
            Qpcls();
            ui->Txtycmc->setFocus();
        }
        yield();
    } catch (const DbError &e) {
        MessageBox::information(this, errorText(ErrorForm::Description, e));
    }
    setNormalPointer();
}

// ------------------------------------------------------------ printing

} // namespace qhyf
