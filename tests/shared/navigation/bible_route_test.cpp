#include "shared/navigation/bible_route.h"

#include <gtest/gtest.h>

TEST(BibleRouteTest, TheReaderLocationKeepsItsParameterOrder)
{
    EXPECT_EQ(bibleAtLocation("john", 3, 16, {std::nullopt, false, false}), "/bible?book=john&chapter=3&verse=16");
    EXPECT_EQ(bibleAtLocation("1-john", 1, 1, {QStringLiteral("commentaries"), false, true}),
        "/bible?book=1-john&chapter=1&verse=1&drawer=open&tab=commentaries");
    // A tab without the drawer flag is still written, as callers may open it later.
    EXPECT_EQ(
        bibleAtLocation("mark", 2, 5, {QStringLiteral("interlinear"), false, false}), "/bible?book=mark&chapter=2&verse=5&tab=interlinear");
    // Ids that are not ids cannot add parameters of their own.
    EXPECT_EQ(bibleAtLocation("john&translation=esv", 3, 16, {QStringLiteral("a b#c"), false, false}),
        "/bible?book=john%26translation%3Desv&chapter=3&verse=16&tab=a%20b%23c");
    // A translation follows the verse, encoded like every other value.
    EXPECT_EQ(bibleAtLocation("romans", 8, 28, {std::nullopt, false, false, QStringLiteral("web")}),
        "/bible?book=romans&chapter=8&verse=28&translation=web");
    EXPECT_EQ(bibleAtLocation("romans", 8, 28, {std::nullopt, false, false, QStringLiteral("kjv&book=x")}),
        "/bible?book=romans&chapter=8&verse=28&translation=kjv%26book%3Dx");
}

TEST(BibleRouteTest, PassageIdsNameTheirFirstVerse)
{
    const struct
    {
        const char *id;
        std::optional<PassagePlace> place;
    } cases[] = {
        {"john_3_16", PassagePlace{"john", 3, 16}},
        {"john_3_16-18", PassagePlace{"john", 3, 16}},
        {"1-samuel_17_45", PassagePlace{"1-samuel", 17, 45}},
        {"song-of-solomon_2_1-4", PassagePlace{"song-of-solomon", 2, 1}},
        {"john_3", std::nullopt},
        {"john_x_16", std::nullopt},
        {"_3_16", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(passagePlaceOf(c.id), c.place) << c.id;
    }
}
