#pragma once

#include <QWidget>

namespace qhyf {

// Placeholder until the window is built.
class FrmYhzl : public QWidget {
    Q_OBJECT
public:
    explicit FrmYhzl(QWidget *parent = nullptr);
};

} // namespace qhyf
