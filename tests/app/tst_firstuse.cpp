// The first use of a new installation from end to end: the first start asks
// for a user, then the clinic's details through the maintenance menu, and the
// next start takes the normal path to the splash window.

#include "app/MDIFkang.h"
#include "app/StartUp.h"
#include "store/Database.h"
#include "store/Paths.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace qhyf;
using namespace qhyf::Modukangxt;

namespace {

void recordEnd(int) {}

QWidget *shownWindow(const QString &name)
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

template <typename T>
T *control(QWidget *window, const char *name)
{
    T *c = window->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s in %s", name, qPrintable(window->objectName()));
    return c;
}

void expectOnlyMaintenanceAndExit()
{
    MDIFkang *main = MDIFkang::current();
    QVERIFY(!main->isTopMenuEnabled(MDIFkang::ZysjDl));
    QVERIFY(!main->isTopMenuEnabled(MDIFkang::zycxll));
    QVERIFY(!main->isTopMenuEnabled(MDIFkang::XtHelp));
    QVERIFY(main->isTopMenuEnabled(MDIFkang::xtwh));
    QVERIFY(main->isTopMenuEnabled(MDIFkang::zyexit));
}

} // namespace

class TestFirstUse : public QObject {
    Q_OBJECT
    QTemporaryDir m_root;

private slots:
    void init() { setEndProgramHandler(&recordEnd); }
    void cleanup()
    {
        closeDown();
        setEndProgramHandler(nullptr);
    }

    void initTestCase()
    {
        qputenv("QHYF_DATA_DIR", QFile::encodeName(m_root.filePath(QStringLiteral("qhdata"))));
    }

    void firstStartDefinesTheUser()
    {
        test::Messages messages;
        QVERIFY(startUp());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("初次使用系统\u3000请先登录系统启动密码内容")});

        QWidget *password = shownWindow(QStringLiteral("Frmmmwh"));
        QVERIFY(password);
        control<QComboBox>(password, "Cboyhmc")->setEditText(QStringLiteral("张医生"));
        control<QLineEdit>(password, "TxtNpas")->setText(QStringLiteral("qh2026"));
        control<QLineEdit>(password, "TxtPasn")->setText(QStringLiteral("qh2026"));
        control<QPushButton>(password, "Cmdsave")->click();
        {
            Database db = Database::open();
            Recordset rs = db.select(QStringLiteral("SELECT 姓名 FROM 密码表"));
            QCOMPARE(rs.recordCount(), 1);
            QCOMPARE(rs.text(0), QStringLiteral("张医生"));
        }
        // The parting message comes once the window and its frame have gone
        // from the work area.
        QStringList texts;
        int framesShown = -1;
        MessageBox::setResponder([&](const MessageRequest &r) {
            texts << r.text;
            framesShown = 0;
            for (QMdiSubWindow *frame : MDIFkang::current()->mdiArea()->subWindowList())
                framesShown += frame->isVisible() ? 1 : 0;
            return QMessageBox::Ok;
        });
        QTest::mouseClick(control<QPushButton>(password, "Cmdexit"), Qt::LeftButton);
        MessageBox::setResponder({});

        QTRY_VERIFY(!shownWindow(QStringLiteral("Frmmmwh")));
        QCOMPARE(texts, QStringList{QStringLiteral("退出系统后请以新的用户名称和密码进入系统")});
        QCOMPARE(framesShown, 0);
        QCOMPARE(RunMode(), QStringLiteral("000"));
        expectOnlyMaintenanceAndExit();
    }

    void secondStartAsksForTheClinic()
    {
        test::Messages messages;
        QVERIFY(startUp());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("初次使用系统\u3000请先登录用户资料内容")});
        QWidget *clinic = shownWindow(QStringLiteral("FrmYhzl"));
        QVERIFY(clinic);
        control<QLineEdit>(clinic, "TxtMzmc")->setText(QStringLiteral("青禾中医门诊部"));
        control<QLineEdit>(clinic, "TxtMzdz")->setText(QStringLiteral("青禾路一号"));
        control<QLineEdit>(clinic, "TxtTele")->setText(QStringLiteral("010-12345678"));
        control<QLineEdit>(clinic, "TxtYhxm")->setText(QStringLiteral("张医生"));
        messages.answer(QMessageBox::Yes);
        control<QPushButton>(clinic, "CmdSave")->click();

        QTRY_VERIFY(!shownWindow(QStringLiteral("FrmYhzl")));
        expectOnlyMaintenanceAndExit();
        Database db = Database::open();
        QCOMPARE(db.select(QStringLiteral("SELECT 单位 FROM 用户资料")).text(0), QStringLiteral("青禾中医门诊部"));
    }

    void thirdStartTakesTheNormalPath()
    {
        test::Messages messages;
        QVERIFY(startUp());
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(shownWindow(QStringLiteral("frmSplash")));
        QCOMPARE(RunMode(), QStringLiteral(" "));
        QVERIFY(!MDIFkang::current()->isTopMenuEnabled(MDIFkang::xtwh));
    }
};

QTEST_MAIN(TestFirstUse)
#include "tst_firstuse.moc"
