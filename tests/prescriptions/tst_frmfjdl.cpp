#include "app/FrmHelp.h"
#include "app/MDIFkang.h"
#include "prescriptions/Frmfjdl.h"
#include "printing/ReportDocument.h"
#include "store/Database.h"
#include "store/TextGz.h"
#include "support/ServerDatabase.h"
#include "support/TestSupport.h"
#include "ui/Desktop.h"
#include "ui/Modukangxt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>
#include <memory>

using namespace qhyf;

namespace {

using Row = QStringList;

void addRow(const QString &table, const QVariantList &fields)
{
    Database db = Database::open();
    db.execute(u"INSERT INTO "_qs + table + u" VALUES (?,?,?,?,?,?,?,?)"_qs, fields);
}

// A stored prescription: name, composition, efficacy, indications, usage,
// source, application, notes.
void addPrescription(const QVariantList &fields) { addRow(u"中医方剂"_qs, fields); }

QVariantList prescription(const QString &name, const QString &composition = u"当归，川芎。"_qs)
{
    return {name, composition, u"补血。"_qs, u"血虚。"_qs, u"水煎服。"_qs,
            u"《局方》"_qs, u"月经不调。"_qs, u"宜。"_qs};
}

QList<Row> storedPrescriptions()
{
    Database db = Database::open();
    Recordset rs = db.select(u"SELECT * FROM 中医方剂 ORDER BY "_qs + test::insertionOrder());
    QList<Row> rows;
    for (; !rs.eof(); rs.moveNext()) {
        Row row;
        for (int i = 0; i < 8; ++i)
            row << (isNull(rs.value(i)) ? u"<null>"_qs : rs.text(i));
        rows << row;
    }
    return rows;
}

QStringList storedNames()
{
    QStringList names;
    for (const Row &r : storedPrescriptions())
        names << r.at(0);
    return names;
}

// One entry window on a fresh data file, shown offscreen, with every message
// box and desktop hand-off answered.
struct Fixture {
    test::DataDir dir;
    test::Messages messages;
    test::DesktopRecorder desktop;
    std::unique_ptr<Frmfjdl> window;

    void open()
    {
        window = std::make_unique<Frmfjdl>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
    }

    template <typename T = QWidget>
    T *get(const char *name) const
    {
        T *w = window->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QLineEdit *line(const char *name) const { return get<QLineEdit>(name); }
    QPlainTextEdit *plain(const char *name) const { return get<QPlainTextEdit>(name); }
    QString text(const char *name) const
    {
        QWidget *w = get(name);
        if (auto *l = qobject_cast<QLineEdit *>(w))
            return l->text();
        return qobject_cast<QPlainTextEdit *>(w)->toPlainText();
    }
    void setText(const char *name, const QString &text) const
    {
        QWidget *w = get(name);
        if (auto *l = qobject_cast<QLineEdit *>(w))
            l->setText(text);
        else
            qobject_cast<QPlainTextEdit *>(w)->setPlainText(text);
    }
    void click(const char *button) const { QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton); }
    void fillRequired(const QString &name) const
    {
        setText("TxtFjmc", name);
        setText("TxtFjnr", u"当归,川芎"_qs);
        setText("TxtFjgy", u"补血"_qs);
        setText("TxtFjzz", u"血虚"_qs);
        setText("TxtFjyf", u"水煎服"_qs);
        setText("TxtFjly", u"《局方》"_qs);
    }
    QStringList listed() const
    {
        QStringList names;
        QAbstractItemModel *m = get<QListView>("ListFjmc")->model();
        for (int i = 0; i < m->rowCount(); ++i)
            names << m->index(i, 0).data().toString();
        return names;
    }
    QString count() const { return get<QLabel>("Labfjsl")->text(); }
    void clickListEntry(const QString &name) const
    {
        auto *list = get<QListView>("ListFjmc");
        const QModelIndexList hits = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                          Qt::MatchExactly);
        QVERIFY2(!hits.isEmpty(), qPrintable(name));
        list->scrollTo(hits.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(hits.first()).center());
    }
    // Selects `part` of the composition box (its first occurrence).
    void selectInComposition(const QString &part) const
    {
        QPlainTextEdit *box = plain("TxtFjnr");
        const int at = int(box->toPlainText().indexOf(part));
        QVERIFY(at >= 0);
        QTextCursor c = box->textCursor();
        c.setPosition(at);
        c.setPosition(at + int(part.size()), QTextCursor::KeepAnchor);
        box->setTextCursor(c);
    }
    void rightClickComposition() const
    {
        QWidget *viewport = plain("TxtFjnr")->viewport();
        QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(20, 10));
        QTest::mouseRelease(viewport, Qt::RightButton, {}, QPoint(20, 10));
    }
};

// Types text as key presses (QTest's own typing covers Latin-1 only).
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        Qt::Key key = Qt::Key_unknown;
        if (c == QLatin1Char(' '))
            key = Qt::Key_Space;
        else if (c.unicode() < 128 && c.isLetterOrNumber())
            key = Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

// Where the (only) link of a rich-text label is drawn, laid out as the label
// lays out its text.
QPoint linkPosition(const QLabel *label)
{
    QTextDocument doc;
    doc.setDefaultFont(label->font());
    doc.setDocumentMargin(0);
    doc.setHtml(label->text());
    doc.setTextWidth(label->contentsRect().width());
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorHref().isEmpty())
                continue;
            const int at = it.fragment().position() - b.position() + 1;
            // Asking for the block's place lays the document out.
            const QPointF origin = doc.documentLayout()->blockBoundingRect(b).topLeft();
            const QTextLine line = b.layout()->lineForTextPosition(at);
            return label->contentsRect().topLeft()
                   + QPointF(origin.x() + line.cursorToX(at), origin.y() + line.y() + line.height() / 2)
                         .toPoint();
        }
    }
    return {};
}

// The entry window as a practitioner opens it: from the menu of the main
// window on screen, the keyboard where the window puts it.
struct FromMenu {
    test::DataDir dir;
    test::Messages messages;
    test::DesktopRecorder desktop;
    MDIFkang main;
    QPointer<Frmfjdl> window;

    explicit FromMenu(bool documentsOpen = true) : desktop(documentsOpen)
    {
        main.show();
        Modukangxt::setMainWindow(&main);
        Modukangxt::RunMode() = u" "_qs;
        Modukangxt::MenuOn();
        main.findChild<QAction *>(u"ZysjDl1"_qs)->trigger();
        window = main.findChild<Frmfjdl *>();
        if (!window || !QTest::qWaitForWindowActive(&main))
            qFatal("the prescription entry window did not open");
    }
    ~FromMenu() { Modukangxt::setMainWindow(nullptr); }

    template <typename T = QWidget>
    T *get(const char *name) const
    {
        T *w = window->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    static QWidget *focus() { return QApplication::focusWidget(); }
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focus(), key, modifiers);
    }
    // Types a whole prescription as the keys come: the name, over to the
    // source and back, then Enter from box to box down to the notes.
    void typeRecord() const
    {
        typeText(focus(), u"八珍汤"_qs);
        key(Qt::Key_Tab);
        typeText(focus(), u"《正体类要》"_qs);
        key(Qt::Key_Tab, Qt::ShiftModifier);
        for (const QString &value : {QString(), u"人参，白术，茯苓，甘草"_qs, u"益气补血"_qs, u"气血两虚"_qs,
                                     u"水煎服"_qs}) {
            typeText(focus(), value);
            key(Qt::Key_Return);
        }
    }
};

