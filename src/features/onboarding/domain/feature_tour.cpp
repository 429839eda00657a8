/*
 * Two fixed lookups, from a slide to its tint key and from a tour to its ordered slides, and a
 * third function that chains them. Nothing is stored, so each call builds its result afresh.
 */
#include "features/onboarding/domain/feature_tour.h"

QString tourSlideTintKey(TourSlide slide)
{
    switch (slide) {
    case TourSlide::iAm:
        return QStringLiteral("i_am");
    case TourSlide::analyze:
        return QStringLiteral("analyze");
    case TourSlide::libraries:
        return QStringLiteral("libraries");
    case TourSlide::demo:
        return QStringLiteral("demo");
    case TourSlide::topics:
        return QStringLiteral("topics");
    case TourSlide::topicsHistory:
        return QStringLiteral("topics_history");
    case TourSlide::studies:
        return QStringLiteral("studies");
    case TourSlide::paths:
        return QStringLiteral("paths");
    case TourSlide::journal:
        return QStringLiteral("journal");
    case TourSlide::devotional:
        return QStringLiteral("devotional");
    case TourSlide::widgets:
        return QStringLiteral("widgets");
    }
    // Neither switch has a default, so a compiler with switch warnings on can point out an
    // enumerator that lacks a case. A value outside the enum ends up here with an empty result.
    return {};
}

QList<TourSlide> featureTourSlides(FeatureTour tour)
{
    switch (tour) {
    case FeatureTour::analyze:
        return {TourSlide::iAm, TourSlide::analyze};
    case FeatureTour::studies:
        return {TourSlide::studies};
    case FeatureTour::paths:
        return {TourSlide::paths};
    case FeatureTour::library:
        return {TourSlide::libraries};
    case FeatureTour::bible:
        return {TourSlide::demo};
    case FeatureTour::topics:
        return {TourSlide::topics, TourSlide::topicsHistory};
    case FeatureTour::journal:
        return {TourSlide::journal};
    case FeatureTour::devotional:
        return {TourSlide::devotional};
    case FeatureTour::widgets:
        return {TourSlide::widgets};
    }
    return {};
}

QList<QString> featureTourTintKeys(FeatureTour tour)
{
    QList<QString> keys;
    for (TourSlide slide : featureTourSlides(tour)) {
        // Appending in slide order keeps each key at the index of its slide: the topics tour gives
        // "topics", then "topics_history".
        keys << tourSlideTintKey(slide);
    }
    return keys;
}
