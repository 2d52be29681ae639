#pragma once

#include <QFont>

namespace qhyf::fonts {

// The faces the windows ask for, each followed by CJK faces Debian ships so
// that no text falls back to boxes.
QFont songti(double pointSize);          // "宋体"
QFont kaiti(double pointSize, bool bold = false); // "楷体_GB2312"

} // namespace qhyf::fonts
