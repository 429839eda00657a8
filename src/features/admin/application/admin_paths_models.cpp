/*
 * Decodes the paths record from JSON into plain value structs and works out the share of right
 * answers from them. `PathsUsage::fromJson` drives the rest: it reads its own counts strictly,
 * then hands each nested list or object to the decoder of that element's type. The row decoders
 * answer none for a value that is not an object, while the reach falls back to its defaults.
 * Accuracy is summed from the decoded rows when asked for, so no stored total can drift away from
 * them.
 */
#include "features/admin/application/admin_paths_models.h"

#include "features/admin/application/admin_json.h"

namespace {

using AdminJson::lenientInt;
using AdminJson::strictInt;

} // namespace

std::optional<PathsModeUsage> PathsModeUsage::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    // The braces fill the struct by position, so the reads must stay in the order the fields are
    // declared. Two swapped counts would still compile and would only show as wrong figures.
    return PathsModeUsage{AdminJson::textFormOf(value, "mode"), lenientInt(value, "opens"), lenientInt(value, "users"),
        AdminJson::optionalStrictInt(value, "avgMs")};
}

std::optional<PathsAccuracyRow> PathsAccuracyRow::fromJson(const Json &value, const char *labelKey)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    return PathsAccuracyRow{
        AdminJson::textFormOf(value, labelKey), lenientInt(value, "answered"), lenientInt(value, "right"), lenientInt(value, "users")};
}

std::optional<PathsScopeUsage> PathsScopeUsage::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    return PathsScopeUsage{AdminJson::textFormOf(value, "scope"), lenientInt(value, "rounds"), lenientInt(value, "users")};
}

std::optional<PathsQuickPlayRow> PathsQuickPlayRow::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    return PathsQuickPlayRow{AdminJson::textFormOf(value, "level"), lenientInt(value, "rounds")};
}

PathsReach PathsReach::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return {};
    }
    return PathsReach{lenientInt(value, "pathsDone"), lenientInt(value, "chaptersDone"), lenientInt(value, "booksDone"),
        lenientInt(value, "bestMediumRun"), lenientInt(value, "bestHardRun"), lenientInt(value, "medianChapters"),
        lenientInt(value, "walkers")};
}

std::optional<PathsRetention> PathsRetention::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    return PathsRetention{lenientInt(value, "people"), lenientInt(value, "finishedDay1"), lenientInt(value, "returnedDay2"),
        lenientInt(value, "finishedDay2"), lenientInt(value, "returnedWithin7"), lenientInt(value, "returnedAny")};
}

std::optional<PathsUsage> PathsUsage::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    // Filled step by step in a local: when a strict read throws, the half-filled record is dropped
    // and the caller never sees it.
    PathsUsage usage;
    usage.users = strictInt(value, "users");
    usage.guests = strictInt(value, "guests");
    usage.opens = strictInt(value, "opens");
    usage.pathsStarted = strictInt(value, "pathsStarted");
    usage.pathsCompleted = strictInt(value, "pathsCompleted");
    usage.triviaStarted = strictInt(value, "triviaStarted");
    usage.triviaCompleted = strictInt(value, "triviaCompleted");
    // Sent for other readers of the record: checked, not kept.
    for (const char *key : {"activeDays", "pathUsers", "triviaChapters", "triviaUsers", "bankedUsers", "bankedDays"}) {
        // Called for its check alone. Without it a reply with a wrong kind of value under one of
        // these keys would decode as if nothing were amiss.
        strictInt(value, key);
    }
    usage.modes = AdminJson::listOf<PathsModeUsage>(value, "modes", &PathsModeUsage::fromJson);
    // The list decoder calls its function with the element only, so the lambda supplies the
    // label's key.
    usage.kinds
        = AdminJson::listOf<PathsAccuracyRow>(value, "kinds", [](const Json &row) { return PathsAccuracyRow::fromJson(row, "kind"); });
    usage.levels
        = AdminJson::listOf<PathsAccuracyRow>(value, "levels", [](const Json &row) { return PathsAccuracyRow::fromJson(row, "level"); });
    usage.scopes = AdminJson::listOf<PathsScopeUsage>(value, "scopes", &PathsScopeUsage::fromJson);
    usage.quick = AdminJson::listOf<PathsQuickPlayRow>(value, "quick", &PathsQuickPlayRow::fromJson);
    usage.reach = PathsReach::fromJson(JsonRead::memberOrNull(value, "reach"));
    usage.retention = PathsRetention::fromJson(JsonRead::memberOrNull(value, "retention"));
    usage.daily = AdminJson::listOf<DevotionalDayPoint>(value, "daily", &DevotionalDayPoint::fromJson);
    return usage;
}

std::optional<double> PathsUsage::accuracy() const
{
    const qint64 total = answered();
    // Guards the division: with no rows, or rows without answers, there is no rate to give, which
    // is not the same as a rate of 0.
    if (total < 1) {
        return std::nullopt;
    }
    // Weighted by answers, not the mean of two rates: 7 right of 10 path answers and 23 of 30
    // trivia answers give 30 / 40 = 0.75. The casts come before the division, as whole-number
    // division would cut that to 0.
    return double(pathRight() + triviaRight()) / double(total);
}

// The member pointer picks the column to add up, so one loop serves both the answered and the
// right totals. An empty list sums to 0.
qint64 PathsUsage::sum(const QList<PathsAccuracyRow> &rows, qint64 PathsAccuracyRow::*field)
{
    qint64 total = 0;
    for (const PathsAccuracyRow &row : rows) {
        total += row.*field;
    }
    return total;
}
