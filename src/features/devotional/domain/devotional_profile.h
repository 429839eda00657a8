#pragma once

#include "services/daily/daily_verse_pools.h"
#include "utils/json.h"

#include <QDate>
#include <QHashFunctions>
#include <QString>

#include <array>
#include <optional>

class Clock;

// The devotional's settings enumerations, each value in the order the settings list them.
// A value travels on the wire and in the preferences by its own name ("fewTimesWeek");
// `printedName` gives the enum's name, a dot and the value's ("ScriptureReadingMode.rovoder").

// How much Scripture is read at once: a verse, a five-verse passage or a whole chapter.
enum class DevotionalDepth { verse, passage, chapter };
// How often the user means to read; kept and synced only.
enum class DevotionalCadence { daily, fewTimesWeek, occasionally };
enum class FaithStage { seeker, newBeliever, growing, mature };
enum class ScriptureFamiliarity { beginner, some, seasoned };
// How the day's Scripture is chosen.
enum class ScriptureReadingMode { curated, shuffle, wholeCanon, canonical, rovoder, genreWeekly, ntYear, psalmsProverbs };

inline constexpr std::array kDevotionalDepths = {DevotionalDepth::verse, DevotionalDepth::passage, DevotionalDepth::chapter};
inline constexpr std::array kDevotionalCadences
    = {DevotionalCadence::daily, DevotionalCadence::fewTimesWeek, DevotionalCadence::occasionally};
inline constexpr std::array kFaithStages = {FaithStage::seeker, FaithStage::newBeliever, FaithStage::growing, FaithStage::mature};
inline constexpr std::array kScriptureFamiliarities
    = {ScriptureFamiliarity::beginner, ScriptureFamiliarity::some, ScriptureFamiliarity::seasoned};
inline constexpr std::array kScriptureReadingModes = {ScriptureReadingMode::curated, ScriptureReadingMode::shuffle,
    ScriptureReadingMode::wholeCanon, ScriptureReadingMode::canonical, ScriptureReadingMode::rovoder, ScriptureReadingMode::genreWeekly,
    ScriptureReadingMode::ntYear, ScriptureReadingMode::psalmsProverbs};

QString wireName(DevotionalDepth value);
QString wireName(DevotionalCadence value);
QString wireName(FaithStage value);
QString wireName(ScriptureFamiliarity value);
QString wireName(ScriptureReadingMode value);

QString printedName(DevotionalDepth value);
QString printedName(DevotionalCadence value);
QString printedName(FaithStage value);
QString printedName(ScriptureFamiliarity value);
QString printedName(ScriptureReadingMode value);

// The value whose wire name is `name`; none for any other text.
std::optional<DevotionalDepth> devotionalDepthNamed(const QString &name);
std::optional<DevotionalCadence> devotionalCadenceNamed(const QString &name);
std::optional<FaithStage> faithStageNamed(const QString &name);
std::optional<ScriptureFamiliarity> scriptureFamiliarityNamed(const QString &name);
std::optional<ScriptureReadingMode> scriptureReadingModeNamed(const QString &name);

// The modes that read whole chapters: all but `curated` and `shuffle`.
bool isChapterPlanMode(ScriptureReadingMode mode);

// The user's devotional settings as one record. It keeps every JSON key it does not know,
// so that a profile written by a newer version survives a round trip through this one.
struct DevotionalProfile
{
    // The record's own JSON keys, in the order `toJson` writes them.
    static constexpr std::array<const char *, 12> kKnownKeys = {"depth", "cadence", "faithStage", "familiarity", "readingMode",
        "translationId", "shuffleSalt", "weeklyPlanStart", "rovoderPlanStart", "freeOrder", "skipped", "language"};

