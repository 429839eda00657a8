#pragma once

#include "services/daily/daily_verse_pools.h"
#include "utils/json.h"

#include <QDate>
#include <QString>

#include <optional>

// The user's devotional settings as one record that keeps every JSON key it does not
// know, so a profile written by a newer version survives a round trip.
//
// Stand-in: the twelve known keys are held as their JSON values, not yet as typed
// fields; `fromJson`, `toJson`, the unknown-key merge and equality are the record's own.
class DevotionalProfile
{
public:
    // "depth", "cadence", "faithStage", "familiarity", "readingMode", "translationId",
    // "shuffleSalt", "weeklyPlanStart", "rovoderPlanStart", "freeOrder", "skipped", "language".
    static const QStringList &knownKeys();

    // Chapter depth, daily cadence, growing, some familiarity, curated, free order,
    // skipped, English.
    static DevotionalProfile defaultProfile();
    // Keys it does not know go to the unknown map; throws JsonDecodeError for an object
    // that is not one.
    static DevotionalProfile fromJson(const Json &json);
    // The known keys in their order, then every unknown entry over them.
    Json toJson() const;

    // Entries of `overlay` over those of `base`.
    static Json mergeUnknownJson(const Json &base, const Json &overlay);

    bool skipped() const;
    // The reading mode's name ("curated", "shuffle", "wholeCanon", "canonical",
    // "rovoder", "genreWeekly", "ntYear", "psalmsProverbs"); "curated" when unknown.
    QString readingMode() const;
    // The daily-verse pool of the reading mode: the curated list for "curated" and
    // "shuffle", the key verses of every chapter for the chapter modes.
    DailyVersePool votdPool() const;
    // The salt that shuffles the pool, in the modes "shuffle" and "wholeCanon" only.
    std::optional<qint64> votdShuffleSalt() const;
    // The plan start dates ("yyyy-MM-dd"); none when absent, empty or not a date.
    std::optional<QDate> weeklyPlanStartDate() const;
    std::optional<QDate> rovoderPlanStartDate() const;
    DevotionalProfile withSkipped(bool skipped) const;
    // A known key set to a JSON value (for callers that change one setting).
    DevotionalProfile with(const QString &key, const Json &value) const;
    const Json &unknownJson() const { return m_unknown; }
    DevotionalProfile withUnknownJson(Json unknown) const;

    // Same known values and same unknown entries, in any key order.
    bool operator==(const DevotionalProfile &other) const;

private:
    Json m_known = Json::object();
    Json m_unknown = Json::object();
};
