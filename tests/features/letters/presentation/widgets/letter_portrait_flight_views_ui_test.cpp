/*
 * Checks the portrait's flight from a row avatar to the reader's masthead. pushLetterWithFlight
 * records a pending flight in a process-wide controller and moves the router. A
 * LetterPortraitTarget built for the same letter takes that flight, hides its own avatar and, once
 * laid out, animates a copy on the navigator's overlay layer. Nothing here links the router to the
 * navigator, so a test that needs a reader page pushes it itself, after the router push that
 * records the flight.
 */
#include "features/letters/presentation/widgets/letter_portrait_flight_views.h"

#include "letter_portrait_fixture.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/navigator_test_page.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::pumpFrame;

namespace {

const Color kFlightTestColor = Color::rgb(0x3B7DD8);

// A list page on the root navigator with one row avatar at a known place, and the router
// the rows push on.
class LetterFlightTest : public ::testing::Test
{
protected:
    // The controller outlives a single test, so it is cleared here and again in the destructor; a
    // flight left pending would otherwise reach the next test. Members are built before this body
    // runs, so the portrait is written with paths already in place.
    LetterFlightTest()
        : window(QSize(900, 700))
    {
        portrait = LetterPortraitFixture::writeDownloadedPortrait(QStringLiteral("flight"));
        LetterPortraitFlightController::instance().clear();
    }
    ~LetterFlightTest() override { LetterPortraitFlightController::instance().clear(); }

    // The avatar is shown and pumped before it is returned, since a flight is recorded only from
    // an avatar that has been laid out.
    LetterAuthorAvatar *rowAvatar(bool circular, double size = 34)
    {
        auto *avatar = new LetterAuthorAvatar(portrait, kFlightTestColor, size, circular, nullptr, QStringLiteral("Polycarp"), window.page);
        avatar->move(40, 300);
        avatar->show();
        pumpFrame();
        return avatar;
    }

    // The reader's page with its masthead target, pushed over the list.
    LetterPortraitTarget *pushReader(const QString &letterId)
    {
        // The builder fills this local through a reference, so it has to run before the function
        // returns; push() runs it at once.
        LetterPortraitTarget *target = nullptr;
        window.navigator.push(new PageRoute([&](PageRoute &) -> QWidget * {
            auto *page = new QWidget;
            auto *column = new QVBoxLayout(page);
            // These margins keep the masthead away from the row avatar at (40, 300), so the
            // flight's start and end rectangles differ.
            column->setContentsMargins(400, 60, 0, 0);
            target = new LetterPortraitTarget(
                letterId, portrait, kFlightTestColor, 96, nullptr, QStringLiteral("Polycarp"), page, &window.frames);
            column->addWidget(target, 0, Qt::AlignLeft | Qt::AlignTop);
            column->addStretch(1);
            return page;
        }));
        window.frames.advanceInFrames(400ms);
        return target;
    }

    TestSupport::ScopedAppPaths paths;
    ScopedMotionPolicy motion{true};
    NavigatorWindow window;
    StackRouter router{QStringLiteral("/letters")};
    QString portrait;
};

} // namespace

TEST_F(LetterFlightTest, APushRecordsAFlightOnlyFromALaidOutAvatarWithAPortraitAndAlwaysOpensTheReader)
{
    LetterPortraitFlightController &flights = LetterPortraitFlightController::instance();
    LetterAuthorAvatar *round = rowAvatar(true);
    pushLetterWithFlight(window.page, true, QStringLiteral("smyrna"), round, portrait, &router);
    EXPECT_EQ(router.location(), QStringLiteral("/letters/smyrna"));
    ASSERT_TRUE(flights.pending());
    EXPECT_EQ(flights.pending()->letterId, QStringLiteral("smyrna"));
    // The start rectangle is in global coordinates, so it holds for a target that sits on another
    // page.
    EXPECT_EQ(flights.pending()->fromRect, QRectF(QPointF(round->mapToGlobal(QPoint(0, 0))), QSizeF(34, 34)));
    EXPECT_DOUBLE_EQ(flights.pending()->fromRadius, 17);
    EXPECT_EQ(flights.pending()->portrait, portrait);

    // Without a portrait, nothing is recorded and the older flight stays pending.
    for (const std::optional<QString> &none : {std::optional<QString>(), std::optional<QString>(QString())}) {
        // The first pass gives an empty optional, the second an optional that holds a null string;
        // both count as no portrait, yet the router still moves.
        pushLetterWithFlight(window.page, true, QStringLiteral("philippi"), round, none, &router);
        EXPECT_EQ(router.location(), QStringLiteral("/letters/philippi"));
        ASSERT_TRUE(flights.pending());
        EXPECT_EQ(flights.pending()->letterId, QStringLiteral("smyrna"));
    }

    // A row whose avatar was never laid out records none.
    flights.clear();
    // This avatar has a portrait and a size but is never shown, so it has no place on screen to
    // fly from.
    LetterAuthorAvatar unshown(portrait, kFlightTestColor, 34, true);
    pushLetterWithFlight(window.page, true, QStringLiteral("rome"), &unshown, portrait, &router);
    EXPECT_EQ(router.location(), QStringLiteral("/letters/rome"));
    EXPECT_FALSE(flights.pending());
    pushLetterWithFlight(window.page, true, QStringLiteral("rome"), nullptr, portrait, &router);
    EXPECT_FALSE(flights.pending());

    // A square row avatar starts from its 12 px corners; a later push replaces the flight.
    LetterAuthorAvatar *square = rowAvatar(false, 54);
    pushLetterWithFlight(window.page, true, QStringLiteral("ephesus"), round, portrait, &router);
    pushLetterWithFlight(window.page, false, QStringLiteral("magnesia"), square, portrait, &router);
    ASSERT_TRUE(flights.pending());
    EXPECT_EQ(flights.pending()->letterId, QStringLiteral("magnesia"));
    // Half of the 54 px size would be 27, so 12 shows that a square avatar hands over its corner
    // radius and not the radius of a circle.
    EXPECT_DOUBLE_EQ(flights.pending()->fromRadius, 12);
}

