#pragma once

#include <optional>

// What a page controller says of itself at one moment: whether a laid-out page view holds
// it and where that view stands. Views that move with a pager read their page from it.
struct PageControllerState
{
    // Page views that hold the controller now.
    int attachedViews = 0;
    // The attached view has a size.
    bool laidOut = false;
    // The fractional page the view reports, none before it has one.
    std::optional<double> page = {};
    // The page the controller was made with.
    int initialPage = 0;

    // One view attached and laid out that reports a page.
    bool hasPage() const { return attachedViews == 1 && laidOut && page.has_value(); }
};
