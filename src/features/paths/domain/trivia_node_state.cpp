/*
 * Chooses a node's fill and the ink of its number by switching on the same state, so a changed
 * fill needs its matching ink checked in the other function.
 */
#include "features/paths/domain/trivia_node_state.h"

#include "features/paths/domain/path_palette.h"
#include "shared/state/app_colors.h"

Color triviaNodeFill(TriviaNodeState state, Color tint)
{
    switch (state) {
    case TriviaNodeState::done:
        return kTriviaDoneGreen;
    case TriviaNodeState::current:
        return Color::argb(0xFFFFFFFF);
    case TriviaNodeState::open:
        break;
    }
    return tint;
}

Color triviaNodeInk(TriviaNodeState state, Color tint)
{
    switch (state) {
    case TriviaNodeState::done:
        // Derived from the green, so it follows that constant.
        return legibleOn(kTriviaDoneGreen);
    case TriviaNodeState::current:
        return pathPanel(tint);
    case TriviaNodeState::open:
        break;
    }
    return Color::argb(0xFFFFFFFF);
}
