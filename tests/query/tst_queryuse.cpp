// The query windows as a practitioner meets them: opened from the menu, used
// with the mouse and the keyboard.

#include "app/MDIFkang.h"
#include "prescriptions/Frmfjdl.h"
#include "query/FrmFjfd.h"
#include "query/Frmzyll.h"
#include "query/ResultGrid.h"
#include "query_fixture.h"
#include "store/Database.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace qhyf;
using test::child;

namespace {

// Opens the drop-down list of a criterion with the keyboard and takes the
// entry reading `text`.
void pickEntry(QComboBox *combo, const QString &text)
{
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    const int at = combo->findText(text, Qt::MatchExactly);
    QVERIFY2(at >= 0, qPrintable(text));
    for (int i = 0; i <= at; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(combo->currentText(), text);
}

// Drags the right edge of a column's heading onto its left edge.
void dragShut(QTableView *grid, int column)
{
    QHeaderView *header = grid->horizontalHeader();
    const int y = header->height() / 2;
    const int left = header->sectionViewportPosition(column);
    const int right = left + header->sectionSize(column);
    const int end = qMax(0, left - 2); // the header takes no position left of its edge
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(right, y));
    for (int x = right - 1; x >= end; --x)
        QTest::mouseMove(header->viewport(), QPoint(x, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(end, y));
}

QMenu *openHeaderMenu(QTableView *grid)
{
    QWidget *viewport = grid->horizontalHeader()->viewport();
    const QPoint at(10, viewport->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

void clickMenuItem(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
    }
    QFAIL(qPrintable(u"no menu item "_qs + text));
}

QWidget *openQueryWindow(test::MainMenu &menu, const QByteArray &item)
{
    if (item == "zycxll0")
        return menu.open<Frmzyll>("zycxll0");
    return menu.open<FrmFjfd>("zycxll1");
}

} // namespace

class TstQueryUse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sortBoxTellsWhatItIs_data();
    void sortBoxTellsWhatItIs();
    void savedSourceIsFoundFromItsList();
    void herbNameStaysInViewWhileScrollingSideways();
    void columnDraggedShutCanBeBroughtBack_data();
    void columnDraggedShutCanBeBroughtBack();
    void keywordsAfterLineBreaksAreListedOnce_data();
    void keywordsAfterLineBreaksAreListedOnce();
};

void TstQueryUse::sortBoxTellsWhatItIs_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("box");
    QTest::newRow("herbs") << QByteArray("zycxll0") << u"CboPxnr"_qs;
    QTest::newRow("prescriptions") << QByteArray("zycxll1") << u"CboFjpx"_qs;
}

void TstQueryUse::sortBoxTellsWhatItIs()
{
    QFETCH(QByteArray, item);
    QFETCH(QString, box);
    test::DataDir dir;
    test::Messages messages;
    test::MainMenu menu;
    QWidget *w = openQueryWindow(menu, item);
    QVERIFY(w);
    auto *combo = child<QComboBox>(w, box);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(combo);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Description), u"排序条件"_qs);
    // A screen reader on Linux names a list box by the label it is labelled by.
    QStringList labels;
    for (const auto &[other, relation] : a->relations(QAccessible::Label))
        labels << other->text(QAccessible::Name);
    QCOMPARE(labels, QStringList{u"排序条件"_qs});
    auto *caption = qobject_cast<QLabel *>(combo->parentWidget()->findChild<QLabel *>(u"LabPx"_qs));
    QVERIFY(caption && caption->isVisible());
    QCOMPARE(caption->buddy(), combo);
}