bool anyMenuVisible()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu *>(w) && w->isVisible())
            return true;
    return QApplication::activePopupWidget() != nullptr;
}

} // namespace

class TstFrmfjdl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void tabsCountAndHerbMenu();
    void opensCleared();
    void saveStoresBlankInOptionalFields();
    void saveOfStoredNameOnlyMovesFocusToEdit();
    void requiredBoxes_data();
    void requiredBoxes();
    void countFollowsSaveAndDelete();
    void deleteFindsTheConfirmedName_data();
    void deleteFindsTheConfirmedName();
    void deleteNeedsTheRequiredBoxes();
    void editRewritesDescriptionsOnly();
    void editOfUnknownNameChangesNothing();
    void nameLookUpOnEnter();
    void nameLookUpOfUnknownName();
    void listClickLoadsTrimmedValues();
    void searchNarrowsOnOneBox();
    void searchWithoutCriteria();
    void searchWithoutMatch();
    void specialCharactersStayIntact_data();
    void specialCharactersStayIntact();
    void nameBoxHolds30Bytes_data();
    void nameBoxHolds30Bytes();
    void longStoredTextIsNotCut();
    void enterPath_data();
    void enterPath();
    void enterInNotesBox();
    void blanksAreDiscardedButInApplication();
    void compositionIsTrimmedOnKeyPress();
    void herbLookUpFromComposition_data();
    void herbLookUpFromComposition();
    void rightClickWithoutSelectionShowsNoMenu();
    void rightClickWithSelectionOffersLookUp();
    void printRefusesIncompleteRecord_data();
    void printRefusesIncompleteRecord();
    void printAcceptsEmptyNotes();
    void quitClosesAndEnablesMenus();
    void enterPathRunsFromTheNameToTheSave();
    void herbLookUpFromTheKeyboard_data();
    void herbLookUpFromTheKeyboard();
    void printPauseCannotBeLeft_data();
    void printPauseCannotBeLeft();
    void previewShowsTheReport();
    void opensFromTheMainMenu();
    void engineErrorsAreReported();
    void compatibilityWarningFollowsTheComposition();
};

void TstFrmfjdl::cleanup()
{
    Modukangxt::setNormalPointer();
}

// The captions and the tab order are checked with the herb entry window's
// (records/tst_entryforms); this is what the prescription window has besides.
void TstFrmfjdl::tabsCountAndHerbMenu()
{
    Fixture f;
    f.open();
    auto *tabs = f.get<QTabWidget>("SSTab1");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), u"方剂登录"_qs);
    QCOMPARE(tabs->tabText(1), u"方剂药材特点"_qs);
    QCOMPARE(f.get<QLabel>("Label16")->text(), u"共登录方剂"_qs);
    QCOMPARE(f.plain("TxtFjnr")->toolTip(), u"拖动鼠标选中药材，双击鼠标右键，即可查询药材特点"_qs);
    auto *menu = f.window->findChild<QMenu *>(u"seekyc"_qs);
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->defaultAction()->objectName(), u"FindYc"_qs);
    QCOMPARE(menu->defaultAction()->text(), u"查询药材特点"_qs);
}

void TstFrmfjdl::opensCleared()
{
    Fixture f;
    addPrescription(prescription(u"当归汤"_qs));
    addPrescription(prescription(u"八珍汤"_qs));
    addPrescription(prescription(u"安神丸"_qs));
    f.open();
    // In pinyin order: an, ba, dang.
    QCOMPARE(f.listed(), (QStringList{u"安神丸"_qs, u"八珍汤"_qs, u"当归汤"_qs}));
    QCOMPARE(f.count(), u"3剂"_qs);
    QCOMPARE(f.get<QTabWidget>("SSTab1")->currentIndex(), 0);
    QVERIFY(f.get("Txtycmc")->isHidden());
    QVERIFY(f.get("Labbq_0")->isHidden());
    QVERIFY(f.messages.shown().isEmpty());

    Fixture empty;
    empty.open();
    QCOMPARE(empty.count(), u"0剂"_qs);
    QVERIFY(empty.listed().isEmpty());
}

void TstFrmfjdl::saveStoresBlankInOptionalFields()
{
    Fixture f;
    f.open();
    f.fillRequired(u"  四物汤 "_qs);
    f.setText("TxtFjnr", u"当归, 川芎\n熟地."_qs);
    f.click("CmdSave");
    QVERIFY(f.messages.shown().isEmpty());
    const QList<Row> rows = storedPrescriptions();
    QCOMPARE(rows.size(), 1);
    // The name as typed (trimmed); the descriptions in the house style; the
    // optional fields a single blank.
    QCOMPARE(rows.at(0), (Row{u"四物汤"_qs, u"当归，川芎\r\n熟地。"_qs, u"补血。"_qs, u"血虚。"_qs,
                               u"水煎服。"_qs, u"《局方》。"_qs, u" "_qs, u" "_qs}));
    // Saving clears the window and lists the new prescription.
    QCOMPARE(f.text("TxtFjmc"), QString());
    QCOMPARE(f.listed(), QStringList{u"四物汤"_qs});
    QCOMPARE(QApplication::focusWidget(), f.get("TxtFjmc"));
}

void TstFrmfjdl::saveOfStoredNameOnlyMovesFocusToEdit()
{
    Fixture f;
    f.open();
    f.fillRequired(u"四物汤"_qs);
    f.click("CmdSave");
    f.fillRequired(u" 四物汤  "_qs);
    f.setText("TxtFjgy", u"另一种功效"_qs);
    f.click("CmdSave");
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(storedNames(), QStringList{u"四物汤"_qs});
    QCOMPARE(storedPrescriptions().at(0).at(2), u"补血。"_qs);
    QCOMPARE(QApplication::focusWidget(), f.get("Cmdedit"));
    // The boxes keep what was typed.
    QCOMPARE(f.text("TxtFjgy"), u"另一种功效"_qs);
}

void TstFrmfjdl::requiredBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");
    QTest::newRow("name") << u"TxtFjmc"_qs << u"输入方剂名称"_qs;
    QTest::newRow("composition") << u"TxtFjnr"_qs << u"输入方剂构成"_qs;
    QTest::newRow("efficacy") << u"TxtFjgy"_qs << u"输入方剂功效"_qs;
    QTest::newRow("indications") << u"TxtFjzz"_qs << u"输入方剂主治"_qs;
    QTest::newRow("usage") << u"TxtFjyf"_qs << u"输入方剂用法"_qs;
    QTest::newRow("source") << u"TxtFjly"_qs << u"输入方剂来源"_qs;
}

void TstFrmfjdl::requiredBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, message);
    for (const char *button : {"CmdSave", "Cmdedit"}) {
        Fixture f;
        f.open();
        f.fillRequired(u"四物汤"_qs);
        f.setText(qPrintable(box), u"   "_qs); // blanks only count as empty
        f.click(button);
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(f.messages.shown().at(0).icon, QMessageBox::Information);
        QCOMPARE(f.window->JyBl, 1);
        QCOMPARE(QApplication::focusWidget(), f.get(qPrintable(box)));
        QVERIFY(storedPrescriptions().isEmpty());
    }
}

