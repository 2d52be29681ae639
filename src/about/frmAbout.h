#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace qhyf {

// The about window: product title, version, description, the vendor's
// contact details and a link to the vendor's web site.
class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    static QString productTitle();  // "青禾药典之药材方剂(标准版)"
    static QString description();   // the text of lblDescription

protected:
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void highlightLink(bool over);
    void Label1_Click();
    void cmdOK_Click();

    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QList<QLabel *> Label2;
    QLabel *Label1 = nullptr;
    QPushButton *cmdOK = nullptr;
    bool m_placed = false;
};

} // namespace qhyf
