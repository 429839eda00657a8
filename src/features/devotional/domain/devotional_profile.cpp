/*
 * Holds the devotional profile's conversions to and from JSON, its edited copies and the values
 * derived from its reading mode. One table per enum pairs values with their texts and serves both
 * reading and writing. `fromJson` replaces unusable values with defaults and sets entries it does
 * not know aside in `unknownJson`; `toJson` writes those last, so they survive a load and save.
 * Edits go through `copyWith`, and `withReadingMode` uses it after adding whatever salt or start
 * date the new mode still lacks.
 */
#include "features/devotional/domain/devotional_profile.h"

#include "features/devotional/domain/devotional_day_marks.h"
#include "utils/clock.h"

#include <algorithm>

namespace {

// A linear lookup table between an enum's values and their texts. N must equal the number of pairs
// given: a larger N leaves entries with a null name, which the comparison with a `std::string`
// below cannot take.
template<typename Enum, std::size_t N>
struct ProfileEnumNames
{
    const char *enumName;
    std::array<std::pair<Enum, const char *>, N> values;

    // A value without an entry gives an empty text. A new enum value therefore needs its pair in
    // the table, or `toJson` writes "" for it and `named` does not find it again.
    QString wire(Enum value) const
    {
        for (const auto &[each, name] : values) {
            if (each == value) {
                return QString::fromLatin1(name);
            }
        }
        return {};
    }
    // The enum's name, a dot and the wire name: "DevotionalDepth.verse".
    QString printed(Enum value) const { return QString::fromLatin1(enumName) + u'.' + wire(value); }
    // The match is exact, case included: "Verse" names nothing.
    std::optional<Enum> named(const QString &name) const
    {
        for (const auto &[each, valueName] : values) {
            if (name == QLatin1String(valueName)) {
                return each;
            }
        }
        return std::nullopt;
    }
    // A JSON value names a value only as a text that is one of the names.
    std::optional<Enum> named(const Json &json) const
    {
        // Must come before `get_ref`, which throws when the value is not a string.
        if (!json.is_string()) {
            return std::nullopt;
        }
        const auto &text = json.get_ref<const std::string &>();
        for (const auto &[each, valueName] : values) {
            if (text == valueName) {
                return each;
            }
        }
        return std::nullopt;
    }
};

constexpr ProfileEnumNames<DevotionalDepth, 3> kDepthNames{
    "DevotionalDepth", {{{DevotionalDepth::verse, "verse"}, {DevotionalDepth::passage, "passage"}, {DevotionalDepth::chapter, "chapter"}}}};
constexpr ProfileEnumNames<DevotionalCadence, 3> kCadenceNames{"DevotionalCadence",
    {{{DevotionalCadence::daily, "daily"}, {DevotionalCadence::fewTimesWeek, "fewTimesWeek"},
        {DevotionalCadence::occasionally, "occasionally"}}}};
constexpr ProfileEnumNames<FaithStage, 4> kFaithStageNames{"FaithStage",
    {{{FaithStage::seeker, "seeker"}, {FaithStage::newBeliever, "newBeliever"}, {FaithStage::growing, "growing"},
        {FaithStage::mature, "mature"}}}};
constexpr ProfileEnumNames<ScriptureFamiliarity, 3> kFamiliarityNames{"ScriptureFamiliarity",
    {{{ScriptureFamiliarity::beginner, "beginner"}, {ScriptureFamiliarity::some, "some"}, {ScriptureFamiliarity::seasoned, "seasoned"}}}};
constexpr ProfileEnumNames<ScriptureReadingMode, 8> kReadingModeNames{"ScriptureReadingMode",
    {{{ScriptureReadingMode::curated, "curated"}, {ScriptureReadingMode::shuffle, "shuffle"},
        {ScriptureReadingMode::wholeCanon, "wholeCanon"}, {ScriptureReadingMode::canonical, "canonical"},
        {ScriptureReadingMode::rovoder, "rovoder"}, {ScriptureReadingMode::genreWeekly, "genreWeekly"},
        {ScriptureReadingMode::ntYear, "ntYear"}, {ScriptureReadingMode::psalmsProverbs, "psalmsProverbs"}}}};

// Decides which entries belong to the profile's own fields. A field added to `toJson` needs its
// key in `kKnownKeys` too: otherwise `fromJson` also files it as unknown, and on the next save
// that old copy overwrites the field's current value.
bool isKnownProfileKey(const std::string &key)
{
    return std::any_of(
        DevotionalProfile::kKnownKeys.begin(), DevotionalProfile::kKnownKeys.end(), [&key](const char *known) { return key == known; });
}

// The modes that share the one `weeklyPlanStart`.
bool isWeeklyPlanMode(ScriptureReadingMode mode)
{
    return mode == ScriptureReadingMode::genreWeekly || mode == ScriptureReadingMode::ntYear
        || mode == ScriptureReadingMode::psalmsProverbs;
}

// The modes whose order depends on `shuffleSalt`.
bool isShuffledMode(ScriptureReadingMode mode)
{
    return mode == ScriptureReadingMode::shuffle || mode == ScriptureReadingMode::wholeCanon;
}

// Stricter than `parseDevotionalDateKey`: "2024-02-31" gives none here instead of rolling on to
// 2024-03-02.
std::optional<QDate> profilePlanStartDate(const std::optional<QString> &key)
{
    if (!key || key->isEmpty()) {
        return std::nullopt;
    }
    const QDate date = QDate::fromString(*key, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// The same entries in any key order; values compare as JSON values.
bool sameUnknownEntries(const Json &a, const Json &b)
{
    // With equal sizes, finding each entry of `a` in `b` is enough; no second pass over `b` is
    // needed. A null value and an empty object both have size 0 and count as the same.
    if (a.size() != b.size()) {
        return false;
    }
    for (auto it = a.begin(); it != a.end(); ++it) {
        const auto other = b.find(it.key());
        if (other == b.end() || *other != it.value()) {
            return false;
        }
    }
    return true;
}

} // namespace

QString wireName(DevotionalDepth value)
{
    return kDepthNames.wire(value);
}
QString wireName(DevotionalCadence value)
{
    return kCadenceNames.wire(value);
}
QString wireName(FaithStage value)
{
    return kFaithStageNames.wire(value);
}
QString wireName(ScriptureFamiliarity value)
{
    return kFamiliarityNames.wire(value);
}
QString wireName(ScriptureReadingMode value)
{
    return kReadingModeNames.wire(value);
}

QString printedName(DevotionalDepth value)
{
    return kDepthNames.printed(value);
}
QString printedName(DevotionalCadence value)
{
    return kCadenceNames.printed(value);
}
QString printedName(FaithStage value)
{
    return kFaithStageNames.printed(value);
}
QString printedName(ScriptureFamiliarity value)
{
    return kFamiliarityNames.printed(value);
}
QString printedName(ScriptureReadingMode value)
{
    return kReadingModeNames.printed(value);
}

std::optional<DevotionalDepth> devotionalDepthNamed(const QString &name)
{
    return kDepthNames.named(name);
}
std::optional<DevotionalCadence> devotionalCadenceNamed(const QString &name)
{
    return kCadenceNames.named(name);
}
std::optional<FaithStage> faithStageNamed(const QString &name)
{
    return kFaithStageNames.named(name);
}
std::optional<ScriptureFamiliarity> scriptureFamiliarityNamed(const QString &name)
{
    return kFamiliarityNames.named(name);
}
std::optional<ScriptureReadingMode> scriptureReadingModeNamed(const QString &name)
{
    return kReadingModeNames.named(name);
}

// Defined by exclusion, so a newly added mode counts as a chapter plan, and draws on the whole
// canon in `votdPool`, unless it is named here.
bool isChapterPlanMode(ScriptureReadingMode mode)
{
    return mode != ScriptureReadingMode::curated && mode != ScriptureReadingMode::shuffle;
}

DevotionalProfile DevotionalProfile::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "devotional profile");
    const Json &mode = JsonRead::memberOrNull(json, "readingMode");
    DevotionalProfile profile;
    // `named` gives none for a null, a value that is not text or a name not in the table, so one
    // bad entry costs only its own setting and not the whole profile.
    profile.depth = kDepthNames.named(JsonRead::memberOrNull(json, "depth")).value_or(DevotionalDepth::chapter);
    profile.cadence = kCadenceNames.named(JsonRead::memberOrNull(json, "cadence")).value_or(DevotionalCadence::daily);
    profile.faithStage = kFaithStageNames.named(JsonRead::memberOrNull(json, "faithStage")).value_or(FaithStage::growing);
    profile.familiarity = kFamiliarityNames.named(JsonRead::memberOrNull(json, "familiarity")).value_or(ScriptureFamiliarity::some);
    // Kept apart from the fallback, because the end of this method must still tell a stored
    // "curated" from a name it did not recognise.
    const std::optional<ScriptureReadingMode> knownMode = kReadingModeNames.named(mode);
    profile.readingMode = knownMode.value_or(ScriptureReadingMode::curated);
    profile.translationId = JsonRead::optionalString(json, "translationId");
    profile.shuffleSalt = JsonRead::optionalTruncatedInt(json, "shuffleSalt");
    profile.weeklyPlanStart = JsonRead::optionalString(json, "weeklyPlanStart");
    profile.rovoderPlanStart = JsonRead::optionalString(json, "rovoderPlanStart");
    profile.freeOrder = JsonRead::boolOr(json, "freeOrder", true);
    profile.skipped = JsonRead::boolOr(json, "skipped", false);
    const Json &language = JsonRead::memberOrNull(json, "language");
    // Any value but the exact text "es", of whatever type, reads as "en"; another language needs
    // its own case here.
    profile.language
        = language.is_string() && language.get_ref<const std::string &>() == "es" ? QStringLiteral("es") : QStringLiteral("en");
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!isKnownProfileKey(it.key())) {
            profile.unknownJson[it.key()] = it.value();
        }
    }
    // A mode a later version named is written back as it came, not as `curated`.
    if (mode.is_string() && !knownMode) {
        // `toJson` writes the unknown entries over the fields: a stored mode "lectionary" reads as
        // `curated` in memory yet is saved as "lectionary" until a mode is chosen through
        // `copyWith`.
        profile.unknownJson["readingMode"] = mode;
    }
    return profile;
}