void TstFrmfjdl::countFollowsSaveAndDelete()
{
    Fixture f;
    f.open();
    QCOMPARE(f.count(), u"0剂"_qs);
    f.fillRequired(u"四物汤"_qs);
    f.click("CmdSave");
    QCOMPARE(f.count(), u"1剂"_qs);
    f.fillRequired(u"八珍汤"_qs);
    f.click("CmdSave");
    QCOMPARE(f.count(), u"2剂"_qs);

    // Answered No: nothing happens, even with the required boxes empty.
    f.setText("TxtFjmc", u"四物汤"_qs);
    f.messages.answer(QMessageBox::No);
    f.click("Cmddele");
    QCOMPARE(f.messages.texts(), QStringList{u"确实要删除 四物汤 方剂吗？"_qs});
    QCOMPARE(f.messages.shown().at(0).buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(storedPrescriptions().size(), 2);

    f.fillRequired(u"四物汤"_qs);
    f.messages.answer(QMessageBox::Yes);
    f.click("Cmddele");
    QCOMPARE(storedNames(), QStringList{u"八珍汤"_qs});
    QCOMPARE(f.count(), u"1剂"_qs);
    QCOMPARE(f.listed(), QStringList{u"八珍汤"_qs});
    QCOMPARE(QApplication::focusWidget(), f.get("TxtFjmc"));
}

void TstFrmfjdl::deleteFindsTheConfirmedName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::newRow("as stored") << u"四物汤"_qs << u"四物汤"_qs;
    QTest::newRow("blanks around") << u"四物汤"_qs << u"  四物汤  "_qs;
    QTest::newRow("apostrophe") << u"王氏'清暑汤"_qs << u" 王氏'清暑汤"_qs;
    QTest::newRow("percent") << u"50%散"_qs << u"50%散"_qs;
    QTest::newRow("underscore") << u"a_b汤"_qs << u"a_b汤 "_qs;
    QTest::newRow("asterisk") << u"*方"_qs << u"*方"_qs;
}

void TstFrmfjdl::deleteFindsTheConfirmedName()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    Fixture f;
    // Names that a wildcard reading of the typed name would also hit.
    addPrescription(prescription(u"四物汤加味"_qs));
    addPrescription(prescription(u"王氏X清暑汤"_qs));
    addPrescription(prescription(u"50散"_qs));
    addPrescription(prescription(u"axb汤"_qs));
    addPrescription(prescription(u"方"_qs));
    addPrescription(prescription(stored));
    f.open();
    f.fillRequired(typed);
    f.messages.answer(QMessageBox::Yes);
    f.click("Cmddele");
    QCOMPARE(f.messages.texts(), QStringList{u"确实要删除 "_qs + stored + u" 方剂吗？"_qs});
    QCOMPARE(storedNames(),
             (QStringList{u"四物汤加味"_qs, u"王氏X清暑汤"_qs, u"50散"_qs, u"axb汤"_qs, u"方"_qs}));
    QCOMPARE(f.count(), u"5剂"_qs);
}

void TstFrmfjdl::deleteNeedsTheRequiredBoxes()
{
    Fixture f;
    addPrescription(prescription(u"四物汤"_qs));
    f.open();
    f.fillRequired(u"四物汤"_qs);
    f.setText("TxtFjnr", QString());
    f.messages.answer(QMessageBox::Yes);
    f.click("Cmddele");
    QCOMPARE(f.messages.texts(), (QStringList{u"确实要删除 四物汤 方剂吗？"_qs, u"输入方剂构成"_qs}));
    QCOMPARE(storedNames(), QStringList{u"四物汤"_qs});
}

void TstFrmfjdl::editRewritesDescriptionsOnly()
{
    Fixture f;
    addPrescription(prescription(u"四物汤"_qs));
    addPrescription(prescription(u"八珍汤"_qs));
    f.open();
    f.fillRequired(u" 四物汤 "_qs);
    f.setText("TxtFjgy", u"补血,调血"_qs);
    f.setText("TxtLcyy", u"痛经"_qs);
    f.click("Cmdedit");
    QVERIFY(f.messages.shown().isEmpty());
    QList<Row> rows = storedPrescriptions();
    test::inOrderAdded(rows, {u"四物汤"_qs, u"八珍汤"_qs});
    QCOMPARE(rows.at(0), (Row{u"四物汤"_qs, u"当归，川芎。"_qs, u"补血，调血。"_qs, u"血虚。"_qs,
                               u"水煎服。"_qs, u"《局方》。"_qs, u"痛经。"_qs, u" "_qs}));
    QCOMPARE(rows.at(1), (Row{u"八珍汤"_qs, u"当归，川芎。"_qs, u"补血。"_qs, u"血虚。"_qs, u"水煎服。"_qs,
                               u"《局方》"_qs, u"月经不调。"_qs, u"宜。"_qs}));
    QCOMPARE(f.text("TxtFjmc"), QString());
    QCOMPARE(QApplication::focusWidget(), f.get("TxtFjmc"));
}

void TstFrmfjdl::editOfUnknownNameChangesNothing()
{
    Fixture f;
    addPrescription(prescription(u"四物汤"_qs));
    f.open();
    const QList<Row> before = storedPrescriptions();
    f.fillRequired(u"四物"_qs);
    f.click("Cmdedit");
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(storedPrescriptions(), before);
    QCOMPARE(f.text("TxtFjmc"), u"四物"_qs);
    QCOMPARE(QApplication::focusWidget(), f.get("TxtFjmc"));
}

void TstFrmfjdl::nameLookUpOnEnter()
{
    Fixture f;
    // An imported row may carry blanks and line breaks: shown as stored.
    addPrescription({u"四物汤"_qs, u" 当归 川芎\r\n白芍 "_qs, u"补血。"_qs, u"血虚。"_qs, u"水煎服。"_qs,
                     u"《局方》"_qs, QVariant(), u"宜。"_qs});
    f.open();
    f.line("TxtFjmc")->setFocus();
    typeText(f.line("TxtFjmc"), u"四物汤"_qs);
    QTest::keyClick(f.line("TxtFjmc"), Qt::Key_Return);
    QCOMPARE(f.text("TxtFjnr"), u" 当归 川芎\n白芍 "_qs);
    QCOMPARE(f.text("TxtFjgy"), u"补血。"_qs);
    QCOMPARE(f.text("TxtFjzz"), u"血虚。"_qs);
    QCOMPARE(f.text("TxtFjyf"), u"水煎服。"_qs);
    QCOMPARE(f.text("TxtFjly"), u"《局方》"_qs);
    QCOMPARE(f.text("TxtLcyy"), QString()); // NULL shows empty
    QCOMPARE(f.text("TxtLcxd"), u"宜。"_qs);
    QCOMPARE(QApplication::focusWidget(), f.get("TxtFjnr"));
    QCOMPARE(f.plain("TxtFjnr")->textCursor().selectedText().size(), f.text("TxtFjnr").size());
    QVERIFY(f.messages.shown().isEmpty());
}

