/*
 * Fixes the arithmetic behind the daily choice: the shuffled index for a step, and the two ways of
 * numbering calendar days. The shuffle is checked by its properties, each cycle being a
 * permutation, and then against a table of exact values. A change that keeps the properties but
 * alters the order still fails on the table.
 */
#include "services/daily/daily_content_service.h"
#include "services/daily/daily_rotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

namespace {

// The count is both the list length and the number of steps taken, so firstStep must be a multiple
// of it to cover exactly one cycle: -700 is -100 × 7. A start inside a cycle would mix two orders
// and could repeat an index.
std::vector<qint64> walk(qint64 firstStep, qint64 salt, qint64 count)
{
    std::vector<qint64> indexes;
    for (qint64 step = firstStep; step < firstStep + count; ++step) {
        indexes.push_back(shuffledIndexForStep(step, salt, count));
    }
    return indexes;
}

// Takes a copy, so sorting leaves the caller's order intact for later comparison. After sorting,
// position i must hold i: {0, 2, 2} fails at position 1, which catches gaps and duplicates alike.
bool isPermutation(std::vector<qint64> indexes)
{
    std::sort(indexes.begin(), indexes.end());
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        if (indexes[i] != qint64(i)) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(ShuffledIndexForStep, ListsOfNoneOrOneAlwaysAnswerZero)
{
    for (qint64 count : {qint64(0), qint64(1), qint64(-3)}) {
        // A count of zero must be answered before any remainder is taken, since dividing by zero
        // is undefined.
        for (qint64 step : {qint64(-9), qint64(0), qint64(7), std::numeric_limits<qint64>::max()}) {
            EXPECT_EQ(shuffledIndexForStep(step, 42, count), 0) << count << " " << step;
        }
    }
}

TEST(ShuffledIndexForStep, EachCycleVisitsEveryIndexOnceInANewOrder)
{
    // Steps 0 to 4 form one cycle of five and steps 5 to 9 the next.
    const std::vector<qint64> first = walk(0, 0, 5);
    const std::vector<qint64> second = walk(5, 0, 5);
    EXPECT_TRUE(isPermutation(first));
    EXPECT_TRUE(isPermutation(second));
    EXPECT_NE(first, second);
    // Negative steps (dates before 2020) form cycles of their own, still in range.
    EXPECT_TRUE(isPermutation(walk(-5, 0, 5)));
    EXPECT_TRUE(isPermutation(walk(-700, 9, 7)));
    for (qint64 step = -40; step <= 40; ++step) {
        // The offset is larger than the list and negative, and the index must still lie in 0 to 5.
        const qint64 index = shuffledIndexForStep(step, -77, 6, -13);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 6);
    }
    // Another salt walks the same cycle in another order.
    EXPECT_NE(walk(0, 1, 12), walk(0, 2, 12));
}

TEST(ShuffledIndexForStep, MatchesTheIndependentReference)
{
    // Made by tests/services/daily/shuffle_reference.py; the extreme steps and salts
    // wrap in 64-bit arithmetic, where the remainder must be taken of the signed value.
    struct Case
    {
        qint64 step, salt, count, offset, expected;
    };
    // The three rows for step 2245 differ only in offset: 396 becomes 22 for 3 and 314 for -3, so
    // an offset is not simply added to the index.
    const Case cases[] = {
        {0, 0, 5, 0, 3},
        {4, 0, 5, 0, 1},
        {7, 17, 12, 0, 9},
        {-1, 0, 5, 0, 2},
        {-6, 3, 7, 0, 3},
        {-1000003, 99, 1189, 0, 255},
        {2245, 20260101, 442, 0, 396},
        {2245, 20260101, 442, 3, 22},
        {2245, 20260101, 442, -3, 314},
        {10, -12345, 9, 0, 0},
        {4611686018427387904LL, 1, 13, 0, 5},
        {-4611686018427387904LL, 1, 13, 0, 7},
        {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(), 1000, 0, 970},
        {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min(), 1000, 0, 982},
        {123456789, -1099511627776LL, 365, 7, 21},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(shuffledIndexForStep(c.step, c.salt, c.count, c.offset), c.expected)
            << "step " << c.step << " salt " << c.salt << " count " << c.count << " offset " << c.offset;
    }
}

TEST(DailyDays, RotationIndexAndOrdinalCountCalendarDays)
{
    EXPECT_EQ(dailyRotationDayIndex(QDate(2020, 1, 1)), 0);
    EXPECT_EQ(dailyRotationDayIndex(QDate(2019, 12, 31)), -1);
    // 2020 is a leap year, so 366 days lie between the two dates.
    EXPECT_EQ(dailyRotationDayIndex(QDate(2021, 1, 1)), 366);
    // Where European summer time applies, clocks go forward on 29 March 2026; the shorter day must
    // still count as one.
    EXPECT_EQ(dailyRotationDayIndex(QDate(2026, 3, 29)) - dailyRotationDayIndex(QDate(2026, 3, 28)), 1);

    // With year × 372 + month × 31 + day, 31 January gives 62 and 1 February 63 on top of the
    // year's part. After a month of fewer than 31 days the ordinal skips numbers but still grows.
    EXPECT_EQ(DailyContentService::dayOrdinal(QDate(2026, 1, 31)) + 1, DailyContentService::dayOrdinal(QDate(2026, 2, 1)));
    EXPECT_LT(DailyContentService::dayOrdinal(QDate(2026, 12, 31)), DailyContentService::dayOrdinal(QDate(2027, 1, 1)));
}
