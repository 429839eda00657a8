/*
 * Plays single verses through BibleVerseClipController with a fake clock, so the moment a clip
 * ends can be checked to the millisecond. Playing a verse looks up its span through the cursor
 * controller, then either seeks the chapter already loaded or turns listening on and waits for the
 * audio to arrive. Once the verse plays, a timer on the scheduler pauses the player at its end. No
 * listening coordinator runs here; the fixture does its part by starting the chapter where the
 * clip asks.
 */
#include "features/bible/application/audio/bible_verse_clip_controller.h"

#include "features/bible/application/audio/bible_listen_store.h"
#include "features/bible/application/audio/verse_clip_audio.h"
#include "narration_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;
using namespace Narration;
using TestSupport::runTask;

namespace {

// A player whose live position runs on with the fake clock while it plays, at its speed.
class ClockedStore : public HymnAudioPlaybackStore
{
public:
    explicit ClockedStore(const Clock &clock)
        : m_clock(clock)
    {
        connect(this, &HymnAudioPlaybackStore::changed, this, [this] {
            // Counting starts again only when the reported position or the playing state changes.
            // Doing so on other changes would drop the time already played and move the live
            // position back.
            if (position() != m_lastPosition || isPlaying() != m_lastPlaying) {
                m_lastPosition = position();
                m_lastPlaying = isPlaying();
                m_since = m_clock.monotonicMs();
            }
        });
    }

protected:
    std::chrono::milliseconds playerPosition() const override
    {
        if (!isPlaying()) {
            return position();
        }
        // Reported at 5,000 ms and left for 1,000 ms at speed 2, the player is at 7,000 ms.
        return position() + std::chrono::milliseconds(std::llround((m_clock.monotonicMs() - m_since) * speed()));
    }

private:
    const Clock &m_clock;
    std::chrono::milliseconds m_lastPosition{0};
    bool m_lastPlaying = false;
    qint64 m_since = 0;
};

// John 3 narrated: verse v from (v - 1) × 5 s to v × 5 s − 200 ms.
class VerseClipTest : public ::testing::Test
{
protected:
    VerseClipTest()
    {
        QList<std::tuple<int, int, int>> spans;
        for (int v = 1; v <= 10; ++v) {
            // Verse 5, used most below, runs from 20,000 to 24,800; the 200 ms after it belong to
            // no verse.
            spans.append({v, (v - 1) * 5000, v * 5000 - 200});
        }
        timings.serve("kjv:john:3", timingDocument(spans, 50000));
    }

    std::unique_ptr<BibleVerseClipController> makeClips()
    {
        BibleVerseClipDeps deps;
        deps.audio = &clipAudio;
        deps.listen = &listen;
        deps.lookup = [this](QString translationId, QString bookId, int chapter, int verse) {
            return cursor.timedClipFor(std::move(translationId), std::move(bookId), chapter, verse);
        };
        deps.scheduler = &scheduler;
        return std::make_unique<BibleVerseClipController>(deps);
    }

    // Loads the chapter directly, without the coordinator, so that a clip of John 3 finds its
    // audio in place and only has to seek.
    void onJohn3(bool playing = true)
    {
        audio.setCurrentTrack(bibleTrack("kjv", "john", 3));
        audio.setDuration(50000ms);
        audio.setPlaying(playing);
    }

    // What the listening coordinator does when listening turns on.
    void coordinatorStarts(BibleVerseClipController &clips)
    {
        // A waiting clip for this chapter supplies its verse's start; without one the chapter
        // plays from the beginning.
        audio.play(bibleTrack("kjv", "john", 3), clips.startFor("john", 3, "kjv").value_or(0ms));
        audio.setDuration(50000ms);
    }

    VerseClipState state(BibleVerseClipController &clips, int verse) { return clips.stateOf("john", 3, "kjv", verse); }

    FakeClock clock;
    FakeScheduler scheduler{&clock};
    // The player, the cursor and the clip audio refer to members declared above them, so they must
    // keep this order.
    ClockedStore audio{clock};
    Timings timings;
    BibleAudioCursorController cursor{audio, cursorDeps(timings)};
    PlayerClipAudio clipAudio{audio, cursor};
    BibleListenStore listen;
};

} // namespace

