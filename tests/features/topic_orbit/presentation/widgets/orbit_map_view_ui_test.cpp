/*
 * Drives an orbit map view through its public surface with synthetic mouse, touch and wheel input,
 * and checks the camera, the selection and the callbacks it reports. A harness builds the view
 * over a small fixed graph, and expected camera poses are computed separately for comparison with
 * the view's state. Two clocks are kept apart: animation moves when the test advances the manual
 * ticker, while gesture speed comes from timestamps put on the events. Order matters in the tests:
 * the intro flight has to finish before still-camera checks, and a paint has to precede a lookup
 * of real hits.
 */
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"

#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/application/orbit_map_view_state.h"
#include "features/topic_orbit/domain/orbit_layout.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "support/ui_test_support.h"
#include "utils/ticker.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>
#include <QTouchEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;

namespace {

const QSize kMapViewTestSize(900, 600);

// Three topics and a letter hang directly off the root, and the passages sit one edge further out,
// so tests can select nodes at either depth. "t:life" has no passages.
std::shared_ptr<const OrbitGraph> mapViewTestGraph()
{
    const auto node = [](const char *id, OrbitNodeKind kind, const char *label) {
        return OrbitNode(QString::fromUtf8(id), kind, QString::fromUtf8(label), QString());
    };
    OrbitGraph graph(QStringLiteral("v"),
        {
            node("v", OrbitNodeKind::verse, "John 3:16"),
            node("t:love", OrbitNodeKind::topic, "God's love"),
            node("t:life", OrbitNodeKind::topic, "Eternal life"),
            node("t:faith", OrbitNodeKind::topic, "Faith"),
            node("p:rom.5.8", OrbitNodeKind::passage, "Romans 5:8"),
            node("p:1jn.4.9", OrbitNodeKind::passage, "1 John 4:9"),
            node("p:eph.2.8", OrbitNodeKind::passage, "Ephesians 2:8"),
            node("l:augustine", OrbitNodeKind::letter, "Augustine"),
        },
        {
            {"v", "t:love"},
            {"v", "t:life"},
            {"v", "t:faith"},
            {"v", "l:augustine"},
            {"t:love", "p:rom.5.8"},
            {"t:love", "p:1jn.4.9"},
            {"t:faith", "p:eph.2.8"},
        });
    // Layout writes into the graph, so it has to run before the graph is moved behind a pointer to
    // const. The seed comes from a fixed string, which keeps the layout repeatable.
    layoutOrbitGraph(graph, stableSeed(QStringLiteral("john.3.16")), {0, 250, 360});
    return std::make_shared<const OrbitGraph>(std::move(graph));
}

// Compares target, direction and distance separately within 1e-6, since poses reached by different
// floating-point routes need not be bit-identical.
bool mapViewSameView(const OrbitView &a, const OrbitView &b)
{
    return (a.target - b.target).length() < 1e-6 && (a.dir - b.dir).length() < 1e-6 && std::abs(a.distance - b.distance) < 1e-6;
}

// The flight's length for a base time, as the camera works it out from the turn.
double mapViewFlightSeconds(const OrbitFlight &flight, double baseSeconds)
{
    // Rounding can push the dot product of two equal unit vectors just past 1, where acos gives
    // NaN, hence the clamp. The turn is a fraction of a half circle: with a base of 2.0 s, no turn
    // takes 2.0 × 0.55 + 0.25 = 1.35 s and a full half turn takes 2.25 s.
    const double turn = std::acos(std::clamp(flight.from.dir.dot(flight.to.dir), -1.0, 1.0)) / M_PI;
    return baseSeconds * (0.45 * turn + 0.55) + 0.25;
}

// The view holds pointers to the ticker provider and the controller, and its callbacks capture
// this object. Members are destroyed in reverse order, so the view has to stay declared after what
// it uses, and the harness has to stay at one address.
struct MapViewHarness
{
    ManualTickerProvider frames;
    OrbitMapController controller;
    std::shared_ptr<const OrbitGraph> graph = mapViewTestGraph();
    QStringList selected;
    int interactions = 0;
    std::unique_ptr<OrbitMapView> view;
    // Timestamp in milliseconds for the next mouse event. It moves independently of the ticker
    // frames.
    quint64 time = 1000;

