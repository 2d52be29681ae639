// The two entry windows as their forms are drawn: the window's title, every
// button's caption, every box named by the label beside it, and Tab walking
// the boxes (and the prescription window's buttons) in the form's order.
#include "herbs/Frmzyyc.h"
#include "prescriptions/Frmfjdl.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QtTest>
#include <functional>
#include <memory>

using namespace qhyf;

namespace {

struct Form {
    QString title;
    std::function<QWidget *()> open;
};

const Form &form(const QString &window)
{
    static const QHash<QString, Form> forms{
        {u"Frmzyyc"_qs, {u"中医药材登录"_qs, [] { return new Frmzyyc; }}},
        {u"Frmfjdl"_qs, {u"方剂登录"_qs, [] { return new Frmfjdl; }}},
    };
    return *forms.find(window);
}

// The window on a fresh data file, shown, with every message answered.
struct Opened {
    test::DataDir dir;
    test::Messages messages;
    test::DesktopRecorder desktop;
    std::unique_ptr<QWidget> window;

    explicit Opened(const QString &name) : window(form(name).open())
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window not active");
    }
};

// The control that has the keyboard; an editable list hands it to its line edit.
QWidget *focusedControl()
{
    QWidget *f = QApplication::focusWidget();
    if (f && f->parentWidget() && qobject_cast<QComboBox *>(f->parentWidget()))
        f = f->parentWidget();
    return f;
}

} // namespace

class TstEntryForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captions_data();
    void captions();
    void tabOrder_data();
    void tabOrder();
};

void TstEntryForms::captions_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    const struct {
        const char16_t *window;
        const char16_t *control;
        const char16_t *caption;
    } rows[] = {
        {u"Frmzyyc", u"CmdSave", u"保存&B"},       {u"Frmzyyc", u"Cmdedit", u"修改&X"},
        {u"Frmzyyc", u"Cmddele", u"删除&D"},       {u"Frmzyyc", u"Cmdqcls", u"清屏&Q"},
        {u"Frmzyyc", u"Cmdseek", u"查询&S"},       {u"Frmzyyc", u"Cmdprnt", u"编辑打印&P"},
        {u"Frmzyyc", u"CmdHelp", u"操作说明&H"},   {u"Frmzyyc", u"Cmdexit", u"退出&E"},
        {u"Frmzyyc", u"Cmdyl", u"打印预览"},       {u"Frmzyyc", u"Txtycmc", u"名称"},
        {u"Frmzyyc", u"Cboycxw", u"性味"},         {u"Frmzyyc", u"Cboycgj", u"归经"},
        {u"Frmzyyc", u"Txtycgy", u"功效"},         {u"Frmzyyc", u"Txtyczz", u"主治"},
        {u"Frmzyyc", u"Txtycyf", u"用法"},         {u"Frmzyyc", u"Txtycyj", u"宜忌"},
        {u"Frmzyyc", u"Txtycgb", u"临床心得"},     {u"Frmfjdl", u"CmdSave", u"保存&B"},
        {u"Frmfjdl", u"Cmdedit", u"修改&X"},       {u"Frmfjdl", u"Cmddele", u"删除&D"},
        {u"Frmfjdl", u"Cmdseek", u"查询&S"},       {u"Frmfjdl", u"Cmdqcls", u"清屏&Q"},
        {u"Frmfjdl", u"Cmdprnt", u"编辑打印&P"},   {u"Frmfjdl", u"Cmdyl", u"打印预览"},
        {u"Frmfjdl", u"CmdQuit", u"退出&T"},       {u"Frmfjdl", u"TxtFjmc", u"名称"},
        {u"Frmfjdl", u"TxtFjly", u"来源"},         {u"Frmfjdl", u"TxtFjnr", u"构成"},
        {u"Frmfjdl", u"TxtFjgy", u"功用"},         {u"Frmfjdl", u"TxtFjzz", u"主治"},
        {u"Frmfjdl", u"TxtFjyf", u"用法"},         {u"Frmfjdl", u"TxtLcyy", u"临床治疗"},
        {u"Frmfjdl", u"TxtLcxd", u"应用心得"},     {u"Frmfjdl", u"Txtycmc", u"名称"},
        {u"Frmfjdl", u"Txtycxw", u"性味"},         {u"Frmfjdl", u"Txtycgj", u"归经"},
        {u"Frmfjdl", u"Txtycgy", u"功效"},         {u"Frmfjdl", u"Txtyczz", u"主治"},
        {u"Frmfjdl", u"Txtycyf", u"用法"},         {u"Frmfjdl", u"Txtycyj", u"宜忌"},
        {u"Frmfjdl", u"Txtycgb", u"临床心得"},
    };
    for (const auto &r : rows) {
        const QString window = QString::fromUtf16(r.window);
        const QString control = QString::fromUtf16(r.control);
        QTest::newRow(qPrintable(window + u' ' + control)) << window << control << QString::fromUtf16(r.caption);
    }
}

void TstEntryForms::captions()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, caption);
    Opened w(window);
    QCOMPARE(w.window->objectName(), window);
    QCOMPARE(w.window->windowTitle(), form(window).title);
    QWidget *c = w.window->findChild<QWidget *>(control);
    QVERIFY(c);
    if (auto *button = qobject_cast<QAbstractButton *>(c)) {
        QCOMPARE(button->text(), caption);
        return;
    }
    QCOMPARE(c->accessibleName(), caption);
    // The label beside the box names it.
    bool labelled = false;
    for (QLabel *l : w.window->findChildren<QLabel *>())
        labelled = labelled || (l->buddy() == c && l->text() == caption);
    QVERIFY(labelled);
}

void TstEntryForms::tabOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("Frmzyyc") << u"Frmzyyc"_qs
                             << QStringList{u"Txtycmc"_qs, u"Cboycxw"_qs, u"Cboycgj"_qs, u"Txtycgy"_qs,
                                            u"Txtycyf"_qs, u"Txtyczz"_qs, u"Txtycyj"_qs, u"Txtycgb"_qs};
    // The boxes, then the buttons.
    QTest::newRow("Frmfjdl") << u"Frmfjdl"_qs
                             << QStringList{u"TxtFjmc"_qs, u"TxtFjly"_qs, u"TxtFjnr"_qs, u"TxtFjgy"_qs,
                                            u"TxtFjzz"_qs, u"TxtFjyf"_qs, u"TxtLcyy"_qs, u"TxtLcxd"_qs,
                                            u"CmdSave"_qs, u"Cmdedit"_qs, u"Cmddele"_qs, u"Cmdseek"_qs,
                                            u"Cmdqcls"_qs, u"Cmdprnt"_qs, u"Cmdyl"_qs, u"CmdQuit"_qs};
}

void TstEntryForms::tabOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    Opened w(window);
    // The user clicks into the first box, then presses Tab.
    QWidget *first = w.window->findChild<QWidget *>(order.first());
    QVERIFY(first);
    QTest::mouseClick(first, Qt::LeftButton);
    QStringList visited{focusedControl() ? focusedControl()->objectName() : QString()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << (focusedControl() ? focusedControl()->objectName() : QString());
    }
    QCOMPARE(visited, order);
}

QTEST_MAIN(TstEntryForms)
#include "tst_entryforms.moc"
