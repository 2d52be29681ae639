#include "access/frmLogin.h"
#include "access/Frmmmwh.h"
#include "access/frmSplash.h"
#include "access/FrmYhzl.h"
#include "access_fixture.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"
#include "ui/Units.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>

using namespace qhyf;

namespace {
frmSplash *openSplash(int interval = 0)
{
    auto *splash = new frmSplash;
    if (interval > 0)
        splash->setTimerInterval(interval);
    Modukangxt::showTaskWindow(splash);
    return splash;
}

void storeUsualData()
{
    test::storeUser(u"张医生"_qs, u"qh2024ab"_qs);
    test::storeClinic(u"青禾门诊"_qs, u"南京路"_qs, u"0571-8888888"_qs, u"张医生"_qs);
}

// Login windows made since the counter was created, whether still open or not.
struct LoginCounter : QObject {
    int made = 0;
    LoginCounter() { qApp->installEventFilter(this); }
    ~LoginCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<frmLogin *>(watched))
            ++made;
        return false;
    }
};
} // namespace

class TstSplash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { test::closeAllWindows(); }

    void showsTitleVersionAndClinic();
    void leadsToLoginOnFirstKeyOrClick_data();
    void leadsToLoginOnFirstKeyOrClick();
    void versionLineDoesNotLeadOn();
    void timerFiresAtMostOnce();
    void emptyPasswordTableLeadsToPasswordMaintenance();
    void missingClinicDetailsLeadToTheClinicWindow();
};

void TstSplash::showsTitleVersionAndClinic()
{
    test::DataDir dir;
    test::storeClinic(u"A"_qs, u"地址"_qs, u"B"_qs, u"C"_qs);
    frmSplash *splash = openSplash();
    QCOMPARE(splash->LblYhmc->text(), u"使用单位：A\n\n联系电话：B    使用人：C"_qs);
    QCOMPARE(splash->lblVersion->text(), u"标准版 5.20"_qs);
    QCOMPARE(splash->lblProductName->text(), u"青禾药典之中医药材方剂"_qs);
    QVERIFY(splash->lblProductName->font().bold());
    QCOMPARE(splash->lblProductName->font().pointSize(), 24);
    QVERIFY(splash->lblProductName->font().families().contains(u"楷体_GB2312"_qs));
    QVERIFY(splash->windowTitle().isEmpty());
    QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash->size(), QSize(twipsToPixelsX(7380, splash), twipsToPixelsY(3405, splash)));
    QCOMPARE(splash->Timer1->interval(), 9000);
    QVERIFY(splash->Timer1->isActive());
    QVERIFY(splash->Timer1->isSingleShot());
}

void TstSplash::leadsToLoginOnFirstKeyOrClick_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::newRow("key") << u"key"_qs;
    QTest::newRow("frame") << u"Frame1"_qs;
    QTest::newRow("product name") << u"lblProductName"_qs;
    QTest::newRow("clinic details") << u"LblYhmc"_qs;
    QTest::newRow("timer") << u"timer"_qs;
}

void TstSplash::leadsToLoginOnFirstKeyOrClick()
{
    QFETCH(QString, trigger);
    test::DataDir dir;
    storeUsualData();
    test::MainWindow main(u" "_qs);
    test::Messages messages;
    LoginCounter logins;
    frmSplash *splash = openSplash(trigger == u"timer"_qs ? 30 : 0);
    QPointer<frmSplash> alive(splash);
    QVERIFY(test::openWindows<frmLogin>().isEmpty());

    if (trigger == u"key"_qs) {
        QTest::keyClick(splash, Qt::Key_A);
    } else if (trigger == u"timer"_qs) {
        QTRY_COMPARE(logins.made, 1);
    } else {
        QWidget *target = splash->findChild<QWidget *>(trigger);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton);
    }
    QVERIFY(!alive || !alive->isVisible());
    QCOMPARE(logins.made, 1);
    QCOMPARE(test::openWindows<frmLogin>().size(), 1);
    QVERIFY(test::openWindows<Frmmmwh>().isEmpty());
    QCOMPARE(Modukangxt::RunMode(), u" "_qs);
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(main.allMenusOff());
}

void TstSplash::versionLineDoesNotLeadOn()
{
    test::DataDir dir;
    storeUsualData();
    frmSplash *splash = openSplash();
    QTest::mouseClick(splash->lblVersion, Qt::LeftButton);
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(2, 2)); // outside the frame
    QVERIFY(splash->isVisible());
    QVERIFY(test::openWindows<frmLogin>().isEmpty());
}

void TstSplash::timerFiresAtMostOnce()
{
    test::DataDir dir;
    storeUsualData();
    LoginCounter logins;
    frmSplash *splash = openSplash(40);
    // A key press first: the timer must not lead on a second time.
    QTest::keyClick(splash, Qt::Key_Return);
    QCOMPARE(logins.made, 1);
    QTest::qWait(200);
    QCOMPARE(logins.made, 1);
    QCOMPARE(test::openWindows<frmLogin>().size(), 1);

    // The timer alone, then a late click that arrives before the window goes.
    LoginCounter second;
    frmSplash *other = openSplash(20);
    QPointer<frmSplash> alive(other);
    QTRY_COMPARE(second.made, 1);
    if (alive)
        QTest::mouseClick(alive->LblYhmc, Qt::LeftButton);
    QTest::qWait(100);
    QCOMPARE(second.made, 1);
}

void TstSplash::emptyPasswordTableLeadsToPasswordMaintenance()
{
    test::DataDir dir;
    test::storeClinic(u"青禾门诊"_qs, u"南京路"_qs, u"0571-8888888"_qs, u"张医生"_qs);
    test::MainWindow main(u" "_qs);
    test::Messages messages;
    LoginCounter logins;
    frmSplash *splash = openSplash();
    QTest::keyClick(splash, Qt::Key_Space);
    QCOMPARE(test::openWindows<Frmmmwh>().size(), 1);
    QCOMPARE(logins.made, 0);
    QCOMPARE(Modukangxt::RunMode(), u"8759"_qs);
    QVERIFY(messages.shown().isEmpty());
}

void TstSplash::missingClinicDetailsLeadToTheClinicWindow()
{
    test::DataDir dir;
    test::storeUser(u"张医生"_qs, u"qh2024ab"_qs);
    test::MainWindow main(u" "_qs);
    test::Messages messages;
    LoginCounter logins;
    frmSplash *splash = openSplash(30);
    QPointer<frmSplash> alive(splash);
    QTRY_COMPARE(test::openWindows<FrmYhzl>().size(), 1);
    QCOMPARE(messages.texts(), QStringList{u"请先登录用户资料"_qs});
    QCOMPARE(messages.shown().first().icon, QMessageBox::Information);
    QCOMPARE(messages.shown().first().title, QString());
    QVERIFY(!alive || !alive->isVisible());
    // Neither the timer nor anything else leads to the login on this path.
    QTest::qWait(150);
    QCOMPARE(logins.made, 0);
    QVERIFY(test::openWindows<Frmmmwh>().isEmpty());
}

QTEST_MAIN(TstSplash)
#include "tst_splash.moc"
