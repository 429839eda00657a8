#pragma once

#include <optional>

// The date rail's zoom: after the pointer rests, the strip shows a window a twelfth of the
// rail wide around the anchor, reached through the zoom's progress p (0 the whole rail, 1
// the window). Drawn fractions run 0..1 across the strip; rail fractions 0..1 along the
// whole chronology.
struct ChronologyZoomWindow
{
    double start = 0;
    double end = 1;

    bool operator==(const ChronologyZoomWindow &) const = default;
};

class ChronologyHoldWindow
{
public:
    // Half the window: a twelfth of the rail in all.
    static constexpr double kHalfWidth = 1.0 / 24.0;

    // The rail fraction zoomed around; none when not zoomed.
    std::optional<double> anchor;

    // The anchor ± 1/24, shifted to lie inside 0..1; none without an anchor.
    std::optional<ChronologyZoomWindow> zoomedWindow() const;
    // Between the whole rail and the zoomed window at progress p; none when not zoomed or p
    // is not above 0.
    std::optional<ChronologyZoomWindow> windowAt(double p) const;
    // Where rail fraction f is drawn at progress p: a place outside the window at its
    // nearer edge; none for none.
    std::optional<double> drawnFractionFor(std::optional<double> f, double p) const;
    // The rail fraction under drawn fraction d at progress p, clamped to 0..1.
    double railFractionFrom(double d, double p) const;

    // The window at progress p on the way from the whole rail to `zoomed` (none for p not
    // above 0), and the rail fraction under drawn fraction d in a window.
    static std::optional<ChronologyZoomWindow> windowBetween(const ChronologyZoomWindow &zoomed, double p);
    static double railFractionIn(const std::optional<ChronologyZoomWindow> &window, double d);
};
