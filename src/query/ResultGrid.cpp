#include "query/ResultGrid.h"

#include "store/PinyinOrder.h"
#include "store/Recordset.h"
#include "ui/Units.h"

#include <QCollator>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <optional>
#include <vector>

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

void ResultModel::fill(Recordset &rs, const QList<int> &fields, const QList<int> &order)
{
    const int columns = int(m_headings.size());
    const int keys = int(order.size());
    const int fieldCount = rs.fieldCount();
    QCollator collator = pinyinCollator();
    QList<QString> cells;
    // Per row and order field: the value as stored (for equal sort keys, the
    // collation's own tie-break) and its sort key; none for a missing value.
    std::vector<QString> orderTexts;
    std::vector<std::optional<QCollatorSortKey>> orderKeys;
    int rows = 0;
    for (; !rs.eof(); rs.moveNext(), ++rows) {
        for (int c = 0; c < columns; ++c) {
            const int field = c < fields.size() ? fields.at(c) : -1;
            cells << (field >= 0 && field < fieldCount ? rs.text(field).trimmed() : QString());
        }
        for (int field : order) {
            if (field < 0 || field >= fieldCount || rs.isNullAt(field)) {
                orderTexts.emplace_back();
                orderKeys.emplace_back();
                continue;
            }
            orderTexts.push_back(rs.text(field));
            orderKeys.emplace_back(collator.sortKey(orderTexts.back()));
        }
    }
    if (keys > 0 && rows > 1) {
        std::vector<int> sequence(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r)
            sequence[size_t(r)] = r;
        std::stable_sort(sequence.begin(), sequence.end(), [&](int a, int b) {
            for (int k = 0; k < keys; ++k) {
                const auto &ka = orderKeys[size_t(a * keys + k)];
                const auto &kb = orderKeys[size_t(b * keys + k)];
                if (!ka || !kb) {
                    if (ka.has_value() != kb.has_value())
                        return !ka.has_value();
                    continue;
                }
                if (const int r = ka->compare(*kb); r != 0)
                    return r < 0;
                if (const int r = orderTexts[size_t(a * keys + k)].compare(orderTexts[size_t(b * keys + k)]); r != 0)
                    return r < 0;
            }
            return false;
        });
        QList<QString> sorted;
        sorted.reserve(cells.size());
        for (int r : sequence)
            for (int c = 0; c < columns; ++c)
                sorted << std::move(cells[qsizetype(r) * columns + c]);
        cells = std::move(sorted);
    }
    beginResetModel();
    m_cells = std::move(cells);
    m_rows = rows;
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