    // Shows the view and pumps a frame, so a new harness is already in its intro flight unless
    // motion is reduced. Tests that need a still camera call settle() first.
    explicit MapViewHarness(QSize size = kMapViewTestSize)
    {
        view = std::make_unique<OrbitMapView>(graph,
            OrbitMapView::Options{
                [this](const OrbitNode &node) { selected.append(node.id); },
                [this] { ++interactions; },
                &controller,
                AppColors::background(),
                &frames,
            });
        view->resize(size);
        view->show();
        TestSupport::pumpFrame();
    }

    OrbitMapViewState &state() { return view->state(); }
    // Works out the expected framing from the view's present size, so call it after a resize, not
    // before. The id has to exist in the graph because the lookup is dereferenced.
    OrbitView focusView(const QString &id) const
    {
        return OrbitCamera::focusView(*graph, *graph->byId(id), QSizeF(view->size()), id == graph->rootId());
    }
    // Four seconds outlasts the intro, which takes at most 2.25 s even for a half turn.
    void settle() { frames.advanceInFrames(4000ms); }
    // Paints once so that the hits are those of the current pose.
    void paint() { TestSupport::renderWidget(view.get()); }

    // Qt reports no changed button on a move and no held buttons on a release, so the two values
    // are derived separately from the event type. The explicit timestamp makes the release speed
    // predictable.
    void mouse(QEvent::Type type, QPointF pos, quint64 at)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, view->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        event.setTimestamp(at);
        QCoreApplication::sendEvent(view.get(), &event);
    }
    // A press, moves by `steps` every 16 ms and a release 2 ms after the last.
    void drag(QPointF from, const std::vector<QPointF> &steps)
    {
        mouse(QEvent::MouseButtonPress, from, time);
        QPointF at = from;
        for (const QPointF &step : steps) {
            time += 16;
            at += step;
            mouse(QEvent::MouseMove, at, time);
        }
        time += 2;
        mouse(QEvent::MouseButtonRelease, at, time);
        time += 500;
    }
    // Returns a reference into the view's own hit list, so copy the result if that list will be
    // replaced. A miss records a non-fatal failure and returns an empty hit, which callers catch
    // by asserting on its node.
    const OrbitHit &hitOf(const QString &id)
    {
        for (const OrbitHit &hit : state().hits()) {
            if (hit.node && hit.node->id == id) {
                return hit;
            }
        }
        ADD_FAILURE() << "no hit for " << id.toStdString();
        static const OrbitHit none;
        return none;
    }
};

// Runs the same first show twice, with motion and without, each in its own scope so that the
// second view starts fresh.
TEST(OrbitMapViewTest, FirstShowSwoopsInFromAfarAndReducedMotionShowsTheFramingAtOnce)
{
    TestSupport::loadReadingFonts();
    {
        MapViewHarness map;
        const auto &flight = map.state().camera().flight();
        ASSERT_TRUE(flight);
        const OrbitView framing = map.focusView(QStringLiteral("v"));
        EXPECT_TRUE(mapViewSameView(flight->to, framing));
        EXPECT_NEAR(flight->from.distance, framing.distance * 2.4, 1e-6);
        // Between unit directions, a difference of 0.5 is a turn of about 29 degrees.
        EXPECT_GT((flight->from.dir - framing.dir).length(), 0.5) << "turned aside";
        EXPECT_NEAR(flight->duration, mapViewFlightSeconds(*flight, 2.0), 1e-9);
        EXPECT_EQ(map.state().selectedId(), QStringLiteral("v"));
        EXPECT_TRUE(map.selected.isEmpty()) << "the first framing reports nothing";
        EXPECT_TRUE(map.state().animate());
    }
    {
        // Has to come before the harness, whose constructor already shows the view and frames the
        // root.
        ScopedMotionPolicy still(false);
        MapViewHarness map;
        EXPECT_FALSE(map.state().camera().flight());
        EXPECT_TRUE(mapViewSameView(map.state().camera().view(), map.focusView(QStringLiteral("v"))));
        map.frames.advanceInFrames(3000ms);
        EXPECT_TRUE(mapViewSameView(map.state().camera().view(), map.focusView(QStringLiteral("v")))) << "no sway";
        EXPECT_FALSE(map.state().animate()) << "no pulses";
    }
}

