#pragma once

#include "prescriptions/CompatibilityRules.h"

#include <QList>
#include <QStringList>
#include <QStringView>

namespace qhyf::prescriptions {

// The names of `rules` found in a free-text composition, in the order they
// are written, each once (indexes into rules.known()). At every place the
// longest known name wins; anything else (doses, separators, unknown herbs)
// is passed over.
QList<int> namesIn(QStringView composition, const CompatibilityRules &rules);

// What the rules warn about in a composition, one line each: every
// incompatible pair ("十八反：甘草 — 海藻", in the order of the rules, then of
// the composition), then every list that applies ("妊娠慎用：桃仁、红花").
// Empty when nothing applies. Only warns: the composition is not changed.
QStringList checkComposition(QStringView composition,
                             const CompatibilityRules &rules = CompatibilityRules::builtIn());

} // namespace qhyf::prescriptions
