#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qhyf::pinyin {

// One syllable of a name as it may be typed: lower-case ASCII spellings, the
// usual one first (a character read two ways in names has two; ü gives both
// the u and the v spelling).
using Syllable = QStringList;
// The reading of a name, one entry per syllable.
using Reading = QList<Syllable>;

// The reading of `name`: each Chinese character by the override table, or by
// the Han-to-Latin transliteration without tones; a run of Latin letters and
// digits is one syllable; punctuation, blanks and other signs have none.
Reading readingOf(const QString &name);

// Every way of writing the whole reading run together ("renshen"), and of
// writing its initials ("rs"), usual spellings first. At most `limit` each.
QStringList fullSpellings(const Reading &reading, int limit = 16);
QStringList initialSpellings(const Reading &reading, int limit = 16);

// Reads the override table and creates the transliterator, which takes a
// noticeable moment; later calls return at once.
void prepareReadings();

// Replaces the override table by `text` (the format of the shipped table).
// Lines that cannot be read are skipped and returned.
QStringList setOverrides(const QString &text);

} // namespace qhyf::pinyin
