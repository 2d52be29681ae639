#pragma once

#include <QWidget>

namespace qhyf {

// Placeholder until the window is built.
class Frmfjdl : public QWidget {
    Q_OBJECT
public:
    explicit Frmfjdl(QWidget *parent = nullptr);
};

} // namespace qhyf
