#pragma once

#include "query/QueryPane.h"

#include <QWidget>
#include <memory>

namespace Ui {
class FrmFjfd;
}

namespace qhyf {

class ResultModel;

// Prescription query window "方剂查询浏览": prescriptions found by up to
// fourteen criteria and listed in a grid; a click shows the whole
// prescription, and a herb name selected in its composition shows that herb.
class FrmFjfd : public QWidget, public QuerySteps {
    Q_OBJECT
public:
    explicit FrmFjfd(QWidget *parent = nullptr);
    ~FrmFjfd() override;

    // Clears the window: pick lists re-read, criteria and both display tabs
    // emptied, every prescription listed (browse).
    void Qpcls() override;
    // Browse: every prescription in the order of the sort box. Each browse
    // first takes one closing "。" off every source that ends in one.
    void MsfgridAdd();
    // Empty the herb display tab and the prescription display tab.
    void QpcYc();
    void QpcFj();

    ResultModel *resultModel() const;

private:
    void setUpEnterChain();
    QString criteriaStatement() override;
    void showRecord(const QString &name) override;
    // The prescription tab's boxes in the stored order of 中医方剂.
    QList<QWidget *> prescriptionBoxes() const;

    std::unique_ptr<Ui::FrmFjfd> ui;
    QueryPane *m_pane = nullptr;
};

} // namespace qhyf
