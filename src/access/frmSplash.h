#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

namespace qhyf {

// The title window of a normal start: product title, version and the clinic's
// details. It leads on after nine seconds, or at the first key press or click,
// to the login, or to password maintenance while no user is defined.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    // Shows password maintenance when 密码表 holds no user (and sets RunMode
    // to "8759"), the login otherwise.
    static void seekPass();

    // How long the window stays without a key press or click (9000 ms).
    void setTimerInterval(int milliseconds);

    QFrame *Frame1 = nullptr;
    QLabel *lblProductName = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *LblYhmc = nullptr;
    QFrame *Line1 = nullptr;
    QFrame *Line2 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void askForClinicDetails();
    void closeAndGoOn();

    bool m_loaded = false;
    bool m_leaving = false;
};

} // namespace qhyf
