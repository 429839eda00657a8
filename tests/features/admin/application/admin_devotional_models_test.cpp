/*
 * Feeds hand-written JSON replies to the decoders of DevotionalUsage and PathsUsage and checks
 * what the screens derive from them: labels, daily series, answer totals and accuracy. Decoding
 * has three outcomes that the tests keep apart: a reply that is no object gives an empty optional,
 * a badly typed strict field throws JsonDecodeError, and a badly typed lenient field falls back to
 * zero or to nothing. The series depend on the current instant and the local time zone, so those
 * tests fix both before they ask for a series.
 */
#include "features/admin/application/admin_devotional_models.h"
#include "features/admin/application/admin_paths_models.h"

#include "scoped_time_zone.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

namespace {

// Builds an object with a single key, so that when a reply is refused only that key can be the
// cause.
Json withKey(const char *key, Json value)
{
    return Json{{key, std::move(value)}};
}

} // namespace

TEST(AdminDevotionalModels, DecodesStrictLenientAndTextValuesAsTheReplyRulesSay)
{
    // A reply of the wrong outer type is reported through the empty optional and does not throw,
    // unlike a bad field inside an object.
    EXPECT_FALSE(DevotionalUsage::fromJson(Json::array()));
    EXPECT_FALSE(DevotionalUsage::fromJson(Json("devotional")));

    // One reply mixes good, fractional, wrongly typed and missing values. It has to decode as a
    // whole, so each oddity in it must be one that the decoder tolerates.
    const std::optional<DevotionalUsage> usage = DevotionalUsage::fromJson(Json::parse(R"({
        "users": 3.9, "guests": 1, "bankedDays": 1, "activeDays": 8,
        "steps": [{"kind": 7, "viewed": 2, "done": 1, "users": 1}, {"kind": "scripture", "avgMs": 4500.7}, "not a step"],
        "modes": [{"users": 2}, {"mode": "curated", "users": "4"}],
        "depths": [{"depth": "verse", "users": 1.5}],
        "daily": [{"day": 20260915, "users": 4}, "2026-09-15", {"day": "2026-09-16", "users": 2, "banked": 1}],
        "retention": [1, 2],
        "reading": {"readers": "3", "readingDays": 5, "books": "whatever"},
        "history": null,
        "levels": [{"level": 4, "users": 2}, {"level": 5, "users": 1}, {"level": -1, "users": 1}]})"));
    ASSERT_TRUE(usage);
    // Fractions are cut, not rounded: 3.9 gives 3, and further down 4500.7 gives 4500 and 1.5
    // gives 1.
    EXPECT_EQ(usage->users, 3);
    EXPECT_EQ(usage->activeDays, 8);
    // The bare text in the list is dropped, while the two objects stay in their order.
    ASSERT_EQ(usage->steps.size(), 2);
    // A kind that is not text is turned into text, and a kind without a known name is its own
    // label.
    EXPECT_EQ(usage->steps[0].kind, QStringLiteral("7"));
    EXPECT_EQ(usage->steps[0].label(), QStringLiteral("7"));
    EXPECT_FALSE(usage->steps[0].avgMs);
    EXPECT_EQ(usage->steps[1].avgMs, std::optional<qint64>(4500));
    EXPECT_EQ(usage->steps[1].label(), QStringLiteral("Scripture"));
    ASSERT_EQ(usage->modes.size(), 2);
    // A missing mode reads as the text "null" and not as an empty string, so the entry stays in
    // the list with a visible label.
    EXPECT_EQ(usage->modes[0].mode, QStringLiteral("null"));
    EXPECT_EQ(usage->modes[0].label(), QStringLiteral("null"));
    EXPECT_FALSE(usage->modes[0].isReadThrough());
    // Counts inside a mode are lenient: the text "4" becomes 0. The top-level users count is
    // strict, and text there throws.
    EXPECT_EQ(usage->modes[1].users, 0);
    EXPECT_EQ(usage->modes[1].label(), QStringLiteral("Curated rotation"));
    EXPECT_EQ(usage->depths[0].users, 1);
    EXPECT_EQ(usage->depths[0].label(), QStringLiteral("One verse"));
    // A point needs its day as text. The object with the number 20260915 and the bare date string
    // are both dropped, which leaves one of three.
    ASSERT_EQ(usage->daily.size(), 1);
    EXPECT_EQ(usage->daily[0].day, QStringLiteral("2026-09-16"));
    // Retention of the wrong kind is absent when it is a list, but an object with a badly typed
    // count inside it throws, as the failing replies below show.
    EXPECT_FALSE(usage->retention);
    EXPECT_EQ(usage->reading.readers, 0);
    EXPECT_EQ(usage->reading.readingDays, 5);
    EXPECT_TRUE(usage->history.isEmpty());
    ASSERT_EQ(usage->levels.size(), 3);
    // Levels 4 and 5 share a label yet remain separate entries; nothing merges their users. A
    // negative level prints as its plain number.
    EXPECT_EQ(usage->levels[0].label(), QStringLiteral("4+ journeys"));
    EXPECT_EQ(usage->levels[1].label(), QStringLiteral("4+ journeys"));
    EXPECT_EQ(usage->levels[2].label(), QStringLiteral("-1"));

    // A strict count or a list of the wrong kind fails the whole record.
    const Json failing[] = {
        withKey("users", "3"),
        withKey("steps", Json::object()),
        withKey("daily", Json::array({Json{{"day", "2026-09-16"}, {"banked", "yes"}}})),
        withKey("steps", Json::array({Json{{"kind", "hymn"}, {"avgMs", "slow"}}})),
        withKey("retention", Json{{"people", "8"}}),
    };
    for (const Json &reply : failing) {
        // The dumped reply is added to the failure message because the loop alone would not tell
        // which entry was accepted.
        EXPECT_THROW(DevotionalUsage::fromJson(reply), JsonDecodeError) << reply.dump();
    }
}

