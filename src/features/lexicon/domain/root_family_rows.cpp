/*
 * Turns a root family into the rows a list can draw, plus the texts around it. plan is the main
 * path: it cuts the member list, puts the current word's chain in, then builds each row with
 * detailText and countText. The language functions work from the family and the same chain, so the
 * footnote names the other language when a chain word brings it in. It keeps no state; each result
 * depends on the arguments alone.
 */
#include "features/lexicon/domain/root_family_rows.h"

#include <QUrl>

#include <algorithm>

namespace RootFamilyRows {

namespace {

// The test is case-sensitive, and any id without a leading capital H, an empty one included,
// counts as Greek.
bool isHebrewId(const QString &id)
{
    return id.startsWith(QLatin1Char('H'));
}

} // namespace

QString countText(qint64 count)
{
    return count < 1 ? QStringLiteral("—") : QString::number(count) + QChar(0x00D7);
}

// Parts are added in display order and blank ones skipped, so the separator never stands beside an
// empty text.
QString detailText(const RootFamilyMember &member, const RootFamily &family, bool onChain)
{
    QStringList parts;
    if (!member.transliteration.trimmed().isEmpty()) {
        parts.append(member.transliteration.trimmed());
    }
    if (family.rootId && *family.rootId == member.id) {
        parts.append(QStringLiteral("root"));
    }
    if (member.has(RootFamilyMember::kCompound)) {
        parts.append(QStringLiteral("compound"));
    }
    if (member.has(RootFamilyMember::kAramaic)) {
        parts.append(QStringLiteral("Aramaic"));
    }
    if (member.has(RootFamilyMember::kName)) {
        parts.append(QStringLiteral("name"));
    }
    if (member.has(RootFamilyMember::kBorrowed)) {
        parts.append(member.borrowedLabel());
    }
    // The parent is named only when it is in the family and is not the root. Without a known root,
    // any parent in the family is named.
    if (onChain && member.parent && family.contains(*member.parent) && (!family.rootId || *family.rootId != *member.parent)) {
        if (const RootFamilyMember *parent = family.memberFor(*member.parent)) {
            parts.append(QStringLiteral("from ") + parent->lemma);
        }
    }
    if (!member.gloss.trimmed().isEmpty()) {
        parts.append(member.gloss.trimmed());
    }
    return parts.join(QStringLiteral(" · "));
}

Plan plan(const RootFamily &family, const QString &currentId, bool expanded)
{
    Plan out;
    const int total = int(family.members.size());
    // Ten members are all shown while eleven fold to eight, so a fold hides at least three.
    out.collapsible = total > kCollapseAbove;
    const int shown = out.collapsible && !expanded ? kCollapsedCount : total;
    QList<RootFamilyMember> members = family.members.mid(0, shown);
    QList<RootFamilyMember> chain = family.chainFor(currentId);
    // Turned round so that the last link chainFor gives becomes the first chain row.
    std::reverse(chain.begin(), chain.end());
    QStringList chainIds;
    for (const RootFamilyMember &link : chain) {
        chainIds.append(link.id);
    }
    if (!chain.isEmpty()) {
        // A leading root stays on top and the chain goes in right below it; otherwise the chain
        // leads the list.
        const bool rootFirst = !members.isEmpty() && family.rootId && members.first().id == *family.rootId;
        int at = rootFirst ? 1 : 0;
        for (const RootFamilyMember &link : chain) {
            // Chain rows come on top of the cut: 14 members folded to 8 with a chain of 2 give 10
            // rows, while the toggle still says 14.
            members.insert(at++, link);
        }
    }
    const qint64 largest = family.maxOccurrences();
    bool anyGreek = false;
    for (const RootFamilyMember &member : members) {
        anyGreek = anyGreek || !isHebrewId(member.id);
        Row row;
        row.member = member;
        row.current = member.id == currentId;
        row.onChain = chainIds.contains(member.id);
        // The guard avoids a division by zero, and the clamp holds the bar in range whatever the
        // count. 30 of a largest 120 gives 0.25.
        row.fraction = largest > 0 ? std::clamp(double(member.occurrences) / largest, 0.0, 1.0) : 0.0;
        row.detail = detailText(member, family, row.onChain);
        row.count = countText(member.occurrences);
        row.accessibleLabel = row.current ? member.lemma + QStringLiteral(", this word.")
                                          : member.lemma + QStringLiteral(", ") + member.gloss + QStringLiteral(". Open this word.");
        out.rows.append(row);
    }
    // One Greek row widens the column for the whole list. Only the rows shown count, so unfolding
    // can change the width.
    out.lemmaColumn = anyGreek ? kGreekLemmaColumn : kHebrewLemmaColumn;
    if (out.collapsible) {
        out.toggleText = expanded ? QStringLiteral("Show fewer") : QStringLiteral("Show all %1 words").arg(total);
    }
    return out;
}

bool isMixed(const RootFamily &family, const QString &currentId)
{
    if (family.hasBorrowed()) {
        return true;
    }
    const bool hebrew = family.isHebrew();
    for (const RootFamilyMember &link : family.chainFor(currentId)) {
        // Compared with the family's own language, so one differing link is enough.
        if (isHebrewId(link.id) != hebrew) {
            return true;
        }
    }
    return false;
}

QString languageText(const RootFamily &family, const QString &currentId)
{
    const bool hebrew = family.isHebrew();
    QString text = hebrew ? QStringLiteral("Hebrew") : QStringLiteral("Greek");
    if (isMixed(family, currentId)) {
        text += hebrew ? QStringLiteral(" and Greek") : QStringLiteral(" and Hebrew");
    }
    return text;
}

QString footnote(const RootFamily &family, const QString &currentId)
{
    return QStringLiteral("Counts are occurrences in the tagged ") + languageText(family, currentId) + QStringLiteral(" text")
        + (isMixed(family, currentId) ? QStringLiteral("s") : QString()) + QStringLiteral(". Tap a word to open its page.");
}

QString lexemeRoute(const QString &id)
{
    // The encoding also covers a slash: "a/b" becomes "a%2Fb" and stays one segment.
    return QStringLiteral("/lexicon/") + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QString mapIntro()
{
    return QStringLiteral("The root in front; every word behind the one it grew from. Tap a word to go to it; drag to turn the map.");
}

QString mapRootNote()
{
    return QStringLiteral("Each word here is its own Strong's entry; the list view has their counts.");
}

} // namespace RootFamilyRows