void TstFrmfjdl::nameLookUpOfUnknownName()
{
    Fixture f;
    addPrescription(prescription(u"四物汤"_qs));
    f.open();
    f.setText("TxtFjgy", u"我的功效"_qs);
    f.line("TxtFjmc")->setFocus();
    typeText(f.line("TxtFjmc"), u"四物"_qs);
    QTest::keyClick(f.line("TxtFjmc"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.get("TxtFjnr"));
    QCOMPARE(f.text("TxtFjmc"), u"四物"_qs);
    QCOMPARE(f.text("TxtFjgy"), u"我的功效"_qs);
    QVERIFY(f.messages.shown().isEmpty());

    // Enter in an empty name box does nothing.
    f.line("TxtFjmc")->clear();
    f.line("TxtFjmc")->setFocus();
    QTest::keyClick(f.line("TxtFjmc"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.get("TxtFjmc"));
}

void TstFrmfjdl::listClickLoadsTrimmedValues()
{
    Fixture f;
    addPrescription(prescription(u"八珍汤"_qs));
    addPrescription({u"四物汤"_qs, u" 当归 川芎 "_qs, u"补血。 "_qs, u"血虚。"_qs, u"水煎服。"_qs,
                     u"《局方》"_qs, u" "_qs, u" "_qs});
    f.open();
    f.clickListEntry(u"四物汤"_qs);
    QCOMPARE(f.text("TxtFjmc"), u"四物汤"_qs);
    QCOMPARE(f.text("TxtFjnr"), u"当归 川芎"_qs);
    QCOMPARE(f.text("TxtFjgy"), u"补血。"_qs);
    QCOMPARE(f.text("TxtLcyy"), QString());
    QCOMPARE(f.text("TxtLcxd"), QString());
    QCOMPARE(QApplication::focusWidget(), f.get("ListFjmc"));
    // Moving through the list leaves the boxes alone; Enter loads the entry.
    QTest::keyClick(f.get("ListFjmc"), Qt::Key_Up);
    QCOMPARE(f.text("TxtFjmc"), u"四物汤"_qs);
    QTest::keyClick(f.get("ListFjmc"), Qt::Key_Return);
    QCOMPARE(f.text("TxtFjmc"), u"八珍汤"_qs);
    QCOMPARE(f.text("TxtFjnr"), u"当归，川芎。"_qs);
}

void TstFrmfjdl::searchNarrowsOnOneBox()
{
    Fixture f;
    addPrescription(prescription(u"当归汤"_qs, u"四物加减。"_qs));
    addPrescription(prescription(u"八珍汤"_qs, u"四君子合四物。"_qs));
    addPrescription(prescription(u"小柴胡汤"_qs, u"柴胡，黄芩。"_qs));
    addPrescription(prescription(u"安神丸"_qs, u"含四物。"_qs));
    // A NULL in any field keeps a row out of every search.
    addPrescription({u"四物汤"_qs, u"四物。"_qs, u"补血。"_qs, u"血虚。"_qs, u"水煎服。"_qs,
                     u"《局方》"_qs, u"调经。"_qs, QVariant()});
    f.open();
    f.setText("TxtFjnr", u"  四物 "_qs);
    f.click("Cmdseek");
    QVERIFY(f.messages.shown().isEmpty());
    // Sorted by name in pinyin order: an, ba, dang.
    QCOMPARE(f.listed(), (QStringList{u"安神丸"_qs, u"八珍汤"_qs, u"当归汤"_qs}));
    QCOMPARE(f.count(), u"3剂"_qs);
    QCOMPARE(f.text("TxtFjnr"), u"四物"_qs); // the criteria stay, trimmed

    // Two boxes narrow on both.
    f.setText("TxtFjmc", u"汤"_qs);
    f.click("Cmdseek");
    QCOMPARE(f.listed(), (QStringList{u"八珍汤"_qs, u"当归汤"_qs}));
    QCOMPARE(f.count(), u"2剂"_qs);

    // Latin letters match whatever their case.
    addPrescription(prescription(u"Vitamin B汤"_qs));
    f.click("Cmdqcls");
    f.setText("TxtFjmc", u"vitamin b"_qs);
    f.click("Cmdseek");
    QCOMPARE(f.listed(), QStringList{u"Vitamin B汤"_qs});

    // The list goes back to every prescription on clearing.
    f.click("Cmdqcls");
    QCOMPARE(f.count(), u"6剂"_qs);
}

void TstFrmfjdl::searchWithoutCriteria()
{
    Fixture f;
    addPrescription(prescription(u"四物汤"_qs));
    f.open();
    for (const char *box : {"TxtFjmc", "TxtFjnr", "TxtFjgy", "TxtFjzz", "TxtFjyf", "TxtFjly", "TxtLcxd"})
        f.setText(box, u"  "_qs);
    f.get("Cmdqcls")->setFocus();
    f.click("Cmdseek");
    QCOMPARE(f.messages.texts(), QStringList{u"请输入查询条件"_qs});
    QCOMPARE(QApplication::focusWidget(), f.get("TxtFjmc"));
    QCOMPARE(f.count(), u"1剂"_qs);

    // Blanks in the clinical application are a criterion: a saved empty
    // application is a single blank.
    f.messages.clear();
    f.setText("TxtFjmc", u"八珍汤"_qs);
    f.fillRequired(u"八珍汤"_qs);
    f.click("CmdSave");
    f.setText("TxtLcyy", u" "_qs);
    f.click("Cmdseek");
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(f.listed(), QStringList{u"八珍汤"_qs});
}

void TstFrmfjdl::searchWithoutMatch()
{
    Fixture f;
    addPrescription(prescription(u"四物汤"_qs));
    addPrescription(prescription(u"八珍汤"_qs));
    f.open();
    f.setText("TxtFjmc", u"四物"_qs);
    f.setText("TxtFjgy", u"解表"_qs);
    f.click("Cmdseek");
    QCOMPARE(f.messages.texts(), QStringList{u"没有符合查询条件的方剂"_qs});
    QCOMPARE(f.text("TxtFjmc"), QString());
    QCOMPARE(f.text("TxtFjgy"), QString());
    QCOMPARE(f.listed(), (QStringList{u"八珍汤"_qs, u"四物汤"_qs}));
    QCOMPARE(f.count(), u"2剂"_qs);
}

void TstFrmfjdl::specialCharactersStayIntact_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("decoy");
    QTest::newRow("apostrophe") << u"王氏'清暑汤"_qs << u"王氏清暑汤"_qs;
    QTest::newRow("two apostrophes") << u"a''b'"_qs << u"a'b"_qs;
    QTest::newRow("percent") << u"50%散"_qs << u"50散"_qs;
    QTest::newRow("underscore") << u"a_b"_qs << u"axb"_qs;
    QTest::newRow("asterisk") << u"*方"_qs << u"方"_qs;
    QTest::newRow("question mark") << u"?方"_qs << u"x方"_qs;
    QTest::newRow("bracket") << u"[a]方"_qs << u"a方"_qs;
    QTest::newRow("statement") << u"x'); DROP TABLE 中医方剂; --"_qs << u"x"_qs;
}

void TstFrmfjdl::specialCharactersStayIntact()
{
    QFETCH(QString, name);
    QFETCH(QString, decoy);
    Fixture f;
    addPrescription(prescription(decoy));
    f.open();
    f.fillRequired(name);
    f.setText("TxtFjgy", name);
    f.click("CmdSave");
    QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.last()));
    QCOMPARE(storedNames(), (QStringList{decoy, name}));

    // Found by Enter in the name box.
    f.line("TxtFjmc")->setText(name);
    f.line("TxtFjmc")->setFocus();
    QTest::keyClick(f.line("TxtFjmc"), Qt::Key_Return);
    QCOMPARE(f.text("TxtFjnr"), u"当归，川芎。"_qs);

    // Found by the search, literally: the decoy a wildcard would hit is not listed.
    f.click("Cmdqcls");
    f.setText("TxtFjmc", name);
    f.click("Cmdseek");
    QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.last()));
    QCOMPARE(f.listed(), QStringList{name});
    f.click("Cmdqcls");
    QString efficacy = name;
    f.setText("TxtFjgy", TextGz(efficacy)); // as stored
    f.click("Cmdseek");
    QCOMPARE(f.listed(), QStringList{name});

    // Found by a list click and deleted alone.
    f.click("Cmdqcls");
    f.clickListEntry(name);
    QCOMPARE(f.text("TxtFjmc"), name);
    f.messages.answer(QMessageBox::Yes);
    f.click("Cmddele");
    QCOMPARE(storedNames(), QStringList{decoy});
}

