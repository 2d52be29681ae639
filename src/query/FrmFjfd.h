#pragma once

#include <QWidget>

namespace qhyf {

// Placeholder until the window is built.
class FrmFjfd : public QWidget {
    Q_OBJECT
public:
    explicit FrmFjfd(QWidget *parent = nullptr);
};

} // namespace qhyf
