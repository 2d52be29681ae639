#pragma once

#include <QFlags>
#include <QMainWindow>
#include <QPixmap>

class QMdiArea;
class QMenu;
class QAction;

namespace qhyf {

// The main frame: always maximised, a menu bar, a background picture and the
// task windows inside it. Its close box does nothing; the program ends only
// through the exit menu.
class MDIFkang : public QMainWindow {
    Q_OBJECT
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

    explicit MDIFkang(QWidget *parent = nullptr);

    // The frame's load at start: puts the stored background picture on
    // (FrmPict) and shows the frame maximised. A failure to read the data
    // file raises DbError to the start-up.
    void load();

    QMdiArea *mdiArea() const { return m_mdi; }
    void setTopMenusEnabled(TopMenus menus, bool enabled);
    bool isTopMenuEnabled(TopMenu menu) const;

    // The background picture (an empty pixmap shows none).
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }

    // The vendor's product page opened by the menu item "了解青禾软件产品".
    static QUrl productPage();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    // Menu handler: busy pointer, menus off, optional preparation, then the window.
    template <typename Window>
    void openTask(void (*prepare)() = nullptr);
    void openProductPage();
    void confirmExit();
    void applyPicture();
    // Maximised over the whole available screen.
    void fillScreen();

    QMdiArea *m_mdi = nullptr;
    QMenu *m_zysjDl = nullptr;
    QMenu *m_zycxll = nullptr;
    QMenu *m_xtwh = nullptr;
    QMenu *m_xtHelp = nullptr;
    QAction *m_zyexit = nullptr;
    QPixmap m_picture;
    // A resize waits to be undone; resizes undone in a row without filling
    // the screen.
    bool m_refillPending = false;
    int m_refills = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MDIFkang::TopMenus)

} // namespace qhyf
