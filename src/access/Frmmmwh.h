#pragma once

#include <QWidget>

namespace qhyf {

// Placeholder until the window is built.
class Frmmmwh : public QWidget {
    Q_OBJECT
public:
    explicit Frmmmwh(QWidget *parent = nullptr);
};

} // namespace qhyf
