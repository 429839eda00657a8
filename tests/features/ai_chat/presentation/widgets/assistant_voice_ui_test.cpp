// The listening views: the aura's ticking (throttled, stopped while animations are off
// yet still following the level, restarted from zero), the voice panel's texts, and the
// panel showing it in place of the list while the controller listens.

#include "features/ai_chat/presentation/widgets/assistant_voice_visualizer.h"

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_panel_controller.h"
#include "features/ai_chat/application/speech_recognizer.h"
#include "features/ai_chat/application/voice_input_controller.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_list.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A recognizer that hears what the test tells it: hear() plays the part of the microphone, and
// stop() finishes at once without waiting for anything.
class VoiceViewRecognizer final : public SpeechRecognizer
{
public:
    Task<> stop() override { co_return; }
    QString transcript() const override { return words; }
    double level() const override { return loudness; }
    void hear(const QString &text, double level)
    {
        // Both fields are set before the signal, because listeners read transcript() and level()
        // back while it is being delivered.
        words = text;
        loudness = level;
        Q_EMIT updated();
    }
    QString words;
    double loudness = 0;
};

} // namespace

TEST(AssistantVoiceVisualizer, TicksAtMostThirtyTimesASecondAndFollowsTheMotionSetting)
{
    ScopedMotionPolicy motion(true);
    ManualTickerProvider frames;
    AssistantVoiceVisualizer aura(nullptr, &frames);
    aura.resize(220, 220);
    aura.show();
    EXPECT_TRUE(aura.isTicking());
    frames.advance(20ms); // the run's first tick
    EXPECT_DOUBLE_EQ(aura.seconds(), 0.02);
    frames.advance(20ms);
    // Thirty a second means at least 33.3 ms between ticks, so this frame is passed over.
    EXPECT_DOUBLE_EQ(aura.seconds(), 0.02); // 20 ms after the last accepted one
    frames.advance(20ms);
    // 40 ms after the accepted tick. The time jumps to the full 60 ms of the run, so a skipped
    // frame slows nothing down.
    EXPECT_DOUBLE_EQ(aura.seconds(), 0.06);

    aura.setLevel(0.3);
    // The plan at 0.06 s and level 0.3, kept for comparison. The time stands still in the block
    // below, so a difference in the rings can only come from the level.
    const AssistantAuraPlan quiet = aura.plan();
    {
        // Motion is off only inside this block; leaving it restores the setting above. The
        // notifier is told after each switch, and that is when the aura stops or restarts.
        ScopedMotionPolicy off(false);
        MotionPolicyNotifier::instance().changed();
        EXPECT_FALSE(aura.isTicking());
        frames.advance(500ms);
        EXPECT_DOUBLE_EQ(aura.seconds(), 0.06);
        aura.setLevel(0.9); // the ripples still deepen with the voice
        EXPECT_NE(aura.plan().rings[0].points, quiet.rings[0].points);
        // 0.9 × 0.2 + 0.05 = 0.23, so the glow also follows the level without a tick.
        EXPECT_DOUBLE_EQ(aura.plan().glowOpacity, 0.9 * 0.2 + 0.05);
    }
    MotionPolicyNotifier::instance().changed();
    EXPECT_TRUE(aura.isTicking());
    // Only 5 ms, yet accepted: the first tick of a run has no earlier one to be held back by.
    // Carrying on from the old run would have given 0.065.
    frames.advance(5ms);
    EXPECT_DOUBLE_EQ(aura.seconds(), 0.005); // a new run counts from zero
    aura.hide();
    EXPECT_FALSE(aura.isTicking());
}

