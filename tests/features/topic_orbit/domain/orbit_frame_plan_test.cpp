/*
 * Checks the plan that turns a graph, a camera and a selection into things to draw: arcs, focus
 * links with their pulses, and nodes as pills or dots with their tap areas. A small graph placed
 * by hand gives each rule a node or an edge that shows it, so expected counts can be read off the
 * edge list. Nodes and hits are parallel lists in paint order, and several tests use a node's
 * index to find its hit. The last test plans single pills and covers their geometry without a
 * graph.
 */
#include "features/topic_orbit/domain/orbit_frame_plan.h"

#include "features/topic_orbit/domain/orbit_node_color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const QSizeF kPlanTestSize(800, 600);
const Color kPlanTestBackground = Color::rgb(0x0D1B2A);
const OrbitPaletteSlots kPlanTestPalette{Color::rgb(0xFFFFFF), Color::rgb(0x1B2838), Color::rgb(0x00D4AA)};
const Color kPlanTestOwnColor = Color::rgb(0xFF0000);

OrbitNode planTestNode(const char *id, OrbitNodeKind kind, Vec3 position, std::optional<Color> color = std::nullopt)
{
    return OrbitNode(QString::fromLatin1(id), kind, QString::fromLatin1(id), QString(), {}, color, position);
}

// Placed by hand in front of a camera on the +z axis 500 away: a focus candidate "b"
// with its neighbours "r" and "c", the unrelated "a" and "d", "near" between "b" and
// the eye, "far" and "farOwn" far behind, "own" in its own colour, "behind" past the
// eye and "unlabelled" without a label entry.
OrbitGraph planTestGraph()
{
    return OrbitGraph(QStringLiteral("r"),
        {
            planTestNode("r", OrbitNodeKind::verse, Vec3()),
            planTestNode("a", OrbitNodeKind::topic, Vec3(-100, 0, 0)),
            planTestNode("b", OrbitNodeKind::topic, Vec3(100, 0, 0)),
            planTestNode("c", OrbitNodeKind::passage, Vec3(100, 100, -50)),
            planTestNode("d", OrbitNodeKind::letter, Vec3(-100, -100, 0)),
            planTestNode("near", OrbitNodeKind::hymn, Vec3(60, 0, 300)),
            planTestNode("far", OrbitNodeKind::hymn, Vec3(0, 0, -2000)),
            planTestNode("farOwn", OrbitNodeKind::hymn, Vec3(50, 0, -2100), kPlanTestOwnColor),
            planTestNode("own", OrbitNodeKind::note, Vec3(150, -80, 0), kPlanTestOwnColor),
            planTestNode("behind", OrbitNodeKind::note, Vec3(0, 0, 600)),
            planTestNode("unlabelled", OrbitNodeKind::note, Vec3(-50, 80, 0)),
        },
        {
            {"r", "a"},
            {"r", "b", true},
            {"b", "c"},
            {"a", "d"},
            {"c", "d"},
            {"b", "own"},
            {"behind", "a"},
        });
}

// The entry left out for "unlabelled" is what removes that node from the plan. Only "own" has a
// detail line as well.
OrbitLabelSizes planTestLabels(const OrbitGraph &graph)
{
    OrbitLabelSizes sizes;
    for (const OrbitNode &node : graph.nodes()) {
        if (node.id != QStringLiteral("unlabelled")) {
            sizes.insert(
                node.id, OrbitLabelSize{QSizeF(60, 16), node.id == QStringLiteral("own") ? std::optional(QSizeF(80, 12)) : std::nullopt});
        }
    }
    return sizes;
}

// Labels are built from the graph, so the graph must stay declared first. The camera looks from
// (0, 0, 500) toward the origin, which makes a node's depth 500 − z. The tests project through
// this camera only after plan has been called with the frame's size.
struct PlanTestFrame
{
    OrbitGraph graph = planTestGraph();
    OrbitLabelSizes labels = planTestLabels(graph);
    OrbitCamera camera;

