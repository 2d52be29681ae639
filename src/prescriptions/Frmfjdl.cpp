#include "prescriptions/Frmfjdl.h"

#include "ui_Frmfjdl.h"

#include "pinyin/PinyinCompleter.h"
#include "pinyin/SpelledName.h"
#include "prescriptions/CompositionWarning.h"
#include "prescriptions/NameListSource.h"
#include "printing/ReportDocument.h"
#include "printing/WordPrint.h"
#include "store/Database.h"
#include "store/SqlText.h"
#include "store/TextGz.h"
#include "ui/BusyPointer.h"
#include "ui/ErrorText.h"
#include "ui/Fonts.h"
#include "ui/InputRules.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"
#include "ui/Units.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTextCursor>

namespace qhyf {

using namespace prescriptions;

namespace {

const QString kPrescriptions = QStringLiteral("中医方剂");
const QString kNameIndex = QStringLiteral("fjmci");
// Every prescription by name, in pinyin order (answered from the name index).
const QString kAllPrescriptions = QStringLiteral("SELECT 名称 FROM 中医方剂 ORDER BY 名称 COLLATE ")
                                  + QLatin1String(sql::kPinyin);
const QString kQueryName = QStringLiteral("000");

// Text of a box as it is stored: multi-line boxes hand out CR LF line breaks.
QString boxText(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return withCrLf(plain->toPlainText());
    return {};
}

// Puts a text into a box without passing it through the box's typing limit:
// a record read from the file (an imported one may be longer than the box
// accepts) must not be cut short on screen and then stored cut.
void setBoxText(QWidget *box, const QString &text)
{
    const QSignalBlocker quiet(box);
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setPlainText(text);
}

void focusWithCaretAtEnd(QPlainTextEdit *box)
{
    box->setFocus();
    box->moveCursor(QTextCursor::End);
}

bool isEnter(const QKeyEvent *key)
{
    // Ctrl+Enter is the line feed of a multi-line box, not the Enter of the path.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool isContextMenuKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Menu
           || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}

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
    : QWidget(parent), ui(std::make_unique<Ui::Frmfjdl>()), Data1(new NameListSource(this)),
      seekyc(new QMenu(this))
{
    ui->setupUi(this);
    ui->SSTab1->setGeometry(rect());
    scaleToScreen(this, {ui->SSTab1Tab0, ui->SSTab1Tab1});
    ui->SSTab1->setGeometry(rect());
    // The controls are placed, not laid out: the form keeps its drawn size.
    setFixedSize(size());

    const QList<QWidget *> prescriptionBoxes = {ui->TxtFjmc, ui->TxtFjly, ui->TxtFjnr, ui->TxtFjgy,
                                                ui->TxtFjzz, ui->TxtFjyf, ui->TxtLcyy, ui->TxtLcxd};
    const QList<QWidget *> herbBoxes = {ui->Txtycmc, ui->Txtycxw, ui->Txtycgj, ui->Txtycgy,
                                        ui->Txtyczz, ui->Txtycyf, ui->Txtycyj, ui->Txtycgb};
    for (QWidget *box : prescriptionBoxes + herbBoxes)
        box->setFont(fonts::songti(10.5));

    limitGbk(ui->TxtFjmc, 30);
    limitGbk(ui->TxtFjly, 50);
    limitGbk(ui->TxtFjgy, 240);
    limitGbk(ui->TxtFjzz, 400);
    limitGbk(ui->TxtFjyf, 240);
    limitGbk(ui->TxtLcyy, 400);
    limitGbk(ui->TxtLcxd, 2000);
    // Blanks cannot be typed into any box but the clinical application.
    for (QWidget *box : prescriptionBoxes) {
        if (box != ui->TxtLcyy)
            discardTypedBlanks(box);
        box->installEventFilter(this);
    }

    Data1->setObjectName(QStringLiteral("Data1"));
    ui->ListFjmc->setModel(Data1->model());
    connect(ui->ListFjmc, &QAbstractItemView::clicked, this, &Frmfjdl::lookUpListEntry);
    // Enter on an entry loads it as a click does.
    connect(ui->ListFjmc, &QAbstractItemView::activated, this, &Frmfjdl::lookUpListEntry);
    // Pinyin typed into the name box offers the listed prescriptions it
    // spells; the one chosen is looked up as Enter looks up a typed name.
    connect(PinyinCompleter::attach(ui->TxtFjmc, Data1->model(), PinyinCompleter::Offer::ForLatin),
            &PinyinCompleter::chosen, this, &Frmfjdl::lookUpName);

    seekyc->setObjectName(QStringLiteral("seekyc"));
    FindYc = seekyc->addAction(QStringLiteral("查询药材特点"));
    FindYc->setObjectName(QStringLiteral("FindYc"));
    seekyc->setDefaultAction(FindYc);
    connect(FindYc, &QAction::triggered, this, &Frmfjdl::lookUpHerb);
    // The right button over the composition belongs to the herb look-up.
    ui->TxtFjnr->setContextMenuPolicy(Qt::NoContextMenu);
    ui->TxtFjnr->viewport()->installEventFilter(this);

    Labbq = {ui->Labbq_0, ui->Labbq_1, ui->Labbq_2, ui->Labbq_3,
             ui->Labbq_4, ui->Labbq_5, ui->Labbq_6, ui->Labbq_7};
    new CompositionWarning(ui->TxtFjnr, ui->LabFjjj, this);

    connect(ui->CmdSave, &QPushButton::clicked, this, &Frmfjdl::save);
    connect(ui->Cmdedit, &QPushButton::clicked, this, &Frmfjdl::edit);
    connect(ui->Cmddele, &QPushButton::clicked, this, &Frmfjdl::remove);
    connect(ui->Cmdseek, &QPushButton::clicked, this, &Frmfjdl::search);
    connect(ui->Cmdqcls, &QPushButton::clicked, this, &Frmfjdl::clearClicked);
    connect(ui->Cmdprnt, &QPushButton::clicked, this, &Frmfjdl::print);
    connect(ui->Cmdyl, &QPushButton::clicked, this, &Frmfjdl::preview);
    connect(ui->CmdQuit, &QPushButton::clicked, this, &Frmfjdl::quit);

    Qpcls();
    Modukangxt::yield();
    Modukangxt::setNormalPointer();
}

Frmfjdl::~Frmfjdl() = default;

QSize Frmfjdl::sizeHint() const { return minimumSize(); }

void Frmfjdl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        Modukangxt::placeAtTop(this);
        // The keys begin in the name box, not on the tabs.
        ui->TxtFjmc->setFocus();
    }
}

