#pragma once

#include "features/topic_orbit/domain/orbit_camera.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "utils/color.h"

#include <QHash>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

struct AppColorSlots;

// One frame of an orbit map worked out as plain geometry: what the painter strokes and
// fills, in paint order, and where each node landed for taps. GUI-free, so tests and
// benchmarks drive it without a canvas; the widget pass only draws the list.

// Where a node landed on screen: its hit rectangle (slop included) and its depth
// (smaller is nearer). `node` points into the planned graph.
struct OrbitHit
{
    const OrbitNode *node = nullptr;
    QRectF rect;
    double depth = 0.0;
};

// The measured size of a node's laid-out texts; a node without an entry is not drawn.
struct OrbitLabelSize
{
    QSizeF label;
    // Present when the node has a detail line.
    std::optional<QSizeF> detail;
};
using OrbitLabelSizes = QHash<QString, OrbitLabelSize>;

// The palette slots a map paints with: arcs and labels in `text`, pill fills in
// `surface`, the focus ring in `primary`.
struct OrbitPaletteSlots
{
    Color text;
    Color surface;
    Color primary;

    static OrbitPaletteSlots from(const AppColorSlots &colors);
    // From the current AppColors.
    static OrbitPaletteSlots current();
};

// A link arc on screen: from one end through a quadratic control point to the other,
// or straight when the control point has no projection.
struct OrbitArcPlan
{
    QPointF from;
    std::optional<QPointF> control;
    QPointF to;
};

// A light travelling along a link of the focus.
struct OrbitPulsePlan
{
    QPointF centre;
    double radius = 0.0;
    Color color;
};

// A link of the focus: straight strokes between the projected samples of its arc (every
// other one for a dashed link), then its pulses.
struct OrbitFocusLinkPlan
{
    const OrbitNode *other = nullptr;
    Color color;
    double width = 2.0;
    bool dashed = false;
    std::vector<QLineF> segments;
    std::vector<OrbitPulsePlan> pulses;
};

// A rounded rectangle in the pill's unscaled units, centred on the node.
struct OrbitRoundedRect
{
    QRectF rect;
    double radius = 0.0;
};

// A node drawn as a labelled pill: its shapes are in unscaled units around the origin,
// drawn translated to `centre` and scaled uniformly by `scale` (so outline widths scale
// too; the focus ring's width is 1.5/scale, 1.5 screen pixels).
struct OrbitPillPlan
{
    QPointF centre;
    double scale = 1.0;
    OrbitRoundedRect shape;
    Color fill;
    Color outline;
    double outlineWidth = 1.4;
    QPointF labelTopLeft;
    Color labelColor;
    std::optional<QPointF> detailTopLeft;
    Color detailColor;
    // A veil in the background colour over far or dimmed pills.
    std::optional<OrbitRoundedRect> fog;
    Color fogColor;
    std::optional<OrbitRoundedRect> ring;
    Color ringColor;
    double ringWidth = 0.0;
};

// A far node drawn as a dot, in screen pixels.
struct OrbitDotPlan
{
    QPointF centre;
    double radius = 0.0;
    Color color;
};

struct OrbitNodePlan
{
    const OrbitNode *node = nullptr;
    bool focus = false;
    // The size factor, the opacity (0.3 for a node outside the focus's links) and the
    // fog it came to.
    double size = 1.0;
    double opacity = 1.0;
    double fog = 0.0;
    std::variant<OrbitPillPlan, OrbitDotPlan> shape;
};

struct OrbitFramePlan
{
    // The colour far and dimmed nodes fade toward: the map's backdrop.
    Color background;
    Color arcColor;
    // Links outside the focus's neighbourhood, then those touching one of its neighbours.
    std::vector<OrbitArcPlan> faintArcs;
    double faintOpacity = 0.08;
    std::vector<OrbitArcPlan> litArcs;
    double litOpacity = 0.16;
    std::vector<OrbitFocusLinkPlan> focusLinks;
    // Back to front, the focus last.
    std::vector<OrbitNodePlan> nodes;
    std::vector<OrbitHit> hits;
};

struct OrbitFrameInput
{
    // Laid out; must outlive the plan, whose pointers point into it.
    const OrbitGraph *graph = nullptr;
    QSizeF size;
    std::optional<QString> selectedId;
    // Animation seconds: where the pulses are.
    double clock = 0.0;
    // Off with reduced motion: no pulses.
    bool animate = true;
    // What far and dimmed nodes fade toward.
    Color background;
    const OrbitLabelSizes *labels = nullptr;
    OrbitPaletteSlots palette;
};

// The control point of the arc between two node positions: their midpoint pushed away
// from the centre of the map (straight up when the midpoint is the centre) by 0.18 of
// their distance, so arcs bow outward.
Vec3 orbitArcControl(const Vec3 &a, const Vec3 &b);

// One frame: prepares the camera for the size, projects every node and plans arcs, the
// focus's links with their pulses and every node back to front, the focus last. Empty
// for a graph without nodes or a size that is not positive.
OrbitFramePlan planOrbitFrame(const OrbitFrameInput &input, OrbitCamera &camera);

// One node as a pill (size at least 5/12) or a dot, with its hit; none when the node
// has no label entry. `recede` runs 0 (near) to 1 (far).
struct OrbitPillInput
{
    const OrbitNode *node = nullptr;
    OrbitProjection projection;
    const OrbitLabelSize *label = nullptr;
    double opacity = 1.0;
    double recede = 0.0;
    double size = 1.0;
    bool focus = false;
    Color background;
    OrbitPaletteSlots palette;
};
std::optional<std::pair<OrbitNodePlan, OrbitHit>> planOrbitPill(const OrbitPillInput &input);
