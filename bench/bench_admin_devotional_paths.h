/*
 * Builds fixed Json replies in the key layout that DevotionalUsage::fromJson and
 * PathsUsage::fromJson take, so benchmarks can measure decoding and drawing without a server. Rows
 * come from short loops over literal key tables, with figures computed from the row index, so
 * equal clocks give equal replies. Both builders take their daily points from one shared helper,
 * which dates them back from the clock passed in. Code that later reads a record against a clock
 * needs one that stands on the same day.
 */
#pragma once

// The devotional and Paths records as a busy quarter reports them: every step kind, reading
// plan and depth, every question kind, difficulty, scope and Quick play level, and a day
// point for each of the 90 days up to the given clock's day.

#include "features/admin/application/admin_devotional_models.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <QDateTime>

// Points run from the oldest day to today. Users stay within 20 to 49 and banked within 10 to 18,
// so banked never exceeds users: i = 89 gives 43 and 18, i = 0 gives 20 and 10.
inline Json benchAdminDays(const Clock &clock)
{
    Json daily = Json::array();
    for (int i = 89; i >= 0; --i) {
        // The key comes from DevotionalUsage itself, so the sample days keep the format the model
        // uses for its own.
        const QString day = DevotionalUsage::dayKey(clock.now().addDays(-i));
        daily.push_back({{"day", day.toStdString()}, {"users", 20 + (i * 7) % 30}, {"banked", 10 + i % 9}});
    }
    return daily;
}

// 11 step kinds, 8 reading plans, 3 depths and 90 day points.
inline Json benchAdminDevotionalUsage(const Clock &clock)
{
    const char *kinds[] = {"scripture", "commentary", "topic_quiz", "confession", "catechism", "hymn", "word_study", "letter", "synthesis",
        "reflect", "practice"};
    Json steps = Json::array();
    // The bound must equal the length of kinds, since a larger one reads past the table. Done
    // stays below viewed throughout: 700 of 900 in the first row, 150 of 300 in the last.
    for (int i = 0; i < 11; ++i) {
        steps.push_back(
            {{"kind", kinds[i]}, {"viewed", 900 - i * 60}, {"done", 700 - i * 55}, {"users", 120 - i * 7}, {"avgMs", 4000 + i * 9000}});
    }
    const char *modes[] = {"curated", "shuffle", "wholeCanon", "canonical", "rovoder", "genreWeekly", "ntYear", "psalmsProverbs"};
    Json modeShares = Json::array();
    for (int i = 0; i < 8; ++i) {
        modeShares.push_back({{"mode", modes[i]}, {"users", 90 - i * 10}});
    }
    Json progress = Json::array();
    // This steps is an int that hides the Json array of the same name inside the loop; the reply
    // below uses the array again.
    for (int steps = 1; steps <= 8; ++steps) {
        progress.push_back({{"steps", steps}, {"days", 40 + steps * 9}});
    }
    // Some totals are tied together and should change together: the streak buckets add up to the
    // 240 users, right and wrong answers to the 1000 quizAnswers, and levels 2 and 4 to the 36
    // multiLevelUsers.
    return Json{{"users", 240}, {"guests", 60}, {"opens", 1900}, {"bankedUsers", 180}, {"bankedDays", 2100}, {"activeDays", 2600},
        {"sessionsStarted", 2400}, {"sessionsCompleted", 1900}, {"quizRight", 800}, {"quizWrong", 200}, {"longestStreak", 88},
        {"steps", steps},
        {"streaks",
            Json::array({{{"bucket", 4}, {"users", 12}}, {{"bucket", 3}, {"users", 40}}, {{"bucket", 2}, {"users", 70}},
                {{"bucket", 1}, {"users", 50}}, {{"bucket", 0}, {"users", 68}}})},
        {"levels", Json::array({{{"level", 1}, {"users", 80}}, {{"level", 2}, {"users", 30}}, {{"level", 4}, {"users", 6}}})},
        {"progress", progress}, {"daily", benchAdminDays(clock)},
        {"retention",
            {{"people", 90}, {"bankedDay1", 80}, {"openedDay2", 50}, {"bankedDay2", 40}, {"returnedWithin7", 60}, {"returnedAny", 70}}},
        {"modes", modeShares},
        {"depths",
            Json::array(
                {{{"depth", "verse"}, {"users", 90}}, {{"depth", "passage"}, {"users", 60}}, {{"depth", "chapter"}, {"users", 40}}})},
        {"reading", {{"readers", 70}, {"finishers", 9}, {"chapters", 1400}, {"readingDays", 1800}}},
        {"history", {{"journeyDays", 300}, {"quizAnswers", 1000}, {"multiLevelUsers", 36}}}};
}

// 2 modes, 8 question kinds and 3 difficulties, 6 scopes, 5 Quick play levels and 90 day points.
inline Json benchAdminPathsUsage(const Clock &clock)
{
    const char *kinds[] = {"catechism", "topic", "lexicon", "confession", "analysis", "parable", "prophecy", "doctrine"};
    Json kindRows = Json::array();
    // Right answers stay below answered ones in each row, from 600 of 900 down to 250 of 340.
    for (int i = 0; i < 8; ++i) {
        kindRows.push_back({{"kind", kinds[i]}, {"answered", 900 - i * 80}, {"right", 600 - i * 50}, {"users", 80 - i * 6}});
    }
    const char *levels[] = {"easy", "medium", "hard"};
    Json levelRows = Json::array();
    for (int i = 0; i < 3; ++i) {
        levelRows.push_back({{"level", levels[i]}, {"answered", 1200 - i * 300}, {"right", 1000 - i * 350}, {"users", 90 - i * 20}});
    }
    const char *scopes[] = {"chapter", "bible", "old_testament", "new_testament", "gospels", "missed"};
    Json scopeRows = Json::array();
    for (int i = 0; i < 6; ++i) {
        scopeRows.push_back({{"scope", scopes[i]}, {"rounds", 500 - i * 70}, {"users", 60 - i * 8}});
    }
    const char *quick[] = {"easy", "medium", "hard", "any", "ramp"};
    Json quickRows = Json::array();
    for (int i = 0; i < 5; ++i) {
        quickRows.push_back({{"level", quick[i]}, {"rounds", 120 - i * 15}});
    }
    // The opens of the two modes add up to the total, 1700 + 900 = 2600. Their users add up to
    // 260, more than the 210 in all, because one person may use both.
    return Json{{"users", 210}, {"guests", 50}, {"opens", 2600}, {"pathsStarted", 400}, {"pathsCompleted", 260}, {"triviaStarted", 1800},
        {"triviaCompleted", 1500}, {"activeDays", 1900}, {"bankedDays", 1200},
        {"modes",
            Json::array({{{"mode", "trivia"}, {"opens", 1700}, {"users", 170}, {"avgMs", 240000}},
                {{"mode", "catechism"}, {"opens", 900}, {"users", 90}, {"avgMs", 65000}}})},
        {"kinds", kindRows}, {"levels", levelRows}, {"scopes", scopeRows}, {"quick", quickRows},
        {"reach",
            {{"pathsDone", 40}, {"chaptersDone", 600}, {"booksDone", 6}, {"bestMediumRun", 22}, {"bestHardRun", 9}, {"medianChapters", 7},
                {"walkers", 120}}},
        {"retention",
            {{"people", 80}, {"finishedDay1", 70}, {"returnedDay2", 40}, {"finishedDay2", 30}, {"returnedWithin7", 50},
                {"returnedAny", 60}}},
        {"daily", benchAdminDays(clock)}};
}
