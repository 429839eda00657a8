#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <optional>

// Where the synthesis hub graph puts its cards, spokes and arrowheads in a W × H box: the
// source's card on the left, the references' cards stacked down the right.
namespace MrHubGeometry {

inline constexpr QSizeF kHubCard{104, 38};
inline constexpr QSizeF kSatelliteCard{104, 30};
// The hub's and every satellite's centre stand this far from their side of the box.
inline constexpr double kSideInset = 58;
// No satellite's centre comes closer than this to the top or bottom edge.
inline constexpr double kEdgeHold = 17;
// How far apart along their spokes the flow dots of neighbouring spokes stand.
inline constexpr double kDotPhase = 0.28;
inline constexpr double kArrowLength = 10;
inline constexpr double kArrowHalfWidth = 5.5;

struct Layout
{
    QPointF hub;
    QRectF hubCard;
    QList<QPointF> satellites; // one per spoke, in spoke order
    QList<QRectF> satelliteCards;

    bool operator==(const Layout &) const = default;
};

// Hub (58, H/2); satellite i at (W − 58, clamp((i + 0.5)/n × H, 17, H − 17)); each card
// centred on its point.
Layout layout(double width, double height, int spokes);

// The triangle (tip, corner, corner) pointing from the hub at the satellite, its tip on the
// satellite card's edge; none when the two points coincide.
std::optional<std::array<QPointF, 3>> arrowHead(QPointF satellite, QPointF hub);

// Where spoke i's dot stands along it, as the flow dot takes it from the hub (0) out to
// the satellite (1): (flow + i × 0.28) mod 1.
double flowPosition(double flow, int spoke);

// How a spoke is drawn: its line's opacity and width, its dot's intensity.
struct SpokeStyle
{
    double lineOpacity = 0;
    double lineWidth = 0;
    double dotIntensity = 0;

    bool operator==(const SpokeStyle &) const = default;
};
SpokeStyle spokeStyle(bool selected);

} // namespace MrHubGeometry
