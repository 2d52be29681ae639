// The help window: the caller is disabled while the instructions show and
// enabled again when they close, or at once when they cannot be shown.

#include "app/FrmHelp.h"
#include "app/MDIFkang.h"
#include "prescriptions/CompatibilityRules.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"

#include <QAction>
#include <QMdiArea>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

using namespace qhyf;
using namespace qhyf::Modukangxt;

namespace {
FrmHelp *openHelp()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *help = qobject_cast<FrmHelp *>(w); help && help->isVisible())
            return help;
    return nullptr;
}
} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        if (FrmHelp *help = openHelp())
            delete help;
        setMainWindow(nullptr);
    }

    // Each topic describes the controls of its own window (buttons by their
    // captions, the access keys told as Alt+key).
    void showsTheTopicAndGivesTheCallerBack_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QStringList>("mentions");
        QTest::newRow("herb entry") << QStringLiteral("YC")
                                    << QStringList{"“保存”", "“修改”", "“删除”", "“清屏”", "“查询”",
                                                   "“编辑打印”", "“退出”", "输入药材名称", "未找到相关药材。",
                                                   "导入中医药材数据", "导入中医方剂数据"};
        QTest::newRow("herb query") << QStringLiteral("Y-C")
                                    << QStringList{"“查询”", "“清屏”", "“返回首页”", "“退出”", "功效1",
                                                   "主治3", "没有符合条件的药材。", "未有要查询的药材"};
        QTest::newRow("prescription query")
            << QStringLiteral("F-J")
            << QStringList{"“查询”", "“清屏”", "“退出”", "药材特点浏览", "临床1", "方剂来源",
                           "查询条件输入错误。", "查询药材的名称不对或系统中没有登记要查询的药材"};
    }
    void showsTheTopicAndGivesTheCallerBack()
    {
        QFETCH(QString, topic);
        QFETCH(QStringList, mentions);
        MDIFkang main;
        setMainWindow(&main);
        main.show();
        QWidget caller;
        caller.show();

        FrmHelp::showFor(&caller, topic);

        QCOMPARE(RunMode(), topic);
        QVERIFY(!caller.isEnabled());
        FrmHelp *help = openHelp();
        QVERIFY(help);
        QVERIFY(help->isEnabled());
        const QString text = help->findChild<QTextBrowser *>(QStringLiteral("TxtHelp"))->toPlainText();
        for (const QString &m : mentions)
            QVERIFY2(text.contains(m), qPrintable(topic + QStringLiteral(": ") + m));

        QPointer<FrmHelp> guard = help;
        help->findChild<QPushButton *>(QStringLiteral("CmdClose"))->click();
        QVERIFY(caller.isEnabled());
        QCOMPARE(RunMode(), topic);
        QTRY_VERIFY(!guard);
    }

    // The help of a task window opened from the menu stands over the middle
    // of the main window's work area, below the menu bar, whole.
    void helpStandsOverTheMiddleBelowTheMenus_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("herb entry") << u"ZysjDl0"_qs << u"Frmzyyc"_qs;
        QTest::newRow("herb query") << u"zycxll0"_qs << u"Frmzyll"_qs;
        QTest::newRow("prescription query") << u"zycxll1"_qs << u"FrmFjfd"_qs;
    }
    void helpStandsOverTheMiddleBelowTheMenus()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        test::DataDir dir;
        test::Messages messages;
        MDIFkang main;
        setMainWindow(&main);
        main.load();
        RunMode() = u" "_qs;
        MenuOn();
        main.findChild<QAction *>(item)->trigger();
        QWidget *opened = nullptr;
        for (QWidget *w : main.findChildren<QWidget *>(window))
            opened = w;
        QVERIFY(opened);
        QTest::mouseClick(opened->findChild<QPushButton *>(u"CmdHelp"_qs), Qt::LeftButton);
        FrmHelp *help = openHelp();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));

        const QRect area(main.mdiArea()->mapToGlobal(QPoint(0, 0)), main.mdiArea()->size());
        const QRect frame = help->frameGeometry();
        QVERIFY2(area.contains(frame), qPrintable(u"%1,%2 %3x%4"_qs.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        QVERIFY(qAbs(frame.center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(frame.center().y() - area.center().y()) <= 1);
        help->close();
        delete opened;
    }

    void escapeClosesTheHelp()
    {
        QWidget caller;
        FrmHelp::showFor(&caller, QStringLiteral("Y-C"));
        FrmHelp *help = openHelp();
        QVERIFY(help);
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help->findChild<QTextBrowser *>(QStringLiteral("TxtHelp")), Qt::Key_Escape);
        QVERIFY(caller.isEnabled());
        QVERIFY(!help->isVisible());
    }

    void unknownTopicGivesTheCallerBackAtOnce()
    {
        QWidget caller;
        test::Messages messages;
        FrmHelp::showFor(&caller, QStringLiteral("XX"));
        QVERIFY(caller.isEnabled());
        QVERIFY(!openHelp());
        QCOMPARE(messages.shown().size(), 1);
    }

    void helpDeletedWithTheMainWindowGivesTheCallerBack()
    {
        auto *main = new MDIFkang;
        setMainWindow(main);
        QWidget caller;
        FrmHelp::showFor(&caller, QStringLiteral("YC"));
        QVERIFY(!caller.isEnabled());
        delete main;
        QVERIFY(caller.isEnabled());
    }

    // The rules topic is made from the rules file: each section with its notes
    // and every entry as the file holds it.
    void rulesTopicListsTheRulesFile()
    {
        QWidget caller;
        FrmHelp::showFor(&caller, QStringLiteral("PW"));
        FrmHelp *help = openHelp();
        QVERIFY(help);
        QCOMPARE(help->windowTitle(), QStringLiteral("配伍禁忌提示规则"));
        const QString text = help->findChild<QTextBrowser *>(QStringLiteral("TxtHelp"))->toPlainText();
        const auto &rules = prescriptions::CompatibilityRules::builtIn();
        QVERIFY(rules.sections().size() >= 4);
        for (const auto &section : rules.sections()) {
            QVERIFY2(text.contains(section.title), qPrintable(section.title));
            for (const auto &item : section.items)
                QVERIFY2(text.contains(item.text), qPrintable(item.text));
        }
        QVERIFY(text.contains(QStringLiteral("甘草 — 甘遂、大戟、海藻、芫花")));
        QVERIFY(text.contains(QStringLiteral("《中华人民共和国药典》2020年版")));
        help->close();
        QVERIFY(caller.isEnabled());
    }

    // The prescription query's help leads to the rules in the same window.
    void queryHelpLinksToTheRules()
    {
        QWidget caller;
        FrmHelp::showFor(&caller, QStringLiteral("F-J"));
        FrmHelp *help = openHelp();
        QVERIFY(help);
        auto *browser = help->findChild<QTextBrowser *>(QStringLiteral("TxtHelp"));
        // The link is the page's only one: Tab reaches it, Enter follows it.
        QTest::keyClick(browser, Qt::Key_Tab);
        QCOMPARE(browser->textCursor().charFormat().anchorHref(), QStringLiteral("help:PW"));
        QTest::keyClick(browser, Qt::Key_Return);
        QCOMPARE(help->windowTitle(), QStringLiteral("配伍禁忌提示规则"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("十九畏")));
        QVERIFY(!caller.isEnabled());
        help->close();
        QVERIFY(caller.isEnabled());
    }

    void callerGoneBeforeTheHelpCloses()
    {
        auto *caller = new QWidget;
        FrmHelp::showFor(caller, QStringLiteral("F-J"));
        delete caller;
        FrmHelp *help = openHelp();
        QVERIFY(help);
        help->close();
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
