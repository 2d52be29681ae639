#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qhyf {

// "系统用户登录": the user proves the name and password kept in 密码表 before
// the main window's menus come on. Cancelling, or failing three times and
// trying a fourth, ends the program.
class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(QWidget *parent = nullptr);

    // Fills Cboyhmc with every user name of 密码表, in stored order.
    void seekusename();
    // Checks the typed name and password against 密码表 and sets passjy
    // (0 = match, 1 = none). Raises DbError when the data file fails.
    void seekpassword();

    int passjy() const { return m_passjy; }
    // Presses of cmdOK that reached the check.
    int attempts() const { return m_attempts; }

    QComboBox *Cboyhmc = nullptr;
    QLineEdit *Txtpass = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool nameKey(QKeyEvent *event);
    bool passwordKey(QKeyEvent *event);
    void cmdOKClick();
    void cmdCancelClick();
    void unload();

    int m_passjy = 1;
    int m_attempts = 0;
    bool m_placed = false;
    bool m_unloading = false;
};

} // namespace qhyf
