#pragma once

#include <QString>

namespace qhyf {

// Rounds to `decimals` places, halves to the even neighbour (12.5 -> 12,
// 13.5 -> 14), as the progress figures have always been shown.
double roundHalfEven(double value, int decimals = 0);

// The bar's advance per record when a phase of `share` points reads `rows`
// records, rounded to four decimals. 0 for no rows.
double progressStep(double share, qint64 rows);

// The bar value of record `i` (from 1) of a phase starting at `offset`.
double progressValue(double offset, double step, qint64 i);

// The percentage label of a bar value: "33%".
QString percentText(double value);

} // namespace qhyf
