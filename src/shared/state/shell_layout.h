#pragma once

#include <QMarginsF>

// The width from which the window shows the desktop shell (navigation rail and side
// columns) instead of the floating bottom bar, in logical pixels.
inline constexpr double kDesktopShellMinWidth = 1180.0;
// What the floating bottom bar takes from the bottom of a page, above the system inset.
inline constexpr double kBottomBarReserve = 96.0;

// True when a window `logicalWidth` wide uses the desktop shell; false for a width that
// is not a number.
bool useDesktopShell(double logicalWidth);

// Page padding that keeps content clear of the bottom bar: the given insets, with the
// system's bottom inset and the bar's 96 px added to the bottom while the bar is in use
// (the window is narrower than the desktop shell; this platform has no side column).
QMarginsF shellContentPadding(
    double windowWidth, double bottomViewPadding, double left = 0, double top = 0, double right = 0, double bottom = 0);