TEST_F(VerseClipTest, AVerseOfTheChapterPlayingSeeksToItsStartAndPausesAtItsEnd)
{
    onJohn3(false);
    listen.setListening(true);
    auto clips = makeClips();
    EXPECT_TRUE(runTask(clips->play("john", 3, false, "kjv", 5)));
    EXPECT_EQ(audio.position(), 20000ms);
    EXPECT_TRUE(audio.isPlaying());
    EXPECT_EQ(state(*clips, 5), VerseClipState::playing);
    EXPECT_EQ(state(*clips, 4), VerseClipState::idle);

    // Paused mid-verse: idle, and no end timer runs.
    audio.setPosition(22000ms);
    audio.pause();
    EXPECT_EQ(state(*clips, 5), VerseClipState::idle);
    // Far more than the 2,800 ms the verse had left, so a timer still running would have fired.
    scheduler.advance(10s);
    EXPECT_EQ(state(*clips, 5), VerseClipState::idle);
    EXPECT_FALSE(audio.isPlaying());

    // Resumed: it aims at the end (24,800) again and pauses there; listening stays on.
    audio.resume();
    EXPECT_EQ(state(*clips, 5), VerseClipState::playing);
    // From 22,000 to 24,800 is 2,800 ms, so one millisecond earlier the player must still be
    // running.
    scheduler.advance(2799ms);
    EXPECT_TRUE(audio.isPlaying());
    scheduler.advance(1ms);
    EXPECT_FALSE(audio.isPlaying());
    EXPECT_EQ(state(*clips, 5), VerseClipState::idle);
    EXPECT_TRUE(listen.isListening());
}

TEST_F(VerseClipTest, TheStartIsReachedFrom300MsBefore)
{
    struct Case
    {
        int offsetMs;
        bool reached;
    };
    // The start counts as reached from 300 ms before to 1,000 ms after it, both included: 19,700
    // to 21,000 for verse 5.
    for (const Case c : {Case{-310, false}, Case{-300, true}, Case{0, true}, Case{1000, true}, Case{1001, false}}) {
        auto clips = makeClips();
        EXPECT_TRUE(runTask(clips->play("john", 3, false, "kjv", 5)));
        // The player arrives on the chapter somewhere near the verse's start (20,000).
        audio.play(bibleTrack("kjv", "john", 3), std::chrono::milliseconds(20000 + c.offsetMs));
        EXPECT_EQ(state(*clips, 5) == VerseClipState::playing, c.reached) << c.offsetMs;
        // The controller goes first, so it does not react to the reset, and the next case begins
        // with no track and listening off.
        clips.reset();
        audio.stopAndClear();
        listen.setListening(false);
    }
}

TEST_F(VerseClipTest, TheEndTimerRunsAtThePlaybackSpeed)
{
    onJohn3();
    auto clips = makeClips();
    audio.setSpeed(2.0);
    EXPECT_TRUE(runTask(clips->play("john", 3, false, "kjv", 2)));
    // Verse 2 ends at 9,800; at 5,800 four seconds are left, two at double speed.
    audio.setPosition(5800ms);
    // At double speed this brings the player to 9,798, just short of the end.
    scheduler.advance(1999ms);
    EXPECT_TRUE(audio.isPlaying());
    scheduler.advance(1ms);
    EXPECT_FALSE(audio.isPlaying());
}

