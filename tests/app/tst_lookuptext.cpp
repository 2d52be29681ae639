// What a user types or pastes into a look-up or a criterion reaches the data
// as it is: a NUL character pasted with the text does no harm, and a name is
// found whatever the case of its Latin letters.

#include "app/MDIFkang.h"
#include "herbs/Frmzyyc.h"
#include "prescriptions/Frmfjdl.h"
#include "store/Database.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace qhyf;

namespace {

const QChar kNul(u'\0');

// The main window on screen, with one task window opened from its menu.
template <typename Window>
struct MenuOpened {
    MDIFkang main;
    QPointer<Window> w;
    explicit MenuOpened(const char *item)
    {
        Modukangxt::setMainWindow(&main);
        Modukangxt::RunMode() = u" "_qs;
        main.resize(1600, 1000);
        main.show();
        if (!QTest::qWaitForWindowActive(&main))
            qWarning("main window not active");
        main.findChild<QAction *>(QLatin1String(item))->trigger();
        w = main.findChild<Window *>();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (!w)
                w = qobject_cast<Window *>(top);
    }
    ~MenuOpened()
    {
        delete w.data();
        Modukangxt::setMainWindow(nullptr);
    }
    template <typename T>
    T *get(const char *name) const
    {
        T *c = w->template findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    // A click into a box, as a user starts typing there.
    QWidget *clickInto(const char *name) const
    {
        QWidget *box = get<QWidget>(name);
        if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
            box = edit->viewport();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        return QApplication::focusWidget();
    }
    void press(const char *button) const { QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton); }
};

// Puts `text` on the clipboard and pastes it into the focused box with the keys.
void paste(const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
}

qint64 herbCount()
{
    Database db = Database::open();
    return db.select(u"SELECT count(*) FROM 中医药材"_qs).value(0).toLongLong();
}

} // namespace

class TstLookupText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void herbNamesIgnoreTheCaseOfLatinLetters();
    void pastedNulInANameLookUp();
    void pastedNulInACriterion();
};

void TstLookupText::herbNamesIgnoreTheCaseOfLatinLetters()
{
    test::DataDir dir;
    test::Messages messages;
    MenuOpened<Frmzyyc> t("ZysjDl0");
    QVERIFY(t.w);

    QTest::keyClicks(t.clickInto("Txtycmc"), u"GanCao"_qs);
    QTest::keyClicks(t.clickInto("Txtycgy"), u"buqi"_qs);
    QTest::keyClicks(t.clickInto("Txtyczz"), u"pixu"_qs);
    QTest::keyClicks(t.clickInto("Txtycyf"), u"jianfu"_qs);
    t.press("CmdSave");
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.last()));
    QCOMPARE(herbCount(), 1);

    // Enter on the name in small letters brings the herb up.
    t.press("Cmdqcls");
    QTest::keyClicks(t.clickInto("Txtycmc"), u"gancao"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(t.template get<QLineEdit>("Txtycmc")->text(), u"GanCao"_qs);
    test::activationBack(t.w); // the pinyin offer under the name box has closed
    QVERIFY(t.template get<QPlainTextEdit>("Txtycgy")->toPlainText().startsWith(u"buqi"_qs));

    // Saved as a new herb, the name in small letters is one already on file.
    t.press("Cmdqcls");
    QTest::keyClicks(t.clickInto("Txtycmc"), u"gancao"_qs);
    // The letters spell a stored name, so it is offered under the box; the
    // user puts the offer away before going on to the next box.
    QWidget *offer = QApplication::activePopupWidget();
    QVERIFY(offer);
    QTest::keyClick(offer, Qt::Key_Escape);
    test::activationBack(t.w);
    QTest::keyClicks(t.clickInto("Txtycgy"), u"other"_qs);
    QTest::keyClicks(t.clickInto("Txtyczz"), u"other"_qs);
    QTest::keyClicks(t.clickInto("Txtycyf"), u"other"_qs);
    t.press("CmdSave");
    QCOMPARE(herbCount(), 1);
    QCOMPARE(QApplication::focusWidget(), t.template get<QPushButton>("Cmdedit"));
}

void TstLookupText::pastedNulInANameLookUp()
{
    test::DataDir dir;
    test::Messages messages;
    MenuOpened<Frmfjdl> t("ZysjDl1");
    QVERIFY(t.w);
    t.clickInto("TxtFjmc");
    paste(u"桂枝"_qs + kNul + u"汤"_qs);
    QCOMPARE(t.template get<QLineEdit>("TxtFjmc")->text().count(kNul), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Not on file: silent, and the focus goes on to the composition.
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.last()));
    QCOMPARE(QApplication::focusWidget(), t.template get<QPlainTextEdit>("TxtFjnr"));
}

void TstLookupText::pastedNulInACriterion()
{
    test::DataDir dir;
    {
        Database db = Database::open();
        db.execute(u"INSERT INTO 中医药材 VALUES('甘草', '脾经。', '甘，平。', '补气。', '脾虚。', '煎服。', ' ', ' ')"_qs);
    }
    test::Messages messages;
    MenuOpened<Frmzyyc> t("ZysjDl0");
    QVERIFY(t.w);
    t.clickInto("Txtycgy");
    paste(u"补"_qs + kNul + u"气"_qs);
    QCOMPARE(t.template get<QPlainTextEdit>("Txtycgy")->toPlainText().count(kNul), 1);
    t.press("Cmdseek");
    // The whole criterion was sought: no such herb, and no error.
    QCOMPARE(messages.texts(), QStringList{u"未找到相关药材。"_qs});
}

QTEST_MAIN(TstLookupText)
#include "tst_lookuptext.moc"
