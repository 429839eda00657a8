/*
 * Drives the rainbow word and the synth buttons with a hand-advanced clock, so that each animation
 * position is an exact fraction of its period. Each test first lets the motion run, then turns
 * animations off and checks that the position holds, for the word also in its rendered pixels. The
 * buttons must still accept input while they stand still.
 */
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/gradient_ring_colors.h"
#include "shared/widgets/ai_rainbow_text.h"
#include "shared/widgets/font_px.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(AiRainbowText, SlidesOneWidthPerPeriodAndStandsStillWithAnimationsOff)
{
    // The widgets are handed its address, so it is declared before them and destroyed after them.
    ManualTickerProvider frames;
    QFont font = fontPx(16);
    font.setBold(true);
    AiRainbowText word(QStringLiteral("analyze"), font, aiColors(), 2600ms, nullptr, &frames);
    word.show();
    EXPECT_TRUE(word.sliding());
    frames.advance(650ms);
    // 650 of 2600 ms is a quarter of the period.
    EXPECT_NEAR(word.slide(), 0.25, 1e-9);

    // The glyphs show the gradient: two frames a quarter period apart differ.
    const QImage before = TestSupport::renderWidget(&word);
    frames.advance(650ms);
    const QImage after = TestSupport::renderWidget(&word);
    EXPECT_NE(before, after);

    ScopedMotionPolicy still(false);
    EXPECT_FALSE(word.sliding());
    frames.advance(1000ms);
    // The 1000 ms spent still add nothing: the slide keeps the 0.5 reached after 1300 ms.
    EXPECT_NEAR(word.slide(), 0.5, 1e-9);
    EXPECT_EQ(TestSupport::renderWidget(&word), after);
}

TEST(AiSynthButton, TurnsItsRimAndTakesTapsWhateverTheMotion)
{
    ManualTickerProvider frames;
    int taps = 0;
    AiSynthButton filled(
        QStringLiteral("Analyze"), true, [&] { ++taps; }, nullptr, &frames);
    AiSynthButton plain(
        QStringLiteral("Quick"), false, [&] { ++taps; }, nullptr, &frames);
    filled.show();
    plain.show();
    frames.advance(1000ms);
    // A quarter turn in 1000 ms means 4 s for a full one.
    EXPECT_NEAR(filled.rotation(), 0.25, 1e-9);
    EXPECT_NEAR(plain.rotation(), 0.25, 1e-9);
    EXPECT_EQ(filled.fillColor(), AppColors::primary());
    EXPECT_EQ(filled.inkColor(), AppColors::background());
    EXPECT_EQ(plain.fillColor(), AppColors::surface());
    EXPECT_EQ(plain.inkColor(), AppColors::textSecondary());
    EXPECT_EQ(filled.cursor().shape(), Qt::PointingHandCursor);

    ScopedMotionPolicy still(false);
    EXPECT_FALSE(filled.spinning());
    frames.advance(1000ms);
    EXPECT_NEAR(filled.rotation(), 0.25, 1e-9);
    TestSupport::click(&filled, QPointF(filled.width() / 2.0, filled.height() / 2.0));
    TestSupport::sendKey(&plain, Qt::Key_Space);
    // One tap comes from the mouse on the filled button, the other from the space key on the plain
    // one.
    EXPECT_EQ(taps, 2);
}