TEST_F(LetterFlightTest, TheTargetFliesThePortraitOnTheRootOverlayThenShowsItsAvatar)
{
    LetterAuthorAvatar *square = rowAvatar(false, 54);
    pushLetterWithFlight(window.page, false, QStringLiteral("smyrna"), square, portrait, &router);
    // Copied before the reader is pushed, because the target takes the pending flight as it is
    // built and pending() is empty from then on.
    const QRectF from = LetterPortraitFlightController::instance().pending()->fromRect;

    LetterPortraitTarget *target = nullptr;
    // The route is built here instead of through pushReader, which runs 400 ms of frames and would
    // skip the state checked next: avatar hidden, no overlay yet.
    window.navigator.push(new PageRoute([&](PageRoute &) -> QWidget * {
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(400, 60, 0, 0);
        target = new LetterPortraitTarget(
            QStringLiteral("smyrna"), portrait, kFlightTestColor, 96, nullptr, QStringLiteral("Polycarp"), page, &window.frames);
        column->addWidget(target, 0, Qt::AlignLeft | Qt::AlignTop);
        column->addStretch(1);
        return page;
    }));
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(LetterPortraitFlightController::instance().pending()) << "taken by the target";
    EXPECT_TRUE(target->isAvatarHidden());
    EXPECT_EQ(target->flightOverlay(), nullptr) << "the flight starts after the first frame";

    // After these frames and one pump the overlay exists but still stands at its start, so the
    // advances below measure the flight from zero.
    window.frames.advanceInFrames(300ms);
    pumpFrame();
    LetterPortraitFlightOverlay *overlay = target->flightOverlay();
    ASSERT_NE(overlay, nullptr);
    QPointer<AnimationController> animation = target->flightAnimation();
    ASSERT_TRUE(animation);
    EXPECT_EQ(overlay->parentWidget(), window.navigator.overlayLayer());
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The end rectangle can be read only now, when the layout has placed the masthead avatar.
    const QRectF to(QPointF(target->avatar()->mapToGlobal(QPoint(0, 0))), QSizeF(96, 96));
    EXPECT_EQ(overlay->currentRect(), from);
    EXPECT_DOUBLE_EQ(overlay->currentRadius(), 12);

    // The flight lasts 340 ms, so 170 ms is half of it and the curve gets 0.5. Rectangle and
    // radius both follow the eased value: the radius goes from 12 to 48, half of the 96 px
    // masthead, and reads 12 + 36 * t here.
    window.frames.advance(170ms);
    const double t = Curves::easeOutCubic().transform(0.5);
    EXPECT_NEAR(overlay->progress(), t, 1e-6);
    EXPECT_NEAR(overlay->currentRadius(), 12 + (48 - 12) * t, 1e-6);
    EXPECT_NEAR(overlay->currentRect().left(), from.left() + (to.left() - from.left()) * t, 1e-6);
    EXPECT_TRUE(target->isAvatarHidden());
    // The flying copy draws the portrait where it is.
    const QImage layer = TestSupport::renderWidget(&window.navigator);
    TestSupport::saveGrab(layer, QStringLiteral("letter_portrait_flight_mid"));
    // A grab of the real screen is taken only under xcb; repaint() draws at once, so the grab
    // shows the current frame.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        window.navigator.repaint();
        TestSupport::saveScreenGrab(&window.navigator, QStringLiteral("letter_portrait_flight_mid"));
    }
    const QRectF flying = overlay->currentRect();
    // The sample point is a quarter of the way down the copy, inside the fixture's top colour, and
    // centred across to stay clear of the rounded corners. The tolerance of 24 leaves room for
    // scaling and blending.
    const QPoint upper = window.navigator.mapFromGlobal(QPointF(flying.center().x(), flying.top() + flying.height() / 4)).toPoint();
    const QColor drawn = layer.pixelColor(upper);
    EXPECT_NEAR(drawn.red(), LetterPortraitFixture::kTop.red(), 24);
    EXPECT_NEAR(drawn.blue(), LetterPortraitFixture::kTop.blue(), 24);

    window.frames.advance(170ms);
    pumpFrame();
    EXPECT_FALSE(target->isAvatarHidden());
    EXPECT_EQ(target->flightOverlay(), nullptr);
    EXPECT_TRUE(window.navigator.overlayLayer()->findChildren<LetterPortraitFlightOverlay *>().isEmpty());
    // deleteLater() only posts an event, so the deferred deletes are sent by hand before the
    // QPointer is expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(animation) << "the animation is disposed";
}

