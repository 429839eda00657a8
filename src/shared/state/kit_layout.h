#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

// Layout rules of the shared kit's views that need no painting: the segmented tab bar's
// mode, the chip marquee's copies and speed, and the shrink-to-fit heading's size.

// --- Page header ------------------------------------------------------------------

// What a page header's row holds, left to right.
struct PageHeaderPlan
{
    // The 44 × 44 back arrow (the page can go back).
    bool back = false;
    // The drawer toggle before the title (after the arrow on a page opened from the
    // menu), when the toggle is on the leading edge.
    bool leadingToggle = false;
    // The gap of 10 between the leading controls and the title.
    bool leadingGap = false;
    // The toggle after the title (and after any trailing control), then the corner
    // reserve; with a back arrow only on a page opened from the menu.
    bool trailingToggle = false;
    double cornerReserve = 0;
};

// `toggleTrailing`: the drawer toggle sits at the trailing edge; `cornerReserve`: what the
// shell keeps free in the top-right corner (0 desktop, 52 floating toggle, 46 otherwise).
PageHeaderPlan pageHeaderPlan(bool canGoBack, bool menuDestination, bool toggleTrailing, double cornerReserve);

// --- Drawer utility pages ---------------------------------------------------------

// The app bar of a page opened from the side drawer's menu (marks, history, about, ...).
struct DrawerUtilityAppBarPlan
{
    // Treated as a drawer-menu destination.
    bool menu = false;
    // The drawer toggle in the leading slot.
    bool leadingToggle = false;
    // The toggle in a 56-wide box at the trailing end, padded at its end by `cornerReserve`.
    bool trailingToggle = false;
    double cornerReserve = 0;
    // The automatic back arrow (the page can go back).
    bool back = false;
};

// `forceMenuDestination` or `menuDestination` makes the page a menu destination: the
// toggle, on the trailing edge when `toggleTrailing`, and never a back arrow; any other
// page shows the back arrow when it can go back and `showBackButton` allows it.
DrawerUtilityAppBarPlan drawerUtilityAppBarPlan(
    bool forceMenuDestination, bool menuDestination, bool toggleTrailing, double cornerReserve, bool showBackButton, bool canGoBack);

// --- Segmented tabs ---------------------------------------------------------------

// A tab cell is 112 wide when any option has an icon, else 92.
double segmentedTabCellWidth(bool anyIcon);
// The tabs scroll (each one cell wide) when the width is bounded and smaller than the
// cells together; otherwise they share it equally.
bool segmentedTabsScroll(std::optional<double> available, int count, double cellWidth);

// --- Two-row chip marquee ---------------------------------------------------------

// Chips at even positions go to the first row, odd ones to the second, in order.
template<typename T>
std::pair<std::vector<T>, std::vector<T>> splitMarqueeRows(const std::vector<T> &chips)
{
    std::pair<std::vector<T>, std::vector<T>> rows;
    for (std::size_t i = 0; i < chips.size(); ++i) {
        (i % 2 == 0 ? rows.first : rows.second).push_back(chips[i]);
    }
    return rows;
}

// Copies of a strip `copyWidth` wide laid end to end so that a row `available` wide never
// shows a gap: ceil(available / copyWidth) + 1 within 2..16; 2 before measuring.
int marqueeCopyCount(double available, double copyWidth);
// The strip's horizontal shift at the cycle fraction `t`: (t − 1) × w moving right,
// −t × w moving left; 0 before measuring.
double marqueeShift(double t, double copyWidth, bool rightward);
// One cycle moves one copy at 22 px a second, rounded to whole milliseconds.
std::chrono::milliseconds marqueeCycle(double copyWidth);
// A new measurement counts when it is positive and moved more than half a pixel.
bool marqueeWidthChanged(double stored, double measured);

// --- Shrink-to-fit text -----------------------------------------------------------

struct ShrinkToFitChoice
{
    // The size to draw at; none keeps the style's own size.
    std::optional<double> fontSize;
    // Drawn on one line; otherwise the text wraps.
    bool oneLine = false;
};

// The size that keeps a heading on one line: without a base size above `minFontSize` or
// without a bounded width, the text is left as it is (wrapping); a base that fits stays
// on one line; else the size starts at floor(base × available / width at base) and steps
// down by 0.5 while still too wide and above the floor. Ending at the floor, the text is
// drawn at `minFontSize` and wraps. `widthAt(size)` measures the text on one line.
ShrinkToFitChoice shrinkToFit(
    std::optional<double> baseSize, double minFontSize, std::optional<double> available, const std::function<double(double)> &widthAt);