// The boundary is pinned from both sides: 5 px of travel still selects, while 6 px turns the map.
TEST(OrbitMapViewTest, AShortPressSelectsTheNearestHitAndALongerOneTurnsWithInertia)
{
    TestSupport::loadReadingFonts();
    MapViewHarness map;
    map.settle();
    map.paint();
    // A copy, because the hit list is overwritten further down.
    const OrbitHit target = map.hitOf(QStringLiteral("t:love"));
    ASSERT_TRUE(target.node);
    // Inside the slop, 1 px in from the hit's left edge, and moving 5 px in all.
    const QPointF at(target.rect.left() + 1, target.rect.center().y());
    map.drag(at, {{3, 0}, {2, 0}});
    EXPECT_EQ(map.selected, QStringList({"t:love"}));
    EXPECT_EQ(map.state().selectedId(), QStringLiteral("t:love"));
    EXPECT_EQ(map.interactions, 1);
    ASSERT_TRUE(map.state().camera().flight());
    EXPECT_TRUE(mapViewSameView(map.state().camera().flight()->to, map.focusView(QStringLiteral("t:love"))));

    // Overlapping hits: the nearer wins; of equal depth the earlier painted.
    const OrbitNode &faith = *map.graph->byId(QStringLiteral("t:faith"));
    const OrbitNode &life = *map.graph->byId(QStringLiteral("t:life"));
    const OrbitNode &rom = *map.graph->byId(QStringLiteral("p:rom.5.8"));
    const struct
    {
        std::vector<OrbitHit> hits;
        QPointF at;
        QString expected;
    } cases[] = {
        {{{&faith, QRectF(100, 100, 50, 30), 9}, {&life, QRectF(120, 110, 50, 30), 4}}, {130, 120}, "t:life"},
        {{{&faith, QRectF(100, 100, 50, 30), 4}, {&life, QRectF(120, 110, 50, 30), 4}, {&rom, QRectF(120, 110, 50, 30), 3}},
            {140, 120}, "p:rom.5.8"},
        {{{&faith, QRectF(100, 100, 50, 30), 4}, {&life, QRectF(120, 110, 50, 30), 4}}, {121, 111}, "t:faith"},
    };
    for (const auto &c : cases) {
        map.selected.clear();
        // Hits are planted directly, and no paint may come between this and the tap, since
        // painting would replace them with the real ones.
        map.state().hits() = c.hits;
        map.drag(c.at, {});
        EXPECT_EQ(map.selected, QStringList({c.expected}));
    }
    // The right and bottom edges are outside; empty space selects nothing.
    map.selected.clear();
    map.state().hits() = {{&faith, QRectF(100, 100, 50, 30), 4}};
    // The rectangle runs from 100 to 150 across and 100 to 130 down, so x = 150 and y = 130 fall
    // exactly on the excluded edges.
    map.drag({150, 110}, {});
    map.drag({120, 130}, {});
    map.drag({400, 400}, {});
    EXPECT_TRUE(map.selected.isEmpty());

    // 6 px in all is a drag: it turns, and the release leaves a coasting rate.
    map.settle();
    map.selected.clear();
    map.interactions = 0;
    const Vec3 before = map.state().camera().dir();
    // Sent event by event instead of through drag(), so that the rate can be read while the button
    // is still down.
    map.mouse(QEvent::MouseButtonPress, {300, 300}, map.time);
    map.mouse(QEvent::MouseMove, {306, 300}, map.time + 16);
    EXPECT_NEAR(map.state().velocity().x(), 6 * 0.39, 1e-9) << "movement × 0.39 while dragging";
    map.mouse(QEvent::MouseMove, {336, 300}, map.time + 32);
    map.mouse(QEvent::MouseButtonRelease, {336, 300}, map.time + 34);
    EXPECT_TRUE(map.selected.isEmpty());
    EXPECT_EQ(map.interactions, 1);
    EXPECT_GT((map.state().camera().dir() - before).length(), 0.01);
    // 36 px over 32 ms, × 0.0065 × 0.35.
    const double fling = 36.0 / 0.032 * 0.0065 * 0.35;
    EXPECT_NEAR(map.state().velocity().x(), fling, 1e-6);
    double rate = map.state().velocity().x();
    int frames = 0;
    // Falling by 3% a frame from about 2.56, the rate reaches 0.02 after roughly 160 frames. The
    // limit of 1000 only keeps a rate that never decays from hanging the test.
    while (rate > 0.02 && frames < 1000) {
        map.frames.advance(16ms);
        EXPECT_NEAR(map.state().velocity().x(), rate * 0.97, 1e-9);
        rate = map.state().velocity().x();
        ++frames;
    }
    EXPECT_LE(rate, 0.02);
    const Vec3 coasted = map.state().camera().dir();
    map.frames.advance(16ms);
    EXPECT_EQ(map.state().velocity().x(), rate) << "the decay stops at 0.02";
    EXPECT_EQ(map.state().camera().dir(), coasted) << "a non-root selection does not sway";
}

