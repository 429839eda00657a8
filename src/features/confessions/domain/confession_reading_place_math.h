#pragma once

#include "features/confessions/domain/confession_reading_place.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The arithmetic of keeping a reader's place and of arriving at a section, over the
// sections' spans in the page's scroll view. A place is measured against a section, not
// in raw pixels, so it survives a change of font size, window width or text above it.

// Where a section lies on the page: the scroll offset that puts its top at the top of
// the view (unclamped) and its laid-out height.
struct ConfessionSectionSpan
{
    double top = 0;
    double height = 0;
};

// The scroll view's extents.
struct ConfessionScrollExtents
{
    double min = 0;
    double max = 0;

    double clamp(double offset) const;
};

// The anchor of a place and how far into it (or past its end) the top of the view lies.
struct ConfessionPlaceMeasure
{
    std::optional<QString> anchor;
    double fraction = 0;
    double past = 0;

    bool operator==(const ConfessionPlaceMeasure &) const = default;
};

// The span of a section by id, or none while its row is not built and measured.
using ConfessionSpanOf = std::function<std::optional<ConfessionSectionSpan>(const QString &sectionId)>;

// Walks the section ids in reading order: the last one whose top lies at or above
// `pixels` (+ 0.5) is the anchor, sections without a span are skipped, the walk stops at
// the first top below. Inside the anchor the fraction is the share of its height above
// the view; past its end the fraction is 1 and `past` the pixels beyond the end.
ConfessionPlaceMeasure measureConfessionPlace(const QList<QString> &sectionIds, const ConfessionSpanOf &spanOf, double pixels);

// The offset a saved place comes back to: its raw pixels without an anchor; with one,
// the anchor's top + fraction × height + past, or none while the anchor has no span.
// Clamped to the extents.
std::optional<double> confessionPlaceOffset(
    const ConfessionReadingPlace &place, const ConfessionSpanOf &spanOf, const ConfessionScrollExtents &extents);

// Whether a jump to `target` is worth making: more than half a pixel away.
bool confessionPlaceNeedsReseat(double current, double target);

// The offset that seats a section near the top of the view: its top less an inset of 6 %
// of the viewport's height (at most 56 px), clamped.
double confessionSeatOffset(double sectionTop, double viewportHeight, const ConfessionScrollExtents &extents);
double confessionSeatInset(double viewportHeight);

// The second arrival try's jump while the section is not built: the maximum extent ×
// index ÷ count, so the list builds the part of the page where the section lies; none
// for the first section or an empty document.
std::optional<double> confessionArrivalEstimate(int index, int count, double maxExtent);

// Whether a held place must be let go because the view it was saved in changed.
bool confessionPlaceViewChanged(const ConfessionReadingPlace &place, bool fullText, const std::optional<int> &chapter, bool modern,
    const std::optional<QString> &activeSectionId);
