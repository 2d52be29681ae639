#include "prescriptions/CompositionCheck.h"

#include <QVarLengthArray>

#include <vector>

namespace qhyf::prescriptions {

QList<int> namesIn(QStringView composition, const CompatibilityRules &rules)
{
    QList<int> found;
    qsizetype at = 0;
    while (at < composition.size()) {
        const int k = rules.longestAt(composition, at);
        if (k < 0) {
            ++at;
            continue;
        }
        if (!found.contains(k))
            found << k;
        at += rules.known().at(k).name.size();
    }
    return found;
}

QStringList checkComposition(QStringView composition, const CompatibilityRules &rules)
{
    const QList<int> found = namesIn(composition, rules);
    if (found.isEmpty())
        return {};
    const QList<CompatibilityRules::Known> &known = rules.known();

    // Who stands on which side of each pair rule, in composition order.
    std::vector<QVarLengthArray<int, 4>> lefts(rules.pairCount()), rights(rules.pairCount());
    std::vector<QStringList> listed(rules.listCount());
    for (const int k : found) {
        const CompatibilityRules::Known &name = known.at(k);
        for (const int r : name.left)
            lefts[r].append(k);
        for (const int r : name.right)
            rights[r].append(k);
        for (const int l : name.lists)
            if (!listed[l].contains(name.listName))
                listed[l] << name.listName;
    }

    QStringList lines;
    for (int r = 0; r < rules.pairCount(); ++r) {
        for (const int a : lefts[r]) {
            for (const int b : rights[r]) {
                const QString &herbA = known.at(a).herb;
                const QString &herbB = known.at(b).herb;
                if (herbA == herbB)
                    continue;
                const QString line = rules.pairTitle(r) + QStringLiteral("：") + herbA + QStringLiteral(" — ") + herbB;
                if (!lines.contains(line))
                    lines << line;
            }
        }
    }
    for (int l = 0; l < rules.listCount(); ++l)
        if (!listed[l].isEmpty())
            lines << rules.listTitle(l) + QStringLiteral("：") + listed[l].join(QStringLiteral("、"));
    return lines;
}

} // namespace qhyf::prescriptions
