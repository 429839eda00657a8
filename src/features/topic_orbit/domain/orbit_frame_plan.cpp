/*
 * Turns a laid-out graph and a camera into lists of screen geometry, without painting anything.
 * planOrbitFrame prepares the camera, projects the nodes once and reuses those projections for the
 * plain arcs, the links of the selected node and the paint order. It then hands the projected
 * nodes one by one to planOrbitPill, which picks a pill or a dot and works out the matching hit
 * rectangle. The plans hold pointers into the graph, so they must not outlive it.
 */
#include "features/topic_orbit/domain/orbit_frame_plan.h"

#include "features/topic_orbit/domain/orbit_node_color.h"
#include "shared/state/app_colors.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Counts points, not strokes: when all 25 project they make 24 strokes, of which a dashed link
// keeps 12.
constexpr int kOrbitArcSamples = 25;
constexpr double kOrbitMaxSize = 1.35;

// The point at t on the quadratic curve from a through control to b.
Vec3 orbitQuadraticAt(const Vec3 &a, const Vec3 &control, const Vec3 &b, double t)
{
    const double u = 1.0 - t;
    return a * (u * u) + control * (2.0 * u * t) + b * (t * t);
}

QPointF orbitScreenPoint(const OrbitProjection &projection)
{
    return {projection.x, projection.y};
}

} // namespace

OrbitPaletteSlots OrbitPaletteSlots::from(const AppColorSlots &colors)
{
    return {colors.text, colors.surface, colors.primary};
}

OrbitPaletteSlots OrbitPaletteSlots::current()
{
    return from(AppColors::current());
}

Vec3 orbitArcControl(const Vec3 &a, const Vec3 &b)
{
    const Vec3 middle = (a + b) * 0.5;
    // A midpoint within 1.0 of the origin is too short to give a steady direction, so +y replaces
    // it. For ends (100, 0, 0) and (0, 100, 0) the midpoint is (50, 50, 0), the push is 141.4 ×
    // 0.18 = 25.5 and the control point lands near (68, 68, 0).
    const Vec3 outward = middle.length() > 1.0 ? middle.normalized() : Vec3(0, 1, 0);
    return middle + outward * ((a - b).length() * 0.18);
}

std::optional<std::pair<OrbitNodePlan, OrbitHit>> planOrbitPill(const OrbitPillInput &input)
{
    if (!input.node || !input.label) {
        return std::nullopt;
    }
    const Color nodeColor = orbitNodeColor(*input.node);
    // The stronger of the two causes wins; they do not add up. A dimmed node with opacity 0.3 has
    // fog 0.7 even when near, and 0.75 at full recede.
    const double fog = std::max(0.75 * input.recede, 1.0 - input.opacity);
    const double s = input.size;
    const QPointF centre = orbitScreenPoint(input.projection);

    OrbitNodePlan plan;
    plan.node = input.node;
    plan.focus = input.focus;
    plan.size = s;
    plan.opacity = input.opacity;
    plan.fog = fog;
    OrbitHit hit{input.node, QRectF(), input.projection.depth};

    // The smallest sizes become dots. planOrbitFrame keeps the focus and its neighbours at 0.62 or
    // more, so there only the other nodes can fall below 5/12.
    if (12.0 * s >= 5.0) {
        const OrbitLabelSize &label = *input.label;
        const double textWidth = std::max(label.label.width(), label.detail ? label.detail->width() : 0.0);
        const double width = textWidth + 20.0;
        // Padding is 10 units left and right and 6 above and below, with a 1 unit gap before the
        // detail. An 80×16 label with a 60×12 detail gives a 100×41 pill: the label starts at y =
        // -14.5, the detail at 2.5, and 6 units remain below it. The offsets further down must
        // change together with these sums.
        const double height = label.label.height() + (label.detail ? label.detail->height() + 1.0 : 0.0) + 12.0;
        OrbitPillPlan pill;
        pill.centre = centre;
        pill.scale = s;
        pill.shape = {QRectF(-width / 2.0, -height / 2.0, width, height), 8.0};
        pill.fill = input.focus ? lerpColor(input.palette.surface, nodeColor, 0.22) : input.palette.surface;
        pill.outline = nodeColor;
        pill.outlineWidth = input.focus ? 2.4 : 1.4;
        const double labelTop = pill.shape.rect.top() + 6.0;
        pill.labelTopLeft = QPointF(-label.label.width() / 2.0, labelTop);
        pill.labelColor = input.palette.text;
        if (label.detail) {
            pill.detailTopLeft = QPointF(-label.detail->width() / 2.0, labelTop + label.label.height() + 1.0);
        }
        pill.detailColor = nodeColor;
        // The veil reaches 1 unit past the shape so that it also covers the outer half of the 1.4
        // outline. Fog of 0.01 or less is skipped as invisible.
        if (fog > 0.01) {
            pill.fog = OrbitRoundedRect{pill.shape.rect.adjusted(-1, -1, 1, 1), pill.shape.radius + 1.0};
            pill.fogColor = input.background.withOpacity(std::min(fog, 0.85));
        }
        if (input.focus) {
            pill.ring = OrbitRoundedRect{pill.shape.rect.adjusted(-4, -4, 4, 4), pill.shape.radius + 4.0};
            pill.ringColor = input.palette.primary;
            // Dividing by the scale cancels the scaling at paint time; s is at least 5/12 in this
            // branch, so it cannot be zero.
            pill.ringWidth = 1.5 / s;
        }
        // Four pixels of slop on each side, in screen pixels.
        const double hitWidth = width * s + 8.0;
        const double hitHeight = height * s + 8.0;
        // Unlike the pill's shapes, this rectangle is already placed and scaled: a 100 unit wide
        // pill at scale 0.5 gets a hit width of 58 pixels.
        hit.rect = QRectF(centre.x() - hitWidth / 2.0, centre.y() - hitHeight / 2.0, hitWidth, hitHeight);
        plan.shape = pill;
    } else {
        // A dot has no veil, so the fog is mixed straight into its colour.
        plan.shape = OrbitDotPlan{centre, 3.0 * s + 2.0, lerpColor(nodeColor, input.background, fog)};
        // Fixed at 16 pixels, because a dot's radius stays below 3.25 and would be hard to tap.
        hit.rect = QRectF(centre.x() - 8.0, centre.y() - 8.0, 16.0, 16.0);
    }
    return std::make_pair(std::move(plan), hit);
}

