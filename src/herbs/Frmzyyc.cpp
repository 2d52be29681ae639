#include "herbs/Frmzyyc.h"
#include "ui_Frmzyyc.h"

#include "pinyin/PinyinCompleter.h"
#include "printing/ReportDocument.h"
#include "printing/WordPrint.h"
#include "records/HerbRecord.h"
#include "records/NameList.h"
#include "store/Blanks.h"
#include "store/Database.h"
#include "store/PinyinOrder.h"
#include "store/SqlText.h"
#include "store/TextGz.h"
#include "ui/BusyPointer.h"
#include "ui/ErrorText.h"
#include "ui/Fonts.h"
#include "ui/InputRules.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSet>
#include <QSignalBlocker>

namespace qhyf {

using namespace Modukangxt;

namespace {

const QString kHerbs = QStringLiteral("中医药材");
const QString kNameIndex = QStringLiteral("ycmci");

// The text of a notes box with its line breaks written "\r\n", as stored
// texts keep them (the normaliser drops a line feed without its carriage
// return, and with it the break the user typed).
QString boxText(const QPlainTextEdit *box)
{
    QString text = box->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void focusAtEnd(QPlainTextEdit *edit)
{
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
}

// Values are put into the boxes without the typing limits: a record that
// came in by import may be longer, and cutting it here would cut it on file
// at the next edit.
void setQuietly(QLineEdit *edit, const QString &text)
{
    const QSignalBlocker block(edit);
    edit->setText(text);
}
void setQuietly(QPlainTextEdit *edit, const QString &text)
{
    const QSignalBlocker block(edit);
    edit->setPlainText(text);
}
void setQuietly(QComboBox *combo, const QString &text)
{
    const QSignalBlocker block(combo);
    combo->setEditText(text);
}

} // namespace

Frmzyyc::Frmzyyc(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::Frmzyyc>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("Frmzyyc"));

    const QFont boxFont = fonts::songti(10.5);
    const QList<QWidget *> fields{ui->Txtycmc, ui->Cboycxw, ui->Cboycgj, ui->Txtycgy,
                                  ui->Txtyczz, ui->Txtycyf, ui->Txtycyj, ui->Txtycgb};
    for (QWidget *field : fields) {
        field->setFont(boxFont);
        discardTypedBlanks(field);
        field->installEventFilter(this);
    }
    ui->Listycmc->setFont(boxFont);
    for (QComboBox *combo : {ui->Cboycxw, ui->Cboycgj}) {
        // The lists offer values; they do not complete what is typed.
        combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }

    limitGbk(ui->Txtycmc, 10);
    limitGbk(ui->Txtycgy, 220);
    limitGbk(ui->Txtyczz, 300);
    limitGbk(ui->Txtycyf, 300);
    limitGbk(ui->Txtycyj, 300);
    limitGbk(ui->Txtycgb, 2000);

    Data1 = new NameSource(QStringLiteral("名称"), this);
    Data1->setObjectName(QStringLiteral("Data1"));
    Data1->setRecordSource(kHerbs);
    ui->Listycmc->setModel(Data1);
    // Pinyin typed into the name box offers the listed herbs it spells;
    // the one chosen is looked up as Enter looks up a typed name.
    connect(PinyinCompleter::attach(ui->Txtycmc, Data1, PinyinCompleter::Offer::ForLatin),
            &PinyinCompleter::chosen, this, &Frmzyyc::lookUpTypedName);

    connect(ui->CmdSave, &QPushButton::clicked, this, &Frmzyyc::save);
    connect(ui->Cmdedit, &QPushButton::clicked, this, &Frmzyyc::edit);
    connect(ui->Cmddele, &QPushButton::clicked, this, &Frmzyyc::remove);
    connect(ui->Cmdqcls, &QPushButton::clicked, this, &Frmzyyc::clearScreen);
    connect(ui->Cmdseek, &QPushButton::clicked, this, &Frmzyyc::seek);
    connect(ui->Cmdprnt, &QPushButton::clicked, this, &Frmzyyc::print);
    connect(ui->Cmdyl, &QPushButton::clicked, this, &Frmzyyc::preview);
    connect(ui->CmdHelp, &QPushButton::clicked, this, &Frmzyyc::help);
    connect(ui->Cmdexit, &QPushButton::clicked, this, &Frmzyyc::exitWindow);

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