    PlanTestFrame() { camera.flyTo({Vec3(), Vec3(0, 0, 1), 500}, 1.4, true); }

    OrbitFramePlan plan(std::optional<QString> selected, bool animate = true, double clock = 0.7)
    {
        OrbitFrameInput input;
        input.graph = &graph;
        input.size = kPlanTestSize;
        input.selectedId = std::move(selected);
        input.clock = clock;
        input.animate = animate;
        input.background = kPlanTestBackground;
        input.labels = &labels;
        input.palette = kPlanTestPalette;
        return planOrbitFrame(input, camera);
    }
};

// Returns a pointer into plan.nodes, valid only while that plan lives, and null for a node that
// was not planned. Callers subtract plan.nodes.data() from it to reach the hit with the same
// index.
const OrbitNodePlan *planTestFind(const OrbitFramePlan &plan, const char *id)
{
    for (const OrbitNodePlan &node : plan.nodes) {
        if (node.node->id == QLatin1String(id)) {
            return &node;
        }
    }
    return nullptr;
}

// A quadratic curve that is at a for t = 0 and at b for t = 1. The direction matters to the tests,
// since dashes and pulses are measured from the focus.
Vec3 planTestQuadratic(const Vec3 &a, const Vec3 &control, const Vec3 &b, double t)
{
    return a * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + b * (t * t);
}

} // namespace

TEST(OrbitFramePlan, WithoutSelectionEveryLinkIsFaintAndNothingDims)
{
    PlanTestFrame frame;
    const OrbitFramePlan plan = frame.plan(std::nullopt);
    // Every link with two projected ends; the one to the node behind the eye is left out.
    EXPECT_EQ(plan.faintArcs.size(), 6u);
    EXPECT_TRUE(plan.litArcs.empty());
    EXPECT_TRUE(plan.focusLinks.empty());
    EXPECT_DOUBLE_EQ(plan.faintOpacity, 0.08);
    EXPECT_EQ(plan.arcColor, kPlanTestPalette.text);
    for (const OrbitNodePlan &node : plan.nodes) {
        EXPECT_DOUBLE_EQ(node.opacity, 1.0) << node.node->id.toStdString();
        EXPECT_FALSE(node.focus);
    }
    // Behind the eye and without a label: neither drawn nor tappable.
    EXPECT_EQ(planTestFind(plan, "behind"), nullptr);
    EXPECT_EQ(planTestFind(plan, "unlabelled"), nullptr);
    // 11 nodes less "behind" and "unlabelled".
    EXPECT_EQ(plan.nodes.size(), 9u);
    ASSERT_EQ(plan.hits.size(), plan.nodes.size());
    for (std::size_t i = 0; i < plan.nodes.size(); ++i) {
        EXPECT_EQ(plan.hits[i].node, plan.nodes[i].node);
    }
    // Back to front.
    for (std::size_t i = 1; i < plan.hits.size(); ++i) {
        // Equal depths are allowed: r, a, b, d and own all have z = 0 and so lie at depth 500.
        EXPECT_GE(plan.hits[i - 1].depth, plan.hits[i].depth);
    }
    // An arc bows through the projected control point of its two ends.
    const OrbitArcPlan &first = plan.faintArcs.front();
    // The first arc is r–a, the first edge. Its control point is built from the same two ends in
    // the same order and then projected, so the curve is bent in space before it is drawn flat.
    const auto control = frame.camera.project(orbitArcControl(Vec3(), Vec3(-100, 0, 0)));
    const auto middle = frame.camera.project(Vec3(-50, 0, 0));
    ASSERT_TRUE(first.control && control && middle);
    EXPECT_DOUBLE_EQ(first.control->x(), control->x);
    // The middle of the straight line between the ends projects further right, which shows that
    // the arc is not drawn straight.
    EXPECT_LT(first.control->x(), middle->x);
}

