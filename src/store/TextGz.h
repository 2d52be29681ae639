#pragma once

#include <QString>

namespace qhyf {

// Brings a descriptive field into the house style before it is stored: ASCII
// punctuation becomes full-width, blanks go, stray line feeds go, decimal points
// stay, and the text ends with "。". An empty (or blank-only) text becomes " ".
// The caller's text is trimmed of leading and trailing blanks as a side effect.
QString TextGz(QString &text);

// A multi-line box hands out its line breaks as LF; the stored texts and the
// reports separate lines with CR LF (the normaliser drops a lone LF).
QString withCrLf(const QString &boxText);

} // namespace qhyf
