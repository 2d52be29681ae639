#include "dictionaries/DictionaryBuild.h"

namespace qhyf {

// Placeholder until the dictionary build lands.
void YcCdSc() {}
void FjCdSc() {}

} // namespace qhyf
