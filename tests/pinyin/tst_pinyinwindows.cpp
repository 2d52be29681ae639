#include "app/MDIFkang.h"
#include "herbs/Frmzyyc.h"
#include "prescriptions/Frmfjdl.h"
#include "query/FrmFjfd.h"
#include "query/ResultGrid.h"
#include "store/Database.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QtTest>

using namespace qhyf;

namespace {

void addRows(const QString &table, const QList<QVariantList> &rows)
{
    Database db = Database::open();
    Transaction tx(db);
    for (const QVariantList &r : rows)
        db.execute(u"INSERT INTO "_qs + table + u" VALUES (?,?,?,?,?,?,?,?)"_qs, r);
    tx.commit();
}

// Fields in stored order: 名称 归经 性味 功效 主治 用法 宜忌 心得.
QVariantList herb(const QString &name, const QString &efficacy)
{
    return {name, u"脾经。"_qs, u"甘，平。"_qs, efficacy, u"气虚。"_qs, u"煎服。"_qs, u"慎用。"_qs, u"好用。"_qs};
}

// Fields in stored order: 名称 构成 功效 主治 用法 来源 应用 临床.
QVariantList prescription(const QString &name, const QString &composition, const QString &efficacy)
{
    return {name, composition, efficacy, u"外感风寒。"_qs, u"水煎服。"_qs, u"伤寒论"_qs, u"感冒。"_qs, u" "_qs};
}

// Where a key typed now arrives: the open pop-up, as the window system
// hands it keys, or else the widget with the focus.
QWidget *keyTarget()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::focusWidget();
}

void type(const QString &text)
{
    for (const QChar c : text) {
        Qt::Key key = Qt::Key_unknown;
        if (c == u' ')
            key = Qt::Key_Space;
        else if (c.unicode() < 128 && c.isLetterOrNumber())
            key = Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, keyTarget(), key, QString(c), Qt::NoModifier);
    }
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(keyTarget(), key, modifiers);
}

QAbstractItemView *offer()
{
    return qobject_cast<QAbstractItemView *>(QApplication::activePopupWidget());
}

// The names offered under the box, top to bottom; none while no offer is open.
QStringList offered()
{
    QAbstractItemView *view = offer();
    QStringList names;
    if (view && view->isVisible())
        for (int row = 0; row < view->model()->rowCount(); ++row)
            names << view->model()->index(row, 0).data().toString();
    return names;
}

// The main window with one task window opened through its menu.
struct Session {
    test::DataDir dir;
    test::Messages messages;
    std::unique_ptr<MDIFkang> main;

    void start()
    {
        main = std::make_unique<MDIFkang>();
        Modukangxt::setMainWindow(main.get());
        Modukangxt::RunMode() = u" "_qs;
        main->resize(1600, 900);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }
    ~Session()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->hide();
        Modukangxt::setMainWindow(nullptr);
    }

    template <typename Window>
    Window *open(const char *menuItem)
    {
        main->findChild<QAction *>(QLatin1String(menuItem))->trigger();
        Window *w = main->findChild<Window *>();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (!w)
                w = qobject_cast<Window *>(top);
        if (w) {
            QApplication::setActiveWindow(w->window());
            if (!QTest::qWaitForWindowActive(w->window()))
                qWarning("window not active");
        }
        return w;
    }
};

template <typename T>
T *get(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

} // namespace

class TstPinyinWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void herbNameBoxOffersHerbsByPinyin_data();
    void herbNameBoxOffersHerbsByPinyin();
    void herbChosenWithArrowAndEnterIsLookedUp();
    void herbChosenByClickIsLookedUp();
    void aLongerImportedNameIsChosenWhole();
    void enterWithNothingHighlightedLooksUpTheTypedText();
    void chineseTypedOpensNoOfferAndBlanksAreDropped();
    void prescriptionNameBoxOffersAndLooksUp();
    void compositionLookUpAcceptsAHerbsPinyin();
    void queryPickListsOfferByPinyin();
    void queryCompositionLookUpAcceptsAHerbsPinyin();
};

