/*
 * Drives the score's pinch zoom with simulated fingers and trackpad events, then reads the
 * resulting zoom back from the preferences store. Finger positions go straight into the gesture,
 * while trackpad events go through the native window, as the platform would send them. Along the
 * way the gesture tells the drawer that a pinch is under way and shows a badge in the navigator's
 * overlay. The badge's delay runs on a fake scheduler, so the tests move its clock themselves.
 */
#include "features/hymns/application/hymn_preferences_store.h"
#include "features/hymns/presentation/widgets/pinch_hymn_score_zoom_gesture.h"
#include "services/preferences/preference_store.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/open_hint_chip.h"
#include "ui_test_support.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Two fingers `from` px apart, then spread to `to`.
void pinch(PinchGestureHost &gesture, double from, double to)
{
    gesture.pointerDown(1, QPointF(0, 0));
    gesture.pointerDown(2, QPointF(from, 0));
    // A move that goes nowhere comes first, so the pinch gets under way at a ratio of 1 with
    // `from` as its starting distance. The second move then makes the whole change.
    gesture.pointerMove(2, QPointF(from, 0));
    gesture.pointerMove(2, QPointF(to, 0));
}

// Lifts the fingers in the reverse order of pinch(), so the same gesture object is left with none
// down.
void lift(PinchGestureHost &gesture)
{
    gesture.pointerUp(2);
    gesture.pointerUp(1);
}

// The store is built from `prefs`, and members are initialised in the order they are declared, so
// `prefs` has to stay above it.
struct Fixture
{
    MemoryPreferenceStore prefs;
    HymnPreferencesStore store{prefs};
    FakeScheduler scheduler;
};

} // namespace

TEST(PinchHymnScoreZoomGesture, FingersSetTheZoomContinuouslyWithinTheBounds)
{
    struct Case
    {
        double from, to, maxZoom;
        double zoom;
    };
    // The zoom is the starting 1.0 times to / from, held between 0.6 and the maximum. So 150 / 100
    // gives 1.5, 500 / 100 gives 5 and is cut to 3, 10 / 300 gives about 0.03 and is raised to
    // 0.6, and a maximum of 1 cuts 1.5 to 1.
    for (const Case &c : std::vector<Case>{
             {100, 150, 3, 1.5},
             {100, 104, 3, 1.04}, // no stepping or hysteresis
             {100, 150, 1, 1.0},
             {100, 500, 3, 3.0},
             {300, 10, 3, 0.6},
         }) {
        // Fresh for each case, because the store keeps the zoom and the next pinch would start
        // from the last result.
        Fixture f;
        PinchHymnScoreZoomGesture gesture(new QWidget, f.store, c.maxZoom, nullptr, {.scheduler = &f.scheduler});
        pinch(gesture, c.from, c.to);
        EXPECT_DOUBLE_EQ(f.store.scoreZoom(), c.zoom) << c.from << "→" << c.to << " max " << c.maxZoom;
        lift(gesture);
    }
}

