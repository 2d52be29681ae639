#pragma once

#include <QWidget>

namespace qhyf {

// Placeholder until the window is built.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
};

} // namespace qhyf
