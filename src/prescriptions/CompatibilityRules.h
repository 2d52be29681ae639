#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace qhyf::prescriptions {

// The incompatibility and pregnancy rules of the rules file
// (data/compatibility.txt, built in as a resource), prepared for checking
// compositions: every name the file mentions is known, with the herb it counts
// as and the rules it takes part in.
class CompatibilityRules {
public:
    // One section of the file as it is written, for showing the rules.
    struct Section {
        enum class Kind { Pairs, List, Groups, Aliases, Distinct };
        struct Item {
            bool note = false; // a "##" line, shown as prose
            QString text;      // an entry, written out in one form
        };
        QString title;
        Kind kind = Kind::List;
        QList<Item> items;
    };

    // A name the rules know, as it may be written in a composition.
    struct Known {
        QString name;
        QString herb;         // the herb it counts as (itself unless an alias)
        QList<int> left;      // pair rules naming it on their left side
        QList<int> right;     // ... on their right side
        QList<int> lists;     // list sections it is in
        QString listName;     // how list findings name it
    };

    // The built-in rules, read from the resource on first use.
    static const CompatibilityRules &builtIn();
    // The built-in file's text as it is shipped.
    static QString builtInText();

    // Rules from the text of a rules file; lines that cannot be read are
    // skipped and described in `errors` (with their line numbers).
    static CompatibilityRules parse(const QString &text, QStringList *errors = nullptr);

    // Notes before the first section, and the sections in file order.
    const QStringList &preamble() const { return m_preamble; }
    const QList<Section> &sections() const { return m_sections; }

    const QList<Known> &known() const { return m_known; }
    // Index into known() of the longest known name that `text` starts with at
    // `at`, or -1.
    int longestAt(QStringView text, qsizetype at) const;
    // Title of the section a pair rule or list belongs to.
    const QString &pairTitle(int rule) const { return m_pairTitles.at(rule); }
    int pairCount() const { return int(m_pairTitles.size()); }
    const QString &listTitle(int list) const { return m_listTitles.at(list); }
    int listCount() const { return int(m_listTitles.size()); }

private:
    QStringList m_preamble;
    QList<Section> m_sections;
    QList<Known> m_known;
    // Known names by first character, longest first.
    QHash<QChar, QList<int>> m_byFirst;
    QStringList m_pairTitles; // per pair rule
    QStringList m_listTitles; // per list section
};

} // namespace qhyf::prescriptions
