/*
 * Maps each feature tour to its name, and derives the label, the location and the lookup by name
 * from that one spelling. Renaming a tour in featureTourName() therefore changes all of them
 * together.
 */
#include "models/feature_tour.h"

#include <array>

namespace {

// byName() searches this list alone; a tour left out would still have a name and a location but
// could not be found by name.
constexpr std::array kTours = {FeatureTour::analyze, FeatureTour::studies, FeatureTour::paths, FeatureTour::library, FeatureTour::bible,
    FeatureTour::topics, FeatureTour::journal, FeatureTour::devotional, FeatureTour::widgets};

} // namespace

QString featureTourName(FeatureTour tour)
{
    switch (tour) {
    case FeatureTour::analyze:
        return QStringLiteral("analyze");
    case FeatureTour::studies:
        return QStringLiteral("studies");
    case FeatureTour::paths:
        return QStringLiteral("paths");
    case FeatureTour::library:
        return QStringLiteral("library");
    case FeatureTour::bible:
        return QStringLiteral("bible");
    case FeatureTour::topics:
        return QStringLiteral("topics");
    case FeatureTour::journal:
        return QStringLiteral("journal");
    case FeatureTour::devotional:
        return QStringLiteral("devotional");
    case FeatureTour::widgets:
        return QStringLiteral("widgets");
    }
    // An empty name for a value outside the enumerators, which the label code passes through as
    // empty.
    return {};
}

QString featureTourLabel(FeatureTour tour)
{
    const QString name = featureTourName(tour);
    return name.left(1).toUpper() + name.mid(1);
}

QString featureTourLocation(FeatureTour tour)
{
    return QStringLiteral("/tour/") + featureTourName(tour);
}

std::optional<FeatureTour> FeatureTours::byName(const std::optional<QString> &name)
{
    if (!name) {
        return std::nullopt;
    }
    for (FeatureTour tour : kTours) {
        // The match is case-sensitive, so the label "Bible" finds nothing.
        if (featureTourName(tour) == *name) {
            return tour;
        }
    }
    return std::nullopt;
}