TEST(OrbitFramePlan, ASelectionLightsItsLinksAndDimsTheRest)
{
    PlanTestFrame frame;
    const OrbitFramePlan plan = frame.plan(QStringLiteral("b"));

    // r–a and c–d touch a neighbour of b; a–d touches none; behind–a has no projection.
    EXPECT_EQ(plan.litArcs.size(), 2u);
    // Of the 7 edges, 3 meet b and become focus links, 2 are lit, 1 is faint and 1 has no
    // projection.
    EXPECT_EQ(plan.faintArcs.size(), 1u);
    EXPECT_DOUBLE_EQ(plan.litOpacity, 0.16);

    // Links follow the order of the edges, and "other" is the end that is not the focus. It names
    // r although the edge is written r to b.
    ASSERT_EQ(plan.focusLinks.size(), 3u);
    EXPECT_EQ(plan.focusLinks[0].other->id, QStringLiteral("r"));
    EXPECT_EQ(plan.focusLinks[1].other->id, QStringLiteral("c"));
    EXPECT_EQ(plan.focusLinks[2].other->id, QStringLiteral("own"));
    const Color passage = orbitKindColor(OrbitNodeKind::passage);
    // The alpha is reset before comparing because the fade with depth has already lowered it; it
    // is checked on its own below.
    EXPECT_EQ(plan.focusLinks[1].color.withAlpha(255), passage);
    EXPECT_DOUBLE_EQ(plan.focusLinks[1].width, 2.0);
    EXPECT_EQ(plan.focusLinks[1].segments.size(), 24u);
    // A far link fades: 1 − 0.45 × the fade of the other end's depth.
    const double cDepth = 500 + 50;
    // c lies at z = −50, so the fade is 80 / 550, about 0.145, and the link's opacity about 0.93.
    const double fade = (cDepth - 470) / (1020 - 470);
    EXPECT_EQ(plan.focusLinks[1].color.a, passage.withOpacity(1 - 0.45 * fade).a);

    // The AI-tagged link to the root: thinner, segments 0, 2, 4 … of the 24.
    const OrbitFocusLinkPlan &dashed = plan.focusLinks[0];
    EXPECT_TRUE(dashed.dashed);
    EXPECT_DOUBLE_EQ(dashed.width, 1.3);
    // Every second one of the 24 pieces is drawn. Dash i covers the curve from 2i/24 to (2i +
    // 1)/24, so the first runs from 0 to 1/24 and the next starts at 2/24.
    ASSERT_EQ(dashed.segments.size(), 12u);
    const Vec3 focus(100, 0, 0);
    const Vec3 control = orbitArcControl(focus, Vec3());
    for (std::size_t i = 0; i < dashed.segments.size(); ++i) {
        const auto start = frame.camera.project(planTestQuadratic(focus, control, Vec3(), (2.0 * i) / 24));
        const auto end = frame.camera.project(planTestQuadratic(focus, control, Vec3(), (2.0 * i + 1) / 24));
        EXPECT_NEAR(dashed.segments[i].x1(), start->x, 1e-9) << i;
        EXPECT_NEAR(dashed.segments[i].y2(), end->y, 1e-9) << i;
    }

    // Two pulses per link, at clock·(0.17 + 0.02 j) + j/2 along it, fading at the ends.
    for (const OrbitFocusLinkPlan &link : plan.focusLinks) {
        EXPECT_EQ(link.pulses.size(), 2u) << link.other->id.toStdString();
        for (const OrbitPulsePlan &pulse : link.pulses) {
            EXPECT_GE(pulse.radius, 1.2);
            EXPECT_LE(pulse.radius, 3.2);
        }
    }
    // About 0.119 of the way from b to r. The second pulse runs a little faster and starts half a
    // link ahead: 0.133 + 0.5 = 0.633.
    const double u0 = 0.7 * 0.17;
    const auto pulse0 = frame.camera.project(planTestQuadratic(focus, control, Vec3(), u0));
    EXPECT_NEAR(dashed.pulses[0].centre.x(), pulse0->x, 1e-9);
    const double rootLinkOpacity = 1 - 0.45 * (500.0 - 470) / (1020 - 470);
    // The root is at depth 500, which leaves an opacity of about 0.975. The sine is zero at both
    // ends of the link, so a pulse fades in and out instead of popping; at 0.119 the product is
    // about 0.36.
    EXPECT_EQ(dashed.pulses[0].color, orbitKindColor(OrbitNodeKind::verse).withOpacity(rootLinkOpacity * std::sin(u0 * std::numbers::pi)));
    const double u1 = 0.7 * 0.19 + 0.5;
    const auto pulse1 = frame.camera.project(planTestQuadratic(focus, control, Vec3(), u1));
    EXPECT_NEAR(dashed.pulses[1].centre.y(), pulse1->y, 1e-9);

    // a and d are linked only to neighbours of b, not to b itself, so they dim like the
    // unconnected nodes. Their fog of at least 0.7 is 1 − 0.3.
    for (const char *id : {"a", "d", "near", "far", "farOwn"}) {
        const OrbitNodePlan *node = planTestFind(plan, id);
        ASSERT_NE(node, nullptr) << id;
        EXPECT_DOUBLE_EQ(node->opacity, 0.3) << id;
        EXPECT_GE(node->fog, 0.7) << id;
    }
    for (const char *id : {"b", "r", "c", "own"}) {
        EXPECT_DOUBLE_EQ(planTestFind(plan, id)->opacity, 1.0) << id;
    }

    // The focus is painted last although "near" stands between it and the eye, with its
    // ring 1.5 screen pixels wide, and no other node outgrows it.
    ASSERT_FALSE(plan.nodes.empty());
    const OrbitNodePlan &last = plan.nodes.back();
    EXPECT_EQ(last.node->id, QStringLiteral("b"));
    EXPECT_TRUE(last.focus);
    const OrbitNodePlan *nearer = planTestFind(plan, "near");
    ASSERT_NE(nearer, nullptr);
    // "near" is at depth 200 and b at 500, so sorting by depth alone would paint "near" over the
    // focus. The focus has to be moved to the end in both lists, or the index shared by nodes and
    // hits would no longer fit.
    EXPECT_LT(plan.hits[std::size_t(nearer - plan.nodes.data())].depth, plan.hits.back().depth);
    const OrbitPillPlan &pill = std::get<OrbitPillPlan>(last.shape);
    ASSERT_TRUE(pill.ring);
    // The ring's width is stored in the pill's unscaled units, so it is multiplied by the scale to
    // get screen pixels.
    EXPECT_NEAR(pill.ringWidth * pill.scale, 1.5, 1e-12);
    EXPECT_EQ(pill.ringColor, kPlanTestPalette.primary);
    EXPECT_DOUBLE_EQ(pill.outlineWidth, 2.4);
    EXPECT_EQ(pill.fill, lerpColor(kPlanTestPalette.surface, orbitKindColor(OrbitNodeKind::topic), 0.22));
    for (const OrbitNodePlan &node : plan.nodes) {
        if (!node.focus) {
            // Perspective alone would enlarge "near" 2.5 times as much as b, so this holds only
            // because the other nodes are capped at 0.9 of the focus's size.
            EXPECT_LE(node.size, 0.9 * last.size + 1e-12) << node.node->id.toStdString();
        }
    }

    // Reduced motion: the links stay, the pulses go.
    const OrbitFramePlan still = frame.plan(QStringLiteral("b"), false);
    EXPECT_EQ(still.focusLinks.size(), 3u);
    for (const OrbitFocusLinkPlan &link : still.focusLinks) {
        EXPECT_TRUE(link.pulses.empty());
    }

    // A selected id the graph lacks is no focus.
    const OrbitFramePlan unknown = frame.plan(QStringLiteral("zz"));
    // All projected links are faint again, just as without a selection.
    EXPECT_EQ(unknown.faintArcs.size(), 6u);
    EXPECT_TRUE(unknown.focusLinks.empty());
}

