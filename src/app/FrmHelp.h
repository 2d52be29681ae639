#pragma once

#include <QPointer>
#include <QWidget>

class QTextBrowser;
class QPushButton;

namespace qhyf {

// Operating instructions for a task window. The caller is disabled while the
// help shows and enabled again when it closes (also when it cannot be shown).
class FrmHelp : public QWidget {
    Q_OBJECT
public:
    // Disables `caller`, stores `topicKey` ("YC", "Y-C", "F-J", "PW") in RunMode and
    // shows the help for it modeless.
    static void showFor(QWidget *caller, const QString &topicKey);

    // Reads its topic from RunMode. hasTopic() is false for an unknown key.
    explicit FrmHelp(QWidget *caller, QWidget *parent = nullptr);
    ~FrmHelp() override;

    bool hasTopic() const { return m_hasTopic; }
    // The instructions of a topic as stored (HTML); empty for an unknown key.
    static QString instructions(const QString &topicKey);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void releaseCaller();
    // Shows a topic's instructions; an unknown key leaves the window as it was.
    void showTopic(const QString &topicKey);
    // Over the middle of the main window's work area, never over its menu
    // bar, and no larger than the work area.
    void placeOverMainWindow();

    QPointer<QWidget> m_caller;
    QTextBrowser *TxtHelp = nullptr;
    QPushButton *CmdClose = nullptr;
    bool m_hasTopic = false;
};

} // namespace qhyf
