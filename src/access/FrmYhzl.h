#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qhyf {

// "用户资料登录": the clinic's name, address and telephone and the user's name,
// kept as the single row of 用户资料. The one button saves and closes.
class FrmYhzl : public QWidget {
    Q_OBJECT
public:
    explicit FrmYhzl(QWidget *parent = nullptr);

    // Empties the four boxes and fills them from the stored row.
    void Qpcls();

    QLineEdit *TxtMzmc = nullptr;
    QLineEdit *TxtMzdz = nullptr;
    QLineEdit *TxtTele = nullptr;
    QLineEdit *TxtYhxm = nullptr;
    QPushButton *CmdSave = nullptr;
    QLabel *Label1[4] = {};

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Box {
        QLineEdit *edit;
        int minimum;          // fewest characters accepted
        QString enterPrompt;  // shown by Enter when too short
        QString saveMessage;  // shown by the save check when too short
    };
    bool boxKey(int index, QKeyEvent *event);
    void CmdSaveClick();
    void refuse(const Box &box, const QString &message);

    QList<Box> m_boxes;
    bool m_placed = false;
    bool m_unloading = false;
};

} // namespace qhyf
