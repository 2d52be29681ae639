#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qhyf {

// "系统密码维护": defines the one user of the system. Saving replaces the whole
// of 密码表 by one row (name, password hash, level "1"); the window will not
// close while 密码表 is empty, so the system is never left without a user.
class Frmmmwh : public QWidget {
    Q_OBJECT
public:
    explicit Frmmmwh(QWidget *parent = nullptr);

    // Empties the three boxes and refreshes the name list from 密码表.
    void Qpcls();
    // Checks the three inputs (trimming them in place); sets srjybl
    // (0 = accepted, 1 = refused, with its message shown).
    void SrqkJy();
    int srjybl() const { return m_srjybl; }

    QComboBox *Cboyhmc = nullptr;
    QLineEdit *TxtNpas = nullptr;
    QLineEdit *TxtPasn = nullptr;
    QPushButton *Cmdsave = nullptr;
    QPushButton *Cmdqcls = nullptr;
    QPushButton *Cmdexit = nullptr;
    QPushButton *CmdHelp = nullptr;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool nameKey(QKeyEvent *event);
    bool newPasswordKey(QKeyEvent *event);
    bool confirmationKey(QKeyEvent *event);
    void CmdsaveClick();
    void CmdqclsClick();
    void CmdexitClick();
    void refuse(QWidget *box, const QString &message);

    int m_srjybl = 1;
    bool m_placed = false;
    bool m_unloading = false;
    bool m_exiting = false;
};

} // namespace qhyf
