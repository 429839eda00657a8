/*
 * Checks that timestamp text converts to microseconds since 1970 in UTC and back, and that column
 * comparison agrees with those numbers. The first test runs a table of texts through the parser,
 * with an empty optional standing for a refusal. The second renders known times and compares them
 * pairwise, so it leans on the rendering that the first one pins down.
 */
#include "emu_values.h"

#include <gtest/gtest.h>

namespace {

// Timestamps as the database reads them: every form a client sends, the rest refused.
TEST(EmuValues, TimestampsReadAsTheDatabaseReadsThem)
{
    constexpr qint64 kNewYear2025 = 1735689600LL * 1000000;
    struct Case
    {
        const char *text;
        std::optional<qint64> micros;
    };
    // Offsets are subtracted to reach UTC: 02:00 at +02:00 and 19:00 the evening before at -05:00
    // both give midnight. Nine fraction digits are accepted but cut to microseconds, while ten are
    // refused.
    const std::vector<Case> cases = {
        {"2025-01-01T00:00:00Z", kNewYear2025},
        {"2025-01-01T00:00:00.123456+00:00", kNewYear2025 + 123456},
        {"2025-01-01 02:00:00+02:00", kNewYear2025},
        {"2025-01-01T02:00:00+0200", kNewYear2025},
        {"2025-01-01T02:00+02", kNewYear2025},
        {"2024-12-31T19:00:00-05:00", kNewYear2025},
        {"2025-01-01", kNewYear2025},
        {"2025-01-01 Z", kNewYear2025},
        {"2025-01-01T00:00:00.5Z", kNewYear2025 + 500000},
        {"2025-01-01T00:00:00.123456789Z", kNewYear2025 + 123456},
        {"2024-02-29T12:00:00Z", 1709208000LL * 1000000},
        {"1969-12-31T23:59:59Z", -1000000},
        {"2025-02-29T00:00:00Z", std::nullopt},
        {"2025-13-01", std::nullopt},
        {"2025-01-01T24:00:00Z", std::nullopt},
        {"2025-01-01T00:00:00.Z", std::nullopt},
        {"2025-01-01T00:00:00.1234567890Z", std::nullopt},
        {"2025-01-01T00:00:00+02:", std::nullopt},
        {"2025-01-01Tnoon", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(parseTimestampMicros(c.text), c.micros) << c.text;
    }
    EXPECT_EQ(renderTimestamptz(kNewYear2025 + 120000), "2025-01-01T00:00:00.12+00:00");
    // Before 1970 the fraction still counts forwards: -1500000 is 23:59:58.5 on the last day of
    // 1969.
    EXPECT_EQ(parseTimestampMicros(renderTimestamptz(-1500000)), -1500000);
}

// Rendered times order as their text does; any other form is read first.
TEST(EmuValues, TimestampsCompareByTheTimeTheyName)
{
    // Dropped trailing zeros leave fractions of unequal length, such as .12 and .123. Text order
    // still holds because '+' sorts before '.' and before the digits.
    const std::vector<qint64> micros = {
        0, 500000, 450000, 120000, 123000, 123456, 1000000, 1735689600LL * 1000000, 1735689600LL * 1000000 + 1, 253402300799LL * 1000000};
    for (const qint64 a : micros) {
        for (const qint64 b : micros) {
            const int expected = a < b ? -1 : (b < a ? 1 : 0);
            const int got = compareColumnValues(EmuColumnType::Timestamptz, Json(renderTimestamptz(a)), Json(renderTimestamptz(b)));
            EXPECT_EQ(got < 0 ? -1 : (got > 0 ? 1 : 0), expected) << renderTimestamptz(a) << " vs " << renderTimestamptz(b);
        }
    }
    // 02:00 at +03:00 is 23:00 UTC the evening before, so it is the earlier time although its text
    // sorts later.
    EXPECT_LT(compareColumnValues(EmuColumnType::Timestamptz, Json("2025-01-01T02:00:00+03:00"), Json("2025-01-01T00:00:00+00:00")), 0);
    EXPECT_TRUE(isRenderedTimestamptz(renderTimestamptz(123456)));
    EXPECT_FALSE(isRenderedTimestamptz("2025-01-01T02:00:00+03:00"));
}

} // namespace
