#pragma once

#include <QString>

namespace qhyf {
class Database;
}

namespace qhyf::test {

// Fills the data file with generated herbs and prescriptions of realistic
// length (descriptive fields of 100-300 characters, in the normalised style:
// full-width punctuation, ending in "。"). Deterministic for a given seed.
// Names are unique: "<2-4 characters><number>".
void addSampleHerbs(Database &db, int count, quint32 seed = 1);
void addSamplePrescriptions(Database &db, int count, quint32 seed = 2);

// One generated sentence-like text of about `length` characters.
QString sampleText(int length, quint32 seed);

} // namespace qhyf::test