void Frmfjdl::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // However the window is closed, the main menus come back.
    if (event->isAccepted() && !m_closed) {
        m_closed = true;
        Modukangxt::MenuOn();
    }
}

PrescriptionRecord Frmfjdl::record() const
{
    return {boxText(ui->TxtFjmc), boxText(ui->TxtFjnr), boxText(ui->TxtFjgy), boxText(ui->TxtFjzz),
            boxText(ui->TxtFjyf), boxText(ui->TxtFjly), boxText(ui->TxtLcyy), boxText(ui->TxtLcxd)};
}

void Frmfjdl::showRecord(const QStringList &f)
{
    QWidget *const boxes[8] = {ui->TxtFjmc, ui->TxtFjnr, ui->TxtFjgy, ui->TxtFjzz,
                               ui->TxtFjyf, ui->TxtFjly, ui->TxtLcyy, ui->TxtLcxd};
    for (int i = 0; i < 8; ++i)
        setBoxText(boxes[i], f.value(i));
}

void Frmfjdl::reportError(const DbError &error)
{
    Modukangxt::setNormalPointer();
    MessageBox::information(this, errorText(ErrorForm::NoBreak, error));
}

// ------------------------------------------------------------------ clearing

void Frmfjdl::KcxsGb()
{
    for (QWidget *w : std::initializer_list<QWidget *>{ui->Txtycmc, ui->Txtycxw, ui->Txtycgj, ui->Txtycgy,
                                                       ui->Txtyczz, ui->Txtycyf, ui->Txtycyj, ui->Txtycgb})
        w->hide();
    for (QLabel *label : Labbq)
        label->hide();
}

