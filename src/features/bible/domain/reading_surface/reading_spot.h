#pragma once

#include <QList>
#include <QString>

#include <optional>

// The verses of one chapter laid out now, ordered by verse number: `top` is the scroll
// offset that puts the verse at the viewport top.
struct VerseTop
{
    double height = 0.0;
    double top = 0.0;
    int verse = 0;
};

// The place at the viewport top as a verse and a distance into it, so that it can be found
// again after every verse changed height (another translation, a parallel row).
struct ReadingSpot
{
    QString bookId;
    int chapter = 0;
    int verse = 0;
    // How far the viewport top lies below the verse's top; 0 or less at or above it.
    double into = 0.0;
    // The distance to the next verse's top (else the verse's height) when captured; none
    // when only the parallel row changed, where the distance is kept as it is.
    std::optional<double> span;
    // Set only when the viewport top lay above the first verse: how far below the
    // chapter's start.
    std::optional<double> pastTop;

    // The distance to restore into a verse whose span is now `newSpan`: the same share of
    // it as before, or `into` as it is when there is nothing to scale by.
    double intoFor(const std::optional<double> &newSpan) const;
};

// A verse picked at offset `pixels` among `tops`.
struct SpotCapture
{
    int verse = 0;
    double into = 0.0;
    std::optional<double> span;
    // The viewport top is above the first verse.
    bool aboveFirst = false;
};

// The verse standing at offset `pixels`: the last one from the second on whose top is at
// most 4 above it, else the first. None for no tops, and at the very top (`atRequestedTop`:
// pixels ≤ 0.5 in the chapter the route asked for). `sameTranslation` leaves out the span.
std::optional<SpotCapture> captureSpotIn(const QList<VerseTop> &tops, double pixels, bool sameTranslation, bool atRequestedChapter);

// The distance from `verse`'s top to the first later top more than 0.5 below it, else its
// height when above 0; none when neither or when the verse is not among the tops.
std::optional<double> verseSpanIn(const QList<VerseTop> &tops, int verse);

struct SpotRestoreTarget
{
    // Clamped to the extents.
    double offset = 0.0;
    // The unclamped target lay beyond the maximum extent: more text may still come.
    bool beyondEnd = false;
};

// Where the list must stand for `spot` to be at the top again; none when its verse is not
// laid out.
std::optional<SpotRestoreTarget> spotRestoreTarget(
    const ReadingSpot &spot, const QList<VerseTop> &tops, double minExtent, double maxExtent);

// The spot the desktop inspector holds while it closes and the column widens: the first
// verse whose top is at most 4 above the viewport top, when it begins within the upper
// half of the viewport (an exact spot: `into` as it is, no span); else the last verse
// from the second on whose top is at most 4 below the viewport top (else the first), with
// its span, so the distance into it scales with its new height. None without tops, and
// at offset ≤ 0.5 when no continuous display chapter is set (the chapter is read from
// its top).
std::optional<SpotCapture> captureInspectorSpotIn(
    const QList<VerseTop> &tops, double offset, double viewportHeight, bool continuousChapterSet);

// What one restore attempt of the inspector's hold does.
struct InspectorSpotStep
{
    enum class Kind {
        // Scroll at once to `offset`.
        jump,
        // In place and nothing left to wait for: the hold ends.
        finish,
        // Try again after the next frame.
        retry,
    };
    Kind kind = Kind::retry;
    double offset = 0.0;

    bool operator==(const InspectorSpotStep &) const = default;
};

// One attempt for `spot` given the verse tops now laid out (its verse may be missing: then
// `estimate`, the estimated offset of its verse, places it with an 8-pixel tolerance),
// the current offset and extents, whether the panel's width is still animating and
// whether the continuous reader still adds chapters below. A jump is followed by
// another attempt.
InspectorSpotStep inspectorSpotStep(const ReadingSpot &spot, const QList<VerseTop> &tops, std::optional<double> estimate, double current,
    double minExtent, double maxExtent, bool awaitingResize, bool moreChaptersComing);