void TstPinyinWindows::herbNameBoxOffersHerbsByPinyin_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("initials") << u"rs"_qs << QStringList{u"人参"_qs, u"人参叶"_qs};
    QTest::newRow("narrowed") << u"rsy"_qs << QStringList{u"人参叶"_qs};
    QTest::newRow("syllables") << u"renshen"_qs << QStringList{u"人参"_qs, u"人参叶"_qs};
    QTest::newRow("capitals") << u"RShen"_qs << QStringList{u"人参"_qs, u"人参叶"_qs};
    QTest::newRow("two readings") << u"zhonglou"_qs << QStringList{u"重楼"_qs};
    QTest::newRow("one letter, pinyin order") << u"d"_qs << QStringList{u"当归"_qs, u"党参"_qs};
    QTest::newRow("apostrophe name") << u"onc"_qs << QStringList{u"O'Neil草"_qs};
    QTest::newRow("digits") << u"lys2"_qs << QStringList{u"六一散2号"_qs};
    QTest::newRow("nothing spelled") << u"xq"_qs << QStringList{};
}

void TstPinyinWindows::herbNameBoxOffersHerbsByPinyin()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, names);
    Session s;
    addRows(u"中医药材"_qs, {herb(u"人参"_qs, u"大补元气。"_qs), herb(u"当归"_qs, u"补血。"_qs),
                             herb(u"人参叶"_qs, u"补气。"_qs), herb(u"党参"_qs, u"补中益气。"_qs),
                             herb(u"重楼"_qs, u"清热解毒。"_qs), herb(u"O'Neil草"_qs, u"试用。"_qs),
                             herb(u"六一散2号"_qs, u"清暑。"_qs)});
    s.start();
    auto *w = s.open<Frmzyyc>("ZysjDl0");
    QVERIFY(w);
    auto *name = get<QLineEdit>(w, "Txtycmc");
    QTest::mouseClick(name, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), name);
    type(typed);
    QCOMPARE(name->text(), typed);
    QCOMPARE(offered(), names);
    QVERIFY(s.messages.shown().isEmpty());
}

void TstPinyinWindows::herbChosenWithArrowAndEnterIsLookedUp()
{
    Session s;
    addRows(u"中医药材"_qs, {herb(u"人参"_qs, u"大补元气。"_qs), herb(u"人参叶"_qs, u"补气。"_qs),
                             herb(u"肉桂"_qs, u"补火助阳。"_qs)});
    s.start();
    auto *w = s.open<Frmzyyc>("ZysjDl0");
    QVERIFY(w);
    auto *name = get<QLineEdit>(w, "Txtycmc");
    QTest::mouseClick(name, Qt::LeftButton);
    type(u"r"_qs);
    QCOMPARE(offered(), (QStringList{u"人参"_qs, u"人参叶"_qs, u"肉桂"_qs}));
    type(u"s"_qs);
    QCOMPARE(offered(), (QStringList{u"人参"_qs, u"人参叶"_qs}));
    // Taking a letter back widens the offer again.
    press(Qt::Key_Backspace);
    QCOMPARE(offered(), (QStringList{u"人参"_qs, u"人参叶"_qs, u"肉桂"_qs}));
    type(u"s"_qs);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QCOMPARE(offered(), QStringList());
    // Loaded as Enter loads a typed name: every field, then on to 性味.
    QCOMPARE(name->text(), u"人参叶"_qs);
    QCOMPARE(get<QPlainTextEdit>(w, "Txtycgy")->toPlainText(), u"补气。"_qs);
    QCOMPARE(get<QComboBox>(w, "Cboycgj")->currentText(), u"脾经。"_qs);
    auto *nature = get<QComboBox>(w, "Cboycxw");
    QCOMPARE(nature->currentText(), u"甘，平。"_qs);
    QCOMPARE(QApplication::focusWidget(), nature);
    QCOMPARE(nature->lineEdit()->selectedText(), u"甘，平。"_qs);
    QVERIFY(s.messages.shown().isEmpty());
}

void TstPinyinWindows::herbChosenByClickIsLookedUp()
{
    Session s;
    addRows(u"中医药材"_qs, {herb(u"麻黄"_qs, u"发汗散寒。"_qs), herb(u"麻黄根"_qs, u"固表止汗。"_qs)});
    s.start();
    auto *w = s.open<Frmzyyc>("ZysjDl0");
    QVERIFY(w);
    QTest::mouseClick(get<QLineEdit>(w, "Txtycmc"), Qt::LeftButton);
    type(u"mhg"_qs);
    QCOMPARE(offered(), QStringList{u"麻黄根"_qs});
    QAbstractItemView *view = offer();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
    QCOMPARE(offered(), QStringList());
    QCOMPARE(get<QLineEdit>(w, "Txtycmc")->text(), u"麻黄根"_qs);
    QCOMPARE(get<QPlainTextEdit>(w, "Txtycgy")->toPlainText(), u"固表止汗。"_qs);
}

