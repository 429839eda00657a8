/*
 * Checks the holder of one pending portrait flight, which gives the flight up only to the letter
 * it was recorded for, and the reader route built from a letter's id.
 */
#include "features/letters/application/letter_portrait_flight.h"

#include <gtest/gtest.h>

TEST(LetterPortraitFlight, TakeHandsOverOnlyTheMatchingLettersFlight)
{
    LetterPortraitFlightController controller;
    EXPECT_FALSE(controller.take(QStringLiteral("a")));

    const LetterPortraitFlight first{QStringLiteral("a"), QRectF(10, 20, 34, 34), QStringLiteral("https://x/a.jpg"), 17};
    controller.record(first);
    // Asking with another letter's id gets nothing and must leave the pending flight in place.
    EXPECT_FALSE(controller.take(QStringLiteral("b")));
    ASSERT_TRUE(controller.pending());
    EXPECT_EQ(*controller.pending(), first);

    // A later push replaces it.
    const LetterPortraitFlight second{QStringLiteral("b"), QRectF(0, 0, 54, 54), QStringLiteral("https://x/b.jpg"), 12};
    controller.record(second);
    EXPECT_FALSE(controller.take(QStringLiteral("a")));
    const std::optional<LetterPortraitFlight> taken = controller.take(QStringLiteral("b"));
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, second);
    EXPECT_FALSE(controller.pending());
    EXPECT_FALSE(controller.take(QStringLiteral("b")));
}

TEST(LetterPortraitFlight, TheReadersLocationKeepsTheIdInItsSegment)
{
    EXPECT_EQ(letterReaderLocation(QStringLiteral("ignatius-ephesians")), QStringLiteral("/letters/ignatius-ephesians"));
    // A raw slash would add a path segment and a raw question mark would start a query, so a/b?c=1
    // becomes a%2Fb%3Fc%3D1.
    EXPECT_EQ(letterReaderLocation(QStringLiteral("a/b?c=1")), QStringLiteral("/letters/a%2Fb%3Fc%3D1"));
}
