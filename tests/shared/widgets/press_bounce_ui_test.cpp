/*
 * Drives the pressable widgets with synthetic mouse events and a hand-moved clock, then reads
 * their scale, lift, tint and shadows at exact times. Events change the pressed and hovered flags
 * at once, while the visible values follow only as the frame provider is advanced. The tests
 * therefore send an event, advance by the length of the animation and compare with the resting
 * value. The widgets differ in what leaving does to a press: the row keeps it, the bounce and the
 * card drop it.
 */
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/analyze_pressable.h"
#include "shared/widgets/press_bounce.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QEnterEvent>
#include <QLabel>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::sendMouse;

namespace {

// Sent straight to the widget, so hovering does not depend on where the real pointer is.
void enter(QWidget *w)
{
    QEnterEvent event(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), w->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(w, &event);
}

void leave(QWidget *w)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(w, &event);
}

void press(QWidget *w)
{
    sendMouse(w, QEvent::MouseButtonPress, QPointF(5, 5));
}

void release(QWidget *w)
{
    sendMouse(w, QEvent::MouseButtonRelease, QPointF(5, 5));
}

// Made without a parent; each test hands it straight to the widget under test as its content.
QLabel *label()
{
    auto *l = new QLabel(QStringLiteral("Hymns"));
    l->setFixedSize(120, 40);
    return l;
}

} // namespace

TEST(PressBounce, WithoutAnActionItIsInert)
{
    ManualTickerProvider frames;
    PressBounce bounce(label(), nullptr, PressBounce::Options{}, nullptr, &frames);
    bounce.resize(120, 40);
    press(&bounce);
    enter(&bounce);
    // Half a second is longer than any animation these tests wait for, so a scale of 1.0 means
    // that nothing started, not that it has yet to move.
    frames.advanceInFrames(500ms);
    EXPECT_FALSE(bounce.pressed());
    EXPECT_EQ(bounce.scale(), 1.0);
    EXPECT_NE(bounce.cursor().shape(), Qt::PointingHandCursor);
    // With the attribute unset the widget has no cursor of its own and shows its parent's.
    EXPECT_FALSE(bounce.testAttribute(Qt::WA_SetCursor));
}

TEST(PressBounce, SinksSpringsBackAndGrowsOnHover)
{
    ManualTickerProvider frames;
    int taps = 0;
    PressBounce bounce(
        label(), [&] { ++taps; }, PressBounce::Options{}, nullptr, &frames);
    bounce.resize(120, 40);
    EXPECT_EQ(bounce.cursor().shape(), Qt::PointingHandCursor);

    enter(&bounce);
    // Hovering takes 160 ms to reach 1.03 and sinking 90 ms to reach 0.94; the exact comparisons
    // hold because the time is advanced to the end of each.
    frames.advanceInFrames(160ms);
    EXPECT_DOUBLE_EQ(bounce.scale(), 1.03);
    press(&bounce);
    EXPECT_TRUE(bounce.pressed());
    frames.advanceInFrames(90ms);
    EXPECT_DOUBLE_EQ(bounce.scale(), 0.94);
    release(&bounce);
    EXPECT_EQ(taps, 1);
    // The elastic release overshoots the hover scale before it settles on it.
    double highest = 0;
    // Goes frame by frame, 26 times 16 or 416 ms, because the overshoot is a passing peak that one
    // long advance would skip.
    for (int i = 0; i < 26; ++i) {
        frames.advance(16ms);
        highest = std::max(highest, bounce.scale());
    }
    frames.advanceInFrames(420ms);
    EXPECT_GT(highest, 1.03);
    EXPECT_DOUBLE_EQ(bounce.scale(), 1.03);

    // Leaving while pressed clears the press; the later release does not bounce again.
    press(&bounce);
    // Leaving ends the hover as well, so the scale settles at 1.0 and not at the hover scale of
    // 1.03.
    leave(&bounce);
    EXPECT_FALSE(bounce.pressed());
    frames.advanceInFrames(200ms);
    EXPECT_DOUBLE_EQ(bounce.scale(), 1.0);
    release(&bounce);
    frames.advance(1ms);
    EXPECT_DOUBLE_EQ(bounce.scale(), 1.0);
}

