#pragma once

#include <optional>

// Where the reader jumps while it follows narration to a verse whose row is not built
// yet: the estimated verse top brought to 30 % of the viewport, kept within the scroll
// extents. At most four such jumps are made for one verse (the rows built after each jump
// usually bring the verse itself), and a jump of fewer than 8 pixels is not made.
struct AudioFollowJump
{
    static constexpr double kAlignment = 0.3;
    static constexpr int kMaxJumps = 4;
    static constexpr double kMinJumpPx = 8.0;

    // `attempt` counts the jumps already made for this verse; `estimate` is the verse's
    // estimated offset from the list's start. None: stop.
    static std::optional<double> next(
        int attempt, std::optional<double> estimate, double viewportHeight, double minExtent, double maxExtent, double pixels);
};
