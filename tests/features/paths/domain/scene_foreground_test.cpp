/*
 * Pins the scene's ink colours, both their values and their places in memory. One table lists each
 * role with the field's offset, its value in the single shared instance and the expected colour. A
 * loop then compares the values and requires row i to lie i colours into the object. A size check
 * closes the gap that the loop leaves, namely a field that the table does not list.
 */
#include "features/paths/domain/scene_foreground.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

TEST(SceneForeground, HoldsTheSceneInkInTableOrder)
{
    static_assert(!std::is_copy_constructible_v<SceneForeground>, "there is exactly one");
    static_assert(!std::is_default_constructible_v<SceneForeground>, "there is exactly one");
    // Standard layout puts the members in memory in the order they are declared, which the offset
    // checks below rely on.
    static_assert(std::is_standard_layout_v<SceneForeground>);
    const SceneForeground &ink = SceneForeground::instance();
    // Callers may keep the address, since a second call gives the same object.
    EXPECT_EQ(&ink, &SceneForeground::instance());

    struct Field
    {
        const char *role;
        std::size_t offset;
        Color value;
        std::uint32_t expected;
    };
    // The distance in bytes from the start of the instance. It also works for a single element of
    // the difficulty array.
    const auto offsetOf
        = [&ink](const Color &field) { return std::size_t(reinterpret_cast<const char *>(&field) - reinterpret_cast<const char *>(&ink)); };
// Naming the member once yields both its offset and its value, so a row cannot check the place of
// one field and the colour of another.
#define SCENE_FOREGROUND_FIELD(role, member, expected)                                                                                     \
    Field                                                                                                                                  \
    {                                                                                                                                      \
        role, offsetOf(ink.member), ink.member, expected                                                                                   \
    }
    // The row order matters as much as the colours: a new field needs its row at the position
    // where it is declared, and the size check after the table raised by one colour for each
    // colour added.
    const Field fields[] = {
        SCENE_FOREGROUND_FIELD("main text", text, 0xFFF1EADB),
        SCENE_FOREGROUND_FIELD("secondary text", textSecondary, 0xFFCFC6B5),
        SCENE_FOREGROUND_FIELD("muted text", textMuted, 0xFFA9A08E),
        SCENE_FOREGROUND_FIELD("card fill", surface, 0xBD162030),
        SCENE_FOREGROUND_FIELD("hairline border", border, 0x33D6CDB8),
        SCENE_FOREGROUND_FIELD("picked tint", accent, 0xFFA7B6C2),
        SCENE_FOREGROUND_FIELD("disabled check fill", checkDisabledFill, 0xD1283242),
        SCENE_FOREGROUND_FIELD("disabled check ink", checkDisabledInk, 0xFFA9A08E),
        SCENE_FOREGROUND_FIELD("disabled check border", checkDisabledBorder, 0x38D6CDB8),
        SCENE_FOREGROUND_FIELD("result bar", resultBar, 0xFF1B2638),
        SCENE_FOREGROUND_FIELD("primary", primary, 0xFF2F7D4A),
        SCENE_FOREGROUND_FIELD("ink on primary", onPrimary, 0xFFFFFFFF),
        SCENE_FOREGROUND_FIELD("progress right", progressRight, 0xFF6FB283),
        SCENE_FOREGROUND_FIELD("progress wrong", progressWrong, 0xFFD08A6A),
        SCENE_FOREGROUND_FIELD("progress current", progressCurrent, 0xFFA7B6C2),
        SCENE_FOREGROUND_FIELD("progress track", progressTrack, 0x38D6CDB8),
        SCENE_FOREGROUND_FIELD("difficulty easy", difficulty[0], 0xFF74D38E),
        SCENE_FOREGROUND_FIELD("difficulty medium", difficulty[1], 0xFFF0BA62),
        SCENE_FOREGROUND_FIELD("difficulty hard", difficulty[2], 0xFFF08A8E),
    };
#undef SCENE_FOREGROUND_FIELD
    // Seventeen fields, the last the three difficulty colours, and nothing besides.
    static_assert(sizeof(SceneForeground) == 19 * sizeof(Color));
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        EXPECT_EQ(fields[i].value, Color::argb(fields[i].expected)) << fields[i].role;
        // The first difficulty colour is row 16, so it must start 16 colours in. A field that is
        // moved or inserted shifts the rows after it, and the role in the message tells where that
        // begins.
        EXPECT_EQ(fields[i].offset, i * sizeof(Color)) << fields[i].role << " is out of its place";
    }
}
