/*
 * Turns an anchor on the rail into a zoomed window and maps fractions between rail and strip both
 * ways. windowBetween blends the full zoom with the whole rail by p, and both mappings take their
 * window from windowAt, so drawing and pointing agree at the same p.
 */
#include "features/chronology/domain/chronology_hold_window.h"

#include <algorithm>

std::optional<ChronologyZoomWindow> ChronologyHoldWindow::zoomedWindow() const
{
    if (!anchor) {
        return std::nullopt;
    }
    double lo = *anchor - kHalfWidth;
    double hi = *anchor + kHalfWidth;
    // Moving the overhang to the other side keeps the width: anchor 0.01 gives -0.0317..0.0517,
    // shifted to 0..0.0833.
    if (lo < 0) {
        hi -= lo;
        lo = 0;
    }
    if (hi > 1) {
        lo -= hi - 1;
        hi = 1;
    }
    return ChronologyZoomWindow{std::clamp(lo, 0.0, 1.0), std::clamp(hi, 0.0, 1.0)};
}

std::optional<ChronologyZoomWindow> ChronologyHoldWindow::windowAt(double p) const
{
    const std::optional<ChronologyZoomWindow> zoomed = zoomedWindow();
    return zoomed ? windowBetween(*zoomed, p) : std::nullopt;
}

std::optional<ChronologyZoomWindow> ChronologyHoldWindow::windowBetween(const ChronologyZoomWindow &zoomed, double p)
{
    // Written as a negation so that a NaN p also gives none.
    if (!(p > 0)) {
        return std::nullopt;
    }
    if (p >= 1) {
        return zoomed;
    }
    // Each edge moves linearly from its end of the rail: 0.5..0.5833 at p 0.5 gives 0.25..0.7917.
    return ChronologyZoomWindow{zoomed.start * p, 1 - (1 - zoomed.end) * p};
}

std::optional<double> ChronologyHoldWindow::drawnFractionFor(std::optional<double> f, double p) const
{
    if (!f) {
        return std::nullopt;
    }
    const std::optional<ChronologyZoomWindow> window = windowAt(p);
    // An empty window would divide by zero below, so f passes unchanged.
    if (!window || !(window->end > window->start)) {
        return f;
    }
    return std::clamp((*f - window->start) / (window->end - window->start), 0.0, 1.0);
}

double ChronologyHoldWindow::railFractionFrom(double d, double p) const
{
    return railFractionIn(windowAt(p), d);
}

double ChronologyHoldWindow::railFractionIn(const std::optional<ChronologyZoomWindow> &window, double d)
{
    const double fraction = window ? window->start + d * (window->end - window->start) : d;
    return std::clamp(fraction, 0.0, 1.0);
}