TEST(AdminDevotionalModels, TheReadThroughPlansAreTheOnesThatCoverBooksInOrder)
{
    for (const char *mode : {"wholeCanon", "canonical", "rovoder", "genreWeekly", "ntYear", "psalmsProverbs"}) {
        // The extra parentheses are needed: the preprocessor would otherwise split the macro
        // argument at the comma inside the braces.
        EXPECT_TRUE((DevotionalModeShare{QString::fromLatin1(mode), 1}.isReadThrough())) << mode;
    }
    for (const char *mode : {"curated", "shuffle", "lexicon_quiz"}) {
        EXPECT_FALSE((DevotionalModeShare{QString::fromLatin1(mode), 1}.isReadThrough())) << mode;
    }
    EXPECT_EQ((DevotionalModeShare{QStringLiteral("genreWeekly"), 1}.label()), QStringLiteral("Bible in a year"));
}

TEST(AdminDevotionalModels, TheDayKeyIsTheLocalDateZeroPadded)
{
    // The key is taken from the local date, so the zone has to be fixed first. In a zone two hours
    // ahead, 23:30 UTC would already belong to the 19th.
    const ScopedTimeZone zone("UTC");
    EXPECT_EQ(DevotionalUsage::dayKey(QDateTime(QDate(2026, 9, 18), QTime(23, 30), Qt::UTC)), QStringLiteral("2026-09-18"));
    EXPECT_EQ(DevotionalUsage::dayKey(QDateTime(QDate(987, 1, 2), QTime(1, 0), Qt::UTC)), QStringLiteral("0987-01-02"));
}

TEST(AdminDevotionalModels, TheUsersSeriesEndsTodayOneValuePerDay)
{
    const ScopedTimeZone zone("UTC");
    const FakeClock clock(QDateTime(QDate(2026, 9, 18), QTime(12, 0), Qt::UTC));
    DevotionalUsage usage;
    // The points hold the 18th twice and one day ahead of the clock. A series of four covers the
    // 15th to the 18th and gives 0, 2, 0, 5: days without a point are zero, and the 5 replaces the
    // 3 and is not added to it.
    usage.daily = {{QStringLiteral("2026-09-10"), 9}, {QStringLiteral("2026-09-16"), 2}, {QStringLiteral("2026-09-18"), 3},
        {QStringLiteral("2026-09-18"), 5}, {QStringLiteral("2026-09-19"), 7}};
    EXPECT_EQ(usage.usersSeries(1, clock), QList<double>({5}));
    // The later point of a day wins; a day ahead and a day before the series are absent.
    EXPECT_EQ(usage.usersSeries(4, clock), QList<double>({0, 2, 0, 5}));
    // A length of zero or below gives an empty list, not an error.
    EXPECT_TRUE(usage.usersSeries(0, clock).isEmpty());
    EXPECT_TRUE(usage.usersSeries(-3, clock).isEmpty());

    // Paths reads its days the same way: today's 4 at the end, eight days ago outside.
    PathsUsage paths;
    paths.daily = {{QStringLiteral("2026-09-18"), 4}, {QStringLiteral("2026-09-10"), 9}};
    EXPECT_EQ(paths.usersSeries(7, clock), QList<double>({0, 0, 0, 0, 0, 0, 4}));
}

