#pragma once

#include "exchange/DbImport.h"

#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

namespace qhyf {

// "导入数据库": imports herbs and prescriptions from another data file of this
// system, patent and western medicines from foreign medicine files.
class FrmLinkDb : public QWidget {
    Q_OBJECT
public:
    explicit FrmLinkDb(QWidget *parent = nullptr);

    // This window's reset: empty path, normal pointer.
    void Qpcls();

    QPushButton *CmdFileName = nullptr;
    QLineEdit *TxtFile = nullptr;
    QPushButton *CmdLook = nullptr;
    QPushButton *CmdQcls = nullptr;
    QPushButton *CmdQuit = nullptr;
    QMenu *pupmenu1 = nullptr;
    QAction *IeAdress = nullptr;
    QAction *IeMail = nullptr;
    QAction *BwThing = nullptr;
    QAction *TeleDate = nullptr;
    QAction *CatchXy = nullptr;
    QAction *LinkHzzl = nullptr;
    QAction *LinkZdhz = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void chooseFile();
    void importData(ImportKind kind);
    void setButtonsEnabled(bool enabled);
    void place();

    // The file dialog remembers the last file chosen: a cancelled dialog
    // gives that name again.
    QString m_dialogFileName;
    bool m_placed = false;
};

} // namespace qhyf