TEST(OrbitFramePlan, FarNodesAreDotsAndOwnColoursWin)
{
    PlanTestFrame frame;
    const OrbitFramePlan plan = frame.plan(QStringLiteral("b"));
    for (const char *id : {"far", "farOwn"}) {
        const OrbitNodePlan *node = planTestFind(plan, id);
        ASSERT_NE(node, nullptr) << id;
        // At depths of 2500 and 2600 the size falls below the 5/12 at which a pill gives way to a
        // dot.
        EXPECT_LT(node->size, 5.0 / 12.0) << id;
        const auto *dot = std::get_if<OrbitDotPlan>(&node->shape);
        ASSERT_NE(dot, nullptr) << id;
        EXPECT_LT(dot->radius, 3.25) << id;
        const OrbitHit &hit = plan.hits[std::size_t(node - plan.nodes.data())];
        // The tap area keeps 16 × 16 pixels around the dot's centre, although the dot itself is
        // less than 6.5 across.
        EXPECT_EQ(hit.rect.size(), QSizeF(16, 16)) << id;
        EXPECT_EQ(hit.rect.center(), dot->centre) << id;
    }
    const OrbitNodePlan *farOwn = planTestFind(plan, "farOwn");
    // A node's own colour replaces its kind's colour first and is then blended toward the
    // background by the fog, so the distance still shows.
    EXPECT_EQ(std::get<OrbitDotPlan>(farOwn->shape).color, lerpColor(kPlanTestOwnColor, kPlanTestBackground, farOwn->fog));

    const OrbitPillPlan &own = std::get<OrbitPillPlan>(planTestFind(plan, "own")->shape);
    EXPECT_EQ(own.outline, kPlanTestOwnColor);
    EXPECT_EQ(own.detailColor, kPlanTestOwnColor);
    // Only the outline, the detail line and the link take the node's own colour; the label keeps
    // the palette's text colour.
    EXPECT_EQ(own.labelColor, kPlanTestPalette.text);
    EXPECT_EQ(plan.focusLinks[2].color.withAlpha(255), kPlanTestOwnColor);

    // Nothing to plan without nodes or without a size.
    OrbitFrameInput empty;
    const OrbitGraph none(QStringLiteral("r"), {}, {});
    empty.graph = &none;
    empty.size = kPlanTestSize;
    EXPECT_TRUE(planOrbitFrame(empty, frame.camera).nodes.empty());
    // Graph and labels are both usable here, so the zero height alone must leave the plan empty.
    OrbitFrameInput flat;
    flat.graph = &frame.graph;
    flat.labels = &frame.labels;
    flat.size = QSizeF(800, 0);
    EXPECT_TRUE(planOrbitFrame(flat, frame.camera).nodes.empty());
}