Json DevotionalProfile::toJson() const
{
    Json json = Json::object();
    json["depth"] = ss(wireName(depth));
    json["cadence"] = ss(wireName(cadence));
    json["faithStage"] = ss(wireName(faithStage));
    json["familiarity"] = ss(wireName(familiarity));
    json["readingMode"] = ss(wireName(readingMode));
    // An unset optional leaves its key out rather than writing null.
    if (translationId) {
        json["translationId"] = ss(*translationId);
    }
    if (shuffleSalt) {
        json["shuffleSalt"] = *shuffleSalt;
    }
    if (weeklyPlanStart) {
        json["weeklyPlanStart"] = ss(*weeklyPlanStart);
    }
    if (rovoderPlanStart) {
        json["rovoderPlanStart"] = ss(*rovoderPlanStart);
    }
    json["freeOrder"] = freeOrder;
    json["skipped"] = skipped;
    json["language"] = ss(language);
    // Has to stay after the fields above, since a kept "readingMode" must replace the fallback
    // written there. The check matters because `key()` throws on an iterator that is not an
    // object's.
    if (unknownJson.is_object()) {
        for (auto it = unknownJson.begin(); it != unknownJson.end(); ++it) {
            json[it.key()] = it.value();
        }
    }
    return json;
}

// A change left unset keeps the present value, so the salt and the two start dates can be replaced
// here but not cleared back to none. `cadence` and `translationId` are carried over as they stand.
DevotionalProfile DevotionalProfile::copyWith(const Changes &changes) const
{
    DevotionalProfile copy = *this;
    copy.depth = changes.depth.value_or(depth);
    copy.faithStage = changes.faithStage.value_or(faithStage);
    copy.familiarity = changes.familiarity.value_or(familiarity);
    copy.readingMode = changes.readingMode.value_or(readingMode);
    if (changes.shuffleSalt) {
        copy.shuffleSalt = changes.shuffleSalt;
    }
    if (changes.weeklyPlanStart) {
        copy.weeklyPlanStart = changes.weeklyPlanStart;
    }
    if (changes.rovoderPlanStart) {
        copy.rovoderPlanStart = changes.rovoderPlanStart;
    }
    copy.freeOrder = changes.freeOrder.value_or(freeOrder);
    copy.skipped = changes.skipped.value_or(skipped);
    copy.language = changes.language.value_or(language);
    if (changes.unknownJson) {
        // Anything but an object becomes an empty object.
        copy.unknownJson = changes.unknownJson->is_object() ? *changes.unknownJson : Json::object();
    }
    // Choosing a mode discards an unrecognised one kept from the stored JSON; otherwise `toJson`
    // would write the old name over the choice. This has to follow the assignment above, which can
    // bring such an entry in again.
    if (changes.readingMode && copy.unknownJson.contains("readingMode")) {
        copy.unknownJson.erase("readingMode");
    }
    return copy;
}

