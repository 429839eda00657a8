/*
 * Checks which verse a clock-driven source answers with. Given no classic verses it returns one
 * fixed verse, hook and theme shares included; given a list it returns the entry at the day's
 * ordinal modulo the list length. A fake clock sets the date, so the test can move to the next
 * day.
 */
#include "features/analyze/data/analyze_verse_of_day_source.h"

#include "services/daily/daily_content_service.h"
#include "utils/clock.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

FeaturedVerse classic(const char *bookId, const char *book, int chapter, int verse)
{
    FeaturedVerse v;
    v.passage = PassageRef{bookId, book, chapter, verse, std::nullopt};
    v.kindLabel = QStringLiteral("Interpretive Analysis");
    return v;
}

} // namespace

TEST(LocalAnalyzeVerseOfDaySource, TodaysClassicVerseOrTheFixedOne)
{
    FakeClock clock(QDateTime(QDate(2026, 6, 10), QTime(12, 0)));
    LocalAnalyzeVerseOfDaySource source(&clock);

    const FeaturedVerse fixed = runTask(source.resolve({}, "kjv"));
    EXPECT_EQ(fixed.passage, (PassageRef{"john", "John", 1, 1, std::nullopt}));
    EXPECT_EQ(fixed.kindLabel, "Topic Analysis");
    EXPECT_EQ(fixed.hook, QString::fromUtf8("Four doctrinal threads in eighteen words \u2014 the density of the prologue, measured."));
    EXPECT_EQ(fixed.distribution,
        (QList<ThemeShare>{{"The Word", AnalyzeHue::sky, 40}, {"Creation", AnalyzeHue::amber, 32}, {"Deity", AnalyzeHue::periwinkle, 28}}));
    EXPECT_EQ(fixed.kind, FeaturedAnalysisKind::verse);
    EXPECT_FALSE(fixed.isMultiPassage());

    const QList<FeaturedVerse> verses{classic("romans", "Romans", 8, 28), classic("isaiah", "Isaiah", 53, 5),
        classic("genesis", "Genesis", 50, 20), classic("micah", "Micah", 6, 8), classic("hebrews", "Hebrews", 11, 1)};
    // Taken from the local date of the clock the source reads, so the expected index is derived
    // and not written down.
    const qint64 ordinal = DailyContentService::dayOrdinal(clock.now().toLocalTime().date());
    EXPECT_EQ(runTask(source.resolve(verses, "kjv")), verses.at(ordinal % verses.size()));
    // With five verses a day at index 4 is followed by index 0. Starting at noon keeps the 24-hour
    // step on the next date.
    clock.advance(std::chrono::hours(24));
    EXPECT_EQ(runTask(source.resolve(verses, "kjv")), verses.at((ordinal + 1) % verses.size()));
}