TEST(AiChatVoicePanel, ShowsTheTranscriptOrThePromptAtEachLevel)
{
    ScopedMotionPolicy motion(false);
    // Three levels, each with and without words, give six pairs of pictures.
    for (const double level : {0.0, 0.5, 1.0}) {
        for (const bool spoken : {false, true}) {
            TestSupport::PalettePage page; // the harness's ground; the assistant panel paints its own
            auto *panel = new AiChatVoicePanel(&page);
            page.resize(380, 520);
            // The page has no layout, so the panel is sized by hand.
            panel->resize(380, 520);
            panel->setLevel(level);
            panel->setTranscript(spoken ? QStringLiteral("What does Paul mean by the flesh in Romans 8") : QString());
            page.show();
            TestSupport::pumpEvents();
            EXPECT_EQ(panel->visualizer()->size(), QSize(220, 220));
            EXPECT_EQ(
                panel->shownText(), spoken ? QStringLiteral("What does Paul mean by the flesh in Romans 8") : AiChatVoicePanel::kPrompt);
            // The level goes into the name as a percentage, so 0.5 with words ends in
            // -50-transcript.
            TestSupport::grabBoth(&page,
                QStringLiteral("ai-chat-voice-panel-%1%2").arg(int(level * 100)).arg(spoken ? QStringLiteral("-transcript") : QString()));
        }
    }
}

TEST(AiChatVoicePanel, TheAssistantPanelShowsItWhileListeningAndTheConnectionOverTheArea)
{
    ScopedMotionPolicy motion(false);
    FakeClock clock;
    MemoryPreferenceStore prefs;
    AiChatConversationsStore store{AiChatConversationsStoreDeps{&prefs, &clock}};
    // Run to its end before the panel is built on the store.
    TestSupport::runTask(store.initialize());
    ManualTickerProvider frames;
    AiChatPanelOptions options;
    // The options carry plain pointers, so the store and the ticker are declared before the panel
    // and outlive it.
    options.store = &store;
    options.ticker = &frames;
    AiChatPanel panel(std::move(options));
    panel.resize(380, 640);
    panel.show();
    TestSupport::pumpEvents();
    EXPECT_FALSE(panel.voicePanel()->isVisible());

    VoiceViewRecognizer recognizer;
    VoiceInputController voice(recognizer);
    // The voice controller is already listening when the panel's controller is handed it; the
    // words that follow travel from the recognizer through both to the voice panel.
    voice.listen();
    panel.controller().listen(&voice);
    recognizer.hear(QStringLiteral("what is mercy"), 0.5);
    TestSupport::pumpEvents();
    EXPECT_TRUE(panel.voicePanel()->isVisible());
    EXPECT_FALSE(panel.messageList()->isVisible());
    // The heard loudness of 0.5 arrives as 0.7: it is reshaped on its way to the aura, not passed
    // straight through.
    EXPECT_DOUBLE_EQ(panel.voicePanel()->visualizer()->level(), 0.7);
    EXPECT_EQ(panel.voicePanel()->shownText(), QStringLiteral("what is mercy"));
    // The words are emptied first, so stopping finds no transcript to act on.
    recognizer.hear(QString(), 0);
    panel.controller().stopVoice();
    TestSupport::pumpEvents();
    EXPECT_FALSE(panel.voicePanel()->isVisible());
    EXPECT_TRUE(panel.messageList()->isVisible());

    panel.controller().setConnecting(
        AiChatConnecting{QStringLiteral("John 3:16"), QStringLiteral("john_3_16"), QStringLiteral("Romans 5:8")});
    TestSupport::pumpEvents();
    ASSERT_TRUE(panel.connectionAnimation());
    // The animation covers the whole area the list sits in, not just the list's own rectangle.
    EXPECT_EQ(panel.connectionAnimation()->geometry(), panel.messageList()->parentWidget()->rect());
    frames.advanceInFrames(500ms); // animations off: the run ends at once, then the 400 ms wait
    TestSupport::pumpEvents();
    // Nothing here resets the state by hand: the animation's end clears it, and the overlay goes
    // with it.
    EXPECT_EQ(panel.controller().connecting(), std::nullopt);
    EXPECT_FALSE(panel.connectionAnimation());
}
