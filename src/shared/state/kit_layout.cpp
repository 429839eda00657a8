/*
 * Works out layout decisions from plain flags and numbers, keeping nothing between calls. The two
 * header planners put the drawer toggle on at most one edge and pass the corner reserve on only
 * with a trailing toggle. The marquee functions work from the measured width of one copy, and
 * shrinkToFit() searches for a size through the caller's measuring function.
 */
#include "shared/state/kit_layout.h"

#include <algorithm>
#include <cmath>

PageHeaderPlan pageHeaderPlan(bool canGoBack, bool menuDestination, bool toggleTrailing, double cornerReserve)
{
    PageHeaderPlan plan;
    // A page opened from the menu keeps its toggle and gets the arrow as well: on a
    // desktop the menu is not where a reader looks for the way back.
    plan.back = canGoBack;
    const bool toggle = !canGoBack || menuDestination;
    const bool trailing = toggle && toggleTrailing;
    plan.leadingToggle = toggle && !trailing;
    plan.leadingGap = plan.back || plan.leadingToggle;
    plan.trailingToggle = trailing;
    plan.cornerReserve = trailing ? cornerReserve : 0.0;
    return plan;
}

DrawerUtilityAppBarPlan drawerUtilityAppBarPlan(
    bool forceMenuDestination, bool menuDestination, bool toggleTrailing, double cornerReserve, bool showBackButton, bool canGoBack)
{
    DrawerUtilityAppBarPlan plan;
    plan.menu = forceMenuDestination || menuDestination;
    const bool trailing = plan.menu && toggleTrailing;
    plan.leadingToggle = plan.menu && !trailing;
    plan.trailingToggle = trailing;
    plan.cornerReserve = trailing ? cornerReserve : 0.0;
    // Unlike in pageHeaderPlan(), the arrow and the toggle exclude each other here.
    plan.back = !plan.menu && showBackButton && canGoBack;
    return plan;
}

double segmentedTabCellWidth(bool anyIcon)
{
    return anyIcon ? 112.0 : 92.0;
}

bool segmentedTabsScroll(std::optional<double> available, int count, double cellWidth)
{
    // Three cells of 92 need 276: a width of 276 is still shared, 275 scrolls.
    return available && std::isfinite(*available) && *available < count * cellWidth;
}

int marqueeCopyCount(double available, double copyWidth)
{
    // Negated so that a NaN width counts as unmeasured too.
    if (!(copyWidth > 0)) {
        return 2;
    }
    // The extra copy fills what the shift uncovers: 300 over copies of 120 gives ceil(2.5) + 1 =
    // 4.
    return std::clamp(int(std::ceil(available / copyWidth)) + 1, 2, 16);
}

double marqueeShift(double t, double copyWidth, bool rightward)
{
    if (!(copyWidth > 0)) {
        return 0;
    }
    // For t from 0 to 1 both directions stay between -copyWidth and 0, so the row's left end stays
    // covered.
    return rightward ? (t - 1.0) * copyWidth : -t * copyWidth;
}

std::chrono::milliseconds marqueeCycle(double copyWidth)
{
    return std::chrono::milliseconds(std::lround(copyWidth / 22.0 * 1000.0));
}

bool marqueeWidthChanged(double stored, double measured)
{
    return measured > 0 && std::abs(measured - stored) > 0.5;
}

ShrinkToFitChoice shrinkToFit(
    std::optional<double> baseSize, double minFontSize, std::optional<double> available, const std::function<double(double)> &widthAt)
{
    if (!baseSize || !(*baseSize > minFontSize) || !available || !std::isfinite(*available)) {
        return {};
    }
    const double base = *baseSize;
    const double widthAtBase = widthAt(base);
    if (widthAtBase <= *available) {
        return ShrinkToFitChoice{std::nullopt, true};
    }
    // A first guess that takes width as proportional to size: base 20 measuring 250 with 200
    // available gives 16. The loop corrects it where the measured text is still too wide.
    double size = std::floor(base * *available / widthAtBase);
    while (size > minFontSize && widthAt(size) > *available) {
        size -= 0.5;
    }
    if (size > minFontSize) {
        return ShrinkToFitChoice{size, true};
    }
    return ShrinkToFitChoice{minFontSize, false};
}
