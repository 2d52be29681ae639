#pragma once

#include <QWidget>

namespace qhyf {

// Placeholder until the window is built.
class Frmzyyc : public QWidget {
    Q_OBJECT
public:
    explicit Frmzyyc(QWidget *parent = nullptr);
};

} // namespace qhyf
