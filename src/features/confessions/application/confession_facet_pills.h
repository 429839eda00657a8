#pragma once

#include "features/confessions/application/confession_filters.h"

#include <QList>
#include <QString>

// The six facet pills of the confessions browse page as data: what each shows for a
// selection and the copy of the selection that a tap or a menu choice hands on. The pills
// never change the selection themselves.
namespace ConfessionFacetPills {

inline const QString kCreedIcon = QStringLiteral("assets/icons/creed_shield_cross.svg");
inline const QString kAll = QStringLiteral("All");

enum class Facet { creeds, confessions, catechisms, tradition, century, saved };

struct Pill
{
    Facet facet = Facet::creeds;
    // A menu pill opens its options; a toggle pill acts on a tap.
    bool menu = false;
    QString label;
    // A Material icon name, or the creed's SVG asset path (`kCreedIcon`).
    QString icon;
    bool active = false;

    bool operator==(const Pill &) const = default;
};

// One row of a menu pill's menu: "All" (only while the facet is set) and then the options.
struct MenuItem
{
    QString label;
    bool chosen = false;
    ConfessionFilters next;

    bool operator==(const MenuItem &) const = default;
};

// Creeds, Confessions, Catechisms, Tradition, Century, Saved.
QList<Pill> pills(const ConfessionFilters &filters);
// The selection after a tap on a toggle pill (unchanged for a menu pill): the active kind
// is cleared, another kind is switched to, Saved flips.
ConfessionFilters tapped(const ConfessionFilters &filters, Facet facet);
// The tradition labels as they are, the centuries as "16th Century".
QList<MenuItem> traditionMenu(const ConfessionFilters &filters, const QStringList &traditions);
QList<MenuItem> centuryMenu(const ConfessionFilters &filters, const QList<int> &centuries);

} // namespace ConfessionFacetPills
