/*
 * Turns a recording's position into what a view draws. resolvePlayback maps a position to a pass
 * fraction and a stanza, using the pass count that audioPassesFor works out, and resolve maps that
 * fraction to a cursor column. isTimedFor selects between measured pass starts and an even split
 * of the recording. HymnVersePlan::of combines the same tests to decide whether a recording sung
 * once can be repeated for each verse. No call depends on an earlier one, so positions may come in
 * any order.
 */
#include "services/hymns/hymn_score_playback.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdlib>

namespace {

// Whole-number division toward zero, as the pass arithmetic counts passes.
qint64 playbackWholeSteps(double value)
{
    return qint64(std::trunc(value));
}

} // namespace

bool HymnScorePlayback::isTimedFor(const HymnScoreMap &map, qint64 durationMs)
{
    // The lower limit also protects resolvePlayback, which divides by passMs: a value of 0.4 in
    // the file counts as positive but is rounded to 0.
    if (!map.passMs() || *map.passMs() < 1) {
        return false;
    }
    return std::any_of(map.timedFor().cbegin(), map.timedFor().cend(), [durationMs](qint64 timed) { return std::abs(timed - durationMs) <= 400; });
}

// For example, a score of 40000 ms, a recording of 200000 ms and 4 verses give the ratios 5.0,
// 2.5, 1.67 and 1.25. The first is out of range, 1.67 lies nearest to 1.7, and the answer is 3.
int HymnScorePlayback::audioPassesFor(const HymnScoreMap &map, qint64 durationMs)
{
    if (map.audioPasses() && *map.audioPasses() >= 1) {
        return *map.audioPasses();
    }
    const int verses = map.verseCount();
    if (verses <= 1 || map.durationMs() <= 0 || durationMs <= 0) {
        return 1;
    }
    // Recordings sing a pass at about 1.7 times the score's own length; the stanza count
    // that comes closest to it is how many passes were sung.
    static const double target = std::log(1.7);
    int best = 1;
    double bestError = 0;
    bool found = false;
    for (int passes = 1; passes <= verses; ++passes) {
        const double ratio = double(durationMs) / double(map.durationMs()) / double(passes);
        if (ratio < 0.8 || ratio > 2.5) {
            continue;
        }
        const double error = std::abs(std::log(ratio) - target);
        // The strict comparison keeps the smaller pass count on a tie.
        if (!found || error < bestError) {
            best = passes;
            bestError = error;
            found = true;
        }
    }
    return best;
}

HymnPassPosition HymnScorePlayback::resolvePlayback(const HymnScoreMap &map, int passes, qint64 positionMs, qint64 durationMs)
{
    const qint64 t = positionMs;
    double fraction = 0;
    int stanza = 1;
    if (isTimedFor(map, durationMs)) {
        const qint64 passMs = *map.passMs();
        const QList<qint64> &starts = map.passStarts();
        qint64 start = 0;
        qint64 index = 0;
        if (starts.size() < 2) {
            if (passes >= 2) {
                // Without a usable list, passes of passMs lie end to end from 0. With passMs
                // 30000, 3 passes and t 70000, the index is 2, the start 60000 and the fraction
                // one third.
                index = std::clamp<qint64>(t / passMs, 0, passes - 1);
                start = index * passMs;
            }
        } else {
            // The walk stops at the first start still ahead of t, so the list has to be in
            // ascending order.
            for (qsizetype i = 1; i < starts.size(); ++i) {
                if (t < starts[i]) {
                    break;
                }
                start = starts[i];
                index = i;
            }
            // Evenly spaced passes go on past the listed starts, but no pass starts in the
            // last half period of the recording.
            const std::optional<qint64> period = map.evenPeriod();
            // Applies only once the last listed start has been reached. With starts 0 and 60000, a
            // duration of 250000 and t 200000, two more steps fit: 180000 lies below 250000 -
            // 30000, so the start becomes 180000 and the stanza 4.
            if (period && index == starts.size() - 1) {
                const qint64 steps = (t - start) / *period;
                if (steps > 0 && start + *period * steps < durationMs - *period / 2) {
                    start += *period * steps;
                    index += steps;
                }
            }
        }
        fraction = double(t - start) / double(passMs);
        // The index counts from 0 and stanzas from 1. The minimum is taken in 64 bits, so
        // narrowing to int cannot overflow.
        stanza = int(std::min<qint64>(index + 1, std::numeric_limits<int>::max()));
    } else {
        if (durationMs < 1) {
            return HymnPassPosition{0, 1};
        }
        // A share of zero or less counts as the whole pass, which keeps the divisors below above
        // zero.
        const double notes = map.noteFraction() > 0 ? map.noteFraction() : 1.0;
        if (passes < 2) {
            fraction = double(t) / (double(durationMs) * notes);
        } else {
            const double pass = double(durationMs) / double(passes);
            // With 4 passes in 200000 ms, a note share of 0.8 and t 120000, a pass lasts 50000,
            // the index is 2 and the fraction 20000 / 40000 = 0.5 in stanza 3. The clamp keeps the
            // very end, where the division gives 4, in the last pass.
            const qint64 index = std::clamp<qint64>(playbackWholeSteps(double(t) / pass), 0, passes - 1);
            fraction = (double(t) - double(index) * pass) / (pass * notes);
            stanza = int(index + 1);
        }
    }
    // The clamp holds the cursor at the end of the tune while a pass runs on after its notes.
    return HymnPassPosition{std::clamp(fraction, 0.0, 1.0), stanza};
}

