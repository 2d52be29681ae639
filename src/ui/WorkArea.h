#pragma once

#include <QFlags>
#include <QString>

class QMdiArea;
class QWidget;

namespace qhyf {

// The main window as the windows inside it see it: the area they open in,
// the top menus they switch off while they work, and the operating
// instructions they ask for. The shell's main window implements it; the task
// windows reach it through Modukangxt without knowing the shell.
class WorkArea {
public:
    enum TopMenu {
        ZysjDl = 0x1,
        zycxll = 0x2,
        xtwh = 0x4,
        XtHelp = 0x8,
        zyexit = 0x10,
        AllMenus = 0x1f,
        MaintenanceAndExit = xtwh | zyexit,
    };
    Q_DECLARE_FLAGS(TopMenus, TopMenu)

    virtual ~WorkArea() = default;

    // The main window itself.
    virtual QWidget *widget() = 0;
    // Its client area, where the task windows stand.
    virtual QMdiArea *mdiArea() const = 0;
    virtual void setTopMenusEnabled(TopMenus menus, bool enabled) = 0;
    // The instructions for `topicKey` ("YC", "Y-C", "F-J", "PW"); `caller`
    // is disabled while they show.
    virtual void showHelp(QWidget *caller, const QString &topicKey) = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(WorkArea::TopMenus)

} // namespace qhyf
