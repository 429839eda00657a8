/*
 * Picks the commentators shown beside another one and words the caption and chip labels that go
 * with them. The selection's withinCentury flag decides the caption's wording, so both have to be
 * made for the same commentator. A century of 0 means undated, and distances are plain differences
 * of century numbers.
 */
#include "features/insights/domain/theologian_contemporaries.h"

#include "services/commentary/catalog_periods.h"

#include <algorithm>
#include <cstdlib>

TheologianContemporarySelection theologianContemporariesSelect(const Commentator &commentator, const CommentatorDirectory &directory)
{
    if (commentator.century == 0) {
        return {};
    }
    QList<Commentator> others;
    for (const Commentator &other : directory.authors()) {
        // An undated voice has to go before distances are measured, since its 0 would count as
        // close to the earliest centuries.
        if (other.id != commentator.id && other.century != 0) {
            others.append(other);
        }
    }
    const auto distance = [&commentator](const Commentator &other) { return std::abs(other.century - commentator.century); };
    // At equal distance the voice with more entries comes first, and full ties keep the
    // directory's order. Both passes below rely on this order.
    std::stable_sort(others.begin(), others.end(), [&distance](const Commentator &a, const Commentator &b) {
        const int da = distance(a);
        const int db = distance(b);
        return da != db ? da < db : a.entries > b.entries;
    });
    TheologianContemporarySelection selection;
    for (const Commentator &other : others) {
        // For a commentator of century 4, the centuries 3, 4 and 5 qualify.
        if (distance(other) <= 1) {
            selection.voices.append(other);
        }
    }
    if (!selection.voices.isEmpty()) {
        selection.withinCentury = true;
        return selection;
    }
    int earlier = 0;
    int later = 0;
    // As the list runs nearest first, the first three met on each side are the nearest three. No
    // voice of the same century can turn up here, because it would have ended the function above.
    for (const Commentator &other : others) {
        if (other.century < commentator.century && earlier < 3) {
            selection.voices.append(other);
            ++earlier;
        } else if (other.century > commentator.century && later < 3) {
            selection.voices.append(other);
            ++later;
        }
    }
    // A stable sort, so voices of one century stay ordered by entries.
    std::stable_sort(
        selection.voices.begin(), selection.voices.end(), [](const Commentator &a, const Commentator &b) { return a.century < b.century; });
    return selection;
}

QString theologianContemporariesCaption(const Commentator &commentator, bool withinCentury)
{
    const QString century = centuryName(commentator.century);
    if (commentator.isCompilation()) {
        QString caption = QStringLiteral("A ") + century
            + QStringLiteral(" chain of the Fathers — the earlier voices here are quoted inside it rather than writing alongside it.");
        if (!withinCentury) {
            caption += QStringLiteral(" The library has no other commentary from that century.");
        }
        return caption;
    }
    if (withinCentury) {
        return QStringLiteral("Commentators in the library writing within a century of them.");
    }
    return QStringLiteral("The library has no other voice from the ") + century
        + QStringLiteral(" — these are the nearest on either side of that gap.");
}

QString theologianContemporaryLabel(const Commentator &voice, const Commentator &commentator)
{
    if (voice.century == commentator.century) {
        return voice.name;
    }
    return voice.name + QStringLiteral(" · ") + centuryShortName(voice.century);
}
