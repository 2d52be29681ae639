#pragma once

#include "prescriptions/CompatibilityRules.h"

#include <QString>

namespace qhyf::prescriptions {

// The rules as a help page (HTML): every section of the rules file in its
// order, its notes as prose and its entries as the file holds them.
QString compatibilityHelpHtml(const CompatibilityRules &rules = CompatibilityRules::builtIn());

} // namespace qhyf::prescriptions
