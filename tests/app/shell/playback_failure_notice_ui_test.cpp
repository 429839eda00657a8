/*
 * Follows a failure from the playback store to the window's snack bar and checks that it arrives
 * as a tidy sentence, both from the conversion function and on screen.
 */
#include "app/shell/playback_failure_notice.h"

#include "services/audio/hymn_audio_playback_store.h"
#include "shared/widgets/snack_host.h"
#include "ui_test_support.h"
#include "utils/scheduler.h"

#include <gtest/gtest.h>

namespace {

// Whatever the player says, the user reads it as a sentence, on the window's snack bar.
TEST(PlaybackFailureNoticeTest, APlayerFailureShowsItsSentenceInASnack)
{
    // The cases cover a missing capital and full stop, surrounding spaces, a message that must
    // stay as it is, and an empty one, which gets a general sentence.
    const struct
    {
        QString message;
        QString sentence;
    } cases[] = {
        {QStringLiteral("no audio output device"), QStringLiteral("No audio output device.")},
        {QStringLiteral("  Resource not found "), QStringLiteral("Resource not found.")},
        {QStringLiteral("Could not open file."), QStringLiteral("Could not open file.")},
        {QString(), QStringLiteral("Playback failed.")},
    };
    FakeScheduler scheduler;
    QWidget window;
    window.resize(900, 700);
    window.show();
    SnackHost::of(&window).setScheduler(&scheduler);
    HymnAudioPlaybackStore store;
    // Connected once, before the loop, so each report below travels through the same connection.
    showPlaybackFailures(&window, store);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(playbackFailureSentence(c.message), c.sentence);
        store.reportFailure(c.message);
        TestSupport::pumpFrame();
        EXPECT_TRUE(SnackHost::of(&window).isShowing());
        EXPECT_EQ(SnackHost::of(&window).currentText(), c.sentence);
        // Hidden before the next case, so a snack left over cannot satisfy its `isShowing()`
        // check.
        SnackHost::hideCurrent(&window);
        TestSupport::pumpFrame();
    }
}

} // namespace
