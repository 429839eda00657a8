// What the recording's play bar shows for a state of the player.

#include "features/journal/application/journal_play_bar_rules.h"

#include <gtest/gtest.h>

// Checks the time text first and then the full set of play bar values, whose labels are made of
// two such times. Each case gives the entry's own length and the player's state, and names every
// value expected from them, so a change to one rule shows up in the case that relies on it.
TEST(JournalPlayBarRules, FormatsMoments)
{
    EXPECT_EQ(_fmt(0), QStringLiteral("0:00"));
    EXPECT_EQ(_fmt(999), QStringLiteral("0:00"));
    EXPECT_EQ(_fmt(65'000), QStringLiteral("1:05"));
    // Part seconds are dropped, not rounded: 727'900 ms is 727 whole seconds, or 12 * 60 + 7.
    EXPECT_EQ(_fmt(727'900), QStringLiteral("12:07"));
    // Hours appear only when needed, and the minutes are then padded to two digits: 3725 s = 3600
    // + 2 * 60 + 5.
    EXPECT_EQ(_fmt(3'725'000), QStringLiteral("1:02:05"));
    // A negative position reads as zero.
    EXPECT_EQ(_fmt(-5), QStringLiteral("0:00"));
}

TEST(JournalPlayBarRules, ValuesOfThePlayerState)
{
    // 48:30 in milliseconds, 2'910'000, which fits the int the slider's maximum is cast to.
    constexpr qint64 length = (48 * 60 + 30) * 1000;
    struct Case
    {
        const char *what;
        JournalPlayBarInputs in;
        JournalPlayBarValues out;
    };
    // While the entry is not current, the player's values belong to something else and are
    // ignored, even storePlaying. Once it is current, a player length above zero wins over the
    // entry's, and zero means not known yet. The slider's maximum is at least 1 and its value
    // stops at the length, but the position and label do not: 12'000 of 10'000 gives a slider at
    // 10'000 and the label "0:12 / 0:10".
    const Case cases[] = {
        {"idle shows the entry's length",
            {.current = false, .storePlaying = true, .entryDurationMs = length, .storeDurationMs = 5000, .storePositionMs = 4000},
            {.playing = false,
                .sliderEnabled = false,
                .positionMs = 0,
                .durationMs = length,
                .sliderValue = 0,
                .sliderMaximum = int(length),
                .label = "0:00 / 48:30"}},
        {"no length yet",
            {.current = false, .storePlaying = false, .entryDurationMs = std::nullopt, .storeDurationMs = 0, .storePositionMs = 0},
            {.playing = false,
                .sliderEnabled = false,
                .positionMs = 0,
                .durationMs = 0,
                .sliderValue = 0,
                .sliderMaximum = 1,
                .label = "0:00 / 0:00"}},
        {"current without a known length keeps the entry's",
            {.current = true, .storePlaying = true, .entryDurationMs = length, .storeDurationMs = 0, .storePositionMs = 727'000},
            {.playing = true,
                .sliderEnabled = true,
                .positionMs = 727'000,
                .durationMs = length,
                .sliderValue = 727'000,
                .sliderMaximum = int(length),
                .label = "12:07 / 48:30"}},
        {"the player's length wins once known",
            {.current = true,
                .storePlaying = false,
                .entryDurationMs = std::nullopt,
                .storeDurationMs = 3'725'000,
                .storePositionMs = 1000},
            {.playing = false,
                .sliderEnabled = true,
                .positionMs = 1000,
                .durationMs = 3'725'000,
                .sliderValue = 1000,
                .sliderMaximum = 3'725'000,
                .label = "0:01 / 1:02:05"}},
        {"past the end pins the slider",
            {.current = true, .storePlaying = true, .entryDurationMs = 10'000, .storeDurationMs = 0, .storePositionMs = 12'000},
            {.playing = true,
                .sliderEnabled = true,
                .positionMs = 12'000,
                .durationMs = 10'000,
                .sliderValue = 10'000,
                .sliderMaximum = 10'000,
                .label = "0:12 / 0:10"}},
        {"zero length while playing",
            {.current = true, .storePlaying = true, .entryDurationMs = 0, .storeDurationMs = 0, .storePositionMs = 3000},
            {.playing = true,
                .sliderEnabled = true,
                .positionMs = 3000,
                .durationMs = 0,
                .sliderValue = 0,
                .sliderMaximum = 1,
                .label = "0:03 / 0:00"}},
    };
    for (const Case &c : cases) {
        // Names the failing case, as the compared structs alone would not tell which one it was.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(journalPlayBarValues(c.in), c.out);
    }
}
