#pragma once

#include <QPointer>

#include <vector>

class Navigator;

// One entry of the router's current match list, as far as the back swipe needs it.
// A shell match carries the navigator that its shell shows (null while the shell's key
// holds none) and the entries matched inside the shell; a plain route match carries
// nothing.
struct NavigationMatch
{
    bool shell = false;
    QPointer<Navigator> shellNavigator;
    std::vector<NavigationMatch> children;

    static NavigationMatch route() { return NavigationMatch{}; }
    static NavigationMatch shellOf(Navigator *navigator, std::vector<NavigationMatch> children)
    {
        return NavigationMatch{true, navigator, std::move(children)};
    }
};

// The navigation state the shell reads to decide what an edge swipe means: the root
// navigator and the current match list, outermost entries first. The router implements
// it; tests build one by hand.
class NavigationState
{
public:
    virtual ~NavigationState() = default;

    virtual Navigator *rootNavigator() const = 0;
    virtual std::vector<NavigationMatch> currentMatches() const = 0;
};
