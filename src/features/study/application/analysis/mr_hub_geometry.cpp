/*
 * Computes the hub graph's card positions, arrowheads, dot positions and line styles from its
 * arguments and the header's constants, keeping no state between calls.
 */
#include "features/study/application/analysis/mr_hub_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace MrHubGeometry {

Layout layout(double width, double height, int spokes)
{
    Layout out;
    out.hub = QPointF(kSideInset, height / 2);
    // The 6 equals kSideInset less half the card's width (58 - 52), so it must change with them.
    out.hubCard = QRectF(6, height / 2 - kHubCard.height() / 2, kHubCard.width(), kHubCard.height());
    const double x = width - kSideInset;
    for (int i = 0; i < spokes; ++i) {
        // The inner max keeps clamp's upper bound from falling below its lower one in a low box.
        // With height 120 and 5 spokes, the first centre moves from 12 to 17.
        const double y = std::clamp((i + 0.5) / spokes * height, kEdgeHold, std::max(kEdgeHold, height - kEdgeHold));
        out.satellites.append(QPointF(x, y));
        out.satelliteCards.append(
            QRectF(x - kSatelliteCard.width() / 2, y - kSatelliteCard.height() / 2, kSatelliteCard.width(), kSatelliteCard.height()));
    }
    return out;
}

std::optional<std::array<QPointF, 3>> arrowHead(QPointF satellite, QPointF hub)
{
    const QPointF d = hub - satellite;
    const double length = std::hypot(d.x(), d.y());
    if (length == 0) {
        return std::nullopt;
    }
    const QPointF u = d / length;
    constexpr double infinite = std::numeric_limits<double>::infinity();
    // Distance from centre to card edge along each axis; the smaller is where the spoke leaves the
    // card.
    const double alongX = u.x() == 0 ? infinite : kSatelliteCard.width() / 2 / std::abs(u.x());
    const double alongY = u.y() == 0 ? infinite : kSatelliteCard.height() / 2 / std::abs(u.y());
    const QPointF tip = satellite + u * std::min(alongX, alongY);
    const QPointF base = tip + u * kArrowLength;
    const QPointF across = QPointF(-u.y(), u.x()) * kArrowHalfWidth;
    return std::array<QPointF, 3>{tip, base + across, base - across};
}

double flowPosition(double flow, int spoke)
{
    const double position = std::fmod(flow + spoke * kDotPhase, 1.0);
    // fmod keeps the sign, so -0.3 is lifted to 0.7.
    return position < 0 ? position + 1 : position;
}

SpokeStyle spokeStyle(bool selected)
{
    return selected ? SpokeStyle{0.70, 1.8, 1.3} : SpokeStyle{0.45, 1.4, 1.0};
}

} // namespace MrHubGeometry