TEST(PressBounce, JumpsBetweenScalesWithAnimationsOff)
{
    // With motion off every scale must be right directly after its event. The clock is never
    // advanced in this test, and no ticker may be left running at the end.
    ScopedMotionPolicy still(false);
    ManualTickerProvider frames;
    PressBounce bounce(
        label(), [] {}, PressBounce::Options{.pressedScale = 0.9, .hoverScale = 1.06}, nullptr, &frames);
    enter(&bounce);
    EXPECT_DOUBLE_EQ(bounce.scale(), 1.06);
    press(&bounce);
    EXPECT_DOUBLE_EQ(bounce.scale(), 0.9);
    release(&bounce);
    EXPECT_DOUBLE_EQ(bounce.scale(), 1.06);
    EXPECT_EQ(frames.activeTickerCount(), 0);
}

TEST(PressBounce, BuilderSeesTheFlags)
{
    ManualTickerProvider frames;
    QStringList built;
    PressBounce bounce(
        [&](bool pressed, bool hovered) {
            // Writes each call as two signs, so "PH" is pressed and hovered and "--" is neither.
            built << QStringLiteral("%1%2").arg(pressed ? 'P' : '-').arg(hovered ? 'H' : '-');
            return label();
        },
        [] {}, PressBounce::Options{}, nullptr, &frames);
    enter(&bounce);
    press(&bounce);
    release(&bounce);
    // One build on construction and one for each change of a flag. The release gives "-H" because
    // the pointer is still over the widget.
    EXPECT_EQ(built, (QStringList{QStringLiteral("--"), QStringLiteral("-H"), QStringLiteral("PH"), QStringLiteral("-H")}));
    EXPECT_TRUE(bounce.content() != nullptr);
}

TEST(InteractiveCard, LiftsOnHoverSinksOnPressAndLeavingClearsThePress)
{
    ManualTickerProvider frames;
    int taps = 0;
    InteractiveCard card(
        label(), [&] { ++taps; }, 16, nullptr, &frames);
    card.resize(120, 40);
    EXPECT_EQ(card.shadowsNow(), InteractiveCard::shadowsFor(false, false));

    enter(&card);
    // Half of the 160 ms, where the lift must lie strictly between rest and 3.0; this shows that
    // it glides and does not jump.
    frames.advance(80ms);
    EXPECT_GT(card.lift(), 0.0);
    EXPECT_LT(card.lift(), 3.0);
    frames.advanceInFrames(160ms);
    EXPECT_DOUBLE_EQ(card.lift(), 3.0);
    const auto hovered = InteractiveCard::shadowsFor(true, false);
    EXPECT_EQ(card.shadowsNow(), hovered);
    EXPECT_EQ(hovered.at(1).color, AppColors::primary().withOpacity(0.22));

    press(&card);
    frames.advanceInFrames(160ms);
    // The card is still hovered here, yet the press takes the whole lift away.
    EXPECT_DOUBLE_EQ(card.lift(), 0.0);
    EXPECT_DOUBLE_EQ(card.scale(), 0.98);
    EXPECT_EQ(card.shadowsNow().front(), InteractiveCard::shadowsFor(true, true).front());

    // The button is never released, so no tap may be counted although the press has ended.
    leave(&card);
    EXPECT_FALSE(card.pressed());
    frames.advanceInFrames(160ms);
    EXPECT_DOUBLE_EQ(card.scale(), 1.0);
    EXPECT_EQ(taps, 0);
}

TEST(InteractiveCard, WithoutAnActionItStillLiftsButTakesNoTaps)
{
    ManualTickerProvider frames;
    InteractiveCard card(label(), nullptr, 16, nullptr, &frames);
    enter(&card);
    frames.advanceInFrames(160ms);
    EXPECT_DOUBLE_EQ(card.lift(), 3.0);
    // Hover and press are separate: the card without an action still lifts, but it refuses the
    // press and keeps the ordinary cursor.
    press(&card);
    EXPECT_FALSE(card.pressed());
    EXPECT_NE(card.cursor().shape(), Qt::PointingHandCursor);
}