TEST_F(VerseClipTest, AClipThatStartedListeningEndsIt)
{
    auto clips = makeClips();
    EXPECT_TRUE(runTask(clips->play("john", 3, false, "kjv", 2)));
    EXPECT_TRUE(listen.isListening());
    EXPECT_EQ(listen.requestedChapter(), std::nullopt);
    // Has to come after play(), since the waiting clip is what makes startFor answer 5,000 instead
    // of nothing.
    coordinatorStarts(*clips);
    EXPECT_EQ(audio.position(), 5000ms);
    EXPECT_EQ(state(*clips, 2), VerseClipState::playing);

    // A second verse while the first plays inherits both flags: its end pauses the
    // player and turns listening off.
    EXPECT_TRUE(runTask(clips->play("john", 3, false, "kjv", 7)));
    EXPECT_EQ(audio.position(), 30000ms);
    // Verse 7 runs from 30,000 to 34,800, which leaves 4,800 ms.
    scheduler.advance(4799ms);
    EXPECT_TRUE(audio.isPlaying());
    scheduler.advance(1ms);
    EXPECT_FALSE(audio.isPlaying());
    EXPECT_FALSE(listen.isListening());
}

TEST_F(VerseClipTest, AClipOfAnotherChapterAsksListeningForIt)
{
    timings.serve("kjv:john:4", evenTiming(5, 4000));
    onJohn3();
    listen.setListening(true);
    auto clips = makeClips();
    // Called with true, play() leaves the chapter as a request in the listen store; the call with
    // false in the test above left none.
    EXPECT_TRUE(runTask(clips->play("john", 4, true, "kjv", 2)));
    EXPECT_EQ(listen.requestedChapter(), 4);
    EXPECT_EQ(clips->startFor("john", 4, "kjv"), 4000ms);
    // The start is given only for the clip's own chapter, so chapter 3 would not begin at a verse
    // of chapter 4.
    EXPECT_EQ(clips->startFor("john", 3, "kjv"), std::nullopt);
}

TEST_F(VerseClipTest, TheClipGivesUpAfter15SecondsWithoutAudio)
{
    auto clips = makeClips();
    // No track is started in this test, so the clip stays in loading until its time runs out.
    EXPECT_TRUE(runTask(clips->play("john", 3, false, "kjv", 2)));
    EXPECT_TRUE(listen.isListening());
    scheduler.advance(14999ms);
    EXPECT_EQ(state(*clips, 2), VerseClipState::loading);
    scheduler.advance(1ms);
    EXPECT_EQ(state(*clips, 2), VerseClipState::idle);
    EXPECT_FALSE(listen.isListening()) << "the clip had turned listening on";
}

TEST_F(VerseClipTest, MovingAwayOrTheChapterEndingDropsTheClip)
{
    onJohn3();
    listen.setListening(true);
    auto clips = makeClips();
    EXPECT_TRUE(runTask(clips->play("john", 3, false, "kjv", 5)));
    // Past the end of verse 5 at 24,800 and inside verse 6, so the clip no longer describes what
    // is heard.
    audio.seek(26000ms);
    EXPECT_EQ(state(*clips, 5), VerseClipState::idle);
    EXPECT_TRUE(audio.isPlaying()) << "a seek elsewhere leaves the player playing";

    EXPECT_TRUE(runTask(clips->play("john", 3, false, "kjv", 5)));
    audio.markCompleted();
    EXPECT_EQ(state(*clips, 5), VerseClipState::idle);
    // Listening was on before the clip began, so the clip's end leaves it on.
    EXPECT_TRUE(listen.isListening());

    EXPECT_TRUE(runTask(clips->play("john", 3, false, "kjv", 5)));
    listen.setListening(false);
    EXPECT_EQ(state(*clips, 5), VerseClipState::idle);
}

TEST_F(VerseClipTest, AVerseWithoutAClipIsRefused)
{
    onJohn3();
    listen.setListening(true);
    // The failed read must come out of play() as false, not as a failed task.
    timings.failRead("kjv:john:9");
    auto clips = makeClips();
    // Only verses 1 to 10 have timings.
    EXPECT_FALSE(runTask(clips->play("john", 3, false, "kjv", 42)));
    EXPECT_FALSE(runTask(clips->play("john", 9, true, "kjv", 1))) << "an unreadable timing file";
    EXPECT_EQ(clips->stateOf("john", 9, "kjv", 1), VerseClipState::idle);
    EXPECT_TRUE(audio.isPlaying()) << "no clip had taken the player";
}
