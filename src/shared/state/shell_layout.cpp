/*
 * Picks the shell by width and derives the bottom padding from that choice: with an inset of 34,
 * width 1179 adds 130 and width 1180 nothing.
 */
#include "shared/state/shell_layout.h"

#include <cmath>

bool useDesktopShell(double logicalWidth)
{
    return !std::isnan(logicalWidth) && logicalWidth >= kDesktopShellMinWidth;
}

QMarginsF shellContentPadding(double windowWidth, double bottomViewPadding, double left, double top, double right, double bottom)
{
    const bool bottomBarInUse = !useDesktopShell(windowWidth);
    return QMarginsF(left, top, right, bottom + (bottomBarInUse ? bottomViewPadding + kBottomBarReserve : 0.0));
}