void TstPinyinWindows::aLongerImportedNameIsChosenWhole()
{
    Session s;
    // Twelve bytes: more than the name box lets a user type.
    addRows(u"中医药材"_qs, {herb(u"地黄饮子加味"_qs, u"滋肾阴。"_qs)});
    s.start();
    auto *w = s.open<Frmzyyc>("ZysjDl0");
    QVERIFY(w);
    QTest::mouseClick(get<QLineEdit>(w, "Txtycmc"), Qt::LeftButton);
    type(u"dhyz"_qs);
    QCOMPARE(offered(), QStringList{u"地黄饮子加味"_qs});
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QCOMPARE(get<QLineEdit>(w, "Txtycmc")->text(), u"地黄饮子加味"_qs);
    QCOMPARE(get<QPlainTextEdit>(w, "Txtycgy")->toPlainText(), u"滋肾阴。"_qs);
}

void TstPinyinWindows::enterWithNothingHighlightedLooksUpTheTypedText()
{
    Session s;
    addRows(u"中医药材"_qs, {herb(u"人参"_qs, u"大补元气。"_qs)});
    s.start();
    auto *w = s.open<Frmzyyc>("ZysjDl0");
    QVERIFY(w);
    auto *name = get<QLineEdit>(w, "Txtycmc");
    QTest::mouseClick(name, Qt::LeftButton);
    type(u"rs"_qs);
    QCOMPARE(offered(), QStringList{u"人参"_qs});
    press(Qt::Key_Return);
    // The offer closes and Enter does what it always does: no herb is
    // called "rs", so the typed text stays and the focus moves on.
    QCOMPARE(offered(), QStringList());
    QCOMPARE(name->text(), u"rs"_qs);
    QCOMPARE(get<QPlainTextEdit>(w, "Txtycgy")->toPlainText(), QString());
    QCOMPARE(QApplication::focusWidget(), get<QComboBox>(w, "Cboycxw"));
    QVERIFY(s.messages.shown().isEmpty());
}

void TstPinyinWindows::chineseTypedOpensNoOfferAndBlanksAreDropped()
{
    Session s;
    addRows(u"中医药材"_qs, {herb(u"人参"_qs, u"大补元气。"_qs)});
    s.start();
    auto *w = s.open<Frmzyyc>("ZysjDl0");
    QVERIFY(w);
    auto *name = get<QLineEdit>(w, "Txtycmc");
    QTest::mouseClick(name, Qt::LeftButton);
    type(u"人"_qs);
    QCOMPARE(offered(), QStringList());
    press(Qt::Key_Backspace);
    // A blank typed while the offer is open is dropped, as in the box.
    type(u"r s"_qs);
    QCOMPARE(name->text(), u"rs"_qs);
    QCOMPARE(offered(), QStringList{u"人参"_qs});
    press(Qt::Key_Escape);
    QCOMPARE(offered(), QStringList());
    QCOMPARE(QApplication::focusWidget(), name);
    // The full name looked up with Enter, as always.
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Backspace);
    type(u"人参"_qs);
    press(Qt::Key_Return);
    QCOMPARE(get<QPlainTextEdit>(w, "Txtycgy")->toPlainText(), u"大补元气。"_qs);
}

