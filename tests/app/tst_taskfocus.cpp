// Every task window, opened from the main menu, takes the keyboard where the
// window itself puts it: what the user types first lands in the first box of
// the window's Enter path, and the keys of a window without a box reach one
// of its own controls.

#include "app/MDIFkang.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

using namespace qhyf;
using namespace qhyf::Modukangxt;

namespace {

QWidget *shownWindow(const QString &name)
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

QString typedText(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->currentText();
    return box->property("plainText").toString();
}

} // namespace

class TestTaskFocus : public QObject {
    Q_OBJECT
private slots:
    void firstKeysLandInTheWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        // The box that takes the typing; empty for a window without one, whose
        // focus must still be on one of its controls.
        QTest::addColumn<QString>("box");
        QTest::newRow("herb entry") << u"ZysjDl0"_qs << u"Frmzyyc"_qs << u"Txtycmc"_qs;
        QTest::newRow("prescription entry") << u"ZysjDl1"_qs << u"Frmfjdl"_qs << u"TxtFjmc"_qs;
        QTest::newRow("herb query") << u"zycxll0"_qs << u"Frmzyll"_qs << u"Txtmcyc"_qs;
        QTest::newRow("prescription query") << u"zycxll1"_qs << u"FrmFjfd"_qs << u"Txtmcyc"_qs;
        QTest::newRow("password") << u"xtwh1"_qs << u"Frmmmwh"_qs << u"Cboyhmc"_qs;
        QTest::newRow("clinic details") << u"XtYhzl"_qs << u"FrmYhzl"_qs << u"TxtMzmc"_qs;
        QTest::newRow("backup") << u"cc"_qs << u"Frmcopy"_qs << QString();
        QTest::newRow("import") << u"DateSj"_qs << u"FrmLinkDb"_qs << QString();
        QTest::newRow("background") << u"Xpict"_qs << u"FrmJczl"_qs << QString();
    }
    void firstKeysLandInTheWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, box);
        test::DataDir dir;
        test::Messages messages;
        auto main = std::make_unique<MDIFkang>();
        setMainWindow(main.get());
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        RunMode() = u" "_qs;
        MenuOn();

        main->findChild<QAction *>(item)->trigger();
        QWidget *opened = shownWindow(window);
        QVERIFY(opened);
        QVERIFY(qobject_cast<QMdiSubWindow *>(opened->parentWidget()));
        // The frame has the keyboard once the window system has answered.
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY2(focus != opened && opened->isAncestorOf(focus),
                 qPrintable(u"focus on "_qs + focus->objectName()));
        if (!box.isEmpty()) {
            QTest::keyClicks(focus, u"abc12"_qs);
            QWidget *target = opened->findChild<QWidget *>(box);
            QVERIFY(target);
            QCOMPARE(typedText(target), u"abc12"_qs);
        }
        setMainWindow(nullptr);
    }
};

QTEST_MAIN(TestTaskFocus)
#include "tst_taskfocus.moc"
