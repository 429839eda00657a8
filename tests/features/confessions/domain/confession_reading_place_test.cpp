// A pinned creed tab's reading place as stored: which values make a place and how each
// field is read and written.

#include "features/confessions/domain/confession_reading_place.h"

#include <gtest/gtest.h>

TEST(ConfessionReadingPlaceTest, NeedsThreeNumbersAndReadsEveryOtherFieldLeniently)
{
    struct Case
    {
        const char *json;
        std::optional<ConfessionReadingPlace> place;
    };
    // The expected places are filled in the order full, chapter, modern, active, anchor, fraction,
    // past, pixels. A missing or non-numeric value among the last three refuses the whole place,
    // while a bad value elsewhere falls back to that field's default. Chapter 0 is kept, 2.0 is
    // dropped because it parses as a floating number, and 99999999999 is dropped because it does
    // not fit 32 bits.
    const Case cases[] = {
        {R"({"full":false,"chapter":3,"modern":true,"active":"3.1","anchor":"3.2","fraction":0.25,"past":0,"pixels":812.5})",
            ConfessionReadingPlace{false, 3, true, QStringLiteral("3.1"), QStringLiteral("3.2"), 0.25, 0, 812.5}},
        // Without "full" the full text comes back; "modern" needs a stored true.
        {R"({"fraction":0,"past":12,"pixels":40})",
            ConfessionReadingPlace{true, std::nullopt, false, std::nullopt, std::nullopt, 0, 12, 40}},
        {R"({"full":"no","modern":1,"fraction":1,"past":0,"pixels":0})",
            ConfessionReadingPlace{true, std::nullopt, false, {}, {}, 1, 0, 0}},
        {R"({"full":null,"modern":"true","fraction":1,"past":0,"pixels":0})",
            ConfessionReadingPlace{true, std::nullopt, false, {}, {}, 1, 0, 0}},
        // A chapter only as an integer, sections only as texts.
        {R"({"chapter":2.0,"active":7,"anchor":null,"fraction":0.5,"past":0,"pixels":1})",
            ConfessionReadingPlace{true, std::nullopt, false, {}, {}, 0.5, 0, 1}},
        {R"({"chapter":0,"fraction":0.5,"past":0,"pixels":1})", ConfessionReadingPlace{true, 0, false, {}, {}, 0.5, 0, 1}},
        {R"({"chapter":99999999999,"fraction":0.5,"past":0,"pixels":1})",
            ConfessionReadingPlace{true, std::nullopt, false, {}, {}, 0.5, 0, 1}},
        {R"({"past":0,"pixels":1})", std::nullopt},
        {R"({"fraction":"0.5","past":0,"pixels":1})", std::nullopt},
        {R"({"fraction":0.5,"past":0})", std::nullopt},
        {R"({"fraction":0.5,"pixels":3})", std::nullopt},
        {R"([0.5,0,1])", std::nullopt},
        {R"("place")", std::nullopt},
    };
    for (const Case &c : cases) {
        // Puts the raw JSON into a failure message, since the cases carry no names.
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ConfessionReadingPlace::fromJson(Json::parse(c.json)), c.place);
    }

    const ConfessionReadingPlace place{false, 2, true, QStringLiteral("2.1"), std::nullopt, 0.5, 0, 300};
    // Comparing the text pins the order of the keys, a null written for an absent section instead
    // of a missing key, and the decimals of whole-valued doubles.
    EXPECT_EQ(place.toJson().dump(),
        R"({"full":false,"chapter":2,"modern":true,"active":"2.1","anchor":null,"fraction":0.5,"past":0.0,"pixels":300.0})");
    // Also shows that the null written for the anchor reads back as no anchor.
    EXPECT_EQ(ConfessionReadingPlace::fromJson(place.toJson()), place);
}
