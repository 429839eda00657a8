#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

// The moving dashes of a scene's glints, streaks and currents: alternating dash and gap
// lengths in design units, starting with a dash, moved `travel` units along the path every
// `period` seconds. Callers multiply the dash colour's alpha by `opacity` and their own
// strength.
struct DashPattern
{
    std::vector<double> dashes;
    double travel = 0;
    double period = 1;
    double opacity = 1;

    // The sum of every entry.
    double length() const { return std::accumulate(dashes.begin(), dashes.end(), 0.0); }
};

// The dashes of `pattern` shifted `phase` units along a contour of `contourLength`: calls
// `visit(from, to)` for the visible piece of each dash, in order. The phase is taken modulo
// the pattern's length, and the first repetition begins one length before it, so dashes
// enter from the contour's start as the phase grows. A last dash without a gap uses its own
// length as the gap. Nothing when the entries sum to 0 or less.
template<typename Visit>
void forEachDash(const DashPattern &pattern, double contourLength, double phase, Visit &&visit)
{
    const double length = pattern.length();
    if (!(length > 0) || !std::isfinite(length) || !std::isfinite(phase)) {
        return;
    }
    double s = std::fmod(phase, length);
    if (s < 0) {
        s += length;
    }
    const std::size_t count = pattern.dashes.size();
    for (double c = s - length; c < contourLength; c += length) {
        double d = c;
        for (std::size_t i = 0; i < count; i += 2) {
            const double dash = pattern.dashes[i];
            const double gap = i + 1 < count ? pattern.dashes[i + 1] : dash;
            const double from = std::max(d, 0.0);
            const double to = std::min(d + dash, contourLength);
            if (to > from) {
                visit(from, to);
            }
            d += dash + gap;
        }
    }
}
