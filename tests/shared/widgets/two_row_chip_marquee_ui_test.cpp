/*
 * Drives a two-row marquee and a lone row with a ticker that is advanced by hand, so movement can
 * be checked without waiting on real time. Width, copy count and cycle are read after a pumped
 * frame, because a row stands still until it has been measured. The second test measures one row,
 * swaps its chips and compares the new figures with the first ones.
 */
#include "shared/widgets/two_row_chip_marquee.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::pumpFrame;

namespace {

std::vector<MarqueeChip> chips(int count, const QString &prefix = QStringLiteral("Topic"))
{
    std::vector<MarqueeChip> list;
    for (int i = 0; i < count; ++i) {
        list.push_back(MarqueeChip{QStringLiteral("%1 %2").arg(prefix).arg(i), Color::rgb(0x3B82F6), [] {}});
    }
    return list;
}

} // namespace

TEST(TwoRowChipMarquee, SplitsIntoRowsThatGlideOneCopyPerCycle)
{
    ManualTickerProvider frames;
    TwoRowChipMarquee single(chips(1), nullptr, &frames);
    EXPECT_EQ(single.secondRow(), nullptr);

    TwoRowChipMarquee marquee(chips(5), nullptr, &frames);
    marquee.resize(360, 100);
    marquee.show();
    MarqueeRow *first = marquee.firstRow();
    ASSERT_NE(marquee.secondRow(), nullptr);
    EXPECT_EQ(first->chipCount(), 3);
    EXPECT_EQ(marquee.secondRow()->chipCount(), 2);
    // bottom() is the last pixel line inside the rectangle, so one more is taken off to get the
    // true gap of 8.
    EXPECT_EQ(marquee.secondRow()->y() - first->geometry().bottom() - 1, 8);

    // Standing still with two copies until measured after the first frame.
    EXPECT_EQ(first->copies(), 2);
    EXPECT_EQ(first->shift(), 0.0);
    EXPECT_FALSE(first->gliding());
    pumpFrame();
    const double w = first->copyWidth();
    ASSERT_GT(w, 0.0);
    // One copy more than covers the row, held between 2 and 16: width 360 with copies of 150 gives
    // ceil(2.4) + 1 = 4.
    EXPECT_EQ(first->copies(), std::clamp(int(std::ceil(first->width() / w)) + 1, 2, 16));
    // The speed is 22 pixels a second, so a copy 220 wide takes 10000 ms.
    EXPECT_EQ(first->cycle(), std::chrono::milliseconds(std::lround(w / 22.0 * 1000.0)));
    EXPECT_TRUE(first->gliding());

    // The first row moves right from one copy to the left, the second left.
    EXPECT_DOUBLE_EQ(first->shift(), -w);
    frames.advance(std::chrono::milliseconds(first->cycle().count() / 2));
    EXPECT_NEAR(first->shift(), -w / 2, 0.5);
    const MarqueeRow *second = marquee.secondRow();
    EXPECT_LT(second->shift(), 0.0);
}

TEST(TwoRowChipMarquee, ReplacingChipsByTheSameNumberKeepsTheSpeed)
{
    ManualTickerProvider frames;
    MarqueeRow row(chips(3), true, nullptr, &frames);
    row.resize(300, 38);
    row.show();
    pumpFrame();
    const auto cycle = row.cycle();
    const double width = row.copyWidth();

    // The labels are longer but the count is still 3, so width and cycle must stay as measured.
    row.setChips(chips(3, QStringLiteral("A much longer topic")));
    pumpFrame();
    EXPECT_EQ(row.cycle(), cycle);
    EXPECT_EQ(row.copyWidth(), width);

    row.setChips(chips(4, QStringLiteral("A much longer topic")));
    pumpFrame();
    EXPECT_GT(row.copyWidth(), width);
    EXPECT_GT(row.cycle(), cycle);
}
