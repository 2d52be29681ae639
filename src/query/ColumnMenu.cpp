#include "query/ColumnMenu.h"

#include "ui/Units.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>

namespace qhyf {

namespace {

void offerColumns(QTableView *grid, const GridWidths &widths, const QPoint &globalPos)
{
    auto *menu = new QMenu(grid);
    menu->setObjectName(grid->objectName() + QStringLiteral("Columns"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QAbstractItemModel *model = grid->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        // The headings are spaced out for the grid; the menu reads them plainly.
        QString caption = model->headerData(c, Qt::Horizontal).toString();
        caption.remove(QLatin1Char(' '));
        QAction *action = menu->addAction(caption);
        action->setCheckable(true);
        action->setChecked(!grid->isColumnHidden(c) && grid->columnWidth(c) > 0);
        QObject::connect(action, &QAction::toggled, grid, [grid, c, widths](bool shown) {
            if (!shown) {
                grid->setColumnHidden(c, true);
                return;
            }
            grid->setColumnHidden(c, false);
            const int twips = c < widths.defaultTwips.size() ? widths.defaultTwips.at(c) : 1400;
            grid->setColumnWidth(c, twipsToPixelsX(twips, grid));
        });
    }
    menu->popup(globalPos);
}

} // namespace

void attachColumnMenu(QTableView *grid, const GridWidths &widths)
{
    QHeaderView *header = grid->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(header, &QWidget::customContextMenuRequested, grid, [grid, header, widths](const QPoint &pos) {
        offerColumns(grid, widths, header->viewport()->mapToGlobal(pos));
    });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QWidget::customContextMenuRequested, grid, [grid, widths](const QPoint &pos) {
        offerColumns(grid, widths, grid->viewport()->mapToGlobal(pos));
    });
}

} // namespace qhyf
