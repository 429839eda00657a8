/*
 * Checks two cards of bar rows, one counting by division of the canon and one by book within a
 * division. Data, selection and callbacks all go in through an options struct, and the tests read
 * the resulting rows back for their order, bar fraction and selection. Taps are sent to a row as a
 * mouse press and release and come out through the callbacks. Where a row animates, a manual
 * ticker moves the time.
 */
#include "shared/widgets/canon_distribution_card.h"

#include "shared/platform/motion_policy.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::sendMouse;

namespace {

CanonDistribution distribution(const QList<std::pair<BibleCanonDivision, int>> &counts)
{
    CanonDistribution value;
    value.divisionCounts = counts;
    return value;
}

} // namespace

TEST(CanonDistributionCard, NoCountsNoCard)
{
    CanonDistributionCard::Options options;
    CanonDistributionCard card(options);
    EXPECT_TRUE(card.isEmpty());
    // An empty card gives up all its room in a layout through a maximum size of zero, without
    // having to be hidden.
    EXPECT_EQ(card.maximumSize(), QSize(0, 0));
    CanonDivisionBooksCard books(CanonDivisionBooksCard::Options{});
    EXPECT_TRUE(books.isEmpty());
    EXPECT_EQ(books.maximumSize(), QSize(0, 0));
}

TEST(CanonDistributionCard, BarsAreShareOfTheLargestDivisionInCanonOrder)
{
    ScopedMotionPolicy still(false);
    CanonDistributionCard::Options options;
    // The counts are given out of canon order on purpose. The rows come back as 20, 10 and 5, and
    // divided by the largest count that makes 1.0, 0.5 and 0.25.
    options.distribution = distribution(
        {{BibleCanonDivision::paulineEpistles, 5}, {BibleCanonDivision::pentateuch, 20}, {BibleCanonDivision::gospelsAndActs, 10}});
    CanonDistributionCard card(options);
    ASSERT_EQ(card.rows().size(), 3);
    EXPECT_EQ(card.rows().at(0)->division(), BibleCanonDivision::pentateuch);
    EXPECT_DOUBLE_EQ(card.rows().at(0)->fraction(), 1.0);
    EXPECT_DOUBLE_EQ(card.rows().at(1)->fraction(), 0.5);
    EXPECT_DOUBLE_EQ(card.rows().at(2)->fraction(), 0.25);

    // With a largest count of 0 the share would be 0 / 0; the bars have to be empty instead. Zero
    // counts still get their rows, unlike an empty list.
    options.distribution = distribution({{BibleCanonDivision::pentateuch, 0}, {BibleCanonDivision::historical, 0}});
    CanonDistributionCard zeros(options);
    ASSERT_EQ(zeros.rows().size(), 2);
    for (CanonDivisionRow *row : zeros.rows()) {
        EXPECT_DOUBLE_EQ(row->fraction(), 0.0);
    }
}

TEST(CanonDistributionCard, ClearShowsWithAnySelectionAndRowsReportTheirDivision)
{
    ManualTickerProvider frames;
    ScopedMotionPolicy moving(true);
    // What is selected, and whether the clear button is expected. A book alone is enough for the
    // button, even with no division selected.
    struct Case
    {
        std::optional<BibleCanonDivision> division;
        std::optional<QString> book;
        bool clear;
    };
    for (const Case &c : std::vector<Case>{{std::nullopt, std::nullopt, false}, {std::nullopt, QStringLiteral("john"), true},
             {BibleCanonDivision::gospelsAndActs, std::nullopt, true}}) {
        std::optional<BibleCanonDivision> tapped;
        int cleared = 0;
        CanonDistributionCard::Options options;
        options.distribution = distribution({{BibleCanonDivision::pentateuch, 3}, {BibleCanonDivision::gospelsAndActs, 9}});
        options.selectedDivision = c.division;
        options.selectedBookId = c.book;
        options.onDivision = [&](BibleCanonDivision division) { tapped = division; };
        options.onClear = [&] { ++cleared; };
        CanonDistributionCard card(options, nullptr, &frames);
        card.resize(340, 160);
        // Without a selection the button does not exist at all, so the accessor returns null.
        EXPECT_EQ(card.clearButton() != nullptr, c.clear);
        if (card.clearButton()) {
            card.clearButton()->click();
            EXPECT_EQ(cleared, 1);
        }
        // Row 1, since the gospels come after the Pentateuch in canon order.
        CanonDivisionRow *gospels = card.rows().at(1);
        sendMouse(gospels, QEvent::MouseButtonPress, QPointF(10, 10));
        sendMouse(gospels, QEvent::MouseButtonRelease, QPointF(10, 10));
        // In the last case this row is already selected, and a tap still reports its division; the
        // card leaves it to the caller what a second tap means.
        EXPECT_EQ(tapped, BibleCanonDivision::gospelsAndActs);
        // The selected row's chevron turns down over 160 ms.
        frames.advanceInFrames(160ms);
        // A turn is a fraction of a full circle, so 0.25 is 90 degrees. A selected book alone
        // leaves the chevron at 0.
        EXPECT_DOUBLE_EQ(gospels->chevronTurn(), c.division ? 0.25 : 0.0);
    }
}

TEST(CanonDivisionBooksCard, BooksByCountWithNamesOrTheirIdInTitleCase)
{
    QString tapped;
    CanonDivisionBooksCard::Options options;
    options.division = BibleCanonDivision::wisdomPoetry;
    // Sorted by count, the 8 comes first, and the two books with 4 follow in the order they are
    // listed here.
    options.counts = {{"psalms", 4}, {"song-of-solomon", 8}, {"job", 4}};
    options.displayNames = {{"psalms", "Psalms"}};
    options.selectedBookId = QStringLiteral("job");
    options.onBook = [&](const QString &id) { tapped = id; };
    CanonDivisionBooksCard card(options);
    ASSERT_EQ(card.rows().size(), 3);
    // No display name is given for this id, so its hyphens become spaces and each word gets a
    // capital.
    EXPECT_EQ(card.rows().at(0)->name(), "Song Of Solomon");
    EXPECT_EQ(card.rows().at(1)->name(), "Psalms");
    EXPECT_EQ(card.rows().at(2)->name(), "Job");
    EXPECT_DOUBLE_EQ(card.rows().at(1)->fraction(), 0.5);
    EXPECT_TRUE(card.rows().at(2)->isSelected());
    EXPECT_FALSE(card.rows().at(0)->isSelected());
    sendMouse(card.rows().at(0), QEvent::MouseButtonPress, QPointF(10, 10));
    sendMouse(card.rows().at(0), QEvent::MouseButtonRelease, QPointF(10, 10));
    // The callback gets the book's id, not the name shown in the row.
    EXPECT_EQ(tapped, "song-of-solomon");
}
