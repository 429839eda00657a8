/*
 * Remembers which verse stands at the top of a scrolled list and works out the offset that brings
 * it back after the layout has changed. A capture picks a verse and the distance into it from the
 * current tops; a restore looks the same verse up in the new tops and adds that distance, scaled
 * when a span was stored. The reader and the desktop inspector have their own capture and restore
 * pairs but share the lookup, the span and the scaling. Nothing is kept between calls, so the
 * caller stores the spot and repeats the attempts.
 */
#include "features/bible/domain/reading_surface/reading_spot.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTopSlack = 4.0;
// Tops no further apart than this count as one line, and offsets closer than this count as already
// reached.
constexpr double kSameTop = 0.5;

int indexOfVerse(const QList<VerseTop> &tops, int verse)
{
    for (int i = 0; i < tops.size(); ++i) {
        if (tops[i].verse == verse) {
            return i;
        }
    }
    return -1;
}

// The index must be valid. Verses that begin on the same line are skipped, since they would give a
// span near zero: with tops 100, 100.3 and 140, the first verse spans 40.
std::optional<double> spanAt(const QList<VerseTop> &tops, int index)
{
    const VerseTop &at = tops[index];
    for (int i = index + 1; i < tops.size(); ++i) {
        if (tops[i].top > at.top + kSameTop) {
            return tops[i].top - at.top;
        }
    }
    if (at.height > 0) {
        return at.height;
    }
    return std::nullopt;
}

} // namespace

double ReadingSpot::intoFor(const std::optional<double> &newSpan) const
{
    // A distance of 0 or less is returned unscaled, so a verse that began below the viewport top
    // keeps its gap. The test on the old span also prevents a division by zero.
    if (into <= 0 || !span || !newSpan || *span <= 0) {
        return into;
    }
    // 30 into a span of 120 becomes 50 in a span of 200. The share is capped at 1, so the result
    // stays within the new span.
    return std::clamp(into / *span, 0.0, 1.0) * *newSpan;
}

std::optional<SpotCapture> captureSpotIn(const QList<VerseTop> &tops, double pixels, bool sameTranslation, bool atRequestedChapter)
{
    if (tops.isEmpty() || (atRequestedChapter && pixels <= 0.5)) {
        return std::nullopt;
    }
    int index = 0;
    for (int i = 1; i < tops.size(); ++i) {
        // The slack lets a verse count slightly before it reaches the top: with tops 0, 100 and
        // 200, an offset of 97 picks the second verse and stores -3 as its distance.
        if (tops[i].top <= pixels + kTopSlack) {
            index = i;
        }
    }
    SpotCapture capture;
    capture.verse = tops[index].verse;
    capture.into = pixels - tops[index].top;
    // This also holds up to 4 below the first verse's top, not just above it.
    capture.aboveFirst = index == 0 && pixels <= tops[0].top + kTopSlack;
    if (!sameTranslation) {
        capture.span = spanAt(tops, index);
    }
    return capture;
}

std::optional<double> verseSpanIn(const QList<VerseTop> &tops, int verse)
{
    const int index = indexOfVerse(tops, verse);
    if (index < 0) {
        return std::nullopt;
    }
    return spanAt(tops, index);
}

std::optional<SpotRestoreTarget> spotRestoreTarget(const ReadingSpot &spot, const QList<VerseTop> &tops, double minExtent, double maxExtent)
{
    const int index = indexOfVerse(tops, spot.verse);
    if (index < 0) {
        return std::nullopt;
    }
    const std::optional<double> newSpan = spanAt(tops, index);
    double into = spot.intoFor(newSpan);
    // Without a stored span the distance was not scaled, so it is cut to the verse's present span:
    // 80 into a verse that now spans 50 stops at 50, where the next line begins.
    if (!spot.span && newSpan) {
        into = std::min(into, *newSpan);
    }
    double target = tops[index].top + into;
    if (spot.pastTop) {
        // The smaller value keeps the spot from landing past the first verse when the space above
        // it has shrunk: 60 past the start with the verse now at 40 gives 40.
        target = std::min(*spot.pastTop, tops[index].top);
    }
    SpotRestoreTarget result;
    // std::clamp needs a lower bound no greater than the upper one, hence the inner max.
    result.offset = std::clamp(target, minExtent, std::max(minExtent, maxExtent));
    result.beyondEnd = target > maxExtent + kSameTop;
    return result;
}

std::optional<SpotCapture> captureInspectorSpotIn(
    const QList<VerseTop> &tops, double offset, double viewportHeight, bool continuousChapterSet)
{
    if (!continuousChapterSet && offset <= kSameTop) {
        return std::nullopt;
    }
    if (tops.isEmpty()) {
        return std::nullopt;
    }
    for (const VerseTop &entry : tops) {
        // Only the first verse at or below the top is considered. At offset 500 in a viewport 800
        // high, a verse at 620 lies within 900 and is held with -120; one at 950 ends the search,
        // and the verse filling the screen is used instead.
        if (entry.top >= offset - kTopSlack) {
            if (entry.top <= offset + viewportHeight / 2) {
                SpotCapture exact;
                exact.verse = entry.verse;
                exact.into = offset - entry.top;
                return exact;
            }
            break;
        }
    }
    int index = 0;
    for (int i = 1; i < tops.size(); ++i) {
        if (tops[i].top <= offset + kTopSlack) {
            index = i;
        }
    }
    SpotCapture proportional;
    proportional.verse = tops[index].verse;
    proportional.into = offset - tops[index].top;
    proportional.span = spanAt(tops, index);
    return proportional;
}

InspectorSpotStep inspectorSpotStep(const ReadingSpot &spot, const QList<VerseTop> &tops, std::optional<double> estimate, double current,
    double minExtent, double maxExtent, bool awaitingResize, bool moreChaptersComing)
{
    constexpr double kEstimateSlack = 8.0;
    const double upper = std::max(minExtent, maxExtent);
    const int index = indexOfVerse(tops, spot.verse);
    if (index < 0) {
        if (!estimate) {
            return {InspectorSpotStep::Kind::retry, current};
        }
        const double clamped = std::clamp(*estimate, minExtent, upper);
        // An estimate is only approximate, so the tolerance is wider here than for a verse that is
        // laid out.
        if (std::abs(clamped - current) >= kEstimateSlack) {
            return {InspectorSpotStep::Kind::jump, clamped};
        }
        return {awaitingResize ? InspectorSpotStep::Kind::retry : InspectorSpotStep::Kind::finish, current};
    }
    const double target = tops[index].top + spot.intoFor(spanAt(tops, index));
    const double clamped = std::clamp(target, minExtent, upper);
    const bool moreComing = target > maxExtent + kSameTop && moreChaptersComing;
    // The clamped target is compared, because one beyond the end can't be reached and would
    // otherwise cause a jump on every attempt. With target 1300, maximum 1000 and current 1000,
    // the step retries while chapters are still coming.
    if (std::abs(clamped - current) >= kSameTop) {
        return {InspectorSpotStep::Kind::jump, clamped};
    }
    if (!awaitingResize && !moreComing) {
        return {InspectorSpotStep::Kind::finish, current};
    }
    return {InspectorSpotStep::Kind::retry, current};
}