// Salt and start dates are filled in only when absent, so returning to a mode picks up its earlier
// order or plan. The weekly modes share their start: going from `ntYear`, begun on "2026-03-02",
// to `psalmsProverbs` keeps that date.
DevotionalProfile DevotionalProfile::withReadingMode(ScriptureReadingMode mode, const Clock &clock) const
{
    // The key of the local date, not the UTC one: near midnight the two can differ.
    const QString today = devotionalDateKey(clock.now());
    Changes changes;
    changes.readingMode = mode;
    if (isShuffledMode(mode) && !shuffleSalt) {
        changes.shuffleSalt = newShuffleSalt(clock);
    }
    if (isWeeklyPlanMode(mode) && !weeklyPlanStart) {
        changes.weeklyPlanStart = today;
    }
    if (mode == ScriptureReadingMode::rovoder && !rovoderPlanStart) {
        changes.rovoderPlanStart = today;
    }
    return copyWith(changes);
}

DevotionalProfile DevotionalProfile::withReadingMode(ScriptureReadingMode mode) const
{
    return withReadingMode(mode, Clock::system());
}

qint64 DevotionalProfile::newShuffleSalt(const Clock &clock)
{
    // Keeps the low 31 bits, so the salt lies between 0 and 2147483647 and is never negative. A
    // count of 2147483648 wraps to 0, so salts are not unique over time.
    return clock.nowUs() & 0x7fffffff;
}