// Exact 24-hour steps back from the instant: within an hour of midnight next to a change
// of daylight-saving time a local day is met twice or skipped.
TEST(AdminDevotionalModels, TheSeriesStepsInWholeDaysAcrossADaylightSavingChange)
{
    const ScopedTimeZone zone("Europe/Berlin");
    DevotionalUsage usage;
    // Each date has its own value, so a result shows which days were read: 2, 2 is 25 October
    // twice, and 4, 6 is 28 and 30 March.
    usage.daily = {{QStringLiteral("2026-10-24"), 1}, {QStringLiteral("2026-10-25"), 2}, {QStringLiteral("2026-10-26"), 3},
        {QStringLiteral("2026-03-28"), 4}, {QStringLiteral("2026-03-29"), 5}, {QStringLiteral("2026-03-30"), 6}};
    // Clocks went back on 25 October: at 23:30 on the 25th (22:30 UTC) one day back is
    // 00:30 on the 25th again, so the 25th is met twice.
    const FakeClock autumn(QDateTime(QDate(2026, 10, 25), QTime(22, 30), Qt::UTC));
    EXPECT_EQ(usage.usersSeries(2, autumn), QList<double>({2, 2}));
    // Clocks went forward on 29 March: at 00:30 on the 30th (22:30 UTC on the 29th) one
    // day back is 23:30 on the 28th, so the 29th is skipped.
    const FakeClock spring(QDateTime(QDate(2026, 3, 29), QTime(22, 30), Qt::UTC));
    EXPECT_EQ(usage.usersSeries(2, spring), QList<double>({4, 6}));
}

TEST(AdminPathsModels, DecodesTheRecordAndDerivesAnswersAndAccuracy)
{
    const std::optional<PathsUsage> usage = PathsUsage::fromJson(Json::parse(R"({
        "users": 4, "opens": 9, "bankedDays": 2,
        "kinds": [{"kind": "catechism", "answered": 10, "right": 8}, {"kind": "topic", "answered": 5, "right": 1}],
        "levels": [{"level": "easy", "answered": 5, "right": 5}, 3],
        "scopes": [{"scope": "gospels", "rounds": "12", "users": 1}],
        "modes": [{"mode": "trivia", "opens": 3}, {"mode": "catechism", "opens": 12, "users": 5, "avgMs": 65000}],
        "reach": [1, 2], "retention": 8})"));
    ASSERT_TRUE(usage);
    // Answers are the 10 and 5 of the kinds plus the 5 of the levels, 20 in all. Right answers are
    // 8 + 1 + 5 = 14, so accuracy is 14 / 20 = 0.7.
    EXPECT_EQ(usage->answered(), 20);
    EXPECT_EQ(usage->pathAnswers(), 15);
    EXPECT_EQ(usage->triviaRight(), 5);
    ASSERT_TRUE(usage->accuracy());
    EXPECT_DOUBLE_EQ(*usage->accuracy(), 0.7);
    EXPECT_EQ(usage->levels.size(), 1);
    EXPECT_EQ(usage->scopes[0].rounds, 0);
    EXPECT_FALSE(usage->modes[0].avgMs);
    EXPECT_EQ(usage->modes[1].avgMs, std::optional<qint64>(65000));
    // A reach of the wrong kind becomes a record of zeros, whereas a retention of the wrong kind
    // is absent, so callers must test only the latter.
    EXPECT_EQ(usage->reach.walkers, 0);
    EXPECT_EQ(usage->reach.chaptersDone, 0);
    EXPECT_FALSE(usage->retention);

    const std::optional<PathsUsage> idle = PathsUsage::fromJson(Json::parse(R"({"kinds": [{"kind": "topic", "answered": 0}]})"));
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->answered(), 0);
    // With no answers there is nothing to divide by, so accuracy is unset and does not read as 0
    // percent.
    EXPECT_FALSE(idle->accuracy());
    EXPECT_EQ(PathsUsage::fromJson(Json::parse(R"({"reach": 3})"))->reach.medianChapters, 0);

    const Json failing[] = {
        withKey("users", "12"),
        withKey("triviaUsers", "two"),
        withKey("modes", Json::array({Json{{"mode", "trivia"}, {"avgMs", "x"}}})),
        withKey("quick", "easy"),
    };
    for (const Json &reply : failing) {
        EXPECT_THROW(PathsUsage::fromJson(reply), JsonDecodeError) << reply.dump();
    }
}
