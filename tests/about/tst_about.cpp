// The about window: its fixed texts, the link label and the OK button.

#include "about/frmAbout.h"
#include "about/VendorInfo.h"
#include "app/MDIFkang.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

using namespace qhyf;
using namespace qhyf::Modukangxt;

class TestAbout : public QObject {
    Q_OBJECT

    static QLabel *label(QWidget *w, const char *name) { return w->findChild<QLabel *>(QLatin1String(name)); }
    static void moveOver(QWidget *w)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }

private slots:
    void texts()
    {
        frmAbout w;
        QCOMPARE(w.windowTitle(), QStringLiteral("关于 青禾药典之药材方剂(标准版)"));
        QCOMPARE(label(&w, "lblTitle")->text(), QStringLiteral("青禾药典之药材方剂(标准版)"));
        QCOMPARE(label(&w, "lblVersion")->text(), QStringLiteral("版本 5.20"));
        QCOMPARE(label(&w, "Label1")->text(), QStringLiteral("察看一下青禾软件新品"));
        QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("cmdOK"))->text(), QStringLiteral("确定"));
        const QString d = label(&w, "lblDescription")->text();
        QVERIFY(d.startsWith(QStringLiteral("    我们伟大的祖先，以其聪明的智慧和能力，创造了人类文化的灿烂瑰宝——中国医学文化。")));
        QVERIFY(d.endsWith(QStringLiteral("同时为光大祖国的中医文化尽我们的绵薄之力。")));
        // The text as given, with its carriage returns; the label shows each as a line break.
        const QString text = frmAbout::description();
        QVERIFY(text.contains(QStringLiteral("实我辈引以自豪并有责使之发扬光大。\r\r     青禾中医软件开发组是一个专业开发")));
        QVERIFY(text.contains(QStringLiteral("载于医籍而流传后世者,汗牛充栋，并流传世界各国，")));
        QVERIFY(text.contains(QStringLiteral("都可从软件的使用中获益非浅。\r\n我们真诚地希望，")));
        QCOMPARE(text.count(u'\r'), 3);
        QCOMPARE(d, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
        QCOMPARE(d.count(u'\n'), 3);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(label(&w, qPrintable(QStringLiteral("Label2_%1").arg(i)))->text(), vendor::contactLines().at(i));
    }

    void linkLightsUpUnderThePointer()
    {
        frmAbout w;
        w.show();
        QLabel *link = label(&w, "Label1");
        moveOver(link);
        QCOMPARE(link->font().pointSizeF(), 9.0);
        QVERIFY(link->font().underline());
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        moveOver(&w);
        QCOMPARE(link->font().pointSizeF(), 11.0);
        QVERIFY(!link->font().underline());
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    }

    void linkOpensTheWebSite_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("opened") << true;
        QTest::newRow("no browser") << false;
    }
    void linkOpensTheWebSite()
    {
        QFETCH(bool, succeeds);
        frmAbout w;
        w.show();
        test::DesktopRecorder desktop(succeeds);
        test::Messages messages;
        QTest::mouseClick(label(&w, "Label1"), Qt::LeftButton);
        QCOMPARE(desktop.urls, QList<QUrl>{vendor::webSite()});
        if (succeeds) {
            QVERIFY(messages.shown().isEmpty());
        } else {
            QCOMPARE(messages.shown().size(), 1);
            QCOMPARE(messages.shown().first().icon, QMessageBox::Information);
            QVERIFY(messages.shown().first().title.isEmpty());
        }
    }

    void okClosesAndMenusComeBack()
    {
        MDIFkang main;
        setMainWindow(&main);
        main.show();
        RunMode() = QStringLiteral(" ");
        main.findChild<QAction *>(QStringLiteral("xtxx"))->trigger();
        QVERIFY(!main.isTopMenuEnabled(MDIFkang::XtHelp));
        QPointer<frmAbout> about = main.findChild<frmAbout *>();
        QVERIFY(about && about->isVisible());
        about->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        QTRY_VERIFY(!about);
        QVERIFY(main.isTopMenuEnabled(MDIFkang::XtHelp));
        QVERIFY(main.isTopMenuEnabled(MDIFkang::ZysjDl));
        setMainWindow(nullptr);
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