void TstFrmfjdl::nameBoxHolds30Bytes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    const QString chinese = u"当归川芎白芍熟地黄芪人参白术茯苓甘草"_qs; // 19 characters
    const QString ascii = u"abcdefghijklmnopqrstuvwxyz0123456789"_qs;
    QTest::newRow("chinese") << chinese.left(16) << chinese.left(15);
    QTest::newRow("ascii") << ascii.left(31) << ascii.left(30);
    QTest::newRow("mixed") << u"abc"_qs + chinese.left(14) << u"abc"_qs + chinese.left(13);
    QTest::newRow("mixed, last byte free") << u"a"_qs + chinese.left(15) + u"b"_qs
                                           << u"a"_qs + chinese.left(14) + u"b"_qs;
}

void TstFrmfjdl::nameBoxHolds30Bytes()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Fixture f;
    f.open();
    f.line("TxtFjmc")->setFocus();
    typeText(f.line("TxtFjmc"), typed);
    QCOMPARE(f.text("TxtFjmc"), kept);
}

void TstFrmfjdl::longStoredTextIsNotCut()
{
    Fixture f;
    // Imported rows may be longer than the boxes accept from the keyboard.
    const QString longSource = QString(40, QChar(u'书'));
    addPrescription({u"四物汤"_qs, u"当归。"_qs, u"补血。"_qs, u"血虚。"_qs, u"水煎服。"_qs, longSource,
                     u" "_qs, u" "_qs});
    f.open();
    f.clickListEntry(u"四物汤"_qs);
    QCOMPARE(f.text("TxtFjly"), longSource);
    f.click("Cmdedit");
    QCOMPARE(storedPrescriptions().at(0).at(5), longSource + u"。"_qs);
}

void TstFrmfjdl::enterPath_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target");
    QTest::newRow("source") << u"TxtFjly"_qs << u"《局方》"_qs << u"CmdSave"_qs;
    QTest::newRow("source empty") << u"TxtFjly"_qs << QString() << u"TxtFjly"_qs;
    QTest::newRow("composition") << u"TxtFjnr"_qs << u"当归"_qs << u"TxtFjgy"_qs;
    QTest::newRow("composition blanks") << u"TxtFjnr"_qs << u"   "_qs << u"TxtFjnr"_qs;
    QTest::newRow("efficacy") << u"TxtFjgy"_qs << u"补血"_qs << u"TxtFjzz"_qs;
    QTest::newRow("efficacy empty") << u"TxtFjgy"_qs << QString() << u"TxtFjgy"_qs;
    QTest::newRow("indications") << u"TxtFjzz"_qs << u"血虚"_qs << u"TxtFjyf"_qs;
    QTest::newRow("indications empty") << u"TxtFjzz"_qs << QString() << u"TxtFjzz"_qs;
    QTest::newRow("usage skips application") << u"TxtFjyf"_qs << u"水煎"_qs << u"TxtLcxd"_qs;
    QTest::newRow("usage empty") << u"TxtFjyf"_qs << QString() << u"TxtFjyf"_qs;
}

void TstFrmfjdl::enterPath()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, target);
    Fixture f;
    f.open();
    f.setText("TxtFjzz", u"已有内容"_qs);
    f.setText("TxtLcxd", u"心得"_qs);
    f.setText(qPrintable(box), text);
    QWidget *w = f.get(qPrintable(box));
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.get(qPrintable(target)));
    // The Enter itself never lands in the box (the composition is trimmed by any key).
    QCOMPARE(f.text(qPrintable(box)), box == u"TxtFjnr"_qs ? text.trimmed() : text);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(f.get(qPrintable(target))); plain && target != box) {
        QVERIFY(!plain->textCursor().hasSelection());
        QVERIFY(plain->textCursor().atEnd());
    }
}

void TstFrmfjdl::enterInNotesBox()
{
    Fixture f;
    f.open();
    QPlainTextEdit *notes = f.plain("TxtLcxd");
    notes->setFocus();
    QTest::keyClick(notes, Qt::Key_Return);
    QCOMPARE(notes->toPlainText(), QString());
    typeText(notes, u"心得"_qs);
    QTest::keyClick(notes, Qt::Key_Return);
    typeText(notes, u"二"_qs);
    QCOMPARE(notes->toPlainText(), u"心得\n二"_qs);
    QCOMPARE(QApplication::focusWidget(), notes);

    // The clinical application keeps Enter as a line break, even when empty.
    QPlainTextEdit *application = f.plain("TxtLcyy");
    application->setFocus();
    QTest::keyClick(application, Qt::Key_Return);
    QCOMPARE(application->toPlainText(), u"\n"_qs);
}

void TstFrmfjdl::blanksAreDiscardedButInApplication()
{
    Fixture f;
    f.open();
    for (const char *box : {"TxtFjmc", "TxtFjly", "TxtFjnr", "TxtFjgy", "TxtFjzz", "TxtFjyf", "TxtLcxd"}) {
        QWidget *w = f.get(box);
        w->setFocus();
        typeText(w, u"当 归"_qs);
        QCOMPARE(f.text(box), u"当归"_qs);
    }
    f.plain("TxtLcyy")->setFocus();
    typeText(f.plain("TxtLcyy"), u"当 归"_qs);
    QCOMPARE(f.text("TxtLcyy"), u"当 归"_qs);
}

void TstFrmfjdl::compositionIsTrimmedOnKeyPress()
{
    Fixture f;
    f.open();
    QPlainTextEdit *box = f.plain("TxtFjnr");
    box->setPlainText(u"  当归 川芎  "_qs);
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    typeText(box, u"白芍"_qs);
    QCOMPARE(box->toPlainText(), u"当归 川芎白芍"_qs);
    // A caret inside the text stays on the same character.
    box->setPlainText(u" 当归川芎 "_qs);
    QTextCursor c = box->textCursor();
    c.setPosition(3); // between 当归 and 川芎
    box->setTextCursor(c);
    typeText(box, u"、"_qs);
    QCOMPARE(box->toPlainText(), u"当归、川芎"_qs);
}

void TstFrmfjdl::herbLookUpFromComposition_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("found");
    QTest::newRow("exact") << u"川芎"_qs << true;
    QTest::newRow("blanks around") << u" 川芎 "_qs << true;
    QTest::newRow("partial name") << u"川"_qs << false;
    QTest::newRow("not stored") << u"白芍"_qs << false;
    QTest::newRow("apostrophe") << u"芎'"_qs << false;
}