TEST_F(LetterFlightTest, NoFlightForAnotherLetterWithAnimationsOffOrWithoutALaidOutTarget)
{
    LetterPortraitFlightController &flights = LetterPortraitFlightController::instance();
    LetterAuthorAvatar *round = rowAvatar(true);

    // Another letter's reader: no flight, and the pending one stays.
    pushLetterWithFlight(window.page, true, QStringLiteral("smyrna"), round, portrait, &router);
    LetterPortraitTarget *other = pushReader(QStringLiteral("philippi"));
    EXPECT_FALSE(other->isAvatarHidden());
    EXPECT_EQ(other->flightOverlay(), nullptr);
    ASSERT_TRUE(flights.pending());
    EXPECT_EQ(flights.pending()->letterId, QStringLiteral("smyrna"));

    // The masthead not laid out in the reader's first frame: the avatar shows at once.
    {
        // The smyrna flight is still pending, so this target takes it and starts hidden. It is
        // never shown, so the first frame has no place to fly to and must give the avatar back
        // instead of leaving it hidden.
        LetterPortraitTarget unshown(
            QStringLiteral("smyrna"), portrait, kFlightTestColor, 96, nullptr, std::nullopt, nullptr, &window.frames);
        EXPECT_TRUE(unshown.isAvatarHidden());
        pumpFrame();
        EXPECT_FALSE(unshown.isAvatarHidden());
        EXPECT_EQ(unshown.flightOverlay(), nullptr);
    }

    // With animations off the avatar shows at once, and the flight is used up.
    pushLetterWithFlight(window.page, true, QStringLiteral("rome"), round, portrait, &router);
    {
        // Replaces the fixture's motion{true} inside this block; the reader has to be built within
        // it to see animations off.
        ScopedMotionPolicy still(false);
        LetterPortraitTarget *target = pushReader(QStringLiteral("rome"));
        EXPECT_FALSE(target->isAvatarHidden());
        pumpFrame();
        EXPECT_EQ(target->flightOverlay(), nullptr);
        EXPECT_TRUE(window.navigator.overlayLayer()->findChildren<LetterPortraitFlightOverlay *>().isEmpty());
    }
    // The rome flight was taken although it was never played, so it can't start later in another
    // reader.
    EXPECT_FALSE(flights.pending());
}

TEST_F(LetterFlightTest, LeavingTheReaderMidFlightRemovesTheCopyAndEndsTheAnimation)
{
    LetterAuthorAvatar *round = rowAvatar(true);
    pushLetterWithFlight(window.page, true, QStringLiteral("smyrna"), round, portrait, &router);
    LetterPortraitTarget *target = pushReader(QStringLiteral("smyrna"));
    pumpFrame();
    // QPointers turn null when their objects are deleted, which lets the checks after the pop tell
    // deletion from mere hiding.
    QPointer<LetterPortraitFlightOverlay> overlay = target->flightOverlay();
    QPointer<AnimationController> animation = target->flightAnimation();
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(animation);
    EXPECT_DOUBLE_EQ(overlay->currentRadius(), 17) << "from the round row avatar";

    window.frames.advance(100ms);
    window.navigator.pop();
    // Only 200 ms of the 340 ms flight have passed by the end of this step, so the copy is gone
    // because the reader was left and not because the flight had finished.
    window.frames.advanceInFrames(100ms);
    pumpFrame();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(int(window.navigator.routes().size()), 1);
    EXPECT_FALSE(overlay);
    EXPECT_FALSE(animation);
    EXPECT_TRUE(window.navigator.overlayLayer()->findChildren<LetterPortraitFlightOverlay *>().isEmpty());
    // No check follows: the frames run on past the time the flight would have ended, so a tick
    // still aimed at the deleted animation would run here.
    window.frames.advanceInFrames(400ms);
}
