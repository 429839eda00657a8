#include "features/living_scene/application/scene_state.h"

#include <gtest/gtest.h>

#include <QHash>

TEST(SceneState, BeatsFollowTheShareOfTheRoundAnswered)
{
    struct Case
    {
        int answered, total, beat;
    };
    // Halves round away from zero (3.5 → 4) and the beat stops at 7.
    const Case cases[] = {
        {3, 0, 0},
        {0, 0, 0},
        {12, 10, 7},
        {1, 20, 0},
        {1, 10, 1},
        {5, 10, 4},
        {3, 4, 5},
        {10, 10, 7},
        {1, 1, 7},
        {1, 2, 4},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(beatFor(c.answered, c.total), c.beat) << c.answered << " of " << c.total;
    }
}

TEST(SceneState, WrongAnswersMarkTheBeatsTheyMovePast)
{
    const SceneState start;
    EXPECT_EQ(start.beat, 0);
    EXPECT_TRUE(start.missed.isEmpty());
    EXPECT_EQ(start.answered, 0);

    const bool answers[] = {true, false, false, true};
    const int beats[] = {1, 1, 2, 3};
    SceneState state = start;
    for (int i = 0; i < 4; ++i) {
        state = state.recordAnswer(answers[i], 10);
        EXPECT_EQ(state.beat, beats[i]) << "after answer " << i + 1;
        EXPECT_EQ(state.answered, i + 1);
    }
    // The wrong second answer left the beat at 1 and marked nothing; the third moved it to 2.
    EXPECT_EQ(state.missed, QSet<int>{2});
    EXPECT_EQ(state.fadedCount(), 1);
    EXPECT_TRUE(state.isMissed(2));
    EXPECT_TRUE(state.isFaded(2));
    EXPECT_FALSE(state.isFaded(3));

    EXPECT_EQ(SceneState().recordAnswer(false, 10).missed, QSet<int>{1});
    EXPECT_TRUE(SceneState().recordAnswer(false, 20).missed.isEmpty());

    // A wrong answer that jumps several beats marks each; a right one keeps every mark.
    const SceneState jump = SceneState().recordAnswer(false, 2);
    EXPECT_EQ(jump.missed, (QSet<int>{1, 2, 3, 4}));
    EXPECT_EQ(jump.recordAnswer(true, 2).missed, jump.missed);
}

TEST(SceneState, FadedBeatsAreOnlyThoseReached)
{
    // A mark above the beat (a state built by hand) is missed but not yet faded.
    const SceneState state{3, {2, 5}, 4};
    EXPECT_TRUE(state.isMissed(5));
    EXPECT_FALSE(state.isFaded(5));
    EXPECT_TRUE(state.isFaded(2));
    EXPECT_EQ(state.fadedCount(), 1);
}

TEST(SceneState, EqualityIgnoresTheOrderOfMissedBeats)
{
    SceneState first{5, {}, 6};
    for (int b : {1, 4, 3}) {
        first.missed.insert(b);
    }
    SceneState second{5, {}, 6};
    for (int b : {3, 1, 4}) {
        second.missed.insert(b);
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));

    EXPECT_NE(first, (SceneState{5, {1, 4}, 6}));
    EXPECT_NE(first, (SceneState{5, {1, 3, 4}, 7}));
    EXPECT_NE(first, (SceneState{4, {1, 3, 4}, 6}));

    const SceneInputs inputs{first, false};
    EXPECT_EQ(inputs, (SceneInputs{second, false}));
    EXPECT_NE(inputs, (SceneInputs{second, true}));
}

TEST(SceneState, PulsesAreEqualByKindAndSerial)
{
    const ScenePulse pulse{ScenePulseKind::wrong, 3};
    EXPECT_EQ(pulse, (ScenePulse{ScenePulseKind::wrong, 3}));
    EXPECT_EQ(qHash(pulse), qHash(ScenePulse{ScenePulseKind::wrong, 3}));
    EXPECT_NE(pulse, (ScenePulse{ScenePulseKind::correct, 3}));
    EXPECT_NE(pulse, (ScenePulse{ScenePulseKind::wrong, 4}));
}
