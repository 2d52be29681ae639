#pragma once

#include <QWidget>

namespace qhyf {

// Placeholder until the window is built.
class FrmJczl : public QWidget {
    Q_OBJECT
public:
    explicit FrmJczl(QWidget *parent = nullptr);
};

} // namespace qhyf