void Frmfjdl::KcxsJb()
{
    for (QWidget *w : std::initializer_list<QWidget *>{ui->Txtycmc, ui->Txtycxw, ui->Txtycgj, ui->Txtycgy,
                                                       ui->Txtyczz, ui->Txtycyf, ui->Txtycyj, ui->Txtycgb})
        w->show();
    for (QLabel *label : Labbq)
        label->show();
}

void Frmfjdl::Qpcls()
{
    KcxsGb();
    Modukangxt::yield();
    for (QWidget *box : std::initializer_list<QWidget *>{ui->TxtFjmc, ui->TxtFjnr, ui->TxtFjyf, ui->TxtLcxd,
                                                         ui->TxtFjzz, ui->TxtFjgy, ui->TxtFjly, ui->TxtLcyy})
        setBoxText(box, QString());
    try {
        Data1->setRecordSource(kAllPrescriptions);
        Data1->refresh();
        Modukangxt::yield();
        ui->Labfjsl->setText(QString::number(Data1->recordCount()) + QStringLiteral("剂"));
    } catch (const DbError &e) {
        reportError(e);
    }
    Modukangxt::yield();
    for (QWidget *box : std::initializer_list<QWidget *>{ui->Txtycmc, ui->Txtycxw, ui->Txtycgj, ui->Txtycgy,
                                                         ui->Txtyczz, ui->Txtycyf, ui->Txtycyj, ui->Txtycgb})
        setBoxText(box, QString());
    Modukangxt::setNormalPointer();
    ui->SSTab1->setCurrentIndex(0);
}

