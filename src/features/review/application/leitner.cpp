/*
 * Moves cards between review boxes and decides when they come back, comparing days as text keys.
 * `fromJson` lets boxes outside the range through, and `grade` brings them back into 1 to 5 before
 * using the box as an index.
 */
#include "features/review/application/leitner.h"

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 kLeitnerDayMs = 24LL * 60 * 60 * 1000;

} // namespace

int LeitnerState::boxOf(qint64 stored)
{
    return int(std::clamp<qint64>(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Json LeitnerState::toJson() const
{
    Json json{{"box", box}, {"due", ss(due)}};
    if (g > 0) {
        json["g"] = g;
    }
    return json;
}

LeitnerState LeitnerState::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "Leitner state");
    LeitnerState state;
    state.box = boxOf(JsonRead::truncatedIntOr(json, "box", 1));
    state.due = JsonRead::stringOr(json, "due", QString());
    state.g = JsonRead::truncatedIntOr(json, "g", 0);
    return state;
}

namespace Leitner {

QString dayKey(const QDateTime &moment)
{
    return moment.date().toString(QStringLiteral("yyyy-MM-dd"));
}

LeitnerState grade(const std::optional<LeitnerState> &state, bool correct, const QDateTime &now)
{
    LeitnerState next;
    next.g = now.toMSecsSinceEpoch();
    if (correct) {
        // The sum is made in 64 bits because a stored box may be the largest int. Box 2 becomes 3,
        // due in three days; box 5 stays at 5, and box −4 is raised to 1.
        next.box = int(std::clamp<qint64>(qint64(state ? state->box : 1) + 1, 1, 5));
        next.due = dayKey(now.addMSecs(kIntervalDays[next.box - 1] * kLeitnerDayMs));
    } else {
        next.box = 1;
        next.due = dayKey(now);
    }
    return next;
}

bool isDue(const std::optional<LeitnerState> &state, const QDateTime &now)
{
    if (!state || state->due.isEmpty()) {
        return true;
    }
    // Zero-padded year-month-day keys sort as text in date order.
    return state->due <= dayKey(now);
}

} // namespace Leitner
