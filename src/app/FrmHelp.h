#pragma once

#include <QWidget>

namespace qhyf {

// Operating instructions for a task window. The caller is disabled while the
// help shows and enabled again when it closes (also when it cannot be shown).
class FrmHelp : public QWidget {
    Q_OBJECT
public:
    // Disables `caller`, stores `topicKey` ("YC", "Y-C", "F-J") in RunMode and
    // shows the help for it modeless.
    static void showFor(QWidget *caller, const QString &topicKey);

    explicit FrmHelp(QWidget *caller, QWidget *parent = nullptr);
};

} // namespace qhyf
