#include "utils/seeded_random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SeededRandom, FollowsSplitMix64AndDrawsBelowOne)
{
    // The published SplitMix64 sequence for seed 0: a change of constants or shifts here
    // would move every seeded arrangement of the app.
    SeededRandom bits(0);
    EXPECT_EQ(bits.nextBits(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(bits.nextBits(), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(bits.nextBits(), 0x06C45D188009454FULL);

    SeededRandom first(0);
    EXPECT_DOUBLE_EQ(first.nextDouble(), double(0xE220A8397B1DCDAFULL >> 11) / 9007199254740992.0);

    SeededRandom a(314);
    SeededRandom b(314);
    SeededRandom other(335);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const double draw = a.nextDouble();
        EXPECT_GE(draw, 0.0);
        EXPECT_LT(draw, 1.0);
        EXPECT_EQ(draw, b.nextDouble());
        differs = differs || draw != other.nextDouble();
    }
    EXPECT_TRUE(differs);
}

TEST(SeededRandom, ShufflesTheSameWayEverywhere)
{
    // Pinned by hand from the SplitMix64 draws: a change would reorder every seeded round.
    SeededRandom below(0);
    EXPECT_EQ(below.nextBelow(10), 8U);
    EXPECT_EQ(below.nextBelow(10), 4U);
    EXPECT_EQ(below.nextBelow(10), 0U);
    EXPECT_EQ(below.nextBelow(0), 0U);

    std::vector<int> items{0, 1, 2, 3, 4, 5};
    SeededRandom random(0);
    seededShuffle(items, random);
    EXPECT_EQ(items, (std::vector<int>{1, 3, 4, 0, 2, 5}));

    std::vector<int> none;
    std::vector<int> one{7};
    seededShuffle(none, random);
    seededShuffle(one, random);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(SeededRandom, StableHashIsFnv1aOfTheUtf8Bytes)
{
    // The published FNV-1a test vectors, and a text whose UTF-8 form is longer than its length.
    EXPECT_EQ(stableHash64(QString()), 0xCBF29CE484222325ULL);
    EXPECT_EQ(stableHash64(QStringLiteral("a")), 0xAF63DC4C8601EC8CULL);
    EXPECT_EQ(stableHash64(QStringLiteral("foobar")), 0x85944171F73967E8ULL);
    EXPECT_NE(stableHash64(QStringLiteral("é")), stableHash64(QStringLiteral("e")));
    EXPECT_EQ(stableHash32(QString()), 0x811C9DC5U);
    EXPECT_EQ(stableHash32(QStringLiteral("a")), 0xE40C292CU);
    EXPECT_EQ(stableHash32(QStringLiteral("foobar")), 0xBF9CF968U);
}
