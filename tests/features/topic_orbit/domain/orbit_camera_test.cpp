/*
 * Checks the orbit camera from its pose to the screen: projection, turning, timed flights, zooming
 * and the choice of a view that frames a node. A pose is a target, a unit direction from the
 * target to the eye, and a distance. Projection also needs a viewport, so the helper sets the pose
 * and then prepares the camera before anything is projected. Flights change the pose only as
 * advance is called, so the tests choose the time steps themselves and compare with closed
 * formulas.
 */
#include "features/topic_orbit/domain/orbit_camera.h"

#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/domain/orbit_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

const QSizeF kCameraTestViewport(1280, 800);

// The last flyTo argument puts the camera in the pose at once, without a flight to advance.
// prepare then supplies the viewport that projection works with.
OrbitCamera cameraTestAt(const OrbitView &view)
{
    OrbitCamera camera;
    camera.flyTo(view, 1.4, true);
    camera.prepare(kCameraTestViewport);
    return camera;
}

// A star of topics with passages hanging from them, laid out as the verse orbit is.
OrbitGraph cameraTestGraph(int topics, int passagesEach)
{
    std::vector<OrbitNode> nodes{OrbitNode("root", OrbitNodeKind::verse, "root", QString())};
    std::vector<OrbitEdge> edges;
    for (int t = 0; t < topics; ++t) {
        const QString topic = QStringLiteral("t%1").arg(t);
        nodes.emplace_back(topic, OrbitNodeKind::topic, topic, QString());
        edges.push_back({QStringLiteral("root"), topic});
        for (int p = 0; p < passagesEach; ++p) {
            const QString passage = QStringLiteral("p%1.%2").arg(t).arg(p);
            nodes.emplace_back(passage, OrbitNodeKind::passage, passage, QString());
            edges.push_back({topic, passage});
        }
    }
    // No edge leads to this node, so it serves as the case of a focus without neighbours.
    nodes.emplace_back("lonely", OrbitNodeKind::note, "lonely", QString());
    OrbitGraph graph(QStringLiteral("root"), std::move(nodes), std::move(edges));
    // Positions are set only here. The seed comes from a fixed text, so the framing tests see the
    // same layout on each run.
    layoutOrbitGraph(graph, stableSeed(QStringLiteral("camera")), {0, 250, 360});
    return graph;
}

} // namespace

