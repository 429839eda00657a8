/*
 * Builds the texts and bar rows of the Paths card from small usage records and checks what is
 * kept, in which words and on which scale. Entries without activity drop out, shares are rounded
 * to whole percents, and missing totals give a plain sentence instead of a division by zero. The
 * daily series reads the present from a FakeClock, so the record and the window agree on the day.
 */
#include "features/admin/application/admin_paths_card_model.h"

#include "utils/clock.h"

#include <gtest/gtest.h>

namespace {

// The result is dereferenced unchecked, so the literal has to decode to a usage record; malformed
// text makes the parse throw.
PathsUsage pathsUsageOf(const char *json)
{
    return *PathsUsage::fromJson(Json::parse(json));
}

} // namespace

TEST(AdminPathsCardModel, TheHeaderAndSummarySayHowMuchWasAnsweredAndFinished)
{
    // 11 of 16 is 68.75%, shown as 69%. With no answers there is no share to compute and the
    // header says so.
    EXPECT_EQ(pathsHeader(pathsUsageOf(R"({"kinds": [{"kind": "topic", "answered": 16, "right": 11}]})"), "7d"), "69% right · 7d");
    EXPECT_EQ(pathsHeader(pathsUsageOf("{}"), "24h"), "no answers · 24h");

    // Each part appears when it has something to count: zero paths started leaves that part out,
    // while 30 of 40 rounds gives 75%.
    EXPECT_EQ(pathsSubtitle(pathsUsageOf(R"({"guests": 3, "triviaStarted": 40, "triviaCompleted": 30, "pathsStarted": 0})")),
        "People with any Paths activity in the window · 3 of them guests (no account, counted by device) · 40 rounds dealt, 75% finished");
    EXPECT_EQ(pathsSubtitle(pathsUsageOf(R"({"users": 0})")), "People with any Paths activity in the window");
    EXPECT_EQ(pathsSubtitle(pathsUsageOf(R"({"pathsStarted": 8, "pathsCompleted": 1})")),
        "People with any Paths activity in the window · 8 paths dealt, 13% finished");
}

TEST(AdminPathsCardModel, ThePeoplePerDaySeriesCoversTheWindowsDays)
{
    FakeClock clock;
    // The day key is made from the same clock the series is built with, so the record falls on the
    // last day whatever time the clock holds.
    const QString today = DevotionalUsage::dayKey(clock.now());
    const PathsUsage usage = *PathsUsage::fromJson(Json{{"daily", Json::array({Json{{"day", today.toStdString()}, {"users", 3}}})}});
    const QList<double> series = usage.usersSeries(adminSeriesDays(2160), clock);
    // 2160 hours are 90 days, and the list has one entry per day, with zeros where nothing was
    // sent.
    EXPECT_EQ(series.size(), 90);
    EXPECT_EQ(series.last(), 3);
    EXPECT_TRUE(adminSeriesHasActivity(series));
    // A day outside the window is ignored, so its five users do not count as activity.
    EXPECT_FALSE(adminSeriesHasActivity(pathsUsageOf(R"({"daily": [{"day": "1999-01-01", "users": 5}]})").usersSeries(7, clock)));
}

TEST(AdminPathsCardModel, ModeAndAccuracyRowsKeepWhatWasUsedWithTheirDetails)
{
    const PathsUsage usage = pathsUsageOf(R"({
        "modes": [{"mode": "catechism", "opens": 12, "users": 5, "avgMs": 65000}, {"mode": "trivia", "opens": 6, "users": 1, "avgMs": 0},
                  {"mode": "quiz", "opens": 2, "users": 2}, {"mode": "idle", "opens": 0, "users": 9}],
        "kinds": [{"kind": "confession", "answered": 9, "right": 2, "users": 1}, {"kind": "parable", "answered": 3, "right": 3, "users": 2},
                  {"kind": "topic", "answered": 0}]})");
    // A mode needs opens to be listed, so "idle" drops out despite its nine users. The rest share
    // the scale of 12, and an average time of zero is left out of the note.
    const QList<AdminBarRowModel> modes = pathsModeRows(usage.modes);
    ASSERT_EQ(modes.size(), 3);
    EXPECT_EQ(modes[0], (AdminBarRowModel{"Catechism", 12, 12, false, "5 people · 1m 05s"}));
    EXPECT_EQ(modes[1], (AdminBarRowModel{"Bible Trivia", 6, 12, false, "1 person"}));
    // An id without its own wording is shown unchanged.
    EXPECT_EQ(modes[2].label, "quiz");
    EXPECT_TRUE(pathsModeRows(pathsUsageOf(R"({"modes": [{"mode": "trivia", "opens": 0}]})").modes).isEmpty());

    const QList<AdminBarRowModel> kinds = pathsAccuracyRows(usage.kinds);
    ASSERT_EQ(kinds.size(), 2);
    // 2 of 9 is 22.2%, shown as 22%. The bar measures answers, not accuracy, on the shared scale
    // of 9.
    EXPECT_EQ(kinds[0], (AdminBarRowModel{"Creed & Confession", 9, 9, false, "22% right · 1 person"}));
    EXPECT_EQ(kinds[1], (AdminBarRowModel{"parable", 3, 9, false, "100% right · 2 people"}));

    const QList<QPair<QString, QString>> labels{{"catechism", "Catechism"}, {"topic", "Topic quiz"}, {"lexicon", "Lexicon"},
        {"analysis", "Interpretive Analysis"}, {"easy", "Easy"}, {"medium", "Medium"}, {"hard", "Hard"}, {"null", "null"}};
    for (const auto &[id, shown] : labels) {
        EXPECT_EQ(pathsAccuracyLabel(id), shown);
    }
}