void TstFrmfjdl::herbLookUpFromComposition()
{
    QFETCH(QString, selected);
    QFETCH(bool, found);
    Fixture f;
    addRow(u"中医药材"_qs, {u"川芎"_qs, u"肝、胆经。"_qs, u"辛，温。"_qs, u"活血行气。"_qs, u"月经不调。"_qs,
                           u"煎服。"_qs, u"阴虚火旺者慎用。"_qs, QVariant()});
    f.open();
    f.setText("TxtFjnr", u"当归 川芎 白芍 芎'"_qs);
    f.selectInComposition(selected);
    auto *menu = f.window->findChild<QMenu *>(u"seekyc"_qs);
    menu->defaultAction()->trigger();
    auto *tabs = f.get<QTabWidget>("SSTab1");
    if (!found) {
        QCOMPARE(f.messages.texts(), QStringList{u"查询药材的名称不对或系统中没有登记要查询的药材"_qs});
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(f.get("Txtycmc")->isHidden());
        QCOMPARE(f.text("Txtycmc"), QString());
        return;
    }
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(f.text("Txtycmc"), u"川芎"_qs);
    QCOMPARE(f.text("Txtycgj"), u"肝、胆经。"_qs);
    QCOMPARE(f.text("Txtycxw"), u"辛，温。"_qs);
    QCOMPARE(f.text("Txtycgy"), u"活血行气。"_qs);
    QCOMPARE(f.text("Txtyczz"), u"月经不调。"_qs);
    QCOMPARE(f.text("Txtycyf"), u"煎服。"_qs);
    QCOMPARE(f.text("Txtycyj"), u"阴虚火旺者慎用。"_qs);
    QCOMPARE(f.text("Txtycgb"), QString());
    for (const char *name : {"Txtycmc", "Txtycxw", "Txtycgj", "Txtycgy", "Txtyczz", "Txtycyf", "Txtycyj",
                             "Txtycgb", "Labbq_0", "Labbq_5", "Labbq_7"})
        QVERIFY2(f.get(name)->isVisible(), name);
    // The prescription stays as it was; clearing hides the herb again.
    QCOMPARE(f.text("TxtFjnr"), u"当归 川芎 白芍 芎'"_qs);
    f.click("Cmdqcls");
    QVERIFY(f.get("Txtycmc")->isHidden());
    QCOMPARE(f.text("Txtycmc"), QString());
    QCOMPARE(tabs->currentIndex(), 0);
}

void TstFrmfjdl::rightClickWithoutSelectionShowsNoMenu()
{
    Fixture f;
    f.open();
    f.setText("TxtFjnr", u"当归 川芎"_qs);
    QVERIFY(!f.window->offerHerbLookup(QPoint(10, 10)));
    f.rightClickComposition();
    QVERIFY(!anyMenuVisible());
    // Blanks alone are nothing to look up either.
    f.setText("TxtFjnr", u"当归   川芎"_qs);
    f.selectInComposition(u"   "_qs);
    f.rightClickComposition();
    QVERIFY(!anyMenuVisible());
    QVERIFY(f.messages.shown().isEmpty());
}

void TstFrmfjdl::rightClickWithSelectionOffersLookUp()
{
    Fixture f;
    addRow(u"中医药材"_qs, {u"川芎"_qs, u"肝经。"_qs, u"辛。"_qs, u"活血。"_qs, u"痛经。"_qs, u"煎服。"_qs,
                           u" "_qs, u" "_qs});
    f.open();
    f.setText("TxtFjnr", u"当归 川芎"_qs);
    f.selectInComposition(u"川芎"_qs);
    f.rightClickComposition();
    auto *menu = f.window->findChild<QMenu *>(u"seekyc"_qs);
    QTRY_VERIFY(menu->isVisible());
    // The selection survives the right button.
    QCOMPARE(f.plain("TxtFjnr")->textCursor().selectedText(), u"川芎"_qs);
    menu->defaultAction()->trigger();
    menu->hide();
    QCOMPARE(f.text("Txtycmc"), u"川芎"_qs);
    QCOMPARE(f.get<QTabWidget>("SSTab1")->currentIndex(), 1);
}

void TstFrmfjdl::printRefusesIncompleteRecord_data()
{
    QTest::addColumn<QString>("emptied");
    QTest::newRow("source") << u"TxtFjly"_qs;
    QTest::newRow("name") << u"TxtFjmc"_qs;
    QTest::newRow("composition") << u"TxtFjnr"_qs;
    QTest::newRow("usage") << u"TxtFjyf"_qs;
}

void TstFrmfjdl::printRefusesIncompleteRecord()
{
    QFETCH(QString, emptied);
    Fixture f;
    f.open();
    f.fillRequired(u"四物汤"_qs);
    f.setText(qPrintable(emptied), u" "_qs);
    f.click("Cmdprnt");
    QCOMPARE(f.messages.texts(), QStringList{u"打印内容输入不完全，不能打印"_qs});
    QCOMPARE(f.messages.shown().at(0).icon, QMessageBox::NoIcon);
    QCOMPARE(QApplication::focusWidget(), f.get("Cmdqcls"));
    QVERIFY(f.desktop.documents.isEmpty());
    QVERIFY(!QApplication::overrideCursor());
}

void TstFrmfjdl::printAcceptsEmptyNotes()
{
    Fixture f;
    f.open();
    f.fillRequired(u"四物汤"_qs);
    f.setText("TxtLcxd", u" "_qs);
    f.click("Cmdprnt");
    QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.last()));
    QVERIFY(f.get("Cmdprnt")->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    // Printing reads the boxes and leaves them (and the file) alone.
    QCOMPARE(f.text("TxtFjmc"), u"四物汤"_qs);
    QVERIFY(storedPrescriptions().isEmpty());
}

void TstFrmfjdl::quitClosesAndEnablesMenus()
{
    Fixture f;
    MDIFkang main;
    Modukangxt::setMainWindow(&main);
    Modukangxt::RunMode() = u" "_qs;
    Modukangxt::MenuOff();
    QVERIFY(!main.isTopMenuEnabled(MDIFkang::ZysjDl));
    f.open();
    f.click("CmdQuit");
    QVERIFY(!f.window->isVisible());
    QVERIFY(main.isTopMenuEnabled(MDIFkang::ZysjDl));
    QVERIFY(main.isTopMenuEnabled(MDIFkang::zycxll));

    // Closed any other way, the menus come back too.
    Modukangxt::MenuOff();
    f.open();
    f.window->close();
    QVERIFY(main.isTopMenuEnabled(MDIFkang::ZysjDl));
    Modukangxt::setMainWindow(nullptr);
}

