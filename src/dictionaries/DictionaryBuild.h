#pragma once

namespace qhyf {

// Rebuild the keyword dictionaries before a query window opens.
void YcCdSc(); // herbs: 药材功效, 药材主治
void FjCdSc(); // prescriptions: 方剂功效, 方剂主治, 临床主治

} // namespace qhyf