// A pinch scales from the distance held when it began, not from the previous update, so the
// successive moves below do not accumulate.
TEST(OrbitMapViewTest, PinchesClampTheDistanceAndZoomButtonsCompoundDuringAFlight)
{
    TestSupport::loadReadingFonts();
    MapViewHarness map;
    map.settle();
    QPointingDevice *touch = QTest::createTouchDevice();
    QWidget *view = map.view.get();
    const double base = map.state().camera().distance();
    // Each statement sends its event when the temporary sequence is destroyed, so both fingers
    // have to be given in one statement. They start 100 px apart, and the later spreads of 200, 2
    // and 900 px give scales of 2, 0.02 and 9.
    QTest::touchEvent(view, touch).press(0, {400, 300}, view).press(1, {500, 300}, view);
    QTest::touchEvent(view, touch).move(0, {350, 300}, view).move(1, {550, 300}, view);
    EXPECT_NEAR(map.state().camera().distance(), base / 2.0, 1e-6) << "base / scale";
    QTest::touchEvent(view, touch).move(0, {449, 300}, view).move(1, {451, 300}, view);
    EXPECT_NEAR(map.state().camera().distance(), std::min(2400.0, base * 50.0), 1e-6);
    QTest::touchEvent(view, touch).move(0, {0, 300}, view).move(1, {900, 300}, view);
    EXPECT_NEAR(map.state().camera().distance(), std::max(40.0, base / 9.0), 1e-6);
    EXPECT_EQ(map.interactions, 0);
    QTest::touchEvent(view, touch).release(0, {0, 300}, view).release(1, {900, 300}, view);
    EXPECT_EQ(map.interactions, 1);

    // Through the state: the clamps at both ends.
    map.state().scaleStart({10, 10});
    // These scales reach the limits from any distance in range: even 40 / 0.001 is far above 2400,
    // and even 2400 / 1000 is below 40.
    map.state().scaleUpdate({}, 2, 0.001);
    EXPECT_EQ(map.state().camera().distance(), 2400);
    map.state().scaleUpdate({}, 2, 1000);
    EXPECT_EQ(map.state().camera().distance(), 40);
    map.state().dropTapStart();
    map.state().scaleEnd({}, 0);

    // Clears whatever the direct gesture calls counted, so that only the button taps are measured.
    map.interactions = 0;
    map.controller.focus(QStringLiteral("t:faith"));
    ASSERT_TRUE(map.state().camera().flight());
    // Saved by value, because each zoom tap changes the running flight's destination. Zooming
    // works on that destination and not on the camera's momentary distance, which is why two quick
    // taps multiply to 0.6084.
    const double destination = map.state().camera().flight()->to.distance;
    TestSupport::tapCentre(map.view->chrome().zoomIn());
    TestSupport::tapCentre(map.view->chrome().zoomIn());
    ASSERT_TRUE(map.state().camera().flight());
    EXPECT_NEAR(map.state().camera().flight()->to.distance, destination * 0.78 * 0.78, 1e-6);
    TestSupport::tapCentre(map.view->chrome().zoomOut());
    EXPECT_NEAR(map.state().camera().flight()->to.distance, destination * 0.78 * 0.78 * 1.28, 1e-6);
    EXPECT_EQ(map.interactions, 3) << "each zoom button, not the controller's request";
}

