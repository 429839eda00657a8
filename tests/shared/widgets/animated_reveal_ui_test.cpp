/*
 * Drives AnimatedReveal and ShrinkToFitText without real time. A FakeScheduler runs out the delay
 * before a reveal starts and a ManualTickerProvider then runs its growth, so each advance lands on
 * an exact millisecond. ScopedMotionPolicy(false) turns animation off where only the final size
 * matters. The heading tests need no clock: they compare the chosen size with widths measured by
 * QFontMetricsF.
 */
#include "shared/platform/motion_policy.h"
#include "shared/widgets/animated_reveal.h"
#include "shared/widgets/font_px.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The fixed 80 px height makes the expected heights below exact; a label sized by its font would
// vary by platform.
QLabel *block()
{
    auto *label = new QLabel(QStringLiteral("Cross references"));
    label->setFixedSize(200, 80);
    return label;
}

} // namespace

TEST(AnimatedReveal, GrowsDownwardAndFadesInOnceAfterItsDelay)
{
    ManualTickerProvider frames;
    FakeScheduler scheduler;
    AnimatedReveal reveal(block(), 140ms, 340ms, nullptr, &frames, &scheduler);
    EXPECT_EQ(reveal.sizeHint().height(), 0);
    scheduler.advance(139ms);
    EXPECT_FALSE(reveal.started());
    scheduler.advance(1ms);
    EXPECT_TRUE(reveal.started());
    // 170 ms is half of the 340 ms growth, counted from the start and not from the end of the
    // delay's 139 ms step.
    frames.advance(170ms);
    const double half = reveal.value();
    EXPECT_GT(half, 0.5); // ease-out: more than half way at half time
    EXPECT_LT(half, 1.0);
    // The height is rounded up, so a value of 0.803 gives 64.24 and then 65 px.
    EXPECT_EQ(reveal.sizeHint().height(), int(std::ceil(80 * half)));
    // 170 + 200 = 370 ms, which runs past the 340 ms end; the value must stop at exactly 1.0.
    frames.advanceInFrames(200ms);
    EXPECT_EQ(reveal.value(), 1.0);
    EXPECT_EQ(reveal.sizeHint().height(), 80);
    // A reveal shorter than its child clips it: the child keeps its full 80 px and is not squeezed
    // to 40.
    reveal.resize(200, 40);
    EXPECT_EQ(reveal.child()->geometry(), QRect(0, 0, 200, 80));
}

TEST(AnimatedReveal, AViewGoneDuringItsDelayNeverStarts)
{
    ManualTickerProvider frames;
    FakeScheduler scheduler;
    {
        AnimatedReveal reveal(block(), 280ms, 340ms, nullptr, &frames, &scheduler);
        // The delay is one pending call, which must go with the reveal, or it would later run on a
        // destroyed widget.
        EXPECT_EQ(scheduler.pendingCount(), 1);
    }
    EXPECT_EQ(scheduler.pendingCount(), 0);
    scheduler.advance(1000ms);
    EXPECT_EQ(frames.activeTickerCount(), 0);

    // No delay: at once; animations off: at full size at once.
    ScopedMotionPolicy still(false);
    AnimatedReveal now(block(), 0ms, 340ms, nullptr, &frames, &scheduler);
    EXPECT_TRUE(now.started());
    EXPECT_EQ(now.value(), 1.0);
}

TEST(ShrinkToFitText, ShrinksOnlyLargeHeadingsAndWrapsAtTheFloor)
{
    QFont heading = fontPx(28);
    heading.setBold(true);
    ShrinkToFitText text(QStringLiteral("Interpretive weight"), heading, 20);
    const double natural = QFontMetricsF(heading).horizontalAdvance(text.text());

    // int() drops the fraction of the natural width, so the 2 px make sure that the line still
    // fits.
    text.resize(int(natural) + 2, 40);
    EXPECT_TRUE(text.oneLineNow());
    EXPECT_EQ(text.fontSizeNow(), 28);

    // 10 % too wide: starts at floor(28 / 1.1) = 25 and only steps down if still too wide.
    const int narrower = int(natural / 1.1);
    text.resize(narrower, 40);
    const ShrinkToFitChoice choice = text.choiceFor(narrower);
    ASSERT_TRUE(choice.fontSize.has_value());
    EXPECT_LE(*choice.fontSize, 25.0);
    // The lower bound leaves room for one step down from 25, as hinting can keep text from
    // shrinking in exact proportion.
    EXPECT_GE(*choice.fontSize, 24.0);
    EXPECT_TRUE(choice.oneLine);
    QFont at = heading;
    setFontPx(at, *choice.fontSize);
    EXPECT_LE(QFontMetricsF(at).horizontalAdvance(text.text()), narrower);

    // A very long heading ends at 20 and wraps; the view grows to hold its lines.
    ShrinkToFitText longOne(QStringLiteral("The interpretive weight of every commentator on this verse"), heading, 20);
    const ShrinkToFitChoice floor = longOne.choiceFor(160);
    EXPECT_EQ(floor.fontSize, 20.0);
    EXPECT_FALSE(floor.oneLine);
    // More than two line heights means that the text needs at least three lines at 160 px.
    EXPECT_GT(longOne.heightForWidth(160), 2 * QFontMetricsF(fontPx(20)).height());

    // A heading of the floor's size is left alone.
    ShrinkToFitText small(QStringLiteral("The interpretive weight of every commentator"), fontPx(20), 20);
    EXPECT_FALSE(small.choiceFor(100).fontSize.has_value());
    EXPECT_FALSE(small.choiceFor(100).oneLine);
}

TEST(AnimatedReveal, RevealsAFixedHeightAndFollowsItsChildsChanges)
{
    ScopedMotionPolicy still(false);
    ManualTickerProvider frames;
    FakeScheduler scheduler;
    // A child whose hint is taller than the height it is fixed at.
    auto *fixed = new QLabel(QStringLiteral("one\ntwo\nthree\nfour"));
    fixed->setFixedHeight(24);
    AnimatedReveal reveal(fixed, 0ms, 340ms, nullptr, &frames, &scheduler);
    EXPECT_EQ(reveal.heightForWidth(200), 24);

    // A line shown inside the child afterwards shows in the reveal's height.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *first = new QLabel(QStringLiteral("first"));
    first->setFixedHeight(20);
    auto *second = new QLabel(QStringLiteral("second"));
    second->setFixedHeight(30);
    // Hidden before it joins the layout, so the column counts only the first label's 20 px at the
    // start.
    second->hide();
    column->addWidget(first);
    column->addWidget(second);
    AnimatedReveal grows(box, 0ms, 340ms, nullptr, &frames, &scheduler);
    grows.resize(200, grows.heightForWidth(200));
    grows.show();
    EXPECT_EQ(grows.heightForWidth(200), 20);
    second->show();
    // Showing a child posts a layout request; until it is delivered, the reveal still reports the
    // old height. Then 20 + 30 gives 50.
    QCoreApplication::processEvents();
    EXPECT_EQ(grows.heightForWidth(200), 50);
    // The box gets its full 50 px although nobody resized the reveal, which was given 20.
    EXPECT_EQ(box->height(), 50);
}
