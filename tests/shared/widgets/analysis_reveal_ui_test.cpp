// The fade-and-rise of analysis rows: held until its delay, eased out over 420 ms, run once,
// and shown at once with the desktop's animations off.

#include "shared/platform/motion_policy.h"
#include "shared/widgets/analysis_reveal.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(AnalysisReveal, HeldUntilItsDelayThenRisesOnceOnAnEaseOut)
{
    ScopedMotionPolicy animated(true);
    ManualTickerProvider frames;
    AnalysisReveal reveal(new QLabel(QStringLiteral("Typological · 25%")), 400ms, nullptr, &frames);
    EXPECT_DOUBLE_EQ(reveal.value(), 0.0);
    reveal.show();
    frames.advance(200ms);
    EXPECT_DOUBLE_EQ(reveal.value(), 0.0);
    frames.advance(200ms);
    EXPECT_NEAR(reveal.value(), 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(reveal.offset(), 10.0);
    frames.advance(210ms);
    const double eased = Curves::easeOutCubic().transform(0.5);
    EXPECT_NEAR(reveal.value(), eased, 1e-6);
    EXPECT_NEAR(reveal.offset(), (1 - eased) * 10, 1e-5);
    frames.advanceInFrames(300ms);
    EXPECT_DOUBLE_EQ(reveal.value(), 1.0);
    EXPECT_DOUBLE_EQ(reveal.offset(), 0.0);

    // Shown again (a tab switched back): it does not run again.
    reveal.hide();
    reveal.show();
    frames.advance(16ms);
    EXPECT_DOUBLE_EQ(reveal.value(), 1.0);
}

TEST(AnalysisReveal, WithoutAnimationsTheChildIsThereAtOnce)
{
    ScopedMotionPolicy still(false);
    ManualTickerProvider frames;
    AnalysisReveal reveal(new QLabel(QStringLiteral("Literal · 70%")), 400ms, nullptr, &frames);
    reveal.show();
    EXPECT_DOUBLE_EQ(reveal.value(), 1.0);
    EXPECT_DOUBLE_EQ(reveal.offset(), 0.0);
}
