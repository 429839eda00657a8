#include "features/bible/application/reading_surface/verse_landing_flash_controller.h"

#include "utils/curves.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(VerseLandingFlashControllerTest, AValueArmsOnceAndPlaysOnlyForItsVerse)
{
    ManualTickerProvider frames;
    VerseLandingFlashController flash(frames);
    const QString john316 = VerseLandingFlashController::verseId(QStringLiteral("john"), 3, 16);
    EXPECT_EQ(john316, QStringLiteral("john:3:16"));

    ASSERT_TRUE(flash.arm(QStringLiteral("7"), john316));
    EXPECT_FALSE(flash.arm(QStringLiteral("7"), john316)) << "a rebuild of the same landing";
    flash.play(VerseLandingFlashController::verseId(QStringLiteral("john"), 3, 17));
    EXPECT_FALSE(flash.playing()) << "a jump that stopped elsewhere";
    EXPECT_EQ(flash.opacity(), 0.0);

    flash.play(john316);
    ASSERT_TRUE(flash.playing());
    frames.advanceInFrames(100ms, 10ms);
    EXPECT_NEAR(flash.opacity(), Curves::easeOut().transform(0.5), 0.02);
    frames.advanceInFrames(900ms, 10ms);
    EXPECT_DOUBLE_EQ(flash.opacity(), 1.0);
    frames.advanceInFrames(1300ms, 10ms);
    EXPECT_EQ(flash.opacity(), 0.0);
    EXPECT_FALSE(flash.playing());

    flash.play(john316);
    EXPECT_FALSE(flash.playing()) << "played once per value";
    ASSERT_TRUE(flash.arm(QStringLiteral("8"), john316));
    flash.play(john316);
    EXPECT_TRUE(flash.playing());
}
