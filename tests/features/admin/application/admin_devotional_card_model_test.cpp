/*
 * Checks the texts and bar rows of the devotional usage card, built from records decoded out of
 * short JSON literals. Each test decodes a DevotionalUsage, hands it or one of its lists to the
 * functions for one part of the card, and compares labels, counts, scales and notes. The inputs
 * are chosen so that halves round up, singular and plural both occur, and missing or unknown
 * values show what they fall back to.
 */
#include "features/admin/application/admin_devotional_card_model.h"

#include <gtest/gtest.h>

namespace {

// Dereferences the decoded record without a check, so the text must be one that fromJson accepts.
DevotionalUsage devotionalUsageOf(const char *json)
{
    return *DevotionalUsage::fromJson(Json::parse(json));
}

// Keeps the row order, so comparing the result checks the sequence as well as the wording.
QStringList labelsOf(const QList<AdminBarRowModel> &rows)
{
    QStringList labels;
    for (const AdminBarRowModel &row : rows) {
        labels.append(row.label);
    }
    return labels;
}

} // namespace

TEST(AdminDevotionalCardModel, TheHeaderSubtitleAndDaysFollowTheRecordAndTheWindow)
{
    // Without active days there is nothing to divide by, so the header says "no activity" even
    // with 5 banked days. Otherwise 1 of 8 is 12.5%, shown as 13%.
    EXPECT_EQ(devotionalHeader(devotionalUsageOf(R"({"activeDays": 0, "bankedDays": 5})"), "7d"), "no activity · 7d");
    EXPECT_EQ(devotionalHeader(devotionalUsageOf(R"({"activeDays": 8, "bankedDays": 1})"), "7d"), "13% of days banked · 7d");

    // 30 of 40 sessions give the 75%. In the empty record below, the guest and session parts
    // vanish instead of showing zeros.
    EXPECT_EQ(devotionalSubtitle(devotionalUsageOf(R"({"guests": 3, "sessionsStarted": 40, "sessionsCompleted": 30})")),
        "People with any devotional activity in the window · 3 of them guests (no account, counted by device) · 40 sessions "
        "started, 75% reached the finish · streak shared with Paths");
    EXPECT_EQ(devotionalSubtitle(devotionalUsageOf("{}")), "People with any devotional activity in the window · streak shared with Paths");

    // Hours are rounded up to whole days, so 25 needs 2. The result stays between 1 and 90: 0
    // hours still gives one day, and 2400 hours, which would be 100 days, gives 90.
    const QList<QPair<qint64, int>> days{{1, 1}, {24, 1}, {25, 2}, {168, 7}, {2400, 90}, {0, 1}};
    for (const auto &[hours, expected] : days) {
        EXPECT_EQ(adminSeriesDays(hours), expected) << hours;
    }
    EXPECT_FALSE(adminSeriesHasActivity({0, 0, 0}));
    EXPECT_TRUE(adminSeriesHasActivity({0, 2, 0}));
    EXPECT_EQ(adminPeoplePerDayLabel(7), "PEOPLE PER DAY · 7d");
}

TEST(AdminDevotionalCardModel, PlanRowsPutModesBeforeIndentedDepthsAgainstOneMaximum)
{
    const DevotionalUsage usage = devotionalUsageOf(R"({
        "modes": [{"mode": "curated", "users": 3}, {"mode": "genreWeekly", "users": 1}, {"mode": "mystery", "users": 2}, {"users": 2}],
        "depths": [{"depth": "verse", "users": 5}, {"depth": "chapter", "users": 1}]})");
    // All rows share the maximum 5, which comes from a depth, so mode and depth bars can be
    // compared. An unknown mode shows its key and a missing one reads "null". The share in the
    // note divides by the users of the modes alone, 3 + 1 + 2 + 2 = 8; the depths are not added.
    const QList<AdminBarRowModel> rows = devotionalPlanRows(usage.modes, usage.depths);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(labelsOf(rows), (QStringList{"Curated rotation", "Bible in a year", "mystery", "null", "One verse", "Whole chapter"}));
    EXPECT_EQ(rows[0], (AdminBarRowModel{"Curated rotation", 3, 5, false}));
    EXPECT_EQ(rows[4], (AdminBarRowModel{"One verse", 5, 5, true}));
    // Only the year plan reads through: 1 of 8.
    EXPECT_EQ(devotionalPlanNote(usage.modes, usage.depths),
        "Each person counted once, by the plan their latest day reports · 13% are on a read-through plan rather than a verse a day · "
        "indented rows = reading depth");

    // Without modes there is no total to take a share of, so the note leaves that part out.
    const DevotionalUsage depthsOnly = devotionalUsageOf(R"({"depths": [{"depth": "passage", "users": 2}]})");
    EXPECT_EQ(labelsOf(devotionalPlanRows(depthsOnly.modes, depthsOnly.depths)), QStringList{"Short passage"});
    EXPECT_EQ(devotionalPlanNote(depthsOnly.modes, depthsOnly.depths),
        "Each person counted once, by the plan their latest day reports · indented rows = reading depth");
}