void TstPinyinWindows::prescriptionNameBoxOffersAndLooksUp()
{
    Session s;
    addRows(u"中医方剂"_qs, {prescription(u"麻黄汤"_qs, u"麻黄 桂枝 杏仁 甘草"_qs, u"发汗解表。"_qs),
                             prescription(u"麻杏石甘汤"_qs, u"麻黄 杏仁 石膏 甘草"_qs, u"清肺平喘。"_qs),
                             prescription(u"桂枝汤"_qs, u"桂枝 芍药 生姜 大枣 甘草"_qs, u"调和营卫。"_qs),
                             prescription(u"六一散2号"_qs, u"滑石 甘草"_qs, u"清暑利湿。"_qs)});
    s.start();
    auto *w = s.open<Frmfjdl>("ZysjDl1");
    QVERIFY(w);
    auto *name = get<QLineEdit>(w, "TxtFjmc");
    QTest::mouseClick(name, Qt::LeftButton);
    type(u"m"_qs);
    QCOMPARE(offered(), (QStringList{u"麻黄汤"_qs, u"麻杏石甘汤"_qs}));
    type(u"htang"_qs);
    QCOMPARE(offered(), QStringList{u"麻黄汤"_qs});
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    test::activationBack(w);
    QCOMPARE(name->text(), u"麻黄汤"_qs);
    auto *composition = get<QPlainTextEdit>(w, "TxtFjnr");
    QCOMPARE(composition->toPlainText(), u"麻黄 桂枝 杏仁 甘草"_qs);
    QCOMPARE(get<QPlainTextEdit>(w, "TxtFjgy")->toPlainText(), u"发汗解表。"_qs);
    QCOMPARE(QApplication::focusWidget(), composition);
    QCOMPARE(composition->textCursor().selectedText(), composition->toPlainText());

    QTest::mouseClick(get<QPushButton>(w, "Cmdqcls"), Qt::LeftButton);
    QCOMPARE(name->text(), QString());
    type(u"lys2h"_qs);
    QCOMPARE(offered(), QStringList{u"六一散2号"_qs});
    QVERIFY(s.messages.shown().isEmpty());
}

void TstPinyinWindows::compositionLookUpAcceptsAHerbsPinyin()
{
    Session s;
    addRows(u"中医药材"_qs, {herb(u"甘草"_qs, u"补脾益气。"_qs), herb(u"桂枝"_qs, u"温通经脉。"_qs)});
    s.start();
    auto *w = s.open<Frmfjdl>("ZysjDl1");
    QVERIFY(w);
    auto *composition = get<QPlainTextEdit>(w, "TxtFjnr");
    auto *menu = w->findChild<QMenu *>(u"seekyc"_qs);
    auto *tabs = get<QTabWidget>(w, "SSTab1");
    const auto showFirstTab = [&] {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
        QCOMPARE(tabs->currentIndex(), 0);
    };
    const auto lookUp = [&](const QString &typed) {
        QTest::mouseClick(composition->viewport(), Qt::LeftButton);
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Delete);
        type(typed);
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::mouseClick(composition->viewport(), Qt::RightButton);
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->defaultAction()).center());
        QTRY_VERIFY(!menu->isVisible());
        test::activationBack(w);
    };
    lookUp(u"gancao"_qs);
    QCOMPARE(get<QLineEdit>(w, "Txtycmc")->text(), u"甘草"_qs);
    QCOMPARE(get<QPlainTextEdit>(w, "Txtycgy")->toPlainText(), u"补脾益气。"_qs);
    QCOMPARE(get<QTabWidget>(w, "SSTab1")->currentIndex(), 1);
    QVERIFY(s.messages.shown().isEmpty());

    showFirstTab();
    lookUp(u"gz"_qs);
    QCOMPARE(get<QLineEdit>(w, "Txtycmc")->text(), u"桂枝"_qs);

    // A text that spells no herb is not found, as a wrong name never was.
    showFirstTab();
    lookUp(u"gan"_qs);
    QCOMPARE(s.messages.texts(), QStringList{u"查询药材的名称不对或系统中没有登记要查询的药材"_qs});
    QCOMPARE(get<QLineEdit>(w, "Txtycmc")->text(), u"桂枝"_qs);
}