TEST(OrbitCamera, ProjectsInFrontOfTheNearLimitOnly)
{
    const OrbitCamera camera = cameraTestAt({Vec3(10, 20, 30), Vec3(0, 0, 1), 500});
    const Vec3 eye = camera.eye();
    EXPECT_EQ(eye, Vec3(10, 20, 530));
    struct Case
    {
        const char *name;
        Vec3 point;
        bool projects;
    };
    // The limit of 6 units is inclusive, as the cases on both sides of it show. Points at or
    // behind the eye must give no projection, since dividing by their depth would yield infinite
    // or mirrored coordinates.
    const Case cases[] = {
        {"at the eye", eye, false},
        {"behind", eye + Vec3(0, 0, 50), false},
        {"5.9 in front", eye - Vec3(0, 0, 5.9), false},
        {"6 in front", eye - Vec3(0, 0, 6), true},
        {"the target", Vec3(10, 20, 30), true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(camera.project(c.point).has_value(), c.projects) << c.name;
    }
    // 200 units beyond the target and on the view axis: it lands in the middle of 1280 × 800, at
    // depth 500 + 200.
    const auto centre = camera.project(Vec3(10, 20, 30) - Vec3(0, 0, 200));
    ASSERT_TRUE(centre);
    EXPECT_DOUBLE_EQ(centre->x, 640);
    EXPECT_DOUBLE_EQ(centre->y, 400);
    EXPECT_DOUBLE_EQ(centre->depth, 700);
    EXPECT_DOUBLE_EQ(centre->scale, camera.focal() / 700);
    // Half the viewport height over the tangent of 25°, so the view spans 50° vertically and the
    // focal length is about 858 pixels.
    EXPECT_DOUBLE_EQ(camera.focal(), 400 / std::tan(25 * std::numbers::pi / 180));
    // Up is up on screen, right is right.
    EXPECT_LT(camera.project(Vec3(10, 60, 30))->y, 400);
    EXPECT_GT(camera.project(Vec3(60, 20, 30))->x, 640);

    // Straight down the y axis the right vector falls back and stays usable.
    const OrbitCamera above = cameraTestAt({Vec3(), Vec3(0, 1, 0), 300});
    // Looking along y, the cross product with the y axis is zero and cannot be normalised, so a
    // unit length here depends on the fallback.
    EXPECT_NEAR(above.right().length(), 1.0, 1e-12);
    EXPECT_NEAR(above.up().dot(above.forward()), 0.0, 1e-12);
}

TEST(OrbitCamera, OrbitStopsShortOfThePolesAndWrapsYaw)
{
    OrbitCamera camera;
    const Vec3 start = camera.dir();
    camera.orbit(2 * std::numbers::pi, 0);
    EXPECT_NEAR((camera.dir() - start).length(), 0.0, 1e-12);
    // A pitch of 10 radians would pass the pole several times over. It stops 0.14 radians short of
    // it, measured as the angle from the y axis, and the opposite pitch stops as far from the
    // other pole.
    camera.orbit(0, 10);
    EXPECT_NEAR(std::acos(camera.dir().y), 0.14, 1e-12);
    camera.orbit(0.7, -10);
    EXPECT_NEAR(std::acos(camera.dir().y), std::numbers::pi - 0.14, 1e-12);
    EXPECT_NEAR(camera.dir().length(), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(camera.distance(), 900);
}

TEST(OrbitCamera, FlightsRunOnTheirEasedSchedule)
{
    // The pose it already has: a short flight that still pulls back by the hop of 30.
    OrbitCamera still;
    const OrbitView here = still.view();
    still.flyTo(here);
    ASSERT_TRUE(still.flight());
    EXPECT_DOUBLE_EQ(still.flight()->duration, 0.55 * 1.4 + 0.25);
    EXPECT_DOUBLE_EQ(still.flight()->hop, 30);
    double widest = 0;
    // The flight lasts 0.55 · 1.4 + 0.25 = 1.02 seconds, and 200 frames of 1/120 second allow
    // about 1.67, so the loop ends because advance returns false.
    for (int frame = 0; frame < 200 && still.advance(1.0 / 120); ++frame) {
        widest = std::max(widest, still.distance() - 900);
    }
    EXPECT_NEAR(widest, 30, 0.01);
    EXPECT_FALSE(still.flight());
    EXPECT_FALSE(still.advance(0.1));

    // A half turn with a move of the target.
    OrbitCamera turning;
    const OrbitView from = turning.view();
    const OrbitView to{Vec3(100, 0, 0), -from.dir, 300};
    turning.flyTo(to);
    EXPECT_DOUBLE_EQ(turning.flight()->duration, 1.65);
    EXPECT_DOUBLE_EQ(turning.flight()->hop, 250 + 30 + 35);
    EXPECT_TRUE(turning.advance(0.825));
    // Half way: target and distance blended at e = 0.5, the distance swelled by the hop.
    EXPECT_NEAR(turning.target().x, 50, 1e-9);
    // Distances blend by their logarithms, so half way between 900 and 300 is their geometric
    // mean, about 520, not 600. The hop follows a sine and adds its full 315 at this point.
    EXPECT_NEAR(turning.distance(), std::sqrt(900.0 * 300.0) + 315, 1e-9);
    EXPECT_NEAR(turning.dir().length(), 1.0, 1e-12);
    EXPECT_NEAR(turning.dir().dot(from.dir), 0.0, 1e-9);
    // The step that lands still returns true although it clears the flight; only the call after it
    // returns false.
    EXPECT_TRUE(turning.advance(1.0));
    EXPECT_FALSE(turning.flight());
    EXPECT_NEAR((turning.target() - to.target).length(), 0.0, 1e-9);
    EXPECT_NEAR((turning.dir() - to.dir).length(), 0.0, 1e-9);
    EXPECT_NEAR(turning.distance(), 300, 1e-9);

    // Retargeting at 80 % carries on from 80 % toward the new pose.
    OrbitCamera bent;
    const OrbitView origin = bent.view();
    bent.flyTo({Vec3(0, 0, 0), Vec3(1, 0, 0), 400});
    const double duration = bent.flight()->duration;
    bent.advance(0.8 * duration);
    const OrbitView other{Vec3(0, 50, 0), Vec3(0, 0.6, 0.8), 600};
    bent.retarget(other);
    EXPECT_DOUBLE_EQ(bent.flight()->elapsed, 0.8 * duration);
    EXPECT_DOUBLE_EQ(bent.flight()->duration, duration);
    // Adds no time but works out the pose again, now toward the new destination.
    bent.advance(0);
    // At 80 % of the time the easing gives 1 − 0.4³ / 2 = 0.968. The blend still starts from the
    // original pose, not from where the camera was when it was retargeted, so target y is 50 ·
    // 0.968 = 48.4.
    const double e = 1 - std::pow(2 - 2 * 0.8, 3) / 2;
    EXPECT_NEAR(bent.target().y, 50 * e, 1e-9);
    EXPECT_NEAR(bent.distance(),
        std::exp(std::log(900.0) + (std::log(600.0) - std::log(900.0)) * e) + std::sin(e * std::numbers::pi) * bent.flight()->hop, 1e-9);
    EXPECT_NEAR((bent.dir() - slerp(origin.dir, other.dir, e)).length(), 0.0, 1e-12);

    // Without a flight, retarget jumps.
    OrbitCamera jumping;
    jumping.retarget(other);
    EXPECT_FALSE(jumping.flight());
    EXPECT_EQ(jumping.target(), other.target);
}

TEST(OrbitCamera, DollyClampsAndCompoundsOnTheDestination)
{
    struct Case
    {
        double from, factor, to;
    };
    // 45 · 0.78 = 35.1 is raised to 40, and 2000 · 1.28 = 2560 is lowered to 2400; the last case
    // lies inside the range.
    for (const Case &c : {Case{45, 0.78, 40}, Case{2000, 1.28, 2400}, Case{500, 0.78, 390}}) {
        OrbitCamera camera;
        camera.setDistance(c.from);
        camera.dolly(c.factor);
        EXPECT_DOUBLE_EQ(camera.distance(), c.to) << c.from << " × " << c.factor;
    }
    OrbitCamera flying;
    flying.flyTo({Vec3(), flying.dir(), 1000});
    // In flight the factor applies to the destination, so two quick steps give 1000 · 0.78² =
    // 608.4 however little time has passed.
    flying.dolly(0.78);
    flying.dolly(0.78);
    ASSERT_TRUE(flying.flight());
    EXPECT_DOUBLE_EQ(flying.flight()->to.distance, 1000 * 0.78 * 0.78);
    flying.cancelFlight();
    EXPECT_FALSE(flying.flight());
}

TEST(OrbitCamera, FocusViewFramesTheNodeAndItsNeighbours)
{
    EXPECT_EQ(OrbitCamera::candidates().size(), 96u);
    // Equal addresses show that the list is built once and shared between calls.
    EXPECT_EQ(&OrbitCamera::candidates(), &OrbitCamera::candidates());

    const OrbitGraph graph = cameraTestGraph(6, 2);
    const OrbitNode &lonely = *graph.byId(QStringLiteral("lonely"));
    const OrbitView alone = OrbitCamera::focusView(graph, lonely, kCameraTestViewport, false);
    EXPECT_DOUBLE_EQ(alone.distance, 210);
    EXPECT_EQ(alone.target, lonely.position);

    // Wide on the root: every node, with its 60-unit margin, inside the shorter side,
    // unless that needs more than 1600 units (the narrow window), where the pose stops.
    struct WideCase
    {
        QSizeF size;
        bool fits;
    };
    for (const WideCase &c : {WideCase{kCameraTestViewport, true}, WideCase{QSizeF(800, 1000), true}, WideCase{QSizeF(420, 760), false}}) {
        const QSizeF size = c.size;
        const OrbitView view = OrbitCamera::focusView(graph, graph.root(), size, true);
        if (!c.fits) {
            EXPECT_DOUBLE_EQ(view.distance, 1600) << size.width();
            continue;
        }
        ASSERT_LT(view.distance, 1600) << size.width();
        OrbitCamera camera;
        camera.flyTo(view, 1.4, true);
        camera.prepare(size);
        // For the 1280 × 800 window this is 0.92 · 400 = 368 pixels from the centre.
        const double limit = 0.92 * std::min(size.width(), size.height()) / 2;
        for (const OrbitNode &node : graph.nodes()) {
            if (node.id == graph.rootId()) {
                continue;
            }
            const auto projection = camera.project(node.position);
            ASSERT_TRUE(projection) << node.id.toStdString();
            const double fromCentre = std::hypot(projection->x - size.width() / 2, projection->y - size.height() / 2);
            // The margin is 60 units in the graph's space, so it shrinks on screen with the node's
            // own projection scale. The unlinked node is held to it as well.
            EXPECT_LE(fromCentre + 60 * projection->scale, limit + 1e-6) << node.id.toStdString();
        }
    }

    // A topic: looked at from outside the map, its passages in view.
    const OrbitNode &topic = *graph.byId(QStringLiteral("t2"));
    const OrbitView topicView = OrbitCamera::focusView(graph, topic, kCameraTestViewport, false);
    EXPECT_EQ(topicView.target, topic.position);
    EXPECT_GT(topicView.dir.dot(topic.position.normalized()), 0.0);
    EXPECT_GE(topicView.distance, 210);

    // Nothing scores (a node out at infinity has no direction outward): its own position
    // at 600.
    OrbitGraph broken(QStringLiteral("a"),
        {OrbitNode("a", OrbitNodeKind::topic, "a", QString(), {}, std::nullopt, Vec3(INFINITY, 0, 0)),
            OrbitNode("b", OrbitNodeKind::topic, "b", QString())},
        {{"a", "b"}});
    const OrbitView fallback = OrbitCamera::focusView(broken, broken.root(), kCameraTestViewport, false);
    EXPECT_DOUBLE_EQ(fallback.distance, 600);
    // An exact comparison works here because infinity equals itself, whereas the length of a
    // difference would not be a number.
    EXPECT_EQ(fallback.target, broken.root().position);
}
