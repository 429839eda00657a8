/*
 * Checks the state that decides whether a scene moves, which ticker ticks are handled and how long
 * a pulse stays. Ticks advance a clock in seconds, and that clock dates the pulses and survives a
 * pause. A handled tick is the point at which time moves on: a tick inside the cap leaves both
 * clock and pulse as they were. beginRun marks a ticker that counts from zero again.
 */
#include "features/living_scene/application/living_scene_view_state.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(LivingSceneViewState, MotionFollowsTheOverrideThenTheDesktopThenTheSetting)
{
    struct Case
    {
        std::optional<bool> reduceMotion;
        bool animationsEnabled;
        bool motionEnabled;
        bool still;
    };
    // An override decides alone, so false keeps the scene moving with both other flags off.
    // Without one, the scene moves when the desktop and the setting both allow it.
    const Case cases[] = {
        {std::nullopt, true, true, false},
        {std::nullopt, true, false, true},
        {std::nullopt, false, true, true},
        {false, false, false, false},
        {true, true, true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LivingSceneViewState::resolveStill(c.reduceMotion, c.animationsEnabled, c.motionEnabled), c.still)
            << c.reduceMotion.value_or(-1) << c.animationsEnabled << c.motionEnabled;
    }
}

TEST(LivingSceneViewState, CapsTicksAndDropsThePulseAfterItsLifetime)
{
    LivingSceneViewState state(60);
    // One second over 60 is 16666.67 microseconds, cut to whole microseconds.
    EXPECT_EQ(state.minTickInterval(), 16666us);
    // The second argument is the moment the land settles, in seconds; -1e9 puts it far in the past
    // so that it plays no part here.
    EXPECT_TRUE(state.onTick(20ms, -1e9).handled);
    EXPECT_FALSE(state.onTick(30ms, -1e9).handled) << "10 ms after the last handled tick";
    EXPECT_EQ(state.clockSeconds(), 0.02);
    EXPECT_TRUE(state.onTick(37ms, -1e9).handled) << "17 ms after";

    EXPECT_FALSE(state.offerPulse(std::nullopt));
    ASSERT_TRUE(state.offerPulse(ScenePulse{ScenePulseKind::wrong, 1}));
    // A pulse starts at the clock of the last handled tick, 37 ms.
    EXPECT_EQ(state.pulseFrame()->startedAt, 0.037);
    EXPECT_FALSE(state.offerPulse(ScenePulse{ScenePulseKind::wrong, 1})) << "the same serial again";
    state.onTick(2336ms, -1e9);
    EXPECT_TRUE(state.pulseFrame()) << "2.299 s old";
    // At 2340 ms the pulse is 2.303 s old, but just 4 ms have passed since the last handled tick.
    // At 2353 ms the gap is 17 ms and the pulse goes.
    state.onTick(2340ms, -1e9);
    EXPECT_TRUE(state.pulseFrame()) << "a tick within the cap changes nothing";
    state.onTick(2353ms, -1e9);
    EXPECT_FALSE(state.pulseFrame()) << "dropped at the first handled tick 2.3 s on";

    LivingSceneViewState created;
    // Adopting marks serial 4 as seen without offering it, so a pulse that was there at creation
    // is refused and the next serial is accepted.
    created.adoptPulse(ScenePulse{ScenePulseKind::correct, 4});
    EXPECT_FALSE(created.offerPulse(ScenePulse{ScenePulseKind::correct, 4}));
    EXPECT_TRUE(created.offerPulse(ScenePulse{ScenePulseKind::correct, 5}));
    created.setStill(true);
    EXPECT_FALSE(created.visiblePulse()) << "never painted while still";
    EXPECT_TRUE(created.pulseFrame());
}

TEST(LivingSceneViewState, TheLandTicksUntilShortlyAfterItSettles)
{
    LivingSceneViewState state;
    EXPECT_TRUE(state.onTick(1000ms, 1.0).land);
    EXPECT_TRUE(state.onTick(1040ms, 1.0).land);
    // The land has settled at 1.0 s: it still ticks 40 ms later and has stopped by 70 ms.
    EXPECT_FALSE(state.onTick(1070ms, 1.0).land);
    EXPECT_TRUE(state.onTick(1070ms + 17ms, 1.0).handled);
}

TEST(LivingSceneViewState, ARestartedTickerContinuesTheKeptClock)
{
    LivingSceneViewState state;
    state.onTick(5000ms, -1e9);
    state.setStill(true);
    // While still, the apply time is the far past, not the kept clock.
    EXPECT_EQ(state.applyTime(), -1e9);
    state.setStill(false);
    // Tick times restart at zero, so the kept 5 s become the offset: 17 ms reads as 5.017 s. The
    // cap is measured within the new run, which is why 27 ms is refused and 34 ms accepted.
    state.beginRun();
    EXPECT_EQ(state.applyTime(), 5.0);
    EXPECT_TRUE(state.onTick(17ms, -1e9).handled) << "the new run's ticks are not held against the old run's";
    EXPECT_DOUBLE_EQ(state.clockSeconds(), 5.017);
    EXPECT_FALSE(state.onTick(27ms, -1e9).handled);
    EXPECT_TRUE(state.onTick(34ms, -1e9).handled);
    EXPECT_DOUBLE_EQ(state.clockSeconds(), 5.034);
}
