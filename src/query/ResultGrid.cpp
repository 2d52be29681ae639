#include "query/ResultGrid.h"

#include "app/Units.h"
#include "store/Value.h"

#include <QHeaderView>
#include <QTableView>

namespace qhyf {

ResultModel::ResultModel(const QString &format, QObject *parent) : QAbstractTableModel(parent)
{
    for (QString heading : format.split(QLatin1Char('|'))) {
        // Without a sign a heading is placed as text generally is: at the left.
        Qt::Alignment align = Qt::AlignLeft;
        if (heading.startsWith(QLatin1Char('<'))) {
            align = Qt::AlignLeft;
            heading.remove(0, 1);
        } else if (heading.startsWith(QLatin1Char('>'))) {
            align = Qt::AlignRight;
            heading.remove(0, 1);
        } else if (heading.startsWith(QLatin1Char('^'))) {
            align = Qt::AlignHCenter;
            heading.remove(0, 1);
        }
        m_headings << heading;
        m_alignments << (align | Qt::AlignVCenter);
    }
}

void ResultModel::setRecords(const QList<QVariantList> &records, const QList<int> &fields)
{
    const int columns = int(m_headings.size());
    QList<QString> cells;
    cells.reserve(records.size() * columns);
    for (const QVariantList &record : records) {
        for (int c = 0; c < columns; ++c) {
            const int field = c < fields.size() ? fields.at(c) : -1;
            cells << (field >= 0 && field < record.size() ? textOf(record.at(field)).trimmed() : QString());
        }
    }
    beginResetModel();
    m_cells = std::move(cells);
    m_rows = int(records.size());
    endResetModel();
}

void ResultModel::clear()
{
    beginResetModel();
    m_cells.clear();
    m_rows = 0;
    endResetModel();
}

QString ResultModel::cellText(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_headings.size())
        return {};
    return m_cells.at(row * m_headings.size() + column);
}

int ResultModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

int ResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant ResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole) {
        // A cell is one line high: its line breaks show as blanks.
        QString text = cellText(index.row(), index.column());
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
            text.replace(QLatin1String("\r\n"), QLatin1String(" "));
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        }
        return text;
    }
    if (role == Qt::EditRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    if (section < 0 || section >= m_headings.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_headings.at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_alignments.at(section));
    return {};
}

void setUpResultGrid(QTableView *grid, ResultModel *model, int rowTwips, bool rowsResizable)
{
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideRight);
    grid->setSortingEnabled(false);

    QHeaderView *columns = grid->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setStretchLastSection(false);
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setMinimumSectionSize(0); // a column may be dragged shut, as the user wishes

    // Every row has the same height, so ten thousand rows cost no per-row work.
    QHeaderView *rows = grid->verticalHeader();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(twipsToPixelsY(rowTwips, grid));
    if (rowsResizable) {
        // A narrow handle column at the left edge for dragging row heights.
        rows->setSectionResizeMode(QHeaderView::Interactive);
        rows->setFixedWidth(twipsToPixelsX(180, grid));
        rows->setVisible(true);
    } else {
        rows->setSectionResizeMode(QHeaderView::Fixed);
        rows->setVisible(false);
    }
}

} // namespace qhyf
