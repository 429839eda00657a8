/*
 * Checks that the verse number is read up to the first dash, and that a missing, empty or
 * non-numeric start gives no verse.
 */
#include "features/devotional/domain/leading_verse.h"

#include <gtest/gtest.h>

TEST(LeadingVerse, TheIntegerBeforeTheFirstDash)
{
    const std::pair<std::optional<QString>, std::optional<int>> cases[] = {{std::nullopt, std::nullopt}, {QString(""), std::nullopt},
        {QStringLiteral("7"), 7}, {QStringLiteral("12-14"), 12}, {QStringLiteral("x-3"), std::nullopt}, {QStringLiteral("12-"), 12}};
    for (const auto &[text, verse] : cases) {
        EXPECT_EQ(leadingVerseOf(text), verse) << qPrintable(text.value_or(QStringLiteral("<none>")));
    }
}