TEST(OrbitFramePlan, PillGeometryInUnscaledUnitsWithScreenSlop)
{
    const OrbitNode node("n", OrbitNodeKind::letter, "Calvin", "1539");
    struct Case
    {
        const char *name;
        OrbitLabelSize label;
        double size;
        bool focus;
        double recede;
        double opacity;
        QSizeF pill;
        bool fog;
    };
    // A pill is the wider of its two lines plus 20, and 12 higher than its text. With a detail
    // line that is 6 + 15 + 1 + 11 + 6 = 39; without one it is 15 + 12 = 27. The second case has
    // the detail as its widest line, 64 + 20 = 84.
    const Case cases[] = {
        {"label only", {QSizeF(50, 15), std::nullopt}, 1.0, false, 0.0, 1.0, QSizeF(70, 27), false},
        {"wider detail", {QSizeF(50, 15), QSizeF(64, 11)}, 1.2, false, 0.4, 1.0, QSizeF(84, 39), true},
        {"dimmed focus", {QSizeF(90, 15), QSizeF(40, 11)}, 0.5, true, 0.0, 0.3, QSizeF(110, 39), true},
    };
    for (const Case &c : cases) {
        OrbitPillInput input;
        input.node = &node;
        // The projection gives the centre and depth only. Its scale of 1.1 must not reach the
        // pill, whose scale is the size passed in.
        input.projection = OrbitProjection{300, 200, 700, 1.1};
        input.label = &c.label;
        input.size = c.size;
        input.focus = c.focus;
        input.recede = c.recede;
        input.opacity = c.opacity;
        input.background = kPlanTestBackground;
        input.palette = kPlanTestPalette;
        const auto planned = planOrbitPill(input);
        ASSERT_TRUE(planned) << c.name;
        const OrbitPillPlan &pill = std::get<OrbitPillPlan>(planned->first.shape);
        EXPECT_EQ(pill.shape.rect, QRectF(QPointF(-c.pill.width() / 2, -c.pill.height() / 2), c.pill)) << c.name;
        EXPECT_DOUBLE_EQ(pill.shape.radius, 8) << c.name;
        EXPECT_DOUBLE_EQ(pill.scale, c.size) << c.name;
        EXPECT_EQ(pill.centre, QPointF(300, 200)) << c.name;
        EXPECT_DOUBLE_EQ(pill.labelTopLeft.y(), -c.pill.height() / 2 + 6) << c.name;
        EXPECT_DOUBLE_EQ(pill.labelTopLeft.x(), -c.label.label.width() / 2) << c.name;
        EXPECT_EQ(pill.detailTopLeft.has_value(), c.label.detail.has_value()) << c.name;
        if (pill.detailTopLeft) {
            EXPECT_DOUBLE_EQ(pill.detailTopLeft->y(), pill.labelTopLeft.y() + 16) << c.name;
        }
        // The stronger of two reasons counts: receding by 0.4 gives 0.3, and an opacity of 0.3
        // gives 0.7. At zero there is no fog shape at all, as in the first case.
        const double fog = std::max(0.75 * c.recede, 1 - c.opacity);
        EXPECT_DOUBLE_EQ(planned->first.fog, fog) << c.name;
        EXPECT_EQ(pill.fog.has_value(), c.fog) << c.name;
        if (pill.fog) {
            EXPECT_EQ(pill.fog->rect, pill.shape.rect.adjusted(-1, -1, 1, 1)) << c.name;
            // The veil's opacity is capped at 0.85, so that even a fully fogged pill still shows
            // through, while the fog value itself is reported without the cap.
            EXPECT_EQ(pill.fogColor, kPlanTestBackground.withOpacity(std::min(fog, 0.85))) << c.name;
        }
        EXPECT_EQ(pill.ring.has_value(), c.focus) << c.name;
        const QRectF hit = planned->second.rect;
        // The 8 pixels are added after scaling, 4 on each side, so a small pill gets as much extra
        // reach as a large one. For the second case that is 84 · 1.2 + 8 = 108.8.
        EXPECT_DOUBLE_EQ(hit.width(), c.pill.width() * c.size + 8) << c.name;
        EXPECT_DOUBLE_EQ(hit.height(), c.pill.height() * c.size + 8) << c.name;
        EXPECT_EQ(hit.center(), QPointF(300, 200)) << c.name;
        EXPECT_DOUBLE_EQ(planned->second.depth, 700) << c.name;
    }

    // From a size of 5/12 on a pill, below it a dot.
    const OrbitLabelSize label{QSizeF(50, 15), std::nullopt};
    OrbitPillInput edge;
    edge.node = &node;
    edge.label = &label;
    // 5/12 is about 0.4167, so 0.42 and 0.41 lie close on either side of the limit.
    edge.size = 0.42;
    EXPECT_TRUE(std::holds_alternative<OrbitPillPlan>(planOrbitPill(edge)->first.shape));
    edge.size = 0.41;
    EXPECT_TRUE(std::holds_alternative<OrbitDotPlan>(planOrbitPill(edge)->first.shape));
    // The size is still that of a dot, which draws no text, yet without a label entry nothing is
    // planned. That is the rule by which "unlabelled" disappears from the frame.
    edge.label = nullptr;
    EXPECT_FALSE(planOrbitPill(edge));
}