TEST(AdminDevotionalCardModel, TheReadingLineCountsReadersAndFinishersAndItsNoteNamesPaths)
{
    struct Case
    {
        const char *reading;
        qint64 bankedDays;
        const char *line;
        const char *note;
    };
    // The first two cases differ only in banked days: 5 banked against 5 reading days leaves
    // nothing over, while 7 leaves the 2 that the note puts down to Paths. The third has fewer
    // banked than reading days and mentions no difference. The last shows that finishers alone do
    // not produce a line.
    const Case cases[] = {
        {R"({"readers": 0, "readingDays": 5, "finishers": 1, "chapters": 0})", 5,
            "5 person-days finished the reading · 1 has finished a whole book.", ""},
        {R"({"readers": 0, "readingDays": 5, "finishers": 1, "chapters": 0})", 7,
            "5 person-days finished the reading · 1 has finished a whole book.",
            "2 more person-days banked the streak without finishing a reading — those are Paths"},
        {R"({"readers": 1, "readingDays": 3, "finishers": 2, "chapters": 9})", 0,
            "3 person-days finished the reading · 1 person has a read-through under way · 2 have finished a whole book.",
            "9 chapters covered across every reader"},
        {R"({"readers": 4, "readingDays": 0})", 0, "0 person-days finished the reading · 4 people have a read-through under way.", ""},
        {R"({"finishers": 3})", 0, "", ""},
    };
    for (const Case &c : cases) {
        const DevotionalReadingProgress reading = DevotionalReadingProgress::fromJson(Json::parse(c.reading));
        EXPECT_EQ(devotionalReadingLine(reading), QString::fromUtf8(c.line)) << c.reading;
        EXPECT_EQ(devotionalReadingNote(reading, c.bankedDays), QString::fromUtf8(c.note)) << c.reading;
    }
}

TEST(AdminDevotionalCardModel, StreakRowsAreTheFiveBucketsMeasuredAgainstEveryBucketSent)
{
    // Bucket 7 belongs to none of the five rows, so each count is 0, but its 4 users still set the
    // scale.
    const DevotionalUsage onlySeven = devotionalUsageOf(R"({"streaks": [{"bucket": 7, "users": 4}]})");
    const QList<AdminBarRowModel> rows = devotionalStreakRows(onlySeven.streaks);
    EXPECT_EQ(labelsOf(rows), (QStringList{"30+ days", "7–29 days", "2–6 days", "1 day", "No streak"}));
    for (const AdminBarRowModel &row : rows) {
        EXPECT_EQ(row.count, 0);
        EXPECT_EQ(row.max, 4);
        // Only the "No streak" row is indented.
        EXPECT_EQ(row.sub, row.label == "No streak");
    }
    // When a bucket is sent twice the later entry wins: the row shows 5, not 2 and not the sum 7.
    const DevotionalUsage later = devotionalUsageOf(R"({"streaks": [{"bucket": 1, "users": 2}, {"bucket": 1, "users": 5}]})");
    EXPECT_EQ(devotionalStreakRows(later.streaks)[3], (AdminBarRowModel{"1 day", 5, 5, false}));

    // A longest streak of 0 drops the closing part of the note.
    EXPECT_EQ(devotionalStreakNote(0), "Each person counted once by their latest report · \"No streak\" = lapsed since.");
    EXPECT_EQ(devotionalStreakNote(12),
        "Each person counted once by their latest report · \"No streak\" = lapsed since · longest seen: 12 days.");
}

TEST(AdminDevotionalCardModel, RetentionRowsShareTheCohortAndShowOnlyWithPeople)
{
    // Every rate is taken from the cohort of 8: 3 of 8 is 37.5%, shown as 38%. The second banked
    // day is not sent and counts as 0.
    const DevotionalUsage usage = devotionalUsageOf(R"({"retention": {"people": 8, "bankedDay1": 8, "openedDay2": 3, "returnedAny": 1}})");
    ASSERT_TRUE(devotionalShowsRetention(usage));
    const QList<AdminBarRowModel> rows = devotionalRetentionRows(*usage.retention);
    EXPECT_EQ(labelsOf(rows),
        (QStringList{"Banked day one", "Opened on day two", "Banked day two", "Came back within a week", "Came back at all"}));
    EXPECT_EQ(rows[1], (AdminBarRowModel{"Opened on day two", 3, 8, false, "38%"}));
    EXPECT_EQ(rows[2].note, "0%");
    EXPECT_EQ(devotionalRetentionNote(*usage.retention),
        "Cohort = 8 people whose first devotional day was in this window and at least three days ago · a person is their account, or "
        "their install when signed out.");

    EXPECT_FALSE(devotionalShowsRetention(devotionalUsageOf("{}")));
    // A cohort of 0 hides the section, and the rows still give 0% instead of dividing by zero,
    // even though 2 are reported as returned.
    const DevotionalUsage empty = devotionalUsageOf(R"({"retention": {"people": 0, "openedDay2": 2}})");
    EXPECT_FALSE(devotionalShowsRetention(empty));
    EXPECT_EQ(devotionalRetentionRows(*empty.retention)[1].note, "0%");
}

