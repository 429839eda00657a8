// The devotional profile as a record: the enums by their names, the decoding defaults and
// errors, the keys it does not know kept and written back, the reading-mode switch with its
// salt and plan starts, the merge of unknown keys and equality.

#include "features/devotional/domain/devotional_profile.h"

#include "utils/clock.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Errors are not caught here: a JsonDecodeError thrown by the decoding reaches the caller, which
// the test for wrong types relies on.
DevotionalProfile decodedProfile(const char *json)
{
    return DevotionalProfile::fromJson(parseJson(QByteArray(json)));
}

TEST(DevotionalProfileEnums, TravelByTheirValueNamesAndPrintWithTheirEnumsName)
{
    // Collecting the names in array order pins two things at once: the text stored for each mode
    // and the order of kScriptureReadingModes, which the settings picker also follows.
    QStringList modes;
    for (const ScriptureReadingMode mode : kScriptureReadingModes) {
        modes << wireName(mode);
        // Names must survive the way out and back, since a name that the lookup does not find
        // would decode as the default and lose the user's choice.
        EXPECT_EQ(scriptureReadingModeNamed(wireName(mode)), mode);
    }
    EXPECT_EQ(modes, (QStringList{"curated", "shuffle", "wholeCanon", "canonical", "rovoder", "genreWeekly", "ntYear", "psalmsProverbs"}));
    for (const DevotionalDepth depth : kDevotionalDepths) {
        EXPECT_EQ(devotionalDepthNamed(wireName(depth)), depth);
    }
    for (const DevotionalCadence cadence : kDevotionalCadences) {
        EXPECT_EQ(devotionalCadenceNamed(wireName(cadence)), cadence);
    }
    for (const FaithStage stage : kFaithStages) {
        EXPECT_EQ(faithStageNamed(wireName(stage)), stage);
    }
    for (const ScriptureFamiliarity familiarity : kScriptureFamiliarities) {
        EXPECT_EQ(scriptureFamiliarityNamed(wireName(familiarity)), familiarity);
    }
    EXPECT_EQ(wireName(DevotionalCadence::fewTimesWeek), QStringLiteral("fewTimesWeek"));
    // The printed form puts the enum's name before the value and is not the stored form, which is
    // the bare value name.
    EXPECT_EQ(printedName(ScriptureReadingMode::rovoder), QStringLiteral("ScriptureReadingMode.rovoder"));
    EXPECT_EQ(printedName(FaithStage::newBeliever), QStringLiteral("FaithStage.newBeliever"));
    EXPECT_EQ(printedName(DevotionalDepth::passage), QStringLiteral("DevotionalDepth.passage"));
    // The lookup is case-sensitive and gives no value for a name it does not know.
    EXPECT_FALSE(scriptureReadingModeNamed(QStringLiteral("Curated")));

    // The list is every mode but curated and shuffle, the two that stay on offer when the depth is
    // below a chapter.
    QStringList chapterModes;
    for (const ScriptureReadingMode mode : kScriptureReadingModes) {
        if (isChapterPlanMode(mode)) {
            chapterModes << wireName(mode);
        }
    }
    EXPECT_EQ(chapterModes, (QStringList{"wholeCanon", "canonical", "rovoder", "genreWeekly", "ntYear", "psalmsProverbs"}));
}

