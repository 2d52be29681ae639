#pragma once

#include "query/QueryPane.h"

#include <QWidget>
#include <memory>

namespace Ui {
class Frmzyll;
}

namespace qhyf {

class ResultModel;

// Herb query window "中医药材内容浏览": herbs found by name, nature, meridian,
// three efficacy and three indication words, listed in a sortable grid; a
// click shows the whole herb on the second tab. It reads herbs only; it
// writes nothing but its grid column widths.
class Frmzyll : public QWidget, public QuerySteps {
    Q_OBJECT
public:
    explicit Frmzyll(QWidget *parent = nullptr);
    ~Frmzyll() override;

    // Resets the window: pick lists re-read, criteria and details emptied,
    // every herb listed in the current sort order.
    void Qpcls() override;
    // Empties the eight detail boxes.
    void QpcZd();
    // Fills the grid with every herb in the order of the sort choice.
    void MsfgridAdd();

    ResultModel *resultModel() const;

private:
    QString criteriaStatement() override;
    void showRecord(const QString &name) override;
    void backToQuery();

    std::unique_ptr<Ui::Frmzyll> ui;
    QueryPane *m_pane = nullptr;
};

} // namespace qhyf
