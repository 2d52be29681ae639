#pragma once

#include "ui/WorkArea.h"

#include <QMainWindow>
#include <QPixmap>

class QMdiArea;
class QMenu;
class QAction;

namespace qhyf {

// The main frame: always maximised, a menu bar, a background picture and the
// task windows inside it. Its close box does nothing; the program ends only
// through the exit menu. It is the work area of the task windows.
class MDIFkang : public QMainWindow, public WorkArea {
    Q_OBJECT
public:
    explicit MDIFkang(QWidget *parent = nullptr);
    // Stops being the work area before its task windows go with it.
    ~MDIFkang() override;

    // The main window of the running program (nullptr before the start-up
    // and after the close-down).
    static MDIFkang *current();

    // The frame's load at start: puts the stored background picture on
    // (FrmPict) and shows the frame maximised. A failure to read the data
    // file raises DbError to the start-up.
    void load();

    QWidget *widget() override { return this; }
    QMdiArea *mdiArea() const override { return m_mdi; }
    void setTopMenusEnabled(TopMenus menus, bool enabled) override;
    void showHelp(QWidget *caller, const QString &topicKey) override;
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

} // namespace qhyf
