#pragma once

#include <QWidget>

namespace qhyf {

// Placeholder until the window is built.
class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(QWidget *parent = nullptr);
};

} // namespace qhyf
