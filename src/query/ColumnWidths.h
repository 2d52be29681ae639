#pragma once

#include <QList>

class QTableView;

namespace qhyf {

// Grid column widths of a query window, kept in 系统附表 (one row per window,
// field "00" the window code, "01".."17" the widths of columns 0..16 in twips;
// pixels on screen). A width of 0 is a hidden column.
struct GridWidths {
    int windowCode;
    QList<int> defaultTwips; // one per grid column
};
inline const GridWidths kHerbQueryWidths{103, {1400, 2000, 2000, 3000, 3500, 3500, 3600}};
inline const GridWidths kPrescriptionQueryWidths{104, {1400, 4500, 2000, 3000, 3000}};

// Sets the header row to 300 twips and restores the stored widths (the
// defaults when the window has no row yet). Never fails and shows nothing:
// what cannot be read keeps its default width.
void ReadColW(QTableView *grid, const GridWidths &widths);
// Stores the current widths in the window's row (adding it on first use);
// columns past the grid's last hold 0. Failures are ignored.
void WriteColW(const QTableView *grid, const GridWidths &widths);

} // namespace qhyf
