#include "query_fixture.h"

#include "app/MDIFkang.h"
#include "query/ResultGrid.h"
#include "store/Database.h"
#include "ui/Modukangxt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace qhyf::test {

namespace {
void addRow(Database &db, const QString &table, const QVariantList &fields)
{
    QVariantList values = fields;
    while (values.size() < 8)
        values << QVariant();
    db.execute(u"INSERT INTO "_qs + table + u" VALUES (?,?,?,?,?,?,?,?)"_qs, values);
}
} // namespace

void addHerb(Database &db, const QVariantList &fields) { addRow(db, u"中医药材"_qs, fields); }

void addPrescription(Database &db, const QVariantList &fields) { addRow(db, u"中医方剂"_qs, fields); }

QVariantList herbRow(const QString &name, const QString &efficacy)
{
    return {name, u"x"_qs, u"x"_qs, efficacy, u"x"_qs, u"x"_qs, u"x"_qs, u"x"_qs};
}

QVariantList prescriptionRow(const QString &name, const QString &composition)
{
    return {name, composition, u"x"_qs, u"x"_qs, u"x"_qs, u"x"_qs, u"x"_qs, u"x"_qs};
}

void addWords(Database &db, const QString &table, const QStringList &words)
{
    for (const QString &w : words)
        db.execute(u"INSERT INTO "_qs + table + u" VALUES (?)"_qs, {w});
}

QStringList gridColumn(const ResultModel *model, int column)
{
    QStringList cells;
    for (int r = 0; r < model->rowCount(); ++r)
        cells << model->index(r, column).data().toString();
    return cells;
}

QStringList entries(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

void typeInto(QWidget *window, const QString &box, const QString &text)
{
    QWidget *w = window->findChild<QWidget *>(box);
    QVERIFY2(w, qPrintable(box));
    QWidget *target = w;
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        target = edit->viewport();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(QApplication::focusWidget());
    // QTest's own typing covers Latin-1 only.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void click(QWidget *window, const QString &button)
{
    auto *b = window->findChild<QPushButton *>(button);
    QVERIFY2(b, qPrintable(button));
    QTest::mouseClick(b, Qt::LeftButton);
}

MainMenu::MainMenu() : m_main(std::make_unique<MDIFkang>())
{
    Modukangxt::setMainWindow(m_main.get());
    m_main->resize(1400, 900);
    m_main->show();
    if (!QTest::qWaitForWindowActive(m_main.get()))
        qWarning("the main window did not become active");
    Modukangxt::RunMode() = u" "_qs;
    Modukangxt::MenuOn();
}

MainMenu::~MainMenu()
{
    Modukangxt::setNormalPointer();
    Modukangxt::setMainWindow(nullptr);
}

QWidget *MainMenu::openWindow(const char *item, const char *className)
{
    auto *action = m_main->findChild<QAction *>(QLatin1String(item));
    if (!action)
        return nullptr;
    action->trigger();
    QApplication::processEvents();
    // A child of the main window's area or a window of its own.
    for (QWidget *w : m_main->findChildren<QWidget *>())
        if (w->inherits(className) && w->isVisible())
            return w;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits(className) && w->isVisible())
            return w;
    return nullptr;
}

} // namespace qhyf::test