TEST(PressableRow, TintsSlidesAndKeepsThePressWhenLeft)
{
    ManualTickerProvider frames;
    int taps = 0;
    PressableRow row(
        label(), [&] { ++taps; }, PressableRow::Options{.semanticLabel = QStringLiteral("Open Hymns")}, nullptr, &frames);
    row.resize(300, 60);
    EXPECT_EQ(row.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(row.accessibleName(), QStringLiteral("Open Hymns"));

    enter(&row);
    frames.advanceInFrames(130ms);
    EXPECT_NEAR(row.tintAlpha(), 0.06, 1e-9);
    press(&row);
    frames.advanceInFrames(130ms);
    EXPECT_NEAR(row.tintAlpha(), 0.12, 1e-9);
    EXPECT_NEAR(row.chevronSlide(), 0.22, 1e-9);
    EXPECT_NEAR(row.scale(), 0.985, 1e-9);

    // Only the hover ends here. The tint stays at the pressed 0.12 and does not fall to the
    // hover's 0.06, and the release that follows still counts as a tap.
    leave(&row);
    EXPECT_TRUE(row.pressed());
    EXPECT_FALSE(row.hovered());
    frames.advanceInFrames(130ms);
    EXPECT_NEAR(row.tintAlpha(), 0.12, 1e-9);
    release(&row);
    EXPECT_EQ(taps, 1);
    frames.advanceInFrames(130ms);
    // The pointer has already left, so the row returns to no tint at all and not to the hover
    // tint.
    EXPECT_EQ(row.tintAlpha(), 0.0);
    EXPECT_EQ(row.chevronSlide(), 0.0);
    EXPECT_EQ(row.scale(), 1.0);
}

TEST(AnalyzePressable, SinksUnderASmallShadowWhilePressed)
{
    ManualTickerProvider frames;
    int taps = 0;
    AnalyzePressable pressable([&] { ++taps; }, 17, label(), QMargins(), nullptr, &frames);
    pressable.resize(120, 40);
    press(&pressable);
    frames.advanceInFrames(120ms);
    EXPECT_DOUBLE_EQ(pressable.scale(), 0.97);
    EXPECT_EQ(pressable.shadowsNow(), AnalyzePressable::shadowsFor(true));
    release(&pressable);
    EXPECT_EQ(taps, 1);
    frames.advanceInFrames(120ms);
    EXPECT_DOUBLE_EQ(pressable.scale(), 1.0);
    EXPECT_EQ(pressable.shadowsNow(), AnalyzePressable::shadowsFor(false));

    // Half-way the shadow and the scale are between the two states.
    press(&pressable);
    // 60 of the 120 ms: both the scale and the shadows must be in between, so the shadows are
    // blended and not switched at one end.
    frames.advanceInFrames(60ms);
    EXPECT_GT(pressable.scale(), 0.97);
    EXPECT_LT(pressable.scale(), 1.0);
    EXPECT_NE(pressable.shadowsNow(), AnalyzePressable::shadowsFor(true));
    EXPECT_NE(pressable.shadowsNow(), AnalyzePressable::shadowsFor(false));

    // Dragged off and let go there: back to rest without the action.
    sendMouse(&pressable, QEvent::MouseMove, QPointF(300, 5), Qt::LeftButton);
    // The place lies beyond the width of 120. The count stays at 1 from the first tap, so this
    // release ran no action.
    sendMouse(&pressable, QEvent::MouseButtonRelease, QPointF(300, 5));
    EXPECT_FALSE(pressable.pressed());
    EXPECT_EQ(taps, 1);
    frames.advanceInFrames(120ms);
    EXPECT_DOUBLE_EQ(pressable.scale(), 1.0);
}
