#pragma once

#include <QString>

namespace qhyf {

// Removes leading and trailing blanks (U+0020) only: line breaks, tabs and
// the full-width space belong to the text. This is the trimming used
// everywhere in the system (entry boxes, reports, imports, normaliser).
inline QString trimBlanks(const QString &s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && s.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && s.at(last - 1) == QLatin1Char(' '))
        --last;
    return s.mid(first, last - first);
}

} // namespace qhyf
