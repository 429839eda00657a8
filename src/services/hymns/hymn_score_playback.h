#pragma once

#include "services/hymns/hymn_score_map.h"

#include <QHashFunctions>

#include <chrono>
#include <optional>

// Where playback stands in the tune: the fraction of the current pass (0..1) and the
// stanza being sung, from 1.
struct HymnPassPosition
{
    double fraction = 0;
    int stanza = 1;

    bool operator==(const HymnPassPosition &) const = default;
};

// The rules that turn a recording's position into the cursor of a score map. Pure
// functions over the immutable map; `resolve` and `resolvePlayback` run every frame.
namespace HymnScorePlayback {

// Whether the map's pass timings were measured on a recording of this length: a pass
// length of at least 1 ms and a `timedFor` entry within 400 ms.
bool isTimedFor(const HymnScoreMap &map, qint64 durationMs);

// How many sung passes a recording of this length holds: the declared count; else the
// stanza count whose pass length comes closest (on a log scale) to 1.7 times the score's
// own, ratios outside 0.8..2.5 left out; else 1.
int audioPassesFor(const HymnScoreMap &map, qint64 durationMs);

// The pass fraction and stanza at `positionMs` of a recording of `durationMs` holding
// `passes` passes (callers pass audioPassesFor of the duration and a position within
// 0..duration). Timed recordings follow the listed pass starts, extended by their even
// period but never into the last half period; others split the recording evenly, the
// notes taking `noteFraction` of each pass.
HymnPassPosition resolvePlayback(const HymnScoreMap &map, int passes, qint64 positionMs, qint64 durationMs);

// The cursor at a pass fraction (clamped to 0..1): the last column starting at or before
// it (the first when it precedes them all) and the needle's way to the next column.
// Nothing for a map without systems or cursor points.
std::optional<CursorBar> resolve(const HymnScoreMap &map, double fraction);

} // namespace HymnScorePlayback

// How the verse looper replays a recording that sings the tune once: `verses` passes,
// each ending at `passLength` when the map names a loop point before the recording's end.
struct HymnVersePlan
{
    int verses = 1;
    std::optional<std::chrono::milliseconds> passLength;

    // A plan only for a timed recording of one pass and a hymn of two stanzas or more;
    // the loop point counts when it lies above 0 and more than 250 ms before the end.
    static std::optional<HymnVersePlan> of(const HymnScoreMap *map, qint64 durationMs);

    bool operator==(const HymnVersePlan &) const = default;
};
size_t qHash(const HymnVersePlan &plan, size_t seed = 0);