    Qpcls();
}

Frmzyyc::~Frmzyyc() = default;

void Frmzyyc::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        placeAtTop(this);
    }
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
    ui->Txtycgy->clear();
    ui->Txtyczz->clear();
    ui->Txtycyf->clear();
    ui->Txtycyj->clear();
    ui->Txtycgb->clear();
    ui->Cboycgj->setEditText(QString());
    ui->Cboycxw->setEditText(QString());
    ui->Labycsl->setText(QStringLiteral("种"));
    try {
        Data1->setRecordSource(kHerbs);
        Data1->refresh();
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

void Frmzyyc::SrnrJy()
{
    setQuietly(ui->Txtycmc, trimBlanks(ui->Txtycmc->text()));
    for (QPlainTextEdit *box : {ui->Txtycgy, ui->Txtyczz, ui->Txtycyf, ui->Txtycyj, ui->Txtycgb}) {
        const QString text = box->toPlainText();
        const QString trimmed = trimBlanks(text);
        if (trimmed != text)
            setQuietly(box, trimmed);
    }
    setQuietly(ui->Cboycgj, trimBlanks(ui->Cboycgj->currentText()));
    setQuietly(ui->Cboycxw, trimBlanks(ui->Cboycxw->currentText()));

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
    const QString blank = QStringLiteral(" ");
    if (ui->Txtycyj->toPlainText().isEmpty())
        setQuietly(ui->Txtycyj, blank);
    if (ui->Cboycgj->currentText().isEmpty())
        setQuietly(ui->Cboycgj, blank);
    if (ui->Cboycxw->currentText().isEmpty())
        setQuietly(ui->Cboycxw, blank);
    if (ui->Txtycgb->toPlainText().isEmpty())
        setQuietly(ui->Txtycgb, blank);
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

bool Frmzyyc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Listycmc) {
        if (event->type() == QEvent::FocusIn)
            m_listKeyed = false;
        else if (event->type() == QEvent::KeyPress)
            m_listKeyed = true;
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return handleEnter(watched);
    }
    return QWidget::eventFilter(watched, event);
}

bool Frmzyyc::handleEnter(QObject *field)
{
    auto emptyBox = [](QPlainTextEdit *box) { return trimBlanks(box->toPlainText()).isEmpty(); };
    auto moveOnUnlessEmpty = [&](QPlainTextEdit *box, const char16_t *message, QPlainTextEdit *next) {
        if (emptyBox(box))
            MessageBox::information(this, QString::fromUtf16(message));
        else
            focusAtEnd(next);
        return true;
    };

    if (field == ui->Txtycmc) {
        if (!trimBlanks(ui->Txtycmc->text()).isEmpty())
            lookUpTypedName();
        return true;
    }
    if (field == ui->Cboycxw) {
        ui->Cboycgj->setFocus();
        return true;
    }
    if (field == ui->Cboycgj) {
        focusAtEnd(ui->Txtycgy);
        return true;
    }
    if (field == ui->Txtycgy)
        return moveOnUnlessEmpty(ui->Txtycgy, u"请输入药材功效内容", ui->Txtyczz);
    if (field == ui->Txtyczz)
        return moveOnUnlessEmpty(ui->Txtyczz, u"请输入药材主治内容", ui->Txtycyf);
    if (field == ui->Txtycyf)
        return moveOnUnlessEmpty(ui->Txtycyf, u"请输入药材使用方法", ui->Txtycyj);
    if (field == ui->Txtycyj) {
        focusAtEnd(ui->Txtycgb);
        return true;
    }
    if (field == ui->Txtycgb)
        return emptyBox(ui->Txtycgb); // with text, Enter starts a new line
    return false;
}

// ------------------------------------------------------------ look-ups

void Frmzyyc::showHerb(const QVariantList &row, bool trimmed)
{
    auto value = [&](int i) {
        const QString text = textOf(row.value(i));
        return trimmed ? trimBlanks(text) : text;
    };
    setQuietly(ui->Txtycmc, value(0));
    setQuietly(ui->Cboycgj, value(1));
    setQuietly(ui->Cboycxw, value(2));
    setQuietly(ui->Txtycgy, value(3));
    setQuietly(ui->Txtyczz, value(4));
    setQuietly(ui->Txtycyf, value(5));
    setQuietly(ui->Txtycyj, value(6));
    setQuietly(ui->Txtycgb, value(7));
}

namespace {
// The herb of this name, or an empty list.
QVariantList findHerb(const QString &name)
{
    Database db = Database::open();
    Table table = db.openTable(kHerbs);
    QVariantList row;
    if (table.seek(kNameIndex, name))
        for (int i = 0; i < 8; ++i)
            row << table.field(i);
    db.close();
    return row;
}
} // namespace

void Frmzyyc::lookUpTypedName()
{
    const QString name = trimBlanks(ui->Txtycmc->text());
    if (name.isEmpty())
        return;
    try {
        const QVariantList row = findHerb(name);
        if (!row.isEmpty())
            showHerb(row, false);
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
        const QVariantList row = findHerb(name);
        if (!row.isEmpty())
            showHerb(row, true);
    } catch (const DbError &e) {
        MessageBox::information(this, errorText(ErrorForm::Description, e));
    }
}