TEST(AdminDevotionalCardModel, HistoryLinesNeedTheirOwnFigures)
{
    // The percentage comes from the right and wrong answers, 3 of 4, while the 12 in the text is
    // the history's own quizAnswers. Levels 4 and 5 both read "4+ journeys" but stay separate
    // entries, and -1 is shown as a bare number.
    const DevotionalUsage full = devotionalUsageOf(R"({"quizRight": 3, "quizWrong": 1,
        "levels": [{"level": 1, "users": 4}, {"level": 4, "users": 2}, {"level": 5, "users": 1}, {"level": -1, "users": 1}],
        "history": {"journeyDays": 3, "quizAnswers": 12, "multiLevelUsers": 2}})");
    EXPECT_EQ(devotionalHistoryAccuracyLine(full), "Quiz accuracy 75% over 12 answers.");
    EXPECT_EQ(devotionalHistoryLevelsLine(full), "Deepest journey in a day: 1 ×4 · 4+ journeys ×2 · 4+ journeys ×1 · -1 ×1");

    // Five answers without any right or wrong count give no accuracy line. The levels line is
    // empty as well, with no multiLevelUsers in the history.
    const DevotionalUsage ungraded = devotionalUsageOf(R"({"levels": [{"level": 2, "users": 1}], "history": {"quizAnswers": 5}})");
    EXPECT_TRUE(devotionalHistoryAccuracyLine(ungraded).isEmpty());
    EXPECT_TRUE(devotionalHistoryLevelsLine(ungraded).isEmpty());
    EXPECT_TRUE(devotionalUsageOf(R"({"steps": [{"kind": "hymn", "viewed": 3}], "progress": [{"steps": 8, "days": 2}], "history": {}})")
                    .history.isEmpty());
}

TEST(AdminDevotionalCardModel, ProgressRowsTakeTheLaterElementAndCountEntriesOutsideTheRange)
{
    // Eight steps are sent twice and the later 3 days replace the 1. The entry with 11 steps has
    // no row, yet it counts in both totals: the sum is 3 + 2 + 5 = 10 and the maximum is 5. The
    // share in the note is therefore 3 of 10.
    const DevotionalUsage usage
        = devotionalUsageOf(R"({"progress": [{"steps": 8, "days": 1}, {"steps": 8, "days": 3}, {"steps": 2, "days": 2},
        {"steps": 11, "days": 5}]})");
    const DevotionalProgressTotals totals(usage.progress);
    EXPECT_EQ(totals.sum, 10);
    EXPECT_EQ(totals.max, 5);
    EXPECT_EQ(devotionalProgressHead(totals), (AdminBarRowModel{"All 8 steps", 3, 5, false}));
    const QList<AdminBarRowModel> subRows = devotionalProgressSubRows(totals);
    EXPECT_EQ(labelsOf(subRows), (QStringList{"7 steps", "6 steps", "5 steps", "4 steps", "3 steps", "2 steps", "1 step"}));
    // The rows run from 7 steps down to 1, so index 5 is the one for 2 steps.
    EXPECT_EQ(subRows[5], (AdminBarRowModel{"2 steps", 2, 5, true}));
    EXPECT_EQ(devotionalProgressNote(totals, false),
        "Person-days by steps of the first journey finished · 30% finished all eight · tap to see the rest.");
    // The flag stands for the opened list, where the hint to tap is dropped.
    EXPECT_EQ(devotionalProgressNote(totals, true), "Person-days by steps of the first journey finished · 30% finished all eight.");
}

TEST(AdminDevotionalCardModel, StepRowsKeepTheStepsUsedWithTheirDetail)
{
    // A bar shows the times done, measured against the largest, 9. The hymn has neither views nor
    // completions and is left out despite its 3 users, while the last step stays with more done
    // than viewed. An average of 4230 ms reads 4.2s; a zero or missing one adds nothing to the
    // note.
    const DevotionalUsage usage = devotionalUsageOf(R"({"steps": [
        {"kind": "scripture", "viewed": 12, "done": 9, "users": 1, "avgMs": 4230},
        {"kind": "lexicon_quiz", "viewed": 2, "done": 0, "users": 2, "avgMs": 0},
        {"kind": "hymn", "viewed": 0, "done": 0, "users": 3},
        {"kind": "reflect", "viewed": 1, "done": 4, "users": 1}]})");
    const QList<AdminBarRowModel> rows = devotionalStepRows(usage.steps);
    // A kind without a label, here lexicon_quiz, is shown by its key unchanged.
    EXPECT_EQ(labelsOf(rows), (QStringList{"Scripture", "lexicon_quiz", "Reflect & pray"}));
    EXPECT_EQ(rows[0], (AdminBarRowModel{"Scripture", 9, 9, false, "12 viewed · 1 person · 4.2s"}));
    EXPECT_EQ(rows[1].note, "2 viewed · 2 people");
    EXPECT_EQ(rows[2].note, "1 viewed · 1 person");
    EXPECT_TRUE(devotionalStepRows(devotionalUsageOf(R"({"steps": [{"kind": "hymn"}]})").steps).isEmpty());
}