TEST(AdminPathsCardModel, ScopeRowsMeasureQuickPlayAgainstTheScopesLargest)
{
    const PathsUsage usage = pathsUsageOf(R"({
        "scopes": [{"scope": "chapter", "rounds": 10, "users": 4}, {"scope": "gospels", "rounds": 2, "users": 1}, {"scope": "bible", "rounds": 0}],
        "quick": [{"level": "ramp", "rounds": 25}, {"level": "any", "rounds": 0}, {"level": "chaos", "rounds": 1}]})");
    const QList<AdminBarRowModel> rows = pathsScopeRows(usage.scopes, usage.quick);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], (AdminBarRowModel{"Chapter walk", 10, 10, false, "4 people"}));
    EXPECT_EQ(rows[1], (AdminBarRowModel{"Gospels", 2, 10, false, "1 person"}));
    // Quick play is measured against the scopes' largest, 10, so its 25 rounds go beyond the
    // scale. The flag set here sets these rows apart from the scope rows.
    EXPECT_EQ(rows[2], (AdminBarRowModel{"Easy to hard", 25, 10, true}));
    EXPECT_EQ(rows[3].label, "chaos");

    // Without a played scope there is no scale, so the quick play rounds are not listed either.
    const PathsUsage unplayed = pathsUsageOf(R"({"scopes": [{"scope": "bible", "rounds": 0}], "quick": [{"level": "easy", "rounds": 3}]})");
    EXPECT_TRUE(pathsScopeRows(unplayed.scopes, unplayed.quick).isEmpty());
    EXPECT_EQ(pathsScopeLabel("old_testament"), "Old Testament");
    EXPECT_EQ(pathsScopeLabel("missed"), "Missed questions");
}

TEST(AdminPathsCardModel, ReachAndRetentionReadAsSentences)
{
    // The verb and the noun follow the count, and the whole books are added in brackets when there
    // are some.
    const PathsReach one = PathsReach::fromJson(Json::parse(R"({"walkers": 1, "medianChapters": 3, "chaptersDone": 12, "booksDone": 1})"));
    EXPECT_TRUE(pathsShowsReach(one));
    EXPECT_EQ(pathsReachText(one), "1 person has finished a chapter · median 3, furthest 12 (1 whole book).");

    // Nobody has finished a chapter here, yet finished paths and best runs are enough to show the
    // section.
    const PathsReach paths = PathsReach::fromJson(Json::parse(R"({"walkers": 0, "pathsDone": 2, "bestMediumRun": 7, "bestHardRun": 1})"));
    EXPECT_TRUE(pathsShowsReach(paths));
    EXPECT_EQ(pathsReachText(paths), "0 people have finished a chapter · median 0, furthest 0.");
    EXPECT_EQ(
        pathsWalkNote(paths), "Furthest catechism walk: 2 paths · best runs 7 Medium, 1 Hard (the two achievements ask for 20 and 10).");
    EXPECT_EQ(pathsReachText(PathsReach::fromJson(Json::parse(R"({"walkers": 3, "booksDone": 2})"))),
        "3 people have finished a chapter · median 0, furthest 0 (2 whole books).");
    EXPECT_FALSE(pathsShowsReach(PathsReach{}));

    const PathsUsage usage = pathsUsageOf(R"({"retention": {"people": 8, "returnedDay2": 3}})");
    // The retention is dereferenced below, so the test has to stop here if it is absent.
    ASSERT_TRUE(pathsShowsRetention(usage));
    const QList<AdminBarRowModel> rows = pathsRetentionRows(*usage.retention);
    ASSERT_EQ(rows.size(), 5);
    // The scale is the whole cohort of 8, and 3 of 8 is 37.5%, shown as 38%.
    EXPECT_EQ(rows[1], (AdminBarRowModel{"Came back on day two", 3, 8, false, "38%"}));
    EXPECT_EQ(pathsRetentionFootnote(*usage.retention),
        "Cohort = 8 people whose first Paths day was in this window and at least three days ago · \"finished\" is a trivia round or a "
        "catechism path · a person is their account, or their install when signed out.");
    EXPECT_FALSE(pathsShowsRetention(pathsUsageOf("{}")));
    EXPECT_FALSE(pathsShowsRetention(pathsUsageOf(R"({"retention": {"people": 0}})")));
    // An empty cohort gives 0% and no division by zero, even though the card would not show these
    // rows.
    EXPECT_EQ(pathsRetentionRows(PathsRetention{})[0].note, "0%");
}
