/*
 * Checks membership in SortedTextSet with texts that share beginnings or differ by accent or case.
 */
#include "utils/sorted_text_set.h"

#include <gtest/gtest.h>

TEST(SortedTextSet, HoldsEachTextOnceAndFindsOnlyWholeTexts)
{
    // Nine texts with "luz" twice leave eight.
    const SortedTextSet set(QStringList{"luz", "amor", "ángel", "a", "luz", "zorro", "amo", "ñandú", "Amor"});
    EXPECT_EQ(set.size(), 8);
    for (const char *held : {"a", "amo", "amor", "Amor", "ángel", "luz", "ñandú", "zorro"}) {
        EXPECT_TRUE(set.contains(QString::fromUtf8(held))) << held;
    }
    // Beginnings, extensions and unaccented or recased forms of held texts must miss.
    for (const char *missing : {"", "am", "amore", "angel", "AMOR", "lu", "luzz", "zz", "ñ"}) {
        EXPECT_FALSE(set.contains(QString::fromUtf8(missing))) << missing;
    }
    EXPECT_TRUE(SortedTextSet().isEmpty());
    EXPECT_FALSE(SortedTextSet().contains(QStringLiteral("a")));
}
