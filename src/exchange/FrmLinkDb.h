#pragma once

#include <QWidget>

namespace qhyf {

// Placeholder until the window is built.
class FrmLinkDb : public QWidget {
    Q_OBJECT
public:
    explicit FrmLinkDb(QWidget *parent = nullptr);
};

} // namespace qhyf
