// The letter's listen button and pill, its full player and the rail player, over the base
// player store (scripted, no sound device).

#include "features/letters/presentation/widgets/letter_listen_button.h"
#include "features/letters/presentation/widgets/letter_now_playing_scrubber.h"
#include "features/letters/presentation/widgets/letter_now_playing_sheet.h"

#include "models/letters/tradition_color.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/now_playing_circle_button.h"
#include "shared/widgets/reader_rail_player.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/async.h"
#include "utils/scheduler.h"

#include <QCoreApplication>
#include <QFile>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using namespace std::chrono_literals;

namespace {

// Four sections of two paragraphs make eight paragraphs. Only the id varies between tests, and it
// decides which track belongs to the letter.
LetterBody listenBody(const QString &id)
{
    LetterBody body;
    body.id = id;
    body.title = QStringLiteral("The Epistle of Polycarp to the Philippians");
    body.shortTitle = QStringLiteral("To the Philippians");
    body.author = QStringLiteral("Polycarp");
    for (int i = 0; i < 4; ++i) {
        LetterSection section;
        section.id = QStringLiteral("s%1").arg(i + 1);
        section.paragraphs << QStringLiteral("First.") << QStringLiteral("Second.");
        body.sections << section;
    }
    return body;
}

// The id "letter:" plus the body id is what links a track to its button, rail or sheet. The queue
// has eight clips, one for each paragraph of listenBody.
HymnTrack letterTrack(const QString &bodyId, std::optional<QString> author = QStringLiteral("Polycarp"))
{
    return HymnTrack::letter(QStringLiteral("letter:") + bodyId, QStringLiteral("To the Philippians"), std::move(author), std::nullopt,
        QStringList(8, QStringLiteral("/clips/clip.mp3")));
}

HymnTrack hymnTrack()
{
    HymnTrack track;
    track.id = QStringLiteral("hymn-amazing-grace");
    track.kind = QStringLiteral("hymn");
    track.title = QStringLiteral("Amazing Grace");
    track.uri = QStringLiteral("/hymns/amazing-grace.mp3");
    return track;
}

// Gives the queue without waiting. It is taken by value, so the coroutine keeps its own copy and
// does not depend on the caller's list.
Task<QStringList> queueOf(QStringList queue, LetterBody)
{
    co_return queue;
}

// Stays suspended until the test fulfils the promise, which lets a test act while the queue is
// still being resolved.
Task<QStringList> heldQueue(SharedFuture<QStringList> future, LetterBody)
{
    co_return co_await future;
}

// Several rounds are needed because one step can post the next: resolving the queue, checking the
// files and a delayed close do not all finish in a single pass of the event loop.
void settle()
{
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::processEvents();
        pumpFrame();
    }
}

class LetterListeningViewsTest : public ::testing::Test
{
protected:
    // Puts the snack bar on the fake scheduler, so its timers do not run on real time and a
    // message is still there when a test reads it.
    LetterListeningViewsTest() { SnackHost::of(root.page).setScheduler(&scheduler); }

    LetterNarrationLaunch launchWith(QStringList queue)
    {
        using namespace std::placeholders;
        LetterNarrationLaunch launch;
        // The list is stored inside the bound function and copied for each call. The placeholder
        // passes on the letter, which queueOf ignores.
        launch.resolveQueue = std::bind(queueOf, std::move(queue), _1);
        return launch;
    }

    LetterListenButton *button(const QString &bodyId, LetterNarrationLaunch launch = {})
    {
        auto *made = new LetterListenButton(listenBody(bodyId), std::nullopt, audio, std::move(launch), &root.frames, root.page);
        // Qt leaves a child hidden when it is added to a parent that is already visible, so it has
        // to be shown explicitly.
        made->show();
        return made;
    }

    ScopedMotionPolicy still{false};
    // The snack bar's timers outlive nothing of the window.
    FakeScheduler scheduler;
    NavigatorWindow root;
    HymnAudioPlaybackStore audio;
};

} // namespace

