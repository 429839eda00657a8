/*
 * Derives the pills, the result of a tap and the menu rows purely from the filters passed in,
 * keeping no state between calls. Every new selection is made with copyWith, so the facets not
 * named in a change carry over, and the caller has to store the returned value for a choice to
 * take effect.
 */
#include "features/confessions/application/confession_facet_pills.h"

#include "features/confessions/application/confession_display_meta.h"

namespace ConfessionFacetPills {

namespace {

const QString kCreedKind = QStringLiteral("creed");
const QString kConfessionKind = QStringLiteral("confession");
const QString kCatechismKind = QStringLiteral("catechism");

const QString &kindOf(Facet facet)
{
    // The function returns a reference, so the empty result needs static storage. An empty kind
    // tells the tap handler that the facet does not select one.
    static const QString none;
    switch (facet) {
    case Facet::creeds:
        return kCreedKind;
    case Facet::confessions:
        return kConfessionKind;
    case Facet::catechisms:
        return kCatechismKind;
    default:
        return none;
    }
}

} // namespace

QList<Pill> pills(const ConfessionFilters &filters)
{
    // An unset kind equals none of the three, so no kind pill is active then.
    const auto kindIs = [&filters](const QString &kind) { return filters.kindGroup == kind; };
    return {
        {Facet::creeds, false, QStringLiteral("Creeds"), kCreedIcon, kindIs(kCreedKind)},
        {Facet::confessions, false, QStringLiteral("Confessions"), QStringLiteral("menu_book_outlined"), kindIs(kConfessionKind)},
        {Facet::catechisms, false, QStringLiteral("Catechisms"), QStringLiteral("help_outline"), kindIs(kCatechismKind)},
        {Facet::tradition, true, filters.tradition.value_or(QStringLiteral("Tradition")), QStringLiteral("account_balance_outlined"),
            filters.tradition.has_value()},
        {Facet::century, true, filters.century ? ConfessionDisplayMeta::centuryShort(*filters.century) : QStringLiteral("Century"),
            QStringLiteral("schedule"), filters.century.has_value()},
        {Facet::saved, false, QStringLiteral("Saved"), QStringLiteral("bookmark_border"), filters.savedOnly},
    };
}

ConfessionFilters tapped(const ConfessionFilters &filters, Facet facet)
{
    // Saved is independent of the kind and is handled before the kind lookup, which would
    // otherwise leave the filters unchanged.
    if (facet == Facet::saved) {
        return filters.copyWith({.savedOnly = !filters.savedOnly});
    }
    const QString &kind = kindOf(facet);
    if (kind.isEmpty()) {
        return filters;
    }
    if (filters.kindGroup == kind) {
        // The flag is needed because an unset kindGroup in the changes means "keep the current
        // one".
        return filters.copyWith({.clearKind = true});
    }
    return filters.copyWith({.kindGroup = kind});
}

QList<MenuItem> traditionMenu(const ConfessionFilters &filters, const QStringList &traditions)
{
    QList<MenuItem> items;
    if (filters.tradition) {
        // Never marked as chosen, since this row exists only while some tradition is set.
        items.append({kAll, false, filters.copyWith({.clearTradition = true})});
    }
    for (const QString &tradition : traditions) {
        items.append({tradition, filters.tradition == tradition, filters.copyWith({.tradition = tradition})});
    }
    return items;
}

QList<MenuItem> centuryMenu(const ConfessionFilters &filters, const QList<int> &centuries)
{
    QList<MenuItem> items;
    if (filters.century) {
        items.append({kAll, false, filters.copyWith({.clearCentury = true})});
    }
    for (const int century : centuries) {
        // The row for the current century leads to an equal selection; clearing it takes the "All"
        // row.
        items.append({ConfessionDisplayMeta::centuryLabel(century), filters.century == century, filters.copyWith({.century = century})});
    }
    return items;
}

} // namespace ConfessionFacetPills