// Follows the selection through three entry points and checks that they report alike, although
// only the buttons count as interactions.
TEST(OrbitMapViewTest, HomeBackPillAndControllerRequests)
{
    TestSupport::loadReadingFonts();
    MapViewHarness map;
    map.settle();
    EXPECT_FALSE(map.view->chrome().back()->isVisibleTo(map.view.get())) << "the root is selected";

    TestSupport::tapCentre(map.view->chrome().recenter());
    EXPECT_EQ(map.selected, QStringList({"v"})) << "recenter on the root reports the root again";
    ASSERT_TRUE(map.state().camera().flight());
    EXPECT_TRUE(mapViewSameView(map.state().camera().flight()->to, map.focusView(QStringLiteral("v"))));
    EXPECT_EQ(map.interactions, 1);

    // An unknown id is used up without effect, so it cannot linger as a pending request.
    map.controller.focus(QStringLiteral("nope"));
    EXPECT_FALSE(map.controller.pendingId());
    EXPECT_EQ(map.state().selectedId(), QStringLiteral("v"));
    EXPECT_EQ(map.selected.size(), 1);

    map.controller.focus(QStringLiteral("p:eph.2.8"));
    EXPECT_FALSE(map.controller.pendingId());
    EXPECT_EQ(map.selected.last(), QStringLiteral("p:eph.2.8"));
    EXPECT_EQ(map.interactions, 1);
    OrbitGlassButton *back = map.view->chrome().back();
    EXPECT_TRUE(back->isVisibleTo(map.view.get()));
    EXPECT_EQ(back->accessibleName(), QStringLiteral("Back to John 3:16"));
    EXPECT_EQ(map.view->chrome().recenter()->accessibleName(), QStringLiteral("Recenter on John 3:16"));
    EXPECT_EQ(back->shownLabel(), QStringLiteral("John 3:16"));

    // Too narrow for the full label, so the button shrinks and its text ends in an ellipsis. The
    // pumped frame lets the new layout take effect before it is measured.
    map.view->resize(200, 400);
    TestSupport::pumpFrame();
    EXPECT_LT(back->width(), back->naturalWidth());
    EXPECT_TRUE(back->shownLabel().endsWith(QChar(0x2026))) << back->shownLabel().toStdString();

    TestSupport::tapCentre(back);
    EXPECT_EQ(map.selected.last(), QStringLiteral("v"));
    EXPECT_FALSE(back->isVisibleTo(map.view.get()));
}

