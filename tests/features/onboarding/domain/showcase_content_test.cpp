/*
 * Checks the numbers and tables behind the welcome showcases: marquee speeds and shifts, library
 * rows and tile colours, topic rows, donut arcs, widget pictures and the demo week. Marquee widths
 * feed the period functions, and a progress from 0 to 1 feeds the shift. The other functions turn
 * an index, a list or a width into something to draw. No clock or stored state is involved, so
 * equal input has to give equal output.
 */
#include "features/onboarding/domain/showcase_content.h"

#include "data/default_topics.h"

#include <gtest/gtest.h>

TEST(ShowcaseContentTest, LibraryMarqueePeriodsFollowTheSetWidthWithinTheirBounds)
{
    // A tile adds 68 px, and the period fits 24 px a second held between 8 and 40 seconds: 6 tiles
    // are 408 px and take 17 s, 7 are 476 px and take 19.833 s. A 100 px set would take about 4 s
    // and is raised to 8; 2000 px would take 83 s and is cut to 40.
    const struct
    {
        double width;
        int period;
    } rows[] = {
        {libraryMarqueeSetWidth(6), 17000},
        {libraryMarqueeSetWidth(7), 19833},
        {100, 8000},
        {2000, 40000},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(libraryMarqueePeriodMs(row.width), row.period) << row.width;
    }
    EXPECT_DOUBLE_EQ(libraryMarqueeSetWidth(6), 408);
}

TEST(ShowcaseContentTest, MarqueeShiftIsSeamlessAtTheEndOfALoopInBothDirections)
{
    const double w = 408;
    // Both directions stay between -w and 0, the range two copies can cover. At a quarter,
    // direction -1 has gone from 0 to -102, while direction 1 has come from -408 up to -306.
    EXPECT_DOUBLE_EQ(marqueeShift(0.25, w, -1), -102);
    EXPECT_DOUBLE_EQ(marqueeShift(0.25, w, 1), -306);
    for (const int direction : {-1, 1}) {
        // Two copies side by side: a shift of a whole set shows the same picture.
        const double start = marqueeShift(0, w, direction);
        const double end = marqueeShift(1, w, direction);
        EXPECT_DOUBLE_EQ(std::fmod(std::abs(end - start), w), 0) << direction;
    }
    EXPECT_EQ(libraryRowDirection(0), -1);
    EXPECT_EQ(libraryRowDirection(1), 1);
    EXPECT_EQ(libraryRowDirection(4), -1);
}

TEST(ShowcaseContentTest, LibrariesKeepTheirOrderChipsAndPortraitsUnderTheStorageBase)
{
    // This base ends in a slash, and the portrait URL below must not have it doubled.
    const QList<LibraryShowcase> shows = libraryShowcases(QStringLiteral("https://backend.example/storage/v1/object/public/"));
    ASSERT_EQ(shows.size(), 5);
    const char *const verses[] = {"Psalm 23:1", "Romans 8:1", "John 3:16", "Ephesians 2:8–9", "Soon"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shows[i].verse, QString::fromUtf8(verses[i]));
        EXPECT_EQ(shows[i].comingSoon, i == 4);
    }
    EXPECT_EQ(shows[0].items.size(), 6);
    EXPECT_EQ(shows[1].items.size(), 7);
    EXPECT_EQ(shows[2].items.size(), 7);
    EXPECT_EQ(shows[1].items[0].imageUrl,
        QStringLiteral("https://backend.example/storage/v1/object/public/commentaries/portraits/matthew_henry-128.jpg"));
    int shared = 0;
    for (const LibraryItem &item : shows[1].items) {
        shared += shows[2].items.contains(item) ? 1 : 0;
    }
    // Three items appear in both libraries, compared as whole items, so a change to one copy alone
    // lowers this count.
    EXPECT_EQ(shared, 3);
    for (const int plain : {0, 3, 4}) {
        for (const LibraryItem &item : shows[plain].items) {
            EXPECT_FALSE(item.imageUrl) << item.name.toStdString();
        }
    }
}

TEST(ShowcaseContentTest, TilePaletteCyclesBySixFromTheThemeColours)
{
    const Color accent = Color::argb(0xFF111111);
    const Color primary = Color::argb(0xFF222222);
    const QList<Color> palette = libraryTilePalette(accent, primary);
    // The first two places follow the theme and the later ones checked here are fixed colours.
    // Index 6 wraps round to the accent.
    EXPECT_EQ(libraryTileColour(palette, 0), accent);
    EXPECT_EQ(libraryTileColour(palette, 1), primary);
    EXPECT_EQ(libraryTileColour(palette, 2).toArgb(), 0xFF795548u);
    EXPECT_EQ(libraryTileColour(palette, 5).toArgb(), 0xFF3498DBu);
    EXPECT_EQ(libraryTileColour(palette, 6), accent);
}

TEST(ShowcaseContentTest, TopicMarqueePeriodsAddTheLastGapAndClamp)
{
    // The cycle adds a 10 px gap after the last topic, so that the next copy does not touch it:
    // (480 + 10) / 24 is 20.4167 s, rounded to 20417 ms. The short and long sets meet the bounds
    // of 9 and 45 seconds.
    const struct
    {
        double set;
        int period;
    } rows[] = {{480, 20417}, {100, 9000}, {1500, 45000}};
    for (const auto &row : rows) {
        EXPECT_EQ(topicMarqueePeriodMs(topicMarqueeCycleWidth(row.set)), row.period) << row.set;
    }
}

