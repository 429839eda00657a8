#pragma once

#include "shared/widgets/navigation_state.h"

// The navigation state of a window with one navigator and no shells, as a router reads it.
class SingleNavigatorState final : public NavigationState
{
public:
    explicit SingleNavigatorState(Navigator &navigator)
        : m_navigator(navigator)
    { }
    Navigator *rootNavigator() const override { return &m_navigator; }
    std::vector<NavigationMatch> currentMatches() const override { return {NavigationMatch::route()}; }

private:
    Navigator &m_navigator;
};
