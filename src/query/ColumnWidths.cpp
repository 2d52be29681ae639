#include "query/ColumnWidths.h"

#include <QTableView>

namespace qhyf {

// Placeholder until the column-width store lands.
void ReadColW(QTableView *, const GridWidths &) {}
void WriteColW(const QTableView *, const GridWidths &) {}

} // namespace qhyf
