#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QMovie;
class QPushButton;
class QRadioButton;

namespace qhyf {

// "数据备份及数据恢复": copies the data file to a file the user names, or
// puts such a file back in its place, with the working animation meanwhile.
class Frmcopy : public QWidget {
    Q_OBJECT
public:
    explicit Frmcopy(QWidget *parent = nullptr);

    // The animation shipped beside the program.
    static QString animationPath();
    // How long the window stays busy after a copy.
    static constexpr int kWaitMilliseconds = 5000;

    QRadioButton *Optsave = nullptr;
    QRadioButton *Optcove = nullptr;
    QPushButton *CmdPath = nullptr;
    QLineEdit *Txtpath = nullptr;
    QPushButton *Cmdcopy = nullptr;
    QPushButton *Cmdexit = nullptr;
    QLabel *Aniplay = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void optionChosen(const QString &copyCaption);
    void optionClicked(const QString &copyCaption);
    void choosePath();
    void copyData();
    void startAnimation();
    void stopAnimation();
    void waitment(QWidget *copyButton, QWidget *exitButton, QLabel *player);
    void place();

    QMovie *m_movie = nullptr;
    bool m_placed = false;
};

} // namespace qhyf