void TstQueryUse::savedSourceIsFoundFromItsList()
{
    test::DataDir dir;
    test::Messages messages;
    test::MainMenu menu;

    auto *entry = menu.open<Frmfjdl>("ZysjDl1");
    QVERIFY(entry);
    test::typeInto(entry, u"TxtFjmc"_qs, u"四物汤"_qs);
    test::typeInto(entry, u"TxtFjnr"_qs, u"当归,川芎,白芍,熟地"_qs);
    test::typeInto(entry, u"TxtFjgy"_qs, u"补血调血"_qs);
    test::typeInto(entry, u"TxtFjzz"_qs, u"营血虚滞"_qs);
    test::typeInto(entry, u"TxtFjyf"_qs, u"水煎服"_qs);
    test::typeInto(entry, u"TxtFjly"_qs, u"《和剂局方》"_qs);
    test::click(entry, u"CmdSave"_qs);
    {
        Database db = Database::open();
        QCOMPARE(db.select(u"SELECT 来源 FROM 中医方剂"_qs).text(0), u"《和剂局方》。"_qs);
    }
    QPointer<Frmfjdl> closing(entry);
    test::click(entry, u"CmdQuit"_qs);
    QTRY_VERIFY(closing.isNull());
    messages.clear();

    auto *w = menu.open<FrmFjfd>("zycxll1");
    QVERIFY(w);
    pickEntry(child<QComboBox>(w, u"Cbofjly"_qs), u"《和剂局方》"_qs);
    test::click(w, u"Cmdseek"_qs);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(test::gridColumn(w->resultModel(), 0), QStringList{u"四物汤"_qs});
    QCOMPARE(child<QComboBox>(w, u"Cbofjly"_qs)->currentText(), u"《和剂局方》"_qs);
}

void TstQueryUse::herbNameStaysInViewWhileScrollingSideways()
{
    test::DataDir dir;
    test::Messages messages;
    {
        Database db = Database::open();
        for (const QString &n : {u"甘草"_qs, u"黄芪"_qs, u"人参"_qs})
            test::addHerb(db, test::herbRow(n, u"补气。"_qs));
    }
    test::MainMenu menu;
    auto *w = menu.open<Frmzyll>("zycxll0");
    QVERIFY(w);
    auto *grid = child<QTableView>(w, u"Msfgrid"_qs);
    QCOMPARE(test::gridColumn(w->resultModel(), 0), (QStringList{u"甘草"_qs, u"黄芪"_qs, u"人参"_qs}));

    // To the last column (宜忌): page by page on the scroll bar.
    QScrollBar *sideways = grid->horizontalScrollBar();
    QVERIFY(sideways->isVisible());
    for (int i = 0; i < 20 && sideways->value() < sideways->maximum(); ++i)
        QTest::mouseClick(sideways, Qt::LeftButton, {}, QPoint(sideways->width() - 20, sideways->height() / 2));
    QCOMPARE(sideways->value(), sideways->maximum());
    QVERIFY(grid->visualRect(w->resultModel()->index(1, 0)).right() < 0); // scrolled out of the grid itself

    // What shows at the grid's left edge is the name column.
    auto *fixed = child<QTableView>(w, u"MsfgridFixed"_qs);
    QVERIFY(fixed && fixed->isVisible());
    const QRect nameCell = fixed->visualRect(w->resultModel()->index(1, 0));
    QVERIFY(fixed->viewport()->rect().contains(nameCell));
    const QPoint inGrid = fixed->viewport()->mapTo(grid, nameCell.center());
    QVERIFY(grid->viewport()->geometry().contains(inGrid));
    QWidget *top = grid->childAt(inGrid);
    QVERIFY(top == fixed->viewport() || fixed->isAncestorOf(top));
    QCOMPARE(fixed->model()->index(1, 0).data().toString(), u"黄芪"_qs);
    QCOMPARE(fixed->columnWidth(0), grid->columnWidth(0));
    QCOMPARE(fixed->selectionModel(), grid->selectionModel());

    // Its heading offers the grid's column menu as the other headings do.
    {
        QWidget *heading = fixed->horizontalHeader()->viewport();
        const QPoint at(10, heading->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, heading->mapToGlobal(at));
        QApplication::sendEvent(heading, &event);
        auto *columns = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(columns);
        QCOMPARE(columns->actions().size(), 7);
        columns->close();
    }

    // A click on a name there shows the herb.
    QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {}, fixed->visualRect(w->resultModel()->index(2, 0)).center());
    QCOMPARE(child<QTabWidget>(w, u"SSTab1"_qs)->currentIndex(), 1);
    QCOMPARE(child<QLineEdit>(w, u"TxtYcmc"_qs)->text(), u"人参"_qs);
    QVERIFY(messages.shown().isEmpty());
}

