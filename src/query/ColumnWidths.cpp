#include "query/ColumnWidths.h"

#include "store/Database.h"
#include "ui/Modukangxt.h"
#include "ui/Units.h"

#include <QHeaderView>
#include <QTableView>
#include <QVariant>

namespace qhyf {

namespace {

const QString kTable = QStringLiteral("系统附表");
const QString kIndex = QStringLiteral("lllk");
constexpr int kWidthFields = 17;
constexpr int kHeaderRowTwips = 300;
// The twips each column was given by the last read, so that a width the user
// left alone is written back exactly and does not creep by pixel rounding.
constexpr char kTwipsProperty[] = "qhyfColumnTwips";

void applyWidth(QTableView *grid, int column, int twips)
{
    if (twips <= 0) {
        grid->setColumnHidden(column, true);
        return;
    }
    grid->setColumnHidden(column, false);
    grid->setColumnWidth(column, twipsToPixelsX(twips, grid));
}

} // namespace

void ReadColW(QTableView *grid, const GridWidths &widths)
{
    grid->horizontalHeader()->setFixedHeight(twipsToPixelsY(kHeaderRowTwips, grid));
    const int columns = qMin(int(widths.defaultTwips.size()), grid->model() ? grid->model()->columnCount() : 0);
    QList<int> twips = widths.defaultTwips.mid(0, columns);

    try {
        Database db = Database::open();
        db.sweepStoredQueries();
        Modukangxt::yield();
        Table table = db.openTable(kTable);
        Modukangxt::yield();
        if (table.seek(kIndex, widths.windowCode)) {
            for (int c = 0; c < columns && c + 1 < table.fieldCount(); ++c) {
                const QVariant v = table.field(c + 1);
                bool ok = false;
                const double stored = isNull(v) ? -1 : v.toDouble(&ok);
                // A missing or unreadable width leaves that column as it is.
                if (ok && stored >= 0 && stored <= 1e6)
                    twips[c] = int(stored + 0.5);
            }
        }
    } catch (...) {
        // The widths are a convenience: the defaults serve when they cannot be read.
    }

    for (int c = 0; c < columns; ++c)
        applyWidth(grid, c, twips.at(c));
    QVariantList remembered;
    for (int t : twips)
        remembered << t;
    grid->setProperty(kTwipsProperty, remembered);
}

void WriteColW(const QTableView *grid, const GridWidths &widths)
{
    const int columns = grid->model() ? grid->model()->columnCount() : 0;
    const QVariantList remembered = grid->property(kTwipsProperty).toList();
    try {
        Database db = Database::open();
        Transaction tx(db);
        db.sweepStoredQueries();
        Modukangxt::yield();
        Table table = db.openTable(kTable);
        Modukangxt::yield();
        if (table.seek(kIndex, widths.windowCode)) {
            table.edit();
        } else {
            table.addNew();
            table.setField(0, widths.windowCode);
        }
        for (int i = 1; i <= kWidthFields && i < table.fieldCount(); ++i) {
            int twips = 0;
            const int c = i - 1;
            if (c < columns && !grid->isColumnHidden(c)) {
                const int pixels = grid->columnWidth(c);
                const int earlier = c < remembered.size() ? remembered.at(c).toInt() : -1;
                twips = earlier > 0 && twipsToPixelsX(earlier, grid) == pixels ? earlier
                                                                                 : pixelsToTwipsX(pixels, grid);
            }
            table.setField(i, twips);
        }
        table.update();
        tx.commit();
    } catch (...) {
        // A failed save leaves the stored row as it was; the window closes anyway.
    }
}

} // namespace qhyf