TEST(DevotionalProfileJson, DecodesDefaultsAndKeepsWhatItDoesNotKnow)
{
    // An empty object decodes without error, each missing key taking its default. It does not
    // equal defaultProfile(), because skipped is false here and true there.
    const DevotionalProfile empty = decodedProfile("{}");
    EXPECT_EQ(empty.depth, DevotionalDepth::chapter);
    EXPECT_EQ(empty.cadence, DevotionalCadence::daily);
    EXPECT_EQ(empty.faithStage, FaithStage::growing);
    EXPECT_EQ(empty.familiarity, ScriptureFamiliarity::some);
    EXPECT_EQ(empty.readingMode, ScriptureReadingMode::curated);
    EXPECT_TRUE(empty.freeOrder);
    EXPECT_FALSE(empty.skipped) << "unlike the default profile";
    EXPECT_TRUE(DevotionalProfile::defaultProfile().skipped);
    EXPECT_EQ(empty.language, QStringLiteral("en"));
    EXPECT_EQ(empty.unknownJson, Json::object());

    // Each as `toJson` writes it back; null where nothing is written.
    const struct
    {
        const char *json;
        const char *field;
        Json written;
    } cases[] = {
        {R"({"depth": "huge"})", "depth", "chapter"},
        {R"({"depth": 2})", "depth", "chapter"},
        {R"({"faithStage": "mature", "cadence": "occasionally"})", "faithStage", "mature"},
        {R"({"familiarity": "Seasoned"})", "familiarity", "some"},
        {R"({"readingMode": 5})", "readingMode", "curated"},
        {R"({"language": "es"})", "language", "es"},
        {R"({"language": "ES"})", "language", "en"},
        {R"({"language": 1})", "language", "en"},
        {R"({"shuffleSalt": 12.9})", "shuffleSalt", 12},
        {R"({"shuffleSalt": -3.5})", "shuffleSalt", -3},
        {R"({"shuffleSalt": null, "translationId": null})", "shuffleSalt", nullptr},
        {R"({"skipped": null, "freeOrder": null})", "skipped", false},
        {R"({"skipped": true, "freeOrder": false})", "freeOrder", false},
    };
    for (const auto &c : cases) {
        const DevotionalProfile profile = decodedProfile(c.json);
        const Json written = profile.toJson();
        EXPECT_EQ(written.contains(c.field) ? written[c.field] : Json(), c.written) << c.json;
        // A depth such as "huge" is replaced for good, since its text is not kept. A reading mode
        // is kept only when it is text: the number 5 leaves nothing behind.
        EXPECT_EQ(profile.unknownJson, Json::object()) << c.json << ": only unknown keys and mode texts are kept";
    }

    // A mode a later version wrote comes back as it was; switching modes drops it.
    const DevotionalProfile later = decodedProfile(R"({"readingMode": "lectioDivina", "depth": "verse", "streakGoal": [7, 30]})");
    EXPECT_EQ(later.readingMode, ScriptureReadingMode::curated);
    EXPECT_EQ(later.unknownJson, Json({{"streakGoal", {7, 30}}, {"readingMode", "lectioDivina"}}));
    EXPECT_EQ(later.toJson()["readingMode"], "lectioDivina");
    EXPECT_EQ(DevotionalProfile::fromJson(later.toJson()), later);
    FakeClock clock;
    // A deliberate choice must remove the kept text, or toJson would go on writing lectioDivina
    // over the new mode. The other unknown keys stay.
    const DevotionalProfile switched = later.withReadingMode(ScriptureReadingMode::shuffle, clock);
    EXPECT_EQ(switched.toJson()["readingMode"], "shuffle");
    EXPECT_EQ(switched.unknownJson, Json({{"streakGoal", {7, 30}}}));
    EXPECT_TRUE(later.unknownJson.contains("readingMode")) << "the source keeps its map";
}

TEST(DevotionalProfileJson, AValueOfTheWrongTypeFailsTheDecoding)
{
    // Unlike the enums and the language, the flags, the salt and the plain texts do not fall back
    // on a wrong type: one bad value fails the whole profile. So does JSON that is not an object.
    for (const char *json : {R"({"skipped": "yes"})", R"({"freeOrder": 1})", R"({"translationId": 5})", R"({"shuffleSalt": "12"})",
             R"({"weeklyPlanStart": true})", R"({"rovoderPlanStart": ["2024-01-01"]})", R"([])"}) {
        EXPECT_THROW(decodedProfile(json), JsonDecodeError) << json;
    }
}