// Enter moves from box to box and presses the button it ends on: a refused
// save sends the keys to the missing box, a name on file to 修改.
void TstFrmfjdl::enterPathRunsFromTheNameToTheSave()
{
    FromMenu m;
    QCOMPARE(m.focus(), m.get("TxtFjmc"));
    QCOMPARE(m.get<QLabel>("Labfjsl")->text(), u"0剂"_qs);
    typeText(m.focus(), u"八珍汤"_qs);
    m.key(Qt::Key_Return);
    const QList<QPair<QString, const char *>> path = {{u"人参，白术，茯苓，甘草"_qs, "TxtFjgy"},
                                                      {u"益气补血"_qs, "TxtFjzz"},
                                                      {u"气血两虚"_qs, "TxtFjyf"},
                                                      {u"水煎服"_qs, "TxtLcxd"}};
    QCOMPARE(m.focus(), m.get("TxtFjnr"));
    for (const auto &[value, next] : path) {
        typeText(m.focus(), value);
        m.key(Qt::Key_Return);
        QCOMPARE(m.focus(), m.get(next));
    }
    m.key(Qt::Key_Tab);
    QCOMPARE(m.focus(), m.get("CmdSave"));
    m.key(Qt::Key_Return);
    QCOMPARE(m.messages.texts(), QStringList{u"输入方剂来源"_qs});
    QCOMPARE(m.focus(), m.get("TxtFjly"));
    typeText(m.focus(), u"《正体类要》"_qs);
    m.key(Qt::Key_Return);
    QCOMPARE(m.focus(), m.get("CmdSave"));
    m.key(Qt::Key_Return);
    QCOMPARE(storedNames(), QStringList{u"八珍汤"_qs});
    QCOMPARE(storedPrescriptions().at(0).at(5), u"《正体类要》。"_qs);
    QCOMPARE(m.get<QLabel>("Labfjsl")->text(), u"1剂"_qs);
    QCOMPARE(m.focus(), m.get("TxtFjmc"));

    // The same name again: the look-up brings it back, the save refuses it
    // and hands the keys to 修改, whose Enter rewrites it.
    typeText(m.focus(), u"八珍汤"_qs);
    m.key(Qt::Key_Return);
    QCOMPARE(m.focus(), m.get("TxtFjnr"));
    typeText(m.focus(), u"，当归"_qs);
    m.key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(m.focus(), m.get("TxtFjly"));
    m.key(Qt::Key_Return);
    m.key(Qt::Key_Return);
    QCOMPARE(m.focus(), m.get("Cmdedit"));
    m.key(Qt::Key_Return);
    QCOMPARE(storedNames(), QStringList{u"八珍汤"_qs});
    QVERIFY2(storedPrescriptions().at(0).at(1).contains(u"当归"_qs), qPrintable(storedPrescriptions().at(0).at(1)));
    QCOMPARE(m.get<QLabel>("Labfjsl")->text(), u"1剂"_qs);
    QCOMPARE(m.messages.shown().size(), 1);
}

// The Menu key and Shift+F10 offer the herb look-up as the right button does.
void TstFrmfjdl::herbLookUpFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void TstFrmfjdl::herbLookUpFromTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FromMenu m;
    addRow(u"中医药材"_qs, {u"川芎"_qs, u"肝、胆经。"_qs, u"辛，温。"_qs, u"活血行气。"_qs, u"月经不调。"_qs,
                           u"煎服。"_qs, u"阴虚火旺者慎用。"_qs, u" "_qs});
    typeText(m.focus(), u"四物汤"_qs);
    m.key(Qt::Key_Return);
    typeText(m.focus(), u"当归，川芎"_qs);
    QCOMPARE(m.focus(), m.get("TxtFjnr"));
    // Nothing selected: nothing offered, and the key leaves the text alone.
    m.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!anyMenuVisible());
    QCOMPARE(m.get<QPlainTextEdit>("TxtFjnr")->toPlainText(), u"当归，川芎"_qs);

    m.key(Qt::Key_Left, Qt::ShiftModifier);
    m.key(Qt::Key_Left, Qt::ShiftModifier);
    m.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    QCOMPARE(popup->objectName(), u"seekyc"_qs);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(!anyMenuVisible());
    QVERIFY(m.messages.shown().isEmpty());
    QCOMPARE(m.get<QTabWidget>("SSTab1")->currentIndex(), 1);
    QCOMPARE(m.get<QLineEdit>("Txtycmc")->text(), u"川芎"_qs);
    QVERIFY(m.get("Txtycmc")->isVisible());
}

// While the report waits its four seconds, nothing can leave the window; if
// the window goes all the same, the report and its message do without it.
void TstFrmfjdl::printPauseCannotBeLeft_data()
{
    QTest::addColumn<bool>("closedAnyway");
    QTest::newRow("exit pressed") << false;
    QTest::newRow("window closed under the pause") << true;
}

void TstFrmfjdl::printPauseCannotBeLeft()
{
    QFETCH(bool, closedAnyway);
    FromMenu m(false); // no program takes the document
    m.typeRecord();
    QPointer<QPushButton> print = m.get<QPushButton>("Cmdprnt");
    QPointer<QPushButton> quit = m.get<QPushButton>("CmdQuit");
    bool printEnabled = true;
    bool quitEnabled = true;
    Pause::setResponder([&](int) {
        printEnabled = print->isEnabled();
        quitEnabled = quit->isEnabled();
        QTest::mouseClick(quit, Qt::LeftButton);
        if (closedAnyway && m.window)
            m.window->close();
    });
    QTest::mouseClick(print, Qt::LeftButton);
    Pause::setResponder({});

    QVERIFY(!printEnabled);
    QVERIFY(!quitEnabled);
    QCOMPARE(m.desktop.documents.size(), 1);
    QCOMPARE(m.messages.shown().size(), 1);
    QVERIFY2(m.messages.last().startsWith(u"错误号码： 429\r\n错误内容："_qs), qPrintable(m.messages.last()));
    QVERIFY(!QApplication::overrideCursor());
    if (closedAnyway) {
        QTRY_VERIFY(m.window.isNull());
        return;
    }
    QVERIFY(m.window && m.window->isVisible());
    QVERIFY(print->isEnabled());
    QVERIFY(quit->isEnabled());
    QCOMPARE(m.get<QLineEdit>("TxtFjmc")->text(), u"八珍汤"_qs);
    // After the pause the exit works again.
    QTest::mouseClick(quit, Qt::LeftButton);
    QTRY_VERIFY(m.window.isNull());
    QVERIFY(m.main.isTopMenuEnabled(MDIFkang::ZysjDl));
}

void TstFrmfjdl::previewShowsTheReport()
{
    FromMenu m;
    m.typeRecord();
    QStringList shown;
    QString record;
    ReportPreview::setResponder([&](const QTextDocument &doc, const QString &name) {
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            shown << b.text();
        record = name;
    });
    QTest::mouseClick(m.get<QPushButton>("Cmdyl"), Qt::LeftButton);
    QCOMPARE(record, u"八珍汤"_qs);
    QCOMPARE(shown, (QStringList{u"方剂名称：八珍汤"_qs, u"方剂来源：《正体类要》"_qs,
                                u"方剂内容：人参，白术，茯苓，甘草"_qs, u"方剂功效：益气补血"_qs,
                                u"方剂主治：气血两虚"_qs, u"使用方法：水煎服"_qs, u"应用心得："_qs,
                                u"打印时间："_qs + QDate::currentDate().toString(u"yyyy-MM-dd"_qs)}));
    // Nothing goes to the word processor, and nothing waits.
    QVERIFY(m.desktop.documents.isEmpty());
    QVERIFY(m.desktop.pauses.isEmpty());
    QVERIFY(m.messages.shown().isEmpty());

    // Refused like printing when a value is missing.
    shown.clear();
    QTest::mouseClick(m.get<QPushButton>("Cmdqcls"), Qt::LeftButton);
    QTest::mouseClick(m.get<QPushButton>("Cmdyl"), Qt::LeftButton);
    ReportPreview::setResponder({});
    QVERIFY(shown.isEmpty());
    QCOMPARE(m.messages.texts(), QStringList{u"打印内容输入不完全，不能打印"_qs});
    QCOMPARE(m.focus(), m.get("Cmdqcls"));
}

