#pragma once

#include <QList>

class QTableView;

namespace qhyf {

// Grid column widths of a query window, kept in 系统附表 (twips in the table,
// pixels on screen). Window codes: 103 herb query, 104 prescription query.
struct GridWidths {
    int windowCode;
    QList<int> defaultTwips; // one per grid column
};
inline const GridWidths kHerbQueryWidths{103, {1400, 2000, 2000, 3000, 3500, 3500, 3600}};
inline const GridWidths kPrescriptionQueryWidths{104, {1400, 4500, 2000, 3000, 3000}};

// Restores the widths (defaults when none are stored) and sets the header row
// to 300 twips. Never fails: what cannot be read keeps its width.
void ReadColW(QTableView *grid, const GridWidths &widths);
// Stores the current widths; failures are ignored.
void WriteColW(const QTableView *grid, const GridWidths &widths);

} // namespace qhyf