TEST(ShowcaseContentTest, TheFirstThirtyTopicsAreDealtAlternatelyIntoTwoRows)
{
    const QList<Topic> &topics = defaultTopics();
    ASSERT_GE(topics.size(), 30);
    const auto [first, second] = showcaseTopicRows(topics);
    ASSERT_EQ(first.size(), 15);
    ASSERT_EQ(second.size(), 15);
    // Even positions go to the first row and odd ones to the second, so the rows read in turn give
    // the original order.
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(first[i].id, topics[2 * i].id);
        EXPECT_EQ(second[i].id, topics[2 * i + 1].id);
    }
    // Fewer topics than thirty deal what there is.
    const auto [a, b] = showcaseTopicRows(topics.mid(0, 3));
    // Positions 0 and 2 go to the first row and 1 to the second; an odd topic out lands in the
    // first.
    EXPECT_EQ(a.size(), 2);
    EXPECT_EQ(b.size(), 1);
}

TEST(ShowcaseContentTest, DonutArcsLeaveTheRemainderMutedAndClipAtTheFullCircle)
{
    // "begotten": 4, 2, 1, 1 of 9.
    const QList<DonutArc> begotten = lexiconDonutArcs({4, 2, 1, 1}, 5, 9);
    ASSERT_EQ(begotten.size(), 5);
    // Arcs start at -90 and each begins where the one before ends: 4 of 9 is 160 degrees, so the
    // second starts at 70. The last 1 of 9 is the 40 degree remainder, which closes the circle at
    // 270. The fifth colour goes unused, as there are only four counts.
    EXPECT_DOUBLE_EQ(begotten[0].start, -90);
    EXPECT_DOUBLE_EQ(begotten[0].sweep, 160);
    EXPECT_DOUBLE_EQ(begotten[1].start, 70);
    EXPECT_EQ(begotten[4].colour, -1);
    EXPECT_DOUBLE_EQ(begotten[4].sweep, 40);
    EXPECT_DOUBLE_EQ(begotten[4].start + begotten[4].sweep, 270);

    // Counts reaching the total leave no remainder.
    const QList<DonutArc> whole = lexiconDonutArcs({3, 1}, 2, 4);
    ASSERT_EQ(whole.size(), 2);
    EXPECT_NE(whole.last().colour, -1);

    // Only as many arcs as both lists hold; counts above the total stop at the circle.
    EXPECT_EQ(lexiconDonutArcs({1, 1, 1}, 2, 10).size(), 3);
    const QList<DonutArc> over = lexiconDonutArcs({6, 6}, 2, 9);
    // 6 of 9 is 240 degrees, so only 120 are left for the second arc and no remainder follows.
    ASSERT_EQ(over.size(), 2);
    EXPECT_DOUBLE_EQ(over[0].sweep + over[1].sweep, 360);
    // A total of zero gives no share to compute, so the list is empty.
    EXPECT_TRUE(lexiconDonutArcs({1}, 1, 0).isEmpty());
}

TEST(ShowcaseContentTest, WidgetGridMeasuresAndPicturesKeepTheirOrder)
{
    // The expected values are rounded to three decimals, hence the wider tolerance.
    EXPECT_NEAR(widgetGridRadius(320), 20.276, 1e-3);
    EXPECT_NEAR(widgetGridGap(320), 18.433, 1e-3);
    const QList<ShowcaseWidgetImage> images = showcaseWidgetImages();
    ASSERT_EQ(images.size(), 5);
    EXPECT_EQ(images[0].label, QStringLiteral("Letter of the Day widget"));
    EXPECT_EQ(images[4].label, QString::fromUtf8("Prepare for the Lord’s Day widget"));
    // Written with doubles, since 560 / 263 in integers would be 2.
    EXPECT_DOUBLE_EQ(images[4].aspect, 560.0 / 263.0);
}

TEST(ShowcaseContentTest, TheDemoWeekAndJourneyAreConstant)
{
    const QList<DevotionalDayMark> week = welcomeDevotionalWeek();
    ASSERT_EQ(week.size(), 7);
    // The dates are fixed, Monday to Sunday, so the showcase looks the same on whatever day it
    // runs.
    EXPECT_EQ(week[0].date, QDate(2026, 1, 5));
    EXPECT_EQ(week[6].date, QDate(2026, 1, 11));
    // Three days done, the fourth (8 January) as today and still open, the rest ahead. The done
    // count below follows from this: 1 for the first three, else 0, out of a total of 1.
    const DevotionalDayState states[] = {DevotionalDayState::done, DevotionalDayState::done, DevotionalDayState::done,
        DevotionalDayState::todayPending, DevotionalDayState::future, DevotionalDayState::future, DevotionalDayState::future};
    QStringList letters;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(week[i].state, states[i]) << i;
        EXPECT_EQ(week[i].done, i < 3 ? 1 : 0);
        EXPECT_EQ(week[i].total, 1);
        letters << week[i].label;
    }
    EXPECT_EQ(letters.join(QString()), QStringLiteral("MTWTFSS"));
    const QList<DevotionalStep> journey = welcomeDevotionalJourney();
    ASSERT_EQ(journey.size(), 1);
    EXPECT_EQ(journey[0].id, QStringLiteral("scripture"));
    EXPECT_EQ(journey[0].subtitle, QStringLiteral("Psalm 23"));
    EXPECT_EQ(journey[0].minutes, 4);
    EXPECT_EQ(journey[0].route, QStringLiteral("/bible"));
}