void Frmfjdl::clearClicked()
{
    Qpcls();
    ui->TxtFjmc->setFocus();
    Modukangxt::yield();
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
    const QString texts[7] = {r.composition, r.efficacy, r.indications, r.usage,
                              r.source, r.application, r.notes};
    for (int i = 0; i < 7; ++i) {
        QString text = texts[i];
        table.setField(i + 1, TextGz(text));
    }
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

void Frmfjdl::quit()
{
    close();
    Modukangxt::yield();
}

// ----------------------------------------------------------------- look-ups

void Frmfjdl::lookUpName()
{
    const QString name = trimBlanks(boxText(ui->TxtFjmc));
    try {
        Database db = Database::open();
        Recordset rs = db.storedQuery(kQueryName, QStringLiteral("SELECT * FROM 中医方剂 WHERE 名称=")
                                                      + sql::literal(name));
        if (!rs.isEmpty()) {
            QStringList fields;
            for (int i = 0; i < 8; ++i)
                fields << rs.text(i);
            showRecord(fields);
        }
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
    if (criteria.name.isEmpty() && criteria.composition.isEmpty() && criteria.efficacy.isEmpty()
        && criteria.indications.isEmpty() && criteria.usage.isEmpty() && criteria.source.isEmpty()
        && criteria.application.isEmpty() && criteria.notes.isEmpty()) {
        MessageBox::information(this, QStringLiteral("请输入查询条件"));
        ui->TxtFjmc->setFocus();
        return;
    }
    {
        const BusyPointer busy;
        try {
            Database db = Database::open();
            // Only the names are read: the list shows nothing else.
            Recordset names = db.storedQuery(kQueryName, searchStatement(criteria), {QStringLiteral("名称")});
            Data1->read(names);
            Modukangxt::yield();
        } catch (const DbError &e) {
            reportError(e);
            return;
        }
    }
    if (Data1->recordCount() != 0) {
        ui->Labfjsl->setText(QString::number(Data1->recordCount()) + QStringLiteral("剂"));
    } else {
        MessageBox::information(this, QStringLiteral("没有符合查询条件的方剂"));
        Qpcls();
    }
}

bool Frmfjdl::offerHerbLookup(const QPoint &globalPos)
{
    if (trimBlanks(ui->TxtFjnr->textCursor().selectedText()).isEmpty())
        return false;
    if (!seekyc->isVisible())
        seekyc->popup(globalPos);
    return true;
}

void Frmfjdl::lookUpHerb()
{
    const QString selected = trimBlanks(ui->TxtFjnr->textCursor().selectedText());
    try {
        Database db = Database::open();
        Modukangxt::yield();
        const QString herb = pinyin::storedNameSpelled(db, QStringLiteral("中医药材"), selected);
        Recordset rs = db.storedQuery(kQueryName, QStringLiteral("SELECT * FROM 中医药材 WHERE 名称 =")
                                                      + sql::literal(herb));
        if (rs.isEmpty() || isNull(rs.value(0))) {
            MessageBox::information(this, QStringLiteral("查询药材的名称不对或系统中没有登记要查询的药材"));
            return;
        }
        // Stored order: 名称 归经 性味 功效 主治 用法 宜忌 心得.
        QWidget *const boxes[8] = {ui->Txtycmc, ui->Txtycgj, ui->Txtycxw, ui->Txtycgy,
                                   ui->Txtyczz, ui->Txtycyf, ui->Txtycyj, ui->Txtycgb};
        for (int i = 0; i < 8; ++i)
            setBoxText(boxes[i], rs.text(i));
        Modukangxt::yield();
        KcxsJb();
    } catch (const DbError &e) {
        reportError(e);
        return;
    }
    ui->SSTab1->setCurrentIndex(1);
    Modukangxt::yield();
}

// ----------------------------------------------------------------- printing

bool Frmfjdl::reportReady(const PrescriptionRecord &r)
{
    if (reportComplete(r))
        return true;
    Modukangxt::setNormalPointer();
    MessageBox::show(this, QStringLiteral("打印内容输入不完全，不能打印"), QMessageBox::NoIcon);
    ui->Cmdqcls->setFocus();
    return false;
}

void Frmfjdl::print()
{
    const BusyPointer busy;
    const PrescriptionRecord r = record();
    if (!reportReady(r))
        return;
    QString report = prescriptionReport(r, QDate::currentDate());
    // The pause lets events through: the window cannot be left meanwhile,
    // yet it may still go with the program; the report then goes out without it.
    const QPointer<Frmfjdl> alive(this);
    PrintWait({ui->Cmdprnt, ui->CmdQuit});
    report = trimBlanks(report);
    WordPrint(report, alive.data(), trimBlanks(r.name));
}

void Frmfjdl::preview()
{
    const PrescriptionRecord r = record();
    if (!reportReady(r))
        return;
    ReportPreview::show(this, prescriptionReport(r, QDate::currentDate()), trimBlanks(r.name));
}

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

bool Frmfjdl::handleKey(QWidget *box, QKeyEvent *key)
{
    if (box == ui->TxtLcyy)
        return false;
    // The keyboard's way to the herb look-up, where the right button is the mouse's.
    if (box == ui->TxtFjnr && isContextMenuKey(key)) {
        const QRect caret = ui->TxtFjnr->cursorRect();
        offerHerbLookup(ui->TxtFjnr->viewport()->mapToGlobal(caret.bottomLeft()));
        return true;
    }
    if (box == ui->TxtFjnr && key->text() != QLatin1String(" "))
        trimCompositionBox();
    if (!isEnter(key))
        return false;

    const bool empty = trimBlanks(boxText(box)).isEmpty();
    if (box == ui->TxtLcxd)
        return empty; // with text, Enter starts a new line
    if (empty)
        return true;
    if (box == ui->TxtFjmc)
        lookUpName();
    else if (box == ui->TxtFjly)
        ui->CmdSave->setFocus();
    else if (box == ui->TxtFjnr)
        focusWithCaretAtEnd(ui->TxtFjgy);
    else if (box == ui->TxtFjgy)
        focusWithCaretAtEnd(ui->TxtFjzz);
    else if (box == ui->TxtFjzz)
        focusWithCaretAtEnd(ui->TxtFjyf);
    else if (box == ui->TxtFjyf)
        focusWithCaretAtEnd(ui->TxtLcxd);
    return true;
}

bool Frmfjdl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType())
        return handleKey(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
    if (watched == ui->TxtFjnr->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            offerHerbLookup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qhyf
