#include "prescriptions/CompatibilityRules.h"

#include <QFile>
#include <QSet>

#include <algorithm>

// The rules file lives in a resource of the static core library; it has to be
// registered explicitly, or the linker leaves it out.
static void registerRulesFile()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(compatibility);
        return true;
    }();
    Q_UNUSED(done);
}

namespace qhyf::prescriptions {

namespace {

const QString kGroupsTitle = QStringLiteral("药类");
const QString kAliasesTitle = QStringLiteral("别名");
const QString kDistinctTitle = QStringLiteral("另药");
const QChar kDash(0x2014);     // —
const QString kListSeparator = QStringLiteral("、");

// Names of one side or one list: separated by 、 ， , or blanks (full-width too).
QStringList splitNames(QStringView text)
{
    QStringList names;
    QString current;
    for (const QChar c : text) {
        if (c == QChar(0x3001) || c == QChar(0xFF0C) || c == QLatin1Char(',') || c.isSpace()) {
            if (!current.isEmpty())
                names << std::exchange(current, QString());
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        names << current;
    return names;
}

// "甲：乙、丙" → {"甲", "乙、丙"}; empty when there is no colon.
QStringList splitAtColon(const QString &line)
{
    qsizetype at = line.indexOf(QChar(0xFF1A));
    if (at < 0)
        at = line.indexOf(QLatin1Char(':'));
    if (at < 0)
        return {};
    return {line.left(at), line.mid(at + 1)};
}

struct Pair {
    QStringList left;
    QStringList right;
    QString title;
};

struct ListSection {
    QString title;
    QStringList names;
};

} // namespace

QString CompatibilityRules::builtInText()
{
    registerRulesFile();
    QFile file(QStringLiteral(":/rules/compatibility.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

const CompatibilityRules &CompatibilityRules::builtIn()
{
    static const CompatibilityRules rules = parse(builtInText());
    return rules;
}

CompatibilityRules CompatibilityRules::parse(const QString &text, QStringList *errors)
{
    CompatibilityRules rules;
    const auto fail = [errors](int lineNumber, const QString &why) {
        if (errors)
            *errors << (lineNumber > 0 ? QStringLiteral("第%1行：").arg(lineNumber) : QString()) + why;
    };

    QHash<QString, QStringList> groups;
    QHash<QString, QString> aliases; // form → herb
    QList<Pair> pairs;
    QList<ListSection> lists;
    QStringList distinct;
    QSet<QString> titles;

    const QStringList lines = text.split(QLatin1Char('\n'));
    Section *section = nullptr;
    bool kindSettled = false;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("##"))) {
            const QString note = line.mid(2).trimmed();
            if (section)
                section->items.append({true, note});
            else
                rules.m_preamble << note;
            continue;
        }
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString title = line.mid(1, line.size() - 2).trimmed();
            if (title.isEmpty() || titles.contains(title)) {
                fail(lineNumber, QStringLiteral("节名为空或重复：") + line);
                section = nullptr;
                continue;
            }
            titles.insert(title);
            rules.m_sections.append(Section{title, Section::Kind::List, {}});
            section = &rules.m_sections.last();
            kindSettled = true;
            if (title == kGroupsTitle)
                section->kind = Section::Kind::Groups;
            else if (title == kAliasesTitle)
                section->kind = Section::Kind::Aliases;
            else if (title == kDistinctTitle)
                section->kind = Section::Kind::Distinct;
            else
                kindSettled = false; // pairs or a list: the first entry tells
            continue;
        }
        if (!section) {
            fail(lineNumber, QStringLiteral("不在任何一节中：") + line);
            continue;
        }
        const bool hasDash = line.contains(kDash);
        if (!kindSettled) {
            section->kind = hasDash ? Section::Kind::Pairs : Section::Kind::List;
            kindSettled = true;
            if (section->kind == Section::Kind::List)
                lists.append({section->title, {}});
        }
        switch (section->kind) {
        case Section::Kind::Pairs: {
            QStringList sides = line.split(kDash, Qt::SkipEmptyParts);
            sides.removeIf([](const QString &s) { return s.trimmed().isEmpty(); });
            const QStringList left = sides.size() == 2 ? splitNames(sides.at(0)) : QStringList();
            const QStringList right = sides.size() == 2 ? splitNames(sides.at(1)) : QStringList();
            if (left.isEmpty() || right.isEmpty()) {
                fail(lineNumber, QStringLiteral("应写作“甲 — 乙”：") + line);
                continue;
            }
            pairs.append({left, right, section->title});
            section->items.append({false, left.join(kListSeparator) + QStringLiteral(" — ")
                                              + right.join(kListSeparator)});
            break;
        }
        case Section::Kind::List:
        case Section::Kind::Distinct: {
            const QStringList names = splitNames(line);
            if (hasDash) {
                fail(lineNumber, QStringLiteral("药名清单中不能有“—”：") + line);
                continue;
            }
            if (section->kind == Section::Kind::List)
                lists.last().names << names;
            else
                distinct << names;
            section->items.append({false, names.join(kListSeparator)});
            break;
        }
        case Section::Kind::Groups:
        case Section::Kind::Aliases: {
            const QStringList parts = splitAtColon(line);
            const QStringList head = parts.isEmpty() ? QStringList() : splitNames(parts.at(0));
            const QStringList members = parts.isEmpty() ? QStringList() : splitNames(parts.at(1));
            if (head.size() != 1 || members.isEmpty()) {
                fail(lineNumber, QStringLiteral("应写作“名称：甲、乙”：") + line);
                continue;
            }
            const QString &name = head.first();
            if (section->kind == Section::Kind::Groups) {
                if (groups.contains(name)) {
                    fail(lineNumber, QStringLiteral("药类重复：") + name);
                    continue;
                }
                groups.insert(name, members);
            } else {
                bool clash = false;
                for (const QString &form : members) {
                    if (aliases.contains(form) && aliases.value(form) != name) {
                        fail(lineNumber, form + QStringLiteral(" 已算作 ") + aliases.value(form));
                        clash = true;
                    }
                }
                if (clash)
                    continue;
                for (const QString &form : members)
                    aliases.insert(form, name);
            }
            section->items.append({false, name + QStringLiteral("：") + members.join(kListSeparator)});
            break;
        }
        }
    }
    // An alias of an alias would leave the herb it counts as unclear.
    for (auto it = aliases.cbegin(); it != aliases.cend(); ++it) {
        if (aliases.contains(it.value()))
            fail(0, it.value() + QStringLiteral(" 既是别名又有别名"));
    }

    // Every name the file mentions becomes known, counting as its herb.
    QHash<QString, int> index;
    const auto ensure = [&rules, &index, &aliases](const QString &name) {
        if (index.contains(name))
            return;
        index.insert(name, int(rules.m_known.size()));
        const QString herb = aliases.value(name, name);
        rules.m_known.append(Known{name, herb, {}, {}, {}, herb});
    };
    for (auto it = aliases.cbegin(); it != aliases.cend(); ++it) {
        ensure(it.value());
        ensure(it.key());
    }
    for (const QStringList &members : std::as_const(groups))
        for (const QString &m : members)
            ensure(m);
    const auto expand = [&groups](const QStringList &side) {
        QSet<QString> names;
        for (const QString &token : side) {
            const auto group = groups.constFind(token);
            if (group != groups.cend())
                names.unite(QSet<QString>(group->cbegin(), group->cend()));
            else
                names.insert(token);
        }
        return names;
    };
    QList<QSet<QString>> lefts, rights;
    for (const Pair &p : std::as_const(pairs)) {
        lefts << expand(p.left);
        rights << expand(p.right);
        for (const QString &n : lefts.last() + rights.last())
            ensure(n);
        rules.m_pairTitles << p.title;
    }
    QSet<QString> listed;
    for (const ListSection &l : std::as_const(lists)) {
        for (const QString &n : l.names) {
            ensure(n);
            listed.insert(n);
        }
        rules.m_listTitles << l.title;
    }
    for (const QString &n : std::as_const(distinct))
        ensure(n);

    for (Known &k : rules.m_known) {
        for (int r = 0; r < lefts.size(); ++r) {
            if (lefts.at(r).contains(k.name) || lefts.at(r).contains(k.herb))
                k.left << r;
            if (rights.at(r).contains(k.name) || rights.at(r).contains(k.herb))
                k.right << r;
        }
        // A form listed in its own right (制川乌) is judged by its own entry
        // only, not by its herb's.
        k.listName = listed.contains(k.name) ? k.name : k.herb;
        for (int l = 0; l < lists.size(); ++l)
            if (lists.at(l).names.contains(k.listName))
                k.lists << l;
        rules.m_byFirst[k.name.front()].append(int(&k - rules.m_known.data()));
    }
    for (QList<int> &candidates : rules.m_byFirst) {
        std::stable_sort(candidates.begin(), candidates.end(), [&rules](int a, int b) {
            return rules.m_known.at(a).name.size() > rules.m_known.at(b).name.size();
        });
    }
    return rules;
}

int CompatibilityRules::longestAt(QStringView text, qsizetype at) const
{
    const auto candidates = m_byFirst.constFind(text.at(at));
    if (candidates == m_byFirst.cend())
        return -1;
    const QStringView rest = text.sliced(at);
    for (const int k : *candidates)
        if (rest.startsWith(m_known.at(k).name))
            return k;
    return -1;
}

} // namespace qhyf::prescriptions