std::optional<CursorBar> HymnScorePlayback::resolve(const HymnScoreMap &map, double fraction)
{
    const QList<CursorPoint> &points = map.cursor();
    const QList<ScoreSystem> &systems = map.systems();
    if (systems.isEmpty() || points.isEmpty()) {
        return std::nullopt;
    }
    const double v = std::clamp(fraction, 0.0, 1.0);
    qsizetype lo = 0;
    qsizetype hi = points.size() - 1;
    while (lo < hi) {
        // Rounding the middle up is essential: with hi = lo + 1, rounding down would give lo again
        // and the loop would never end. Among columns with equal fractions the last one wins.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (points[mid].fraction > v) {
            hi = mid - 1;
        } else {
            lo = mid;
        }
    }
    const CursorPoint &point = points[lo];
    const int systemIndex = std::clamp(point.system, 0, int(systems.size() - 1));
    const ScoreSystem &system = systems[systemIndex];
    const CursorPoint *next = lo + 1 < points.size() ? &points[lo + 1] : nullptr;
    // Raw system numbers: a column past the last system still ends its own line.
    const bool sameSystem = next && next->system == point.system;
    const double width = sameSystem ? next->x - point.x : map.columnWidth();
    const double nextFraction = next ? next->fraction : 1.0;
    const double span = nextFraction - point.fraction;
    // Two columns with the same fraction leave a span of 0; progress then stays 0 instead of
    // dividing by it.
    const double progress = span > 0 ? std::clamp((v - point.fraction) / span, 0.0, 1.0) : 0.0;
    const double endX = sameSystem ? next->x : std::min(point.x + map.columnWidth(), system.x + system.width);

    CursorBar bar;
    bar.x = point.x;
    bar.width = width;
    bar.top = system.y;
    bar.height = system.height;
    bar.system = systemIndex;
    bar.progress = progress;
    bar.needleX = point.x + (endX - point.x) * progress;
    bar.heads = point.heads;
    return bar;
}

std::optional<HymnVersePlan> HymnVersePlan::of(const HymnScoreMap *map, qint64 durationMs)
{
    // The null test has to stand first, as the later ones dereference the map.
    if (!map || durationMs <= 0 || !HymnScorePlayback::isTimedFor(*map, durationMs) || HymnScorePlayback::audioPassesFor(*map, durationMs) != 1
        || map->verseCount() < 2) {
        return std::nullopt;
    }
    HymnVersePlan plan;
    plan.verses = map->verseCount();
    // With a duration of 180000 the limit is 179750: a loop point at 179800 is ignored and
    // passLength stays empty.
    if (const std::optional<qint64> loop = map->loopMs(); loop && *loop > 0 && *loop < durationMs - 250) {
        plan.passLength = std::chrono::milliseconds(*loop);
    }
    return plan;
}

// Covers the same two fields that equality compares, so equal plans hash alike. The extra flag
// tells an absent length from one of -1 ms.
size_t qHash(const HymnVersePlan &plan, size_t seed)
{
    return qHashMulti(seed, plan.verses, plan.passLength ? plan.passLength->count() : qint64(-1), plan.passLength.has_value());
}
