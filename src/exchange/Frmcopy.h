#pragma once

#include <QWidget>

namespace qhyf {

// Placeholder until the window is built.
class Frmcopy : public QWidget {
    Q_OBJECT
public:
    explicit Frmcopy(QWidget *parent = nullptr);
};

} // namespace qhyf
