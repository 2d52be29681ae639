#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QWidget>

namespace qhyf {
class MDIFkang;
}

namespace qhyf::test {

// Program ends are recorded instead of ending the test run.
class EndRecorder {
public:
    EndRecorder();
    ~EndRecorder();
    int ends() const;
};

// A main window registered for the menus, with its menus off as a task
// window finds them, and RunMode set.
class MainWindow {
public:
    explicit MainWindow(const QString &runMode);
    ~MainWindow();
    MDIFkang *window() const { return m_window; }
    bool allMenusOn() const;
    bool allMenusOff() const;
    // The first-use state: only 系统维护 and 退出系统 enabled.
    bool onlyMaintenanceAndExitOn() const;

private:
    MDIFkang *m_window;
};

// Rows written straight into the data file (the password hashed as the
// password window does).
void storeUser(const QString &name, const QString &password);
void storePasswordRow(const QString &name, const QString &storedPassword);
void storeClinic(const QString &unit, const QString &address, const QString &phone, const QString &user);
QList<QVariantList> rowsOf(const QString &table);
// Makes every INSERT into `table` fail, as a full disk would.
void refuseInsertsInto(const QString &table);
QStringList storedQueries();

// The visible top-level windows of type T (closed windows are hidden at once
// and deleted later).
template <typename T>
QList<T *> openWindows()
{
    QList<T *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            found << t;
    }
    return found;
}

// Deletes every top-level window left by a test and runs pending deletions.
void closeAllWindows();

} // namespace qhyf::test