void TstFrmfjdl::opensFromTheMainMenu()
{
    test::DataDir dir;
    test::Messages messages;
    addPrescription(prescription(u"四物汤"_qs));
    MDIFkang main;
    main.resize(1400, 800);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    Modukangxt::setMainWindow(&main);
    Modukangxt::RunMode() = u" "_qs;
    main.findChild<QAction *>(u"ZysjDl1"_qs)->trigger();
    // A child of the main window's area or a window of its own.
    Frmfjdl *window = main.findChild<Frmfjdl *>();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!window)
            window = qobject_cast<Frmfjdl *>(w);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!main.isTopMenuEnabled(MDIFkang::ZysjDl));
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(window->findChild<QLabel *>(u"Labfjsl"_qs)->text(), u"1剂"_qs);
    // The whole form shows, at the top.
    QVERIFY(window->width() >= window->minimumWidth());
    QVERIFY(window->height() >= window->minimumHeight());
    QWidget *frame = window->parentWidget() ? window->parentWidget() : window;
    QCOMPARE(frame->y(), 0);

    QPointer<Frmfjdl> alive(window);
    QTest::mouseClick(window->findChild<QPushButton *>(u"CmdQuit"_qs), Qt::LeftButton);
    QTRY_VERIFY(alive.isNull());
    QVERIFY(main.isTopMenuEnabled(MDIFkang::ZysjDl));
    QVERIFY(messages.shown().isEmpty());
    Modukangxt::setMainWindow(nullptr);
}

void TstFrmfjdl::engineErrorsAreReported()
{
    Fixture f;
    addPrescription(prescription(u"四物汤"_qs));
    f.open();
    f.dir.takeAway();
    f.fillRequired(u"八珍汤"_qs);
    for (const char *button : {"CmdSave", "Cmdedit", "Cmdseek"}) {
        f.messages.clear();
        f.click(button);
        QCOMPARE(f.messages.shown().size(), 1);
        QVERIFY2(f.messages.last().startsWith(u"错误号码："_qs), qPrintable(f.messages.last()));
        QVERIFY(f.messages.last().contains(u"错误内容："_qs));
        QVERIFY(!f.messages.last().contains(u"\r\n"_qs));
        QCOMPARE(f.text("TxtFjmc"), u"八珍汤"_qs);
        QVERIFY(!QApplication::overrideCursor());
    }
    // The look-ups report the same way and change no box.
    f.messages.clear();
    f.line("TxtFjmc")->setFocus();
    QTest::keyClick(f.line("TxtFjmc"), Qt::Key_Return);
    f.setText("TxtFjnr", u"当归 川芎"_qs);
    f.selectInComposition(u"川芎"_qs);
    f.window->findChild<QAction *>(u"FindYc"_qs)->trigger();
    QCOMPARE(f.messages.shown().size(), 2);
    for (const QString &m : f.messages.texts())
        QVERIFY2(m.startsWith(u"错误号码："_qs) && m.contains(u"错误内容："_qs), qPrintable(m));
    QCOMPARE(f.text("TxtFjmc"), u"八珍汤"_qs);
    QCOMPARE(f.get<QTabWidget>("SSTab1")->currentIndex(), 0);
    // The list keeps what it showed.
    QCOMPARE(f.listed(), QStringList{u"四物汤"_qs});
}

// Typed as a practitioner does, through the window opened from the menu: the
// warning under the composition follows what is typed and loaded, and it
// neither stops the save nor changes what is stored.
void TstFrmfjdl::compatibilityWarningFollowsTheComposition()
{
    test::DataDir dir;
    test::Messages messages;
    addPrescription(prescription(u"海藻玉壶汤"_qs, u"海藻、贝母、甘草、昆布"_qs));
    MDIFkang main;
    main.resize(1400, 800);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    Modukangxt::setMainWindow(&main);
    Modukangxt::RunMode() = u" "_qs;
    main.findChild<QAction *>(u"ZysjDl1"_qs)->trigger();
    QPointer<Frmfjdl> window = main.findChild<Frmfjdl *>();
    QVERIFY(window);
    auto *warning = window->findChild<QLabel *>(u"LabFjjj"_qs);
    auto *composition = window->findChild<QPlainTextEdit *>(u"TxtFjnr"_qs);
    QVERIFY(warning && composition);
    QVERIFY(!warning->isVisible());
    // Under the composition box, inside its tab.
    QCOMPARE(warning->x(), composition->x());
    QVERIFY(warning->y() >= composition->geometry().bottom());
    QVERIFY(warning->parentWidget()->rect().contains(warning->geometry()));

    QTest::mouseClick(window->findChild<QLineEdit *>(u"TxtFjmc"_qs), Qt::LeftButton);
    typeText(QApplication::focusWidget(), u"甘遂半夏汤"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), composition);
    typeText(QApplication::focusWidget(), u"甘草6克，甘遂3克"_qs);
    QVERIFY(warning->isVisible());
    QVERIFY2(warning->text().contains(u"十八反：甘草 — 甘遂"_qs), qPrintable(warning->text()));
    QVERIFY(warning->text().contains(u"妊娠禁用：甘遂"_qs));
    QCOMPARE(warning->accessibleName(), u"配伍提示：十八反：甘草 — 甘遂；妊娠禁用：甘遂"_qs);
    QVERIFY(warning->palette().color(QPalette::WindowText) != composition->palette().color(QPalette::Text));

    // Taking 甘遂 out again takes the warning away.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QCOMPARE(composition->toPlainText(), u"甘草6克"_qs);
    QVERIFY(!warning->isVisible());

    // Saved while warned: stored as typed, and the cleared window warns no more.
    typeText(QApplication::focusWidget(), u"、海藻9克"_qs);
    QVERIFY(warning->isVisible());
    QVERIFY(warning->text().contains(u"十八反：甘草 — 海藻"_qs));
    for (const QString &text : {u"软坚"_qs, u"瘿瘤"_qs, u"水煎服"_qs}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        typeText(QApplication::focusWidget(), text);
    }
    QTest::mouseClick(window->findChild<QLineEdit *>(u"TxtFjly"_qs), Qt::LeftButton);
    typeText(QApplication::focusWidget(), u"《自拟》"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), window->findChild<QPushButton *>(u"CmdSave"_qs));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'|')));
    QStringList stored;
    for (const Row &r : storedPrescriptions())
        if (r.at(0) == u"甘遂半夏汤"_qs)
            stored = r;
    QString typed = u"甘草6克、海藻9克"_qs;
    QCOMPARE(stored.value(1), TextGz(typed));
    QVERIFY(composition->toPlainText().isEmpty());
    QVERIFY(!warning->isVisible());

    // A prescription loaded from the list is checked as well.
    auto *list = window->findChild<QListView *>(u"ListFjmc"_qs);
    const QModelIndexList hits = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                      u"海藻玉壶汤"_qs, 1, Qt::MatchExactly);
    QVERIFY(!hits.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(hits.first()).center());
    QCOMPARE(composition->toPlainText(), u"海藻、贝母、甘草、昆布"_qs);
    QVERIFY(warning->isVisible());
    QVERIFY(warning->text().contains(u"十八反：甘草 — 海藻"_qs));

    // The warning's link opens the rules in the help window.
    QTest::mouseClick(warning, Qt::LeftButton, {}, linkPosition(warning));
    FrmHelp *help = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *h = qobject_cast<FrmHelp *>(w); h && h->isVisible())
            help = h;
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), u"配伍禁忌提示规则"_qs);
    QVERIFY(!window->isEnabled());
    QTest::mouseClick(help->findChild<QPushButton *>(u"CmdClose"_qs), Qt::LeftButton);
    QVERIFY(window->isEnabled());

    QTest::mouseClick(window->findChild<QPushButton *>(u"CmdQuit"_qs), Qt::LeftButton);
    QTRY_VERIFY(window.isNull());
    Modukangxt::setMainWindow(nullptr);
}

QTEST_MAIN(TstFrmfjdl)
#include "tst_frmfjdl.moc"
