#pragma once

#include <QList>
#include <QVariantList>
#include <QWidget>
#include <memory>

class QComboBox;
class QModelIndex;
class QStringListModel;

namespace Ui {
class Frmzyll;
}

namespace qhyf {

class ResultModel;

// Herb query window "中医药材内容浏览": herbs found by name, nature, meridian,
// three efficacy and three indication words, listed in a sortable grid; a
// click shows the whole herb on the second tab. It reads herbs only; it
// writes nothing but its grid column widths.
class Frmzyll : public QWidget {
    Q_OBJECT
public:
    explicit Frmzyll(QWidget *parent = nullptr);
    ~Frmzyll() override;

    // Resets the window: pick lists re-read, criteria and details emptied,
    // every herb listed in the current sort order.
    void Qpcls();
    // Empties the eight detail boxes.
    void QpcZd();
    // Fills the grid with every herb in the order of the sort choice.
    void MsfgridAdd();
    void ReadColW();
    void WriteColW();

    ResultModel *resultModel() const { return m_result; }


protected:
    void showEvent(QShowEvent *event) override;

private:
    void runQuery();
    // The fields the grid is sorted by for the current sort choice.
    QList<int> sortOrder() const;
    void refreshPickLists();
    void showClickedHerb(const QModelIndex &index);
    void backToQuery();
    void leave();
    void reportFillError(int number, const QString &description);
    QList<QComboBox *> criterionCombos() const;

    std::unique_ptr<Ui::Frmzyll> ui;
    ResultModel *m_result = nullptr;
    QStringListModel *m_natures = nullptr;
    QStringListModel *m_meridians = nullptr;
    QStringListModel *m_efficacy = nullptr;
    QStringListModel *m_indications = nullptr;
    bool m_placed = false;
};

} // namespace qhyf
