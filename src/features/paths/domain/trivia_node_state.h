#pragma once

#include "utils/color.h"

// How a chapter stands on a trivia map. The map views test in this order: a chapter
// with a finished run is done; else the book's current chapter, where that band or level
// shows it, is current; any other is open.
enum class TriviaNodeState {
    done,
    current,
    open,
};

// The disc's fill: green once played, white for the chapter to play next, else the
// book's tint.
Color triviaNodeFill(TriviaNodeState state, Color tint);

// The chapter number's colour on that fill: legible on the green, the tint's dark panel
// shade on the white, white on the tint.
Color triviaNodeInk(TriviaNodeState state, Color tint);

// The green of played chapters, their discs, bursts and trails.
inline constexpr Color kTriviaDoneGreen = Color::argb(0xFF34C759);