void Frmzyyc::seek()
{
    struct Criterion {
        QString column;
        QString text;
    };
    // Trimmed texts go back into the boxes, so that what is shown is what
    // was looked for.
    setQuietly(ui->Txtycmc, trimBlanks(ui->Txtycmc->text()));
    setQuietly(ui->Cboycgj, trimBlanks(ui->Cboycgj->currentText()));
    setQuietly(ui->Cboycxw, trimBlanks(ui->Cboycxw->currentText()));
    for (QPlainTextEdit *box : {ui->Txtycgy, ui->Txtyczz, ui->Txtycyf, ui->Txtycgb}) {
        const QString trimmed = trimBlanks(box->toPlainText());
        if (trimmed != box->toPlainText())
            setQuietly(box, trimmed);
    }
    const Criterion criteria[] = {
        {QStringLiteral("名称"), ui->Txtycmc->text()},
        {QStringLiteral("用法"), boxText(ui->Txtycyf)},
        {QStringLiteral("归经"), ui->Cboycgj->currentText()},
        {QStringLiteral("性味"), ui->Cboycxw->currentText()},
        {QStringLiteral("功效"), boxText(ui->Txtycgy)},
        {QStringLiteral("心得"), boxText(ui->Txtycgb)},
        {QStringLiteral("主治"), boxText(ui->Txtyczz)},
    };
    bool any = false;
    QStringList conditions;
    for (const Criterion &c : criteria) {
        any = any || !c.text.isEmpty();
        conditions << sql::contains(sql::identifier(c.column), c.text);
    }
    if (!any) {
        ui->Txtycmc->setFocus();
        MessageBox::information(this, QStringLiteral("输入查询条件。"));
        return;
    }
    const QString statement = QStringLiteral("SELECT * FROM 中医药材 WHERE ") + conditions.join(QStringLiteral(" and "));

    const BusyPointer busy;
    try {
        Database db = Database::open();
        yield();
        Recordset rs = db.storedQuery(QStringLiteral("000"), statement);
        if (rs.isEmpty()) {
            MessageBox::information(this, QStringLiteral("未找到相关药材。"));
            return;
        }
        // One pass gives both the count and the names the list shows.
        QStringList names;
        while (!rs.eof()) {
            names << rs.text(0);
            rs.moveNext();
        }
        yield();
        ui->Labycsl->setText(QStringLiteral(" ") + QString::number(names.size()) + QStringLiteral("种"));
        rs.close();
        db.close();
        Data1->setRecordSource(QStringLiteral("000"));
        Data1->setNames(names);
        yield();
    } catch (const DbError &e) {
        MessageBox::information(this, errorText(ErrorForm::NoBreak, e));
    }
}

// ------------------------------------------------------------ buttons

void Frmzyyc::storeRecord(Table &table)
{
    // The name is the look-up key: stored as typed, so that typing it again
    // finds it. The descriptive fields are brought into the house style.
    QString texts[] = {ui->Cboycgj->currentText(), ui->Cboycxw->currentText(), boxText(ui->Txtycgy),
                       boxText(ui->Txtyczz),         boxText(ui->Txtycyf),         boxText(ui->Txtycyj),
                       boxText(ui->Txtycgb)};
    table.setField(0, ui->Txtycmc->text());
    for (int i = 0; i < 7; ++i)
        table.setField(i + 1, TextGz(texts[i]));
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

void Frmzyyc::clearScreen()
{
    Qpcls();
    ui->Txtycmc->setFocus();
}

void Frmzyyc::help() { showHelp(this, QStringLiteral("YC")); }

void Frmzyyc::exitWindow()
{
    close();
    MenuOn();
    yield();
}

// ------------------------------------------------------------ printing

HerbReportValues Frmzyyc::reportValues() const
{
    return HerbReportValues{ui->Txtycmc->text(),         ui->Cboycxw->currentText(),
                            ui->Cboycgj->currentText(),  boxText(ui->Txtycgy),
                            boxText(ui->Txtyczz),        boxText(ui->Txtycyf),
                            boxText(ui->Txtycyj),        boxText(ui->Txtycgb)};
}

bool Frmzyyc::reportReady()
{
    if (herbReportComplete(reportValues()))
        return true;
    setNormalPointer();
    MessageBox::show(this, QStringLiteral("打印内容输入不完全，不能打印"), QMessageBox::NoIcon, QMessageBox::Ok);
    ui->Cmdqcls->setFocus();
    return false;
}

void Frmzyyc::print()
{
    const BusyPointer busy;
    if (!reportReady())
        return;
    const HerbReportValues values = reportValues();
    QString report = herbReport(values, QDate::currentDate());
    WordPrint(report, this, trimBlanks(values.name));
}

void Frmzyyc::preview()
{
    if (!reportReady())
        return;
    const HerbReportValues values = reportValues();
    ReportPreview::show(this, herbReport(values, QDate::currentDate()), trimBlanks(values.name));
}

} // namespace qhyf