// A resize keeps the selection and adjusts the camera, whereas a new graph clears the selection
// and starts over at the root.
TEST(OrbitMapViewTest, ANewGraphObjectReplaysTheIntroAndAResizeRefitsWithout)
{
    TestSupport::loadReadingFonts();
    MapViewHarness map;
    map.settle();
    map.controller.focus(QStringLiteral("t:love"));
    map.frames.advanceInFrames(300ms);
    ASSERT_TRUE(map.state().camera().flight());
    // A copy of the number, since the flight itself is about to be altered. Exact equality later
    // shows that the flight was redirected without being restarted.
    const double elapsed = map.state().camera().flight()->elapsed;

    map.view->resize(700, 500);
    TestSupport::pumpFrame();
    const auto &bent = map.state().camera().flight();
    ASSERT_TRUE(bent);
    EXPECT_TRUE(mapViewSameView(bent->to, map.focusView(QStringLiteral("t:love")))) << "the running flight bends toward the new framing";
    EXPECT_EQ(bent->elapsed, elapsed);
    EXPECT_EQ(map.state().selectedId(), QStringLiteral("t:love"));

    map.settle();
    map.view->resize(800, 560);
    TestSupport::pumpFrame();
    EXPECT_FALSE(map.state().camera().flight()) << "a still camera jumps";
    EXPECT_TRUE(mapViewSameView(map.state().camera().view(), map.focusView(QStringLiteral("t:love"))));
    EXPECT_EQ(map.selected, QStringList({"t:love"}));

    // The copy has identical content, so it is the new object and not a difference in data that
    // triggers the intro. The harness pointer is updated too, so that focusView() measures the
    // graph on display.
    map.graph = std::make_shared<const OrbitGraph>(*map.graph);
    map.view->setGraph(map.graph);
    // The selection is already empty here, while the root is selected only once the next frame
    // does the framing.
    EXPECT_FALSE(map.state().selectedId());
    TestSupport::pumpFrame();
    const auto &intro = map.state().camera().flight();
    ASSERT_TRUE(intro);
    EXPECT_NEAR(intro->from.distance, map.focusView(QStringLiteral("v")).distance * 2.4, 1e-6);
    EXPECT_NEAR(intro->duration, mapViewFlightSeconds(*intro, 2.0), 1e-9);
    EXPECT_EQ(map.state().selectedId(), QStringLiteral("v"));
    EXPECT_EQ(map.selected, QStringList({"t:love"})) << "the new framing reports nothing";
}

// Checks at 9.8 s and 10.2 s bracket the limit, leaving 200 ms on either side for the size of a
// frame.
TEST(OrbitMapViewTest, TheTickerStopsTenIdleSecondsAfterTheLastWake)
{
    TestSupport::loadReadingFonts();
    MapViewHarness map;
    EXPECT_EQ(map.frames.activeTickerCount(), 1);
    map.frames.advanceInFrames(9800ms);
    EXPECT_EQ(map.frames.activeTickerCount(), 1) << "the root sways while awake";
    map.frames.advanceInFrames(400ms);
    EXPECT_EQ(map.frames.activeTickerCount(), 0);
    // With the ticker stopped, further frames must leave both the clock and the camera exactly as
    // they are, so these are compared without tolerance.
    const double clock = map.state().clock();
    const Vec3 dir = map.state().camera().dir();
    map.frames.advanceInFrames(1000ms);
    EXPECT_EQ(map.state().clock(), clock);
    EXPECT_EQ(map.state().camera().dir(), dir) << "the sway ended";

    // A stalled frame counts in full toward idling, but moves things by 0.05 s at most.
    TestSupport::tapCentre(map.view->chrome().zoomIn());
    EXPECT_EQ(map.frames.activeTickerCount(), 1);
    // An ordinary frame first, so that the restarted ticker is running before the stall is
    // measured.
    map.frames.advance(16ms);
    const double before = map.state().clock();
    map.frames.advance(9000ms);
    EXPECT_NEAR(map.state().clock() - before, 0.05, 1e-9);
    // The real time since the tap is now 16 + 9000 + 1100 = 10116 ms, past the limit. Counted with
    // the 0.05 s cap it would be only about 0.12 s, and the ticker would still be active.
    map.frames.advance(1100ms);
    EXPECT_EQ(map.frames.activeTickerCount(), 0);
}

TEST(OrbitMapViewTest, KeepsEveryPressAndLeavesTheWheelToThePage)
{
    MapViewHarness map;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 300), map.view->mapToGlobal(QPointF(50, 300)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    // Qt events start out accepted, so the flag is cleared first; otherwise the check would pass
    // even if the view did nothing.
    press.ignore();
    QCoreApplication::sendEvent(map.view.get(), &press);
    EXPECT_TRUE(press.isAccepted());
    // An angle delta of 120 is one notch of an ordinary wheel. Leaving the event unaccepted is
    // what lets Qt pass it on to a parent, so a surrounding page can scroll.
    QWheelEvent wheel(QPointF(50, 300), map.view->mapToGlobal(QPointF(50, 300)), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(map.view.get(), &wheel);
    EXPECT_FALSE(wheel.isAccepted());
}

} // namespace
