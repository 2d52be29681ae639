#include "access_fixture.h"

#include "access/PasswordHash.h"
#include "app/MDIFkang.h"
#include "store/Database.h"
#include "support/ServerDatabase.h"
#include "ui/Modukangxt.h"

#include <QtTest>

namespace qhyf::test {

namespace {
int g_ends = 0;
void recordEnd(int) { ++g_ends; }
} // namespace

EndRecorder::EndRecorder()
{
    g_ends = 0;
    Modukangxt::setEndProgramHandler(&recordEnd);
}

EndRecorder::~EndRecorder() { Modukangxt::setEndProgramHandler(nullptr); }

int EndRecorder::ends() const { return g_ends; }

MainWindow::MainWindow(const QString &runMode) : m_window(new MDIFkang)
{
    Modukangxt::setMainWindow(m_window);
    Modukangxt::RunMode() = runMode;
    Modukangxt::MenuOff();
}

MainWindow::~MainWindow()
{
    Modukangxt::setMainWindow(nullptr);
    delete m_window;
}

namespace {
constexpr MDIFkang::TopMenu kMenus[] = {MDIFkang::ZysjDl, MDIFkang::zycxll, MDIFkang::xtwh,
                                        MDIFkang::XtHelp, MDIFkang::zyexit};
}

bool MainWindow::allMenusOn() const
{
    for (auto m : kMenus)
        if (!m_window->isTopMenuEnabled(m))
            return false;
    return true;
}

bool MainWindow::allMenusOff() const
{
    for (auto m : kMenus)
        if (m_window->isTopMenuEnabled(m))
            return false;
    return true;
}

bool MainWindow::onlyMaintenanceAndExitOn() const
{
    for (auto m : kMenus) {
        const bool expected = m == MDIFkang::xtwh || m == MDIFkang::zyexit;
        if (m_window->isTopMenuEnabled(m) != expected)
            return false;
    }
    return true;
}

void storeUser(const QString &name, const QString &password)
{
    const auto hash = access::hashPassword(password);
    QVERIFY(hash.has_value());
    storePasswordRow(name, *hash);
}

void storePasswordRow(const QString &name, const QString &storedPassword)
{
    Database db = Database::open();
    db.execute(QStringLiteral("INSERT INTO 密码表 VALUES(?, ?, '1')"), {name, storedPassword});
}

void storeClinic(const QString &unit, const QString &address, const QString &phone, const QString &user)
{
    Database db = Database::open();
    db.execute(QStringLiteral("INSERT INTO 用户资料 VALUES(?, ?, ?, ?)"), {unit, address, phone, user});
}

QList<QVariantList> rowsOf(const QString &table)
{
    Database db = Database::open();
    return db.select(QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2").arg(table, insertionOrder())).fetchAll();
}

void refuseInsertsInto(const QString &table)
{
    Database db = Database::open();
    if (onServer()) {
        db.execute(QStringLiteral("CREATE FUNCTION refuse_insert() RETURNS trigger LANGUAGE plpgsql AS "
                                  "$$BEGIN RAISE EXCEPTION 'disk full' USING ERRCODE = '53100'; END$$"));
        db.execute(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON \"%1\" "
                                  "FOR EACH ROW EXECUTE FUNCTION refuse_insert()")
                       .arg(table));
        return;
    }
    db.execute(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON \"%1\" "
                              "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                   .arg(table));
}

QStringList storedQueries()
{
    Database db = Database::open();
    return db.storedQueryNames();
}

void closeAllWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            windows << w;
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace qhyf::test
