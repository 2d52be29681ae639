#pragma once

#include <QWidget>

namespace qhyf {

// Placeholder until the window is built.
class Frmzyll : public QWidget {
    Q_OBJECT
public:
    explicit Frmzyll(QWidget *parent = nullptr);
};

} // namespace qhyf
