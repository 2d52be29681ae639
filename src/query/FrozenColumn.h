#pragma once

class QTableView;

namespace qhyf {

// Keeps column 0 of `grid` (the name) in view while the grid scrolls
// sideways: a second view showing only that column lies over the grid's left
// edge, shares its rows, selection and scrolling, and follows the column's
// width (dragging its edge in either header resizes both; a column of width
// 0 hides it). Clicks on it reach the grid's clicked() signal.
void freezeFirstColumn(QTableView *grid);

} // namespace qhyf