qint64 DevotionalProfile::newShuffleSalt()
{
    return newShuffleSalt(Clock::system());
}

// Joins two sets of unknown entries, the overlay winning: base {"x": 1, "y": 2} with overlay {"x":
// 3} gives {"x": 3, "y": 2}. Known keys are dropped from the base only, so it may be a whole
// stored profile, while an unrecognised "readingMode" that `fromJson` put in the overlay is kept.
Json DevotionalProfile::mergeUnknownJson(const Json &base, const Json &overlay)
{
    Json merged = Json::object();
    if (base.is_object()) {
        for (auto it = base.begin(); it != base.end(); ++it) {
            if (!isKnownProfileKey(it.key())) {
                merged[it.key()] = it.value();
            }
        }
    }
    if (overlay.is_object()) {
        for (auto it = overlay.begin(); it != overlay.end(); ++it) {
            merged[it.key()] = it.value();
        }
    }
    return merged;
}

std::optional<QDate> DevotionalProfile::weeklyPlanStartDate() const
{
    return profilePlanStartDate(weeklyPlanStart);
}

std::optional<QDate> DevotionalProfile::rovoderPlanStartDate() const
{
    return profilePlanStartDate(rovoderPlanStart);
}

DailyVersePool DevotionalProfile::votdPool() const
{
    return isChapterPlanMode(readingMode) ? DailyVersePool::wholeCanon : DailyVersePool::curated;
}

// A salt left from an earlier shuffled mode stays in the profile but is withheld here while
// another mode is active. `shuffle` thus pairs the curated pool with the salt, `wholeCanon` the
// whole canon with it. A shuffled mode loaded without a salt gives none.
std::optional<qint64> DevotionalProfile::votdShuffleSalt() const
{
    return isShuffledMode(readingMode) ? shuffleSalt : std::nullopt;
}

// Every field takes part; a field added to the profile belongs here as well, or profiles that
// differ only in it compare equal.
bool DevotionalProfile::operator==(const DevotionalProfile &other) const
{
    return depth == other.depth && cadence == other.cadence && faithStage == other.faithStage && familiarity == other.familiarity
        && readingMode == other.readingMode && translationId == other.translationId && shuffleSalt == other.shuffleSalt
        && weeklyPlanStart == other.weeklyPlanStart && rovoderPlanStart == other.rovoderPlanStart && freeOrder == other.freeOrder
        && skipped == other.skipped && language == other.language && sameUnknownEntries(unknownJson, other.unknownJson);
}

// Equal profiles must hash alike, and equality ignores the order of the unknown entries, so only
// their number goes in; profiles that differ just in such a value share a hash and are told apart
// by `==`. The `has_value` flags separate an unset optional from an empty text or a salt of 0.
size_t qHash(const DevotionalProfile &profile, size_t seed)
{
    return qHashMulti(seed, int(profile.depth), int(profile.cadence), int(profile.faithStage), int(profile.familiarity),
        int(profile.readingMode), profile.translationId.value_or(QString()), profile.translationId.has_value(),
        profile.shuffleSalt.value_or(0), profile.shuffleSalt.has_value(), profile.weeklyPlanStart.value_or(QString()),
        profile.weeklyPlanStart.has_value(), profile.rovoderPlanStart.value_or(QString()), profile.rovoderPlanStart.has_value(),
        profile.freeOrder, profile.skipped, profile.language, qsizetype(profile.unknownJson.size()));
}