OrbitFramePlan planOrbitFrame(const OrbitFrameInput &input, OrbitCamera &camera)
{
    OrbitFramePlan plan;
    plan.background = input.background;
    plan.arcColor = input.palette.text;
    // The size test is negated as a whole so that a NaN width or height also ends here. The early
    // plan still carries the background and arc colours.
    if (!input.graph || input.graph->nodes().empty() || !(input.size.width() > 0 && input.size.height() > 0)) {
        return plan;
    }
    const OrbitGraph &graph = *input.graph;
    const std::vector<OrbitNode> &nodes = graph.nodes();
    camera.prepare(input.size);
    // Runs parallel to `nodes`: an empty entry marks a node the camera could not project, and its
    // index still matches.
    std::vector<std::optional<OrbitProjection>> projections;
    projections.reserve(nodes.size());
    for (const OrbitNode &node : nodes) {
        projections.push_back(camera.project(node.position));
    }
    // Returns a reference, so the answer for index -1 has to be a static that outlives the call.
    const auto projectionOf = [&](qsizetype index) -> const std::optional<OrbitProjection> & {
        static const std::optional<OrbitProjection> none;
        return index < 0 ? none : projections[std::size_t(index)];
    };

    // An id that names no node acts like no selection: no focus, nothing lit and nothing dimmed.
    const qsizetype focusIndex = input.selectedId ? graph.indexOf(*input.selectedId) : -1;
    const OrbitNode *focus = focusIndex >= 0 ? &nodes[std::size_t(focusIndex)] : nullptr;
    QSet<QString> lit;
    if (focus) {
        lit.insert(focus->id);
        for (const OrbitEdge &edge : graph.linksOf(focus->id)) {
            lit.insert(edge.other(focus->id));
        }
    }

    const double nearDepth = camera.distance() - 30.0;
    const double farDepth = camera.distance() + 520.0;
    // The depth range is always 550 wide, so the division is sound. A node 245 beyond the camera
    // distance gives 275 / 550 = 0.5.
    const auto fade = [&](double depth) { return std::clamp((depth - nearDepth) / (farDepth - nearDepth), 0.0, 1.0); };

    for (const OrbitEdge &edge : graph.edges()) {
        // Links of the focus are planned separately below; without this skip they would be drawn
        // twice.
        if (focus && edge.touches(focus->id)) {
            continue;
        }
        const qsizetype a = graph.indexOf(edge.from);
        const qsizetype b = graph.indexOf(edge.to);
        const auto &from = projectionOf(a);
        const auto &to = projectionOf(b);
        if (!from || !to) {
            continue;
        }
        OrbitArcPlan arc{orbitScreenPoint(*from), std::nullopt, orbitScreenPoint(*to)};
        if (const auto control = camera.project(orbitArcControl(nodes[std::size_t(a)].position, nodes[std::size_t(b)].position))) {
            arc.control = orbitScreenPoint(*control);
        }
        // With the focus's own links gone, a lit end here is one of its neighbours. Without a
        // focus the set is empty and the arcs all go to the faint list.
        const bool touchesLit = lit.contains(edge.from) || lit.contains(edge.to);
        (touchesLit ? plan.litArcs : plan.faintArcs).push_back(arc);
    }

    const std::optional<OrbitProjection> &focusProjection = projectionOf(focusIndex);
    if (focus && focusProjection) {
        for (const OrbitEdge &edge : graph.linksOf(focus->id)) {
            const qsizetype otherIndex = graph.indexOf(edge.other(focus->id));
            const auto &otherProjection = projectionOf(otherIndex);
            if (!otherProjection) {
                continue;
            }
            const OrbitNode &other = nodes[std::size_t(otherIndex)];
            const double linkOpacity = 1.0 - 0.45 * fade(otherProjection->depth);
            OrbitFocusLinkPlan link;
            link.other = &other;
            link.color = orbitNodeColor(other).withOpacity(linkOpacity);
            link.dashed = edge.aiTagged;
            link.width = edge.aiTagged ? 1.3 : 2.0;
            const Vec3 control = orbitArcControl(focus->position, other.position);
            std::vector<QPointF> samples;
            samples.reserve(kOrbitArcSamples);
            for (int i = 0; i < kOrbitArcSamples; ++i) {
                const double t = double(i) / (kOrbitArcSamples - 1);
                // Each sample is projected from map space, so the curve follows the perspective;
                // the plain arcs above project only their ends and control point.
                if (const auto point = camera.project(orbitQuadraticAt(focus->position, control, other.position, t))) {
                    samples.push_back(orbitScreenPoint(*point));
                }
            }
            for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
                if (!link.dashed || i % 2 == 0) {
                    link.segments.emplace_back(samples[i], samples[i + 1]);
                }
            }
            if (input.animate) {
                for (int j = 0; j < 2; ++j) {
                    // The two pulses start half an arc apart and run at 0.17 and 0.19 arcs per
                    // second; the fractional part wraps them. At clock 10 they stand at 0.7 and
                    // 0.4.
                    const double travelled = input.clock * (0.17 + 0.02 * j) + j / 2.0;
                    const double u = travelled - std::floor(travelled);
                    const auto point = camera.project(orbitQuadraticAt(focus->position, control, other.position, u));
                    if (!point) {
                        continue;
                    }
                    // The sine makes a pulse transparent at both ends and brightest halfway, which
                    // hides the jump from the end of the arc back to its start.
                    link.pulses.push_back(OrbitPulsePlan{orbitScreenPoint(*point), std::clamp(point->scale * 6.6, 1.2, 3.2),
                        orbitNodeColor(other).withOpacity(linkOpacity * std::sin(u * std::numbers::pi))});
                }
            }
            plan.focusLinks.push_back(std::move(link));
        }
    }

    std::vector<std::size_t> order;
    order.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Unprojected nodes are left out here, which is what allows the sort and the loop below to
        // dereference their projections unchecked.
        if (projections[i] && qsizetype(i) != focusIndex) {
            order.push_back(i);
        }
    }
    // Larger depth comes first, so nearer nodes paint over farther ones. Stability keeps nodes of
    // equal depth in graph order from frame to frame.
    std::stable_sort(
        order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return projections[a]->depth > projections[b]->depth; });
    if (focusProjection) {
        order.push_back(std::size_t(focusIndex));
    }
    // Worked out before the loop because it limits the other nodes, while the focus itself comes
    // last. At a depth equal to the camera distance the factor 0.86 is raised to 0.95, so the
    // others stop at 0.855.
    const double focusSize
        = focusProjection ? std::clamp(camera.distance() / focusProjection->depth * 0.86, 0.95, kOrbitMaxSize) : kOrbitMaxSize;
    plan.nodes.reserve(order.size());
    plan.hits.reserve(order.size());
    for (const std::size_t i : order) {
        const OrbitNode &node = nodes[i];
        const OrbitProjection &projection = *projections[i];
        const bool isFocus = qsizetype(i) == focusIndex;
        const bool isLit = lit.contains(node.id);
        const double minimum = isFocus ? 0.95 : isLit ? 0.62 : 0.34;
        double size = std::clamp(camera.distance() / projection.depth * 0.86, minimum, kOrbitMaxSize);
        if (!isFocus) {
            // No node outgrows the focus.
            size = std::min(size, 0.9 * focusSize);
        }
        OrbitPillInput pill;
        pill.node = &node;
        pill.projection = projection;
        if (input.labels) {
            const auto it = input.labels->constFind(node.id);
            pill.label = it == input.labels->constEnd() ? nullptr : &*it;
        }
        pill.opacity = !focus || isLit ? 1.0 : 0.3;
        pill.recede = fade(projection.depth);
        pill.size = size;
        pill.focus = isFocus;
        pill.background = input.background;
        pill.palette = input.palette;
        // A node without a label yields nothing and enters neither list, so `nodes` and `hits`
        // stay parallel. Searching `hits` from the back finds the topmost node first.
        if (auto planned = planOrbitPill(pill)) {
            plan.nodes.push_back(std::move(planned->first));
            plan.hits.push_back(planned->second);
        }
    }
    return plan;
}