TEST(DevotionalProfileJson, WritesTheKnownKeysInOrderThenTheUnknownOnes)
{
    const DevotionalProfile setUp = DevotionalProfile::defaultProfile().copyWith({.depth = DevotionalDepth::passage,
        .faithStage = FaithStage::seeker,
        .familiarity = ScriptureFamiliarity::beginner,
        .skipped = false});
    // The exact text pins the key order and shows that fields without a value, such as
    // translationId or shuffleSalt, are left out and not written as null.
    EXPECT_EQ(toJsonString(setUp.toJson()),
        QStringLiteral(R"({"depth":"passage","cadence":"daily","faithStage":"seeker","familiarity":"beginner","readingMode":"curated",)"
                       R"("freeOrder":true,"skipped":false,"language":"en"})"));

    // The input is out of order on purpose, with the unknown key first. The output puts the known
    // keys in their fixed order and zeta after them.
    const DevotionalProfile full = decodedProfile(R"({"zeta": 1, "language": "es", "translationId": "web", "rovoderPlanStart": "2026-01-02",
        "shuffleSalt": 42, "weeklyPlanStart": "2026-01-05", "readingMode": "ntYear", "cadence": "fewTimesWeek"})");
    EXPECT_EQ(toJsonString(full.toJson()),
        QStringLiteral(R"({"depth":"chapter","cadence":"fewTimesWeek","faithStage":"growing","familiarity":"some","readingMode":"ntYear",)"
                       R"("translationId":"web","shuffleSalt":42,"weeklyPlanStart":"2026-01-05","rovoderPlanStart":"2026-01-02",)"
                       R"("freeOrder":true,"skipped":false,"language":"es","zeta":1})"));
    EXPECT_EQ(DevotionalProfile::fromJson(full.toJson()), full);
    EXPECT_EQ(full.weeklyPlanStartDate(), QDate(2026, 1, 5));
    EXPECT_EQ(full.rovoderPlanStartDate(), QDate(2026, 1, 2));
    // The plan starts are stored as text and only parsed on request. An empty text or a day that
    // does not exist, such as 30 February, still decodes but yields no date.
    EXPECT_FALSE(decodedProfile(R"({"weeklyPlanStart": ""})").weeklyPlanStartDate());
    EXPECT_FALSE(decodedProfile(R"({"rovoderPlanStart": "2026-02-30"})").rovoderPlanStartDate());
}

TEST(DevotionalProfileModes, SaltAndPlanStartsAreMadeOnceAndNeverCleared)
{
    FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    const DevotionalProfile start = DevotionalProfile::defaultProfile();

    // Choosing a mode fills in only what that mode needs: rovoder gets its own start, while the
    // weekly start and the salt stay unset.
    const DevotionalProfile rovoder = start.withReadingMode(ScriptureReadingMode::rovoder, clock);
    EXPECT_EQ(rovoder.rovoderPlanStart, QStringLiteral("2026-03-02"));
    EXPECT_FALSE(rovoder.weeklyPlanStart);
    EXPECT_FALSE(rovoder.shuffleSalt);
    // Nine days on, the clock reads 2026-03-11. Choosing the same mode again must keep the start
    // of 2026-03-02, or the reader would be thrown back to the beginning of the plan.
    clock.advance(24h * 9);
    EXPECT_EQ(rovoder.withReadingMode(ScriptureReadingMode::rovoder, clock).rovoderPlanStart, QStringLiteral("2026-03-02"));

    const DevotionalProfile shuffled = rovoder.withReadingMode(ScriptureReadingMode::shuffle, clock);
    ASSERT_TRUE(shuffled.shuffleSalt);
    // The salt is the low 31 bits of the clock's microseconds, so it lies between 0 and
    // 2147483647. It can be compared with a fresh reading only because the fake clock has not
    // moved since the switch.
    EXPECT_EQ(*shuffled.shuffleSalt, clock.nowUs() & 0x7fffffff);
    EXPECT_EQ(DevotionalProfile::newShuffleSalt(clock), *shuffled.shuffleSalt);
    // The hour makes a newly made salt differ: 3600000000 microseconds modulo 2^31 is 1452516352,
    // not 0. Equal salts below therefore prove that the first one was kept.
    clock.advance(1h);
    // The whole-canon mode uses a salt too and finds the one made for shuffle. Going back to
    // curated, which uses none, does not clear it.
    const DevotionalProfile curated
        = shuffled.withReadingMode(ScriptureReadingMode::wholeCanon, clock).withReadingMode(ScriptureReadingMode::curated, clock);
    EXPECT_EQ(curated.shuffleSalt, shuffled.shuffleSalt);
    EXPECT_EQ(curated.rovoderPlanStart, QStringLiteral("2026-03-02"));
    EXPECT_EQ(curated.readingMode, ScriptureReadingMode::curated);

    // The three weekly plans share one start.
    const DevotionalProfile ntYear = curated.withReadingMode(ScriptureReadingMode::ntYear, clock);
    // The weekly start was still unset, so it takes the clock's current day, not the day of the
    // rovoder plan.
    EXPECT_EQ(ntYear.weeklyPlanStart, QStringLiteral("2026-03-11"));
    clock.advance(24h * 30);
    EXPECT_EQ(ntYear.withReadingMode(ScriptureReadingMode::psalmsProverbs, clock).weeklyPlanStart, QStringLiteral("2026-03-11"));
    // A mode outside the weekly plans leaves their start alone, so a later return to one of them
    // resumes the same count.
    EXPECT_EQ(ntYear.withReadingMode(ScriptureReadingMode::canonical, clock).weeklyPlanStart, QStringLiteral("2026-03-11"));
}