TEST(PinchHymnScoreZoomGesture, TellsTheDrawerAndShowsTheBadgeWhileItLasts)
{
    Fixture f;
    // One instance shared by the whole process, so the test has to leave it with no pinch under
    // way.
    DrawerAnimationStore &drawer = DrawerAnimationStore::instance();
    NavigatorWindow window(QSize(600, 800));
    auto *score = new QWidget;
    auto *gesture = new PinchHymnScoreZoomGesture(score, f.store, 3, window.page, {.drawer = &drawer, .scheduler = &f.scheduler});
    auto *layout = new QVBoxLayout(window.page);
    layout->addWidget(gesture);
    TestSupport::pumpFrame();

    gesture->pointerDown(1, QPointF(0, 0));
    EXPECT_FALSE(drawer.pinching());
    gesture->pointerDown(2, QPointF(100, 0));
    EXPECT_TRUE(drawer.pinching());
    // The badge comes with the first move, not with the second finger, and a move without travel
    // is enough to show 100%.
    gesture->pointerMove(2, QPointF(100, 0));
    ASSERT_TRUE(gesture->badgeShown());
    auto *badge = qobject_cast<ZoomBadge *>(gesture->badge());
    ASSERT_NE(badge, nullptr);
    // The badge is a child of the overlay and not of the gesture, so it does not vanish with the
    // gesture by itself. This is why the deletion at the end is checked.
    EXPECT_EQ(badge->parentWidget(), window.navigator.overlayLayer());
    EXPECT_EQ(badge->text(), QStringLiteral("Zoom: 100%"));
    EXPECT_NEAR(badge->geometry().center().x(), window.navigator.overlayLayer()->width() / 2.0, 1.0);

    gesture->pointerMove(2, QPointF(150, 0));
    EXPECT_EQ(badge->text(), QStringLiteral("Zoom: 150%"));
    // Lifting one of the two fingers already ends the pinch and starts the badge's 1200 ms. The
    // two steps of 1199 and 1 test that limit from both sides.
    gesture->pointerUp(2);
    EXPECT_FALSE(drawer.pinching());
    f.scheduler.advance(1199ms);
    EXPECT_TRUE(gesture->badgeShown());
    f.scheduler.advance(1ms);
    EXPECT_FALSE(gesture->badgeShown());
    gesture->pointerUp(1);

    // Going away mid-pinch takes the badge and ends the drawer's pinch.
    gesture->pointerDown(3, QPointF(0, 0));
    gesture->pointerDown(4, QPointF(80, 0));
    gesture->pointerMove(4, QPointF(90, 0));
    EXPECT_TRUE(drawer.pinching());
    delete gesture;
    EXPECT_FALSE(drawer.pinching());
    EXPECT_EQ(window.navigator.overlayLayer()->findChildren<ZoomBadge *>().size(), 0);
}

TEST(PinchHymnScoreZoomGesture, TrackpadPinchesFromTheWindowWithTheirDeadZone)
{
    Fixture f;
    NavigatorWindow window(QSize(600, 800));
    auto *gesture = new PinchHymnScoreZoomGesture(new QWidget, f.store, 3, window.page, {.scheduler = &f.scheduler});
    auto *layout = new QVBoxLayout(window.page);
    layout->addWidget(gesture);
    TestSupport::pumpFrame();
    QWindow *handle = window.navigator.window()->windowHandle();
    ASSERT_NE(handle, nullptr);
    const QPointF over = gesture->mapToGlobal(QPointF(gesture->width() / 2.0, gesture->height() / 2.0));

    const auto send = [&](Qt::NativeGestureType type, double value) {
        // Sent to the native window, not to the widget, so the gesture must decide from the global
        // position whether the event concerns it.
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, over, over, over, value, QPointF());
        QCoreApplication::sendEvent(handle, &event);
    };
    send(Qt::BeginNativeGesture, 0);
    send(Qt::ZoomNativeGesture, -0.005); // 0.995: inside the dead zone
    EXPECT_EQ(f.store.scoreZoom(), 1.0);
    EXPECT_FALSE(gesture->badgeShown());
    // Each value is a relative step that multiplies the total by 1 + value. After 0.995 this step
    // brings it to exactly 0.98, which leaves the dead zone, and the zoom then takes the full 0.98
    // rather than the part beyond the zone.
    send(Qt::ZoomNativeGesture, 0.98 / 0.995 - 1.0); // 0.98 in all
    EXPECT_NEAR(f.store.scoreZoom(), 0.98, 1e-9);
    EXPECT_TRUE(gesture->badgeShown());
    send(Qt::EndNativeGesture, 0);
    f.scheduler.advance(1200ms);
    EXPECT_FALSE(gesture->badgeShown());

    // Outside the view, a pinch is not this gesture's.
    const QPointF outside = gesture->mapToGlobal(QPointF(-50, -50));
    // A step of 0.5 would raise the zoom to 0.98 * 1.5 = 1.47 if it were accepted, so an event
    // taken by mistake could not go unnoticed.
    QNativeGestureEvent away(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, outside, outside, outside, 0.5, QPointF());
    QCoreApplication::sendEvent(handle, &away);
    EXPECT_NEAR(f.store.scoreZoom(), 0.98, 1e-9);
}

TEST(PinchHymnScoreZoomGesture, WithoutAnOverlayTheZoomStillChanges)
{
    Fixture f;
    PinchHymnScoreZoomGesture gesture(new QWidget, f.store, 3, nullptr, {.scheduler = &f.scheduler});
    pinch(gesture, 100, 120);
    EXPECT_FALSE(gesture.badgeShown());
    EXPECT_DOUBLE_EQ(f.store.scoreZoom(), 1.2);
    lift(gesture);
}
