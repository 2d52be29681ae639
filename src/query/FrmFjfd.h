#pragma once

#include <QList>
#include <QVariantList>
#include <QWidget>
#include <memory>

class QComboBox;
class QMenu;
class QModelIndex;
class QStringListModel;

namespace Ui {
class FrmFjfd;
}

namespace qhyf {

class Recordset;
class ResultModel;

// Prescription query window "方剂查询浏览": prescriptions found by up to
// fourteen criteria and listed in a grid; a click shows the whole
// prescription, and a herb name selected in its composition shows that herb.
class FrmFjfd : public QWidget {
    Q_OBJECT
public:
    explicit FrmFjfd(QWidget *parent = nullptr);
    ~FrmFjfd() override;

    // Clears the window: pick lists re-read, criteria and both display tabs
    // emptied, every prescription listed (browse).
    void Qpcls();
    // Browse: every prescription in the order of the sort box. Each browse
    // first takes one closing "。" off every source that ends in one.
    void MsfgridAdd();
    void ReadColW();
    void WriteColW();
    // Empty the herb display tab and the prescription display tab.
    void QpcYc();
    void QpcFj();

    ResultModel *resultModel() const { return m_result; }


protected:
    void showEvent(QShowEvent *event) override;

private:
    void runQuery();
    // Fills the grid from `rs` in the order of the sort box.
    void fillGrid(Recordset &rs);
    void refreshPickLists();
    void showPrescription(const QModelIndex &index);
    void offerHerbMenu(const QPoint &pos);
    void showHerb();
    void leave();
    QList<QComboBox *> criterionCombos() const;

    std::unique_ptr<Ui::FrmFjfd> ui;
    ResultModel *m_result = nullptr;
    QStringListModel *m_herbNames = nullptr;
    QStringListModel *m_efficacy = nullptr;
    QStringListModel *m_indications = nullptr;
    QStringListModel *m_sources = nullptr;
    QStringListModel *m_clinical = nullptr;
    QMenu *m_seekyc = nullptr;
    bool m_placed = false;
};

} // namespace qhyf