TEST(DevotionalProfileModes, TheVerseOfTheDayPoolAndSaltFollowTheMode)
{
    // Only curated and shuffle draw from the curated pool. The salt goes with shuffle and whole
    // canon, the two modes with a random order; the others report none.
    const struct
    {
        ScriptureReadingMode mode;
        DailyVersePool pool;
        bool salted;
    } cases[] = {
        {ScriptureReadingMode::curated, DailyVersePool::curated, false},
        {ScriptureReadingMode::shuffle, DailyVersePool::curated, true},
        {ScriptureReadingMode::wholeCanon, DailyVersePool::wholeCanon, true},
        {ScriptureReadingMode::canonical, DailyVersePool::wholeCanon, false},
        {ScriptureReadingMode::rovoder, DailyVersePool::wholeCanon, false},
        {ScriptureReadingMode::genreWeekly, DailyVersePool::wholeCanon, false},
        {ScriptureReadingMode::ntYear, DailyVersePool::wholeCanon, false},
        {ScriptureReadingMode::psalmsProverbs, DailyVersePool::wholeCanon, false},
    };
    for (const auto &c : cases) {
        // The salt is set in every row, so a missing result comes from the mode and not from a
        // missing salt.
        const DevotionalProfile profile = DevotionalProfile::defaultProfile().copyWith({.readingMode = c.mode, .shuffleSalt = 77});
        EXPECT_EQ(profile.votdPool(), c.pool) << printedName(c.mode).toStdString();
        EXPECT_EQ(profile.votdShuffleSalt(), c.salted ? std::optional<qint64>(77) : std::nullopt) << printedName(c.mode).toStdString();
    }
    // copyWith sets only the fields it is given, whereas withReadingMode would have made a salt.
    // Shuffle without one reports none.
    EXPECT_FALSE(DevotionalProfile::defaultProfile().copyWith({.readingMode = ScriptureReadingMode::shuffle}).votdShuffleSalt());
}

TEST(DevotionalProfileUnknownKeys, MergeLeavesTheBasesKnownKeysOutAndLetsTheOverlayWin)
{
    // Known keys are dropped from the base, here depth and readingMode. Of the rest, b is in both
    // and takes the overlay's 3.
    const Json base = {{"depth", "verse"}, {"readingMode", "lectioDivina"}, {"a", 1}, {"b", 2}};
    const Json overlay = {{"b", 3}, {"c", {{"nested", true}}}};
    EXPECT_EQ(DevotionalProfile::mergeUnknownJson(base, overlay), Json({{"a", 1}, {"b", 3}, {"c", {{"nested", true}}}}));
    // The overlay is not filtered, so a mode text it kept from a later version gets through the
    // merge.
    EXPECT_EQ(DevotionalProfile::mergeUnknownJson(overlay, {{"readingMode", "later"}}),
        Json({{"b", 3}, {"c", {{"nested", true}}}, {"readingMode", "later"}}));
    // Null on either side counts as an empty map, and the result is an object, not null.
    EXPECT_EQ(DevotionalProfile::mergeUnknownJson(nullptr, nullptr), Json::object());
}

TEST(DevotionalProfileEquality, ComparesFieldsAndUnknownEntriesInAnyOrder)
{
    const DevotionalProfile a = decodedProfile(R"({"depth": "verse", "x": 1, "y": {"k": [1, 2]}})");
    const DevotionalProfile b = decodedProfile(R"({"y": {"k": [1, 2]}, "depth": "verse", "x": 1})");
    EXPECT_EQ(a, b);
    // Equal profiles must hash alike whatever the order of their keys, or a QSet could hold both.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, decodedProfile(R"({"depth": "verse", "x": 2, "y": {"k": [1, 2]}})"));
    EXPECT_NE(a, decodedProfile(R"({"depth": "verse", "x": 1})"));
    EXPECT_NE(a, a.copyWith({.language = QStringLiteral("es")}));
    // The field is set but holds a null string, which differs from a field that is not set.
    EXPECT_NE(a, a.copyWith({.weeklyPlanStart = QString()})) << "an empty start is not no start";
    EXPECT_NE(DevotionalProfile::defaultProfile(), decodedProfile("{}"));
    // a and b collapse into one entry, and the default profile is the second.
    const QSet<DevotionalProfile> profiles = {a, b, DevotionalProfile::defaultProfile()};
    EXPECT_EQ(profiles.size(), 2);
}

} // namespace