void TstQueryUse::columnDraggedShutCanBeBroughtBack_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("caption");
    QTest::newRow("herbs, 性味") << QByteArray("zycxll0") << u"Msfgrid"_qs << 2 << u"性味"_qs;
    QTest::newRow("herbs, the name") << QByteArray("zycxll0") << u"Msfgrid"_qs << 0 << u"药材名称"_qs;
    QTest::newRow("prescriptions, 功效") << QByteArray("zycxll1") << u"MSFGrid"_qs << 2 << u"功效"_qs;
}

void TstQueryUse::columnDraggedShutCanBeBroughtBack()
{
    QFETCH(QByteArray, item);
    QFETCH(QString, grid);
    QFETCH(int, column);
    QFETCH(QString, caption);
    test::DataDir dir;
    test::Messages messages;
    {
        Database db = Database::open();
        test::addHerb(db, test::herbRow(u"甘草"_qs));
        test::addPrescription(db, test::prescriptionRow(u"四君子汤"_qs));
    }
    test::MainMenu menu;

    QWidget *w = openQueryWindow(menu, item);
    QVERIFY(w);
    auto *view = child<QTableView>(w, grid);
    dragShut(view, column);
    QCOMPARE(view->columnWidth(column), 0);
    test::click(w, u"Cmdexit"_qs);

    // Stored as 0, it opens hidden; the header's menu brings it back.
    w = openQueryWindow(menu, item);
    QVERIFY(w);
    view = child<QTableView>(w, grid);
    QVERIFY(view->isColumnHidden(column) || view->columnWidth(column) == 0);
    QMenu *columns = openHeaderMenu(view);
    QVERIFY(columns);
    QCOMPARE(columns->actions().size(), view->model()->columnCount());
    for (QAction *a : columns->actions())
        QCOMPARE(a->isChecked(), a->text() != caption);
    clickMenuItem(columns, caption);
    QVERIFY(!view->isColumnHidden(column));
    QVERIFY(view->columnWidth(column) > 20);
    const int restored = view->columnWidth(column);
    test::click(w, u"Cmdexit"_qs);

    w = openQueryWindow(menu, item);
    QVERIFY(w);
    view = child<QTableView>(w, grid);
    QVERIFY(!view->isColumnHidden(column));
    QCOMPARE(view->columnWidth(column), restored);
    QVERIFY(messages.shown().isEmpty());
}

void TstQueryUse::keywordsAfterLineBreaksAreListedOnce_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::newRow("herbs") << QByteArray("zycxll0");
    QTest::newRow("prescriptions") << QByteArray("zycxll1");
}

void TstQueryUse::keywordsAfterLineBreaksAreListedOnce()
{
    QFETCH(QByteArray, item);
    test::DataDir dir;
    test::Messages messages;
    {
        Database db = Database::open();
        QVariantList herb = test::herbRow(u"天麻"_qs);
        herb[4] = u"肝风内动。\r\n头痛眩晕，\r\n肢麻。"_qs;
        test::addHerb(db, herb);
        herb = test::herbRow(u"钩藤"_qs);
        herb[4] = u"头痛眩晕。"_qs;
        test::addHerb(db, herb);
        QVariantList recipe = test::prescriptionRow(u"天麻钩藤饮"_qs);
        recipe[3] = u"肝阳上亢。\r\n头痛眩晕，\r\n失眠。"_qs;
        test::addPrescription(db, recipe);
        recipe = test::prescriptionRow(u"镇肝熄风汤"_qs);
        recipe[3] = u"头痛眩晕。"_qs;
        test::addPrescription(db, recipe);
    }
    test::MainMenu menu;
    QWidget *w = openQueryWindow(menu, item);
    QVERIFY(w);
    auto *indications = child<QComboBox>(w, u"Cboyczz1"_qs);
    const QStringList listed = test::entries(indications);
    QCOMPARE(listed.count(u"头痛眩晕"_qs), 1);
    for (const QString &entry : listed)
        QVERIFY2(!entry.contains(u'\r') && !entry.contains(u'\n'), qPrintable(entry));
    pickEntry(indications, u"头痛眩晕"_qs);
    test::click(w, u"Cmdseek"_qs);
    QVERIFY(messages.shown().isEmpty());
    auto *model = w->findChild<ResultModel *>();
    QCOMPARE(test::gridColumn(model, 0).size(), 2);
}

QTEST_MAIN(TstQueryUse)
#include "tst_queryuse.moc"
