#pragma once

#include "query/ColumnWidths.h"

class QTableView;

namespace qhyf {

// A menu of the grid's columns on its header (right button) and on the grid
// itself (the Menu key, Shift+F10): each column is checked while it shows.
// Unchecking hides a column as dragging it to width 0 does; checking brings
// a hidden or zero-width column back at its default width.
void attachColumnMenu(QTableView *grid, const GridWidths &widths);

} // namespace qhyf