TEST_F(LetterListeningViewsTest, TheButtonIsAPillOnlyWhileItsOwnLetterIsLoaded)
{
    LetterListenButton *a = button(QStringLiteral("a"));
    // Both buttons listen to the same store, so each change meant for b also checks that a ignores
    // it.
    LetterListenButton *b = button(QStringLiteral("b"));
    EXPECT_FALSE(a->showsPill());
    EXPECT_EQ(a->circle()->objectName(), QStringLiteral("letter-listen-circle"));
    EXPECT_EQ(a->circle()->accessibleName(), QStringLiteral("Listen"));
    EXPECT_EQ(a->circle()->width(), LetterListenButton::kCircleSize + 12);

    audio.setCurrentTrack(letterTrack(QStringLiteral("b")));
    audio.setPlaying(true);
    EXPECT_FALSE(a->showsPill());
    ASSERT_TRUE(b->showsPill());
    EXPECT_EQ(b->pill()->objectName(), QStringLiteral("letter-listen-pill"));
    EXPECT_EQ(b->pill()->titleButton()->text(), QStringLiteral("To the Philippians"));
    EXPECT_EQ(b->pill()->titleButton()->accessibleName(), QStringLiteral("To the Philippians. Open full player"));
    EXPECT_EQ(b->pill()->stopButton()->accessibleName(), QStringLiteral("Stop listening"));
    EXPECT_EQ(b->pill()->playPauseButton()->iconName(), QStringLiteral("pause"));

    // Position ticks and play/pause do not switch the control.
    for (int ms = 0; ms < 1000; ms += 100) {
        audio.setPosition(std::chrono::milliseconds(ms));
    }
    // The icon names the next action: pause while playing, play once paused. The click changes
    // only the icon, and the pill stays.
    b->pill()->playPauseButton()->click();
    EXPECT_FALSE(audio.isPlaying());
    EXPECT_EQ(b->pill()->playPauseButton()->iconName(), QStringLiteral("play_arrow_rounded"));
    // The single switch is the one from circle to pill. The ten position ticks and the pause added
    // none, and a's count stays at zero although it heard the same changes.
    EXPECT_EQ(b->switches(), 1);
    EXPECT_EQ(a->switches(), 0);

    int opened = 0;
    b->setOnOpen([&opened] { ++opened; });
    b->pill()->titleButton()->click();
    EXPECT_EQ(opened, 1);

    // The pill's stop clears the player and every button is the circle again.
    b->pill()->stopButton()->click();
    EXPECT_FALSE(audio.track().has_value());
    EXPECT_FALSE(a->showsPill());
    EXPECT_FALSE(b->showsPill());
    // The second switch is the return to the circle.
    EXPECT_EQ(b->switches(), 2);
}

