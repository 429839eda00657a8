#pragma once

#include "utils/color.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>

// The welcome orbit's fixed design: three rings of nodes turning around the emblem,
// sized for a 390 × 520 box and scaled to the box they get.

// One ring, index 0 innermost. Sizes are logical pixels at scale 1.
struct OrbitRing
{
    double radius = 0;
    // Seconds for one turn.
    double periodSeconds = 0;
    // The angle grows with time (y downwards) when clockwise.
    bool clockwise = true;
    double nodeSize = 0;
    double iconSize = 0;
    double opacity = 1;
    // The ring's outline colour 0xFFE8BE78 at this alpha.
    double pathAlpha = 0;

    static const std::array<OrbitRing, 3> &all();
};

// One node: a portrait of a writer or a feature with its icon and label.
struct OrbitNodeSpec
{
    // "assets/onboarding/portrait_<id>.jpg"; none for a feature node.
    std::optional<QString> portraitAsset;
    int ring = 0;
    double startAngleDegrees = 0;
    // Material icon name; features only.
    QString icon;
    // The feature's label, or the writer's name (read by screen readers only).
    QString label;

    bool isPortrait() const { return portraitAsset.has_value(); }
};

// The 20 nodes in the order they are drawn.
const QList<OrbitNodeSpec> &kOrbitNodes();

// One turn of the orbit's controller: every ring turns a whole number of times in it.
inline constexpr double kOrbitCycleSeconds = 2100;
// Labels show from this scale up.
inline constexpr double kOrbitLabelScale = 0.75;
// The design box.
inline constexpr double kOrbitDesignWidth = 390;
inline constexpr double kOrbitDesignHeight = 520;

// min(w / 390, h / 520) clamped to 0.62..1.3.
double orbitScale(QSizeF size);
bool orbitShowsLabels(double scale);
// (w / 2, h × 252 / 520).
QPointF orbitCentre(QSizeF size);

// The node's angle in degrees at controller value t (0..1 of one cycle), not wrapped.
double orbitNodeAngle(const OrbitNodeSpec &node, double t);
// Where the node's disc centre lies.
QPointF orbitNodePoint(const OrbitNodeSpec &node, double t, QPointF centre, double scale);
// The width of a node's column: max(100 s, 92).
double orbitNodeBoxWidth(double scale);
// The node's box of `boxSize` placed with its horizontal middle on the point and its top
// half a disc above it.
QRectF orbitNodeBox(const OrbitNodeSpec &node, QPointF point, QSizeF boxSize, double scale);
// The rectangle whose edges fade the node: a portrait's disc, a feature's whole box.
QRectF orbitFadeRect(const OrbitNodeSpec &node, QPointF point, const QRectF &box, double scale);
// 0..1: fades over the top 8 % and bottom 12 % of the orbit box and past its sides.
double edgeFade(const QRectF &rect, QSizeF orbit);

// Feature labels: 8.5 s clamped to 8..11.
double orbitLabelFontSize(double scale);

namespace WelcomeOrbitGeometry {
// What screen readers hear for the whole orbit.
const QString &_orbitSummary();
} // namespace WelcomeOrbitGeometry

// Colours of the orbit's parts.
namespace OrbitInk {
inline constexpr Color path = Color::argb(0xFFE8BE78);
inline constexpr Color glowCentre = Color::argb(0x4DD65C1C);
inline constexpr Color glowMiddle = Color::argb(0x17D65C1C);
inline constexpr Color glowEdge = Color::argb(0x00D65C1C);
inline constexpr Color emblemGlow = Color::argb(0x4DC2410C);
inline constexpr Color emblemShadow = Color::argb(0x8C000000);
inline constexpr Color rim = Color::argb(0xFFE3B86A);
inline constexpr Color discInner = Color::argb(0xFF3D2B1C);
inline constexpr Color discOuter = Color::argb(0xFF1F150D);
inline constexpr Color icon = Color::argb(0xFFF1D6A3);
inline constexpr Color label = Color::argb(0xFFFFECD6);
} // namespace OrbitInk

// The warm tint of the portraits, rows of a 4 × 5 colour matrix.
inline constexpr std::array<std::array<double, 5>, 4> kOrbitPortraitMatrix = {{
    {0.8907, 0.1384, 0.034, 0, 0},
    {0.0628, 0.9435, 0.0302, 0, 0},
    {0.049, 0.0961, 0.8436, 0, 0},
    {0, 0, 0, 1, 0},
}};
