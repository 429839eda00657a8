/*
 * Checks the delay between a press and its highlight, and what remains pressed after a scroll or a
 * pinch. Highlights are queued as actions behind one timer on a fake scheduler, and a scrolling
 * flag is consulted through a callback. The pressed-state rules are static functions that map one
 * state to the next, so they need no timer.
 */
#include "features/bible/application/reading_surface/press_feedback.h"

#include "utils/clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class PressFeedbackTest : public ::testing::Test
{
protected:
    FakeClock clock;
    FakeScheduler scheduler{&clock};
    bool scrolling = false;
    QStringList painted;
    // The callback reads the flag at the moment of asking, so a test can start a scroll while a
    // highlight is waiting.
    PressFeedback feedback{scheduler, [this] { return scrolling; }};
};

} // namespace

TEST_F(PressFeedbackTest, AHighlightWaitsAndActionsQueuedMeanwhileJoinTheFirstTimer)
{
    feedback.schedule([this] { painted.append(QStringLiteral("verse")); });
    scheduler.advance(60ms);
    feedback.schedule([this] { painted.append(QStringLiteral("word")); });
    // 60 and 49 make 109 ms, one short of the delay. The next millisecond runs both actions in the
    // order they were queued.
    scheduler.advance(49ms);
    EXPECT_TRUE(painted.isEmpty());
    scheduler.advance(1ms);
    EXPECT_EQ(painted, (QStringList{"verse", "word"})) << "110 ms after the first, not restarted by the second";
    EXPECT_FALSE(feedback.pending());
}

TEST_F(PressFeedbackTest, AShortTapOrAScrollNeverPaints)
{
    // A tap that ends before 110 ms.
    feedback.schedule([this] { painted.append(QStringLiteral("tap")); });
    scheduler.advance(80ms);
    feedback.cancel();
    scheduler.advance(200ms);
    // A press that turns into a scroll before the timer fires.
    feedback.schedule([this] { painted.append(QStringLiteral("drag")); });
    // The flag is checked again when the timer fires, which is why a highlight queued before the
    // scroll is dropped too.
    scrolling = true;
    scheduler.advance(200ms);
    // Pressing while the list scrolls queues nothing.
    feedback.schedule([this] { painted.append(QStringLiteral("during")); });
    EXPECT_FALSE(feedback.pending());
    scrolling = false;
    scheduler.advance(200ms);
    EXPECT_TRUE(painted.isEmpty());
}

TEST(PressedStateTest, AHeldWordSurvivesAScrollAndAPinchClearsEverything)
{
    const QString verse = QStringLiteral("john:3:16");
    const QString word = QStringLiteral("john:3:16|4");
    // The verse is let go by any scroll. The word stays if it is held, the third value, and goes
    // with the verse if it is not.
    const struct
    {
        PressedState before;
        PressedState afterScroll;
    } cases[] = {
        {PressedState{verse, std::nullopt, false}, PressedState{}},
        {PressedState{verse, word, false}, PressedState{}},
        {PressedState{std::nullopt, word, true}, PressedState{std::nullopt, word, true}},
        {PressedState{verse, word, true}, PressedState{std::nullopt, word, true}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PressFeedback::afterScroll(c.before), c.afterScroll) << c.before.wordHeld;
        EXPECT_FALSE(PressFeedback::afterPinch(c.before).any());
    }
}