void TstPinyinWindows::queryPickListsOfferByPinyin()
{
    Session s;
    addRows(u"中医药材"_qs, {herb(u"当归"_qs, u"补血。"_qs), herb(u"甘草"_qs, u"补脾益气。"_qs),
                             herb(u"党参"_qs, u"补中益气。"_qs)});
    addRows(u"中医方剂"_qs, {prescription(u"四物汤"_qs, u"当归 川芎 白芍 熟地黄"_qs, u"补血调血。"_qs),
                             prescription(u"四君子汤"_qs, u"人参 白术 茯苓 甘草"_qs, u"益气健脾。"_qs)});
    s.start();
    auto *w = s.open<FrmFjfd>("zycxll1");
    QVERIFY(w);
    auto *herb1 = get<QComboBox>(w, "Cbocxyc1");
    QTest::mouseClick(herb1->lineEdit(), Qt::LeftButton);
    type(u"d"_qs);
    QCOMPARE(offered(), (QStringList{u"当归"_qs, u"党参"_qs}));
    type(u"g"_qs);
    QCOMPARE(offered(), QStringList{u"当归"_qs});
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    // Chosen, the name stands as the criterion; the focus stays for the
    // next Enter, which moves along the chain.
    QCOMPARE(herb1->currentText(), u"当归"_qs);
    QCOMPARE(offered(), QStringList());
    QCOMPARE(QApplication::focusWidget(), herb1);
    press(Qt::Key_Return);
    auto *herb2 = get<QComboBox>(w, "Cbocxyc2");
    QCOMPARE(QApplication::focusWidget(), herb2);
    // Characters find the entries holding them, as before.
    type(u"草"_qs);
    QCOMPARE(offered(), QStringList{u"甘草"_qs});
    press(Qt::Key_Escape);
    QCOMPARE(offered(), QStringList());
    press(Qt::Key_Backspace);
    QCOMPARE(herb2->currentText(), QString());

    // A keyword list, built from the prescriptions' efficacy. Enter with
    // nothing highlighted closes the offer and moves along the chain.
    auto *efficacy = get<QComboBox>(w, "Cboycgx1");
    QTest::mouseClick(efficacy->lineEdit(), Qt::LeftButton);
    type(u"yqj"_qs);
    QCOMPARE(offered(), QStringList{u"益气健脾"_qs});
    press(Qt::Key_Return);
    QCOMPARE(offered(), QStringList());
    QCOMPARE(efficacy->currentText(), u"yqj"_qs);
    QCOMPARE(QApplication::focusWidget(), get<QComboBox>(w, "Cboycgx2"));
    QTest::mouseClick(efficacy->lineEdit(), Qt::LeftButton);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Backspace);
    QCOMPARE(efficacy->currentText(), QString());

    // The query matches the chosen characters, never the pinyin.
    QTest::mouseClick(get<QPushButton>(w, "Cmdseek"), Qt::LeftButton);
    const auto *grid = get<QTableView>(w, "MSFGrid");
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, 0).data().toString(), u"四物汤"_qs);
    QVERIFY(s.messages.shown().isEmpty());
}

void TstPinyinWindows::queryCompositionLookUpAcceptsAHerbsPinyin()
{
    Session s;
    addRows(u"中医药材"_qs, {herb(u"甘草"_qs, u"补脾益气。"_qs), herb(u"桂枝"_qs, u"温通经脉。"_qs)});
    addRows(u"中医方剂"_qs, {prescription(u"试方"_qs, u"桂枝 gancao"_qs, u"调和。"_qs)});
    s.start();
    auto *w = s.open<FrmFjfd>("zycxll1");
    QVERIFY(w);
    auto *grid = get<QTableView>(w, "MSFGrid");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    auto *composition = get<QPlainTextEdit>(w, "TxtFjgc");
    QCOMPARE(composition->toPlainText(), u"桂枝 gancao"_qs);
    QTextCursor at(composition->document());
    at.setPosition(5);
    const QPoint word = composition->cursorRect(at).center();
    QTest::mouseDClick(composition->viewport(), Qt::LeftButton, {}, word);
    QCOMPARE(composition->textCursor().selectedText(), u"gancao"_qs);
    // The right button, as the window system reports it: a context menu request.
    QContextMenuEvent request(QContextMenuEvent::Mouse, word, composition->viewport()->mapToGlobal(word));
    QCoreApplication::sendEvent(composition->viewport(), &request);
    auto *menu = w->findChild<QMenu *>(u"seekyc"_qs);
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(get<QTabWidget>(w, "SSTab1")->currentIndex(), 2);
    QCOMPARE(get<QLineEdit>(w, "Txtycmc")->text(), u"甘草"_qs);
    QCOMPARE(get<QPlainTextEdit>(w, "Txtycgy")->toPlainText(), u"补脾益气。"_qs);
    QVERIFY(s.messages.shown().isEmpty());
}

QTEST_MAIN(TstPinyinWindows)
#include "tst_pinyinwindows.moc"