TEST_F(LetterListeningViewsTest, ListenPlaysFromTheFilesOrSaysTheAudioIsNotThere)
{
    const QString clip = QDir::tempPath() + QStringLiteral("/letter-listen-clip.mp3");
    QFile file(clip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three bytes are no playable audio. The test only needs a file that exists, since no sound
    // device is involved.
    file.write("mp3");
    // Closing writes the bytes out before the button looks for the file.
    file.close();

    LetterListenButton *missing = button(QStringLiteral("a"), launchWith({QDir::tempPath() + QStringLiteral("/no-such-clip.mp3")}));
    missing->circle()->click();
    settle();
    EXPECT_FALSE(audio.track().has_value());
    EXPECT_EQ(SnackHost::of(root.page).currentText(), QStringLiteral("Audio for this letter isn't available yet."));

    LetterListenButton *present = button(QStringLiteral("b"), launchWith({clip, clip}));
    present->circle()->click();
    settle();
    ASSERT_TRUE(audio.track().has_value());
    EXPECT_EQ(audio.track()->id, QStringLiteral("letter:b"));
    EXPECT_TRUE(present->showsPill());

    // A button gone before its checks end plays nothing.
    audio.stopAndClear();
    using namespace std::placeholders;
    // Holds the queue back so that the button can be deleted while its launch is waiting.
    Promise<QStringList> held;
    LetterNarrationLaunch waiting;
    waiting.resolveQueue = std::bind(heldQueue, held.future(), _1);
    LetterListenButton *gone = button(QStringLiteral("c"), waiting);
    gone->circle()->click();
    delete gone;
    // The clip exists on disk, so the files give no reason to refuse. Only the missing button can
    // keep the track from being set.
    held.setValue({clip});
    settle();
    EXPECT_FALSE(audio.track().has_value());
    QFile::remove(clip);
}

TEST_F(LetterListeningViewsTest, TheSheetShowsTheTrackAndClosesWhenTheNarrationStopsOrAHymnStarts)
{
    audio.setCurrentTrack(letterTrack(QStringLiteral("a")));
    audio.setDuration(60s);
    audio.setPosition(4s);
    int closed = 0;
    auto sheet = std::make_unique<_LetterNowPlayingSheet>(audio);
    // The callback only counts and does not delete the sheet, so its state can still be read after
    // it has closed.
    sheet->setOnClose([&closed] { ++closed; });
    EXPECT_EQ(sheet->titleText()->text(), QStringLiteral("To the Philippians"));
    ASSERT_NE(sheet->authorText(), nullptr);
    EXPECT_EQ(sheet->authorText()->text(), QStringLiteral("Polycarp"));
    EXPECT_EQ(sheet->speedButton()->label(), QStringLiteral("1x"));
    // The slider counts in milliseconds: 60 s become 60000, and the tick to 12 s below becomes
    // 12000.
    EXPECT_EQ(sheet->scrubber()->slider()->maximum(), 60000);

    // The skip back from 4 s stops at the start.
    QTest::mouseClick(sheet->backButton(), Qt::LeftButton);
    EXPECT_EQ(audio.position(), 0ms);
    // From the start the skip lands on 10 s, so it is measured from the clamped position and
    // nothing of the cut-off part is carried over.
    QTest::mouseClick(sheet->forwardButton(), Qt::LeftButton);
    EXPECT_EQ(audio.position(), 10s);
    sheet->playPauseButton()->click();
    EXPECT_TRUE(audio.isPlaying());

    audio.setSpeed(1.5);
    // Speeds are written without trailing zeros: 1x, 1.5x and 1.25x.
    EXPECT_EQ(sheet->speedButton()->label(), QStringLiteral("1.5x"));
    audio.setSpeed(1.25);
    EXPECT_EQ(sheet->speedButton()->label(), QStringLiteral("1.25x"));

    // A position tick moves only the slider.
    const int rebuilds = sheet->rebuilds();
    audio.setPosition(12s);
    EXPECT_EQ(sheet->rebuilds(), rebuilds);
    EXPECT_EQ(sheet->scrubber()->slider()->value(), 12000);

    // The rail player's stop closes it, after the player's notification.
    LetterRailPlayer rail(listenBody(QStringLiteral("a")), std::nullopt, std::nullopt, audio, {}, &root.frames);
    ASSERT_NE(rail.stopButton(), nullptr);
    rail.stopButton()->click();
    // The click only marks the sheet as closing. The callback comes with the event loop, so code
    // that is still inside the store's notification does not lose the sheet under it.
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(sheet->isClosing());
    settle();
    EXPECT_EQ(closed, 1);

    // A hymn starting closes another sheet too; a track without author shows only its title.
    audio.setCurrentTrack(letterTrack(QStringLiteral("a"), std::nullopt));
    int closedAgain = 0;
    auto second = std::make_unique<_LetterNowPlayingSheet>(audio);
    second->setOnClose([&closedAgain] { ++closedAgain; });
    EXPECT_EQ(second->authorText(), nullptr);
    // The narration is replaced here, not stopped: the store still has a track, but it is no
    // longer a letter.
    audio.setCurrentTrack(hymnTrack());
    settle();
    EXPECT_EQ(closedAgain, 1);
}

TEST_F(LetterListeningViewsTest, TheRailPlayerFollowsOnlyThisLetter)
{
    LetterRailPlayer rail(listenBody(QStringLiteral("a")), std::nullopt, std::nullopt, audio, {}, &root.frames);
    // The rail has no parent layout to size it, so it is given its 248 px width and the height it
    // asks for at that width.
    rail.resize(248, rail.heightForWidth(248));
    EXPECT_FALSE(rail.isActiveLayout());
    // Without a tradition the avatar takes the palette's default colour, square, at the
    // idle size.
    const auto avatars = rail.idleLayout()->findChildren<LetterAuthorAvatar *>();
    ASSERT_EQ(avatars.size(), 1);
    EXPECT_EQ(avatars.first()->color(), traditionColor(QString()));
    EXPECT_FALSE(avatars.first()->isCircular());
    EXPECT_EQ(avatars.first()->avatarSize(), 44);

    // The track of another letter leaves the rail idle. Once its own letter is loaded it turns
    // active, and it stays so when the queue moves on to the second clip.
    audio.setCurrentTrack(letterTrack(QStringLiteral("b")));
    EXPECT_FALSE(rail.isActiveLayout());
    audio.setCurrentTrack(letterTrack(QStringLiteral("a")));
    audio.setQueueIndex(1);
    EXPECT_TRUE(rail.isActiveLayout());
    EXPECT_EQ(rail.activeLayout()->findChildren<LetterAuthorAvatar *>().first()->avatarSize(), 96);
}