    DevotionalDepth depth = DevotionalDepth::chapter;
    // Stored and synced only.
    DevotionalCadence cadence = DevotionalCadence::daily;
    FaithStage faithStage = FaithStage::growing;
    ScriptureFamiliarity familiarity = ScriptureFamiliarity::some;
    ScriptureReadingMode readingMode = ScriptureReadingMode::curated;
    // Stored and synced only; the devotional reads the app's translation.
    std::optional<QString> translationId;
    // Seed of the shuffled verse orders of `shuffle` and `wholeCanon`.
    std::optional<qint64> shuffleSalt;
    // Date key on which the weekly plans started (one start shared by the three).
    std::optional<QString> weeklyPlanStart;
    // Date key on which the Orlenby plan started.
    std::optional<QString> rovoderPlanStart;
    bool freeOrder = true;
    // True while the user has skipped the set-up and changed no setting since.
    bool skipped = true;
    // "en" or "es": the language of the devotional's own texts.
    QString language = QStringLiteral("en");
    // Every entry under a key that is none of the twelve above, as read; an unknown
    // reading mode's text is also kept here under "readingMode".
    Json unknownJson = Json::object();

    // Chapter depth, daily, growing, some familiarity, curated, free order, skipped,
    // English: the profile before anything is stored.
    static DevotionalProfile defaultProfile() { return {}; }

    // An enum key holding anything but one of its names decodes to its default; an optional
    // text, the salt or a boolean of another JSON type (null is absent) throws
    // JsonDecodeError, as does a value that is not an object. `skipped` defaults to false
    // here, unlike the default profile.
    static DevotionalProfile fromJson(const Json &json);
    // The known keys in their order (the optional ones only when present), then every
    // unknown entry over them.
    Json toJson() const;

    struct Changes
    {
        std::optional<DevotionalDepth> depth = std::nullopt;
        std::optional<FaithStage> faithStage = std::nullopt;
        std::optional<ScriptureFamiliarity> familiarity = std::nullopt;
        std::optional<ScriptureReadingMode> readingMode = std::nullopt;
        std::optional<qint64> shuffleSalt = std::nullopt;
        std::optional<QString> weeklyPlanStart = std::nullopt;
        std::optional<QString> rovoderPlanStart = std::nullopt;
        std::optional<bool> freeOrder = std::nullopt;
        std::optional<bool> skipped = std::nullopt;
        std::optional<QString> language = std::nullopt;
        std::optional<Json> unknownJson = std::nullopt;
    };
    // `cadence` and `translationId` are not the copy's to change. A new reading mode drops
    // a kept unknown "readingMode" from the copy, which would otherwise write over it.
    DevotionalProfile copyWith(const Changes &changes) const;
    // Switched to `mode`: a salt is made for `shuffle` and `wholeCanon` when there is none,
    // and a calendar plan that has no start starts today. Salts and starts are never
    // cleared, so coming back to a plan resumes it where the calendar now stands.
    DevotionalProfile withReadingMode(ScriptureReadingMode mode, const Clock &clock) const;
    DevotionalProfile withReadingMode(ScriptureReadingMode mode) const;

    // The clock's microseconds since the epoch in 31 bits.
    static qint64 newShuffleSalt(const Clock &clock);
    static qint64 newShuffleSalt();
    // The entries of `base` under keys the record does not know, then every entry of
    // `overlay` over them.
    static Json mergeUnknownJson(const Json &base, const Json &overlay);

    // `weeklyPlanStart` and `rovoderPlanStart` as dates; none when absent, empty or not a
    // valid date.
    std::optional<QDate> weeklyPlanStartDate() const;
    std::optional<QDate> rovoderPlanStartDate() const;
    // The curated list for `curated` and `shuffle`, the key verses of every chapter for
    // the chapter modes.
    DailyVersePool votdPool() const;
    // The salt in `shuffle` and `wholeCanon`; none in every other mode.
    std::optional<qint64> votdShuffleSalt() const;

    // Equal fields and the same unknown entries in any key order.
    bool operator==(const DevotionalProfile &other) const;
};

// The twelve fields and the number of unknown entries; never a seed.
size_t qHash(const DevotionalProfile &profile, size_t seed = 0);
