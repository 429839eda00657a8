#pragma once

#include "utils/color.h"

// The colours of a quiz round's per-question marks: an answer right or wrong, the question
// being asked, and the questions still ahead.
struct QuizProgressTints
{
    Color right;
    Color wrong;
    Color current;
    Color track;

    // Every quiz over the app's own surfaces.
    static constexpr QuizProgressTints standard()
    {
        return {Color::argb(0xFF4F9160), Color::argb(0xFFC07A52), Color::argb(0xFF949EA4), Color::argb(0xFFD0C7AE)};
    }
    // The trivia session over a dark scene: lighter marks on a see-through track.
    static constexpr QuizProgressTints darkScene()
    {
        return {Color::argb(0xFF6FB283), Color::argb(0xFFD08A6A), Color::argb(0xFFA7B6C2), Color::argb(0x38D6CDB8)};
    }

    friend constexpr bool operator==(const QuizProgressTints &, const QuizProgressTints &) = default;
};
