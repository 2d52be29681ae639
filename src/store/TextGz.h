#pragma once

#include <QString>

namespace qhyf {

// Brings a descriptive field into the house style before it is stored: ASCII
// punctuation becomes full-width, blanks go, stray line feeds go, decimal points
// stay, and the text ends with "。". An empty (or blank-only) text becomes " ".
// The caller's text is trimmed of leading and trailing blanks as a side effect.
QString TextGz(QString &text);

} // namespace qhyf
