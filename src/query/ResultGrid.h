#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariantList>

class QTableView;

namespace qhyf {

class Recordset;

// The rows of a query result as the grids show them: one text per cell, read
// once from the result. NULL reads as empty text, so a missing value never
// stops a fill; there is no limit on the number of rows.
class ResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `format` gives one heading per column, separated by "|"; a leading "<",
    // "^" or ">" aligns that heading left, centred or right (left without a
    // sign); the blanks inside a heading are kept.
    explicit ResultModel(const QString &format, QObject *parent = nullptr);

    // Replaces the rows with those of `rs`, from its current row to its
    // end: cell c of a row is field `fields[c]`, with its leading and
    // trailing blanks removed. `order` names the fields the rows are sorted
    // by, as ORDER BY ... COLLATE PINYIN sorts them (a missing value first;
    // rows equal in every one keep the order read); empty keeps the order
    // read. The values are read in place and copied once, into the cells.
    void fill(Recordset &rs, const QList<int> &fields, const QList<int> &order = {});
    void clear();

    // The text of a cell as stored in the grid (line breaks kept).
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headings;
    QList<Qt::Alignment> m_alignments;
    QList<QString> m_cells; // row-major, m_headings.size() per row
    int m_rows = 0;
};

// Sets a result grid up: user-resizable columns (down to 0, which hides a
// column), rows of `rowTwips` height, read-only, whole rows selected.
void setUpResultGrid(QTableView *grid, ResultModel *model, int rowTwips, bool rowsResizable);

} // namespace qhyf
