/*
 * Tests how the narration cursor turns the state of the audio player into a passage and an active
 * verse. The player store supplies track, queue index, position and duration; the cursor loads the
 * timing document of the chapter being played and looks the verse up by position. Loads finish
 * through the event loop, so a test calls settle() after changing the track or queue index and
 * before it relies on the timing. The remaining tests cover what happens when a document is
 * missing, malformed, late or unreadable, and when only an estimate from the verse texts is
 * available.
 */
#include "features/bible/application/audio/bible_audio_cursor_controller.h"

#include "narration_fixture.h"
#include "test_support.h"
#include "utils/log.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Narration;
using TestSupport::runTask;

namespace {

class AudioCursorTest : public ::testing::Test
{
protected:
    // With several items the queue holds consecutive chapters from firstChapter on, so playJohn(3,
    // 2) offers chapter 3 at index 0 and chapter 4 at index 1.
    void playJohn(int firstChapter = 3, int items = 1)
    {
        audio.setCurrentTrack(bibleTrack("kjv", "john", firstChapter, items));
        audio.setPlaying(true);
    }
    // Lets queued loads finish.
    void settle() { TestSupport::pumpEvents(); }

    // Both live in the fixture and so outlast the cursor that each test builds on top of them.
    HymnAudioPlaybackStore audio;
    Timings timings;
};

} // namespace

TEST_F(AudioCursorTest, OnlyABibleTrackWithAThreePartIdIsAPassage)
{
    BibleAudioCursorController cursor(audio, cursorDeps(timings));
    struct Case
    {
        const char *name;
        HymnAudioPlaybackStore::Track track;
        int queueIndex;
        std::optional<BibleAudioPassage> passage;
    };
    // Changes only the kind and leaves the well-formed Bible id in place, so these cases show that
    // the id alone doesn't make a passage.
    auto kind = [](const char *k) {
        auto track = bibleTrack("kjv", "john", 3);
        track.kind = QString::fromLatin1(k);
        return track;
    };
    auto twoParts = bibleTrack("kjv", "john", 3);
    twoParts.id = QStringLiteral("bible:kjv");
    // The chapter is the track's first chapter plus the queue index: the third item of a track
    // that starts at chapter 3 has index 2 and gives John 5.
    const QList<Case> cases = {
        {"hymn", kind("hymn"), 0, std::nullopt},
        {"letter", kind("letter"), 0, std::nullopt},
        {"confession", kind("confession"), 0, std::nullopt},
        {"two-part id", twoParts, 0, std::nullopt},
        {"third queue item", bibleTrack("kjv", "john", 3, 3), 2, BibleAudioPassage{"kjv", "john", 5}},
        {"book from the id", bibleTrack("web", "rom", 8, 1, QString("")), 0, BibleAudioPassage{"web", "rom", 8}},
    };
    for (const Case &c : cases) {
        audio.setCurrentTrack(c.track);
        audio.setQueueIndex(c.queueIndex);
        EXPECT_EQ(cursor.current(), c.passage) << c.name;
    }
}

TEST_F(AudioCursorTest, TheVerseFollowsThePositionAndNotifiesOnlyOnAChange)
{
    // Each triple is verse, start and end in milliseconds. The gap from 4000 to 4100 between
    // verses 1 and 2 is used below.
    timings.serve("kjv:john:3", timingDocument({{1, 1500, 4000}, {2, 4100, 9000}, {3, 9000, 12000}}));
    BibleAudioCursorController cursor(audio, cursorDeps(timings));
    QSignalSpy changes(&cursor, &BibleAudioCursorController::activeVerseChanged);
    playJohn();
    settle();
    EXPECT_EQ(cursor.activeVerse(), std::nullopt) << "before the first verse starts";
    EXPECT_EQ(changes.count(), 0);

    // The start of a verse is inclusive: at exactly 1500 ms verse 1 is active.
    audio.setPosition(1500ms);
    EXPECT_EQ(cursor.activeVerse(), 1);
    audio.setPosition(3000ms);
    audio.setPosition(4050ms);
    EXPECT_EQ(cursor.activeVerse(), 1) << "a gap keeps the verse before it";
    // Three position updates, one signal: 3000 lies in verse 1 and 4050 in the gap after it, so
    // neither changes the verse.
    EXPECT_EQ(changes.count(), 1);
    // A jump from verse 1 straight into verse 3 counts as one change; verse 2 is not reported on
    // the way.
    audio.setPosition(9500ms);
    EXPECT_EQ(cursor.activeVerse(), 3);
    EXPECT_EQ(changes.count(), 2);

    EXPECT_TRUE(cursor.isActiveVerse("john", 3, "kjv", 3));
    EXPECT_FALSE(cursor.isActiveVerse("john", 4, "kjv", 3));
    EXPECT_FALSE(cursor.isActiveVerse("john", 3, "web", 3));
    EXPECT_EQ(cursor.positionForVerse("john", 3, "kjv", 2), 4100ms);
    EXPECT_EQ(cursor.positionForVerse("john", 4, "kjv", 2), std::nullopt) << "another chapter, same verse number";
    EXPECT_EQ(runTask(cursor.timedClipFor("kjv", "john", 3, 2)), (VerseClip{4100ms, 9000ms}));

    // A hymn takes the player: the cursor clears.
    auto hymn = bibleTrack("kjv", "john", 3);
    hymn.kind = QStringLiteral("hymn");
    // The hymn track keeps the id of John 3, so it is the kind that clears the verse, and the
    // clearing is itself signalled.
    audio.setCurrentTrack(hymn);
    EXPECT_EQ(cursor.activeVerse(), std::nullopt);
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(AudioCursorTest, AChapterWithoutTimingIsAskedForOnce)
{
    BibleAudioCursorController cursor(audio, cursorDeps(timings));
    // Two chapters are queued so that the test can leave chapter 3 and come back, which would
    // trigger a second fetch if the missing timing were not remembered.
    playJohn(3, 2);
    settle();
    for (int position : {0, 5000, 60000}) {
        audio.setPosition(std::chrono::milliseconds(position));
        EXPECT_EQ(cursor.activeVerse(), std::nullopt);
    }
    audio.setQueueIndex(1);
    settle();
    audio.setQueueIndex(0);
    settle();
    EXPECT_EQ(timings.fetches("kjv:john:3"), 1);
    EXPECT_TRUE(cursor.isWithoutTiming("kjv:john:3"));
    EXPECT_EQ(runTask(cursor.timedClipFor("kjv", "john", 3, 1)), std::nullopt);
}

TEST_F(AudioCursorTest, ADocumentThatDoesNotParseIsFetchedAgain)
{
    // A document does arrive here, but not in the expected format. Unlike a missing one it isn't
    // recorded as "without timing", so returning to the chapter fetches it again: two fetches
    // where the test above has one.
    timings.serve("kjv:john:3", QStringLiteral("{\"format\":\"other\"}"));
    BibleAudioCursorController cursor(audio, cursorDeps(timings));
    playJohn(3, 2);
    settle();
    audio.setQueueIndex(1);
    settle();
    audio.setQueueIndex(0);
    settle();
    EXPECT_FALSE(cursor.isWithoutTiming("kjv:john:3"));
    EXPECT_EQ(timings.fetches("kjv:john:3"), 2);
}

TEST_F(AudioCursorTest, ALateDocumentIsNotAppliedToTheNextChapter)
{
    // Keeps the answer for chapter 3 open until the test releases it, by which time chapter 4 is
    // playing.
    auto slow = timings.hold("kjv:john:3");
    timings.serve("kjv:john:4", timingDocument({{1, 0, 30000}}));
    BibleAudioCursorController cursor(audio, cursorDeps(timings));
    playJohn(3, 2);
    // 5000 ms lies within verse 1 of chapter 4, which runs from 0 to 30000, but would be verse 6
    // in the evenly spaced document released later. The active verse thus tells which document is
    // in use.
    audio.setPosition(5000ms);
    audio.setQueueIndex(1);
    settle();
    EXPECT_EQ(cursor.activeVerse(), 1);
    EXPECT_EQ(cursor.currentKey(), QString("kjv:john:4"));

    slow.setValue(std::optional<QString>(evenTiming(9, 1000)));
    settle();
    EXPECT_EQ(cursor.activeVerse(), 1) << "chapter 3's verse 6 would be active";
    // Chapter 4 has timing for verse 1 only, so a position for verse 6 would mean that the late
    // document had leaked into the current lookup.
    EXPECT_EQ(cursor.positionForVerse("john", 4, "kjv", 6), std::nullopt);
}

TEST_F(AudioCursorTest, AnUnreadableTimingFileIsNoTiming)
{
    timings.failRead("kjv:john:3");
    // Capturing has to start before playback, since the first read of the file happens while the
    // chapter loads.
    LogCapture log;
    BibleAudioCursorController cursor(audio, cursorDeps(timings));
    playJohn();
    settle();
    EXPECT_TRUE(cursor.isWithoutTiming("kjv:john:3"));
    EXPECT_EQ(runTask(cursor.timedClipFor("kjv", "john", 3, 1)), std::nullopt);
    // A failed read reaches callers as an empty result and not as an exception; the reason is
    // found only in the log.
    EXPECT_EQ(runTask(cursor.timedPositionFor("john", 3, "kjv", 1)), std::nullopt);
    EXPECT_EQ(log.linesStartingWith("[BibleAudioCursorController] timing of kjv:john:3 unreadable: ").size(), 2);
}

TEST_F(AudioCursorTest, AnEstimateServesTheChapterPlayingButNeverAsAClip)
{
    QList<BibleVerseData> verses;
    for (int v = 1; v <= 4; ++v) {
        // Equal texts give the four verses equal weight, and no timing document is served, so the
        // texts are all the cursor has to go by.
        verses.append(BibleVerseData{v, QStringLiteral("And the word was spoken in the hearing of all the people."), std::nullopt});
    }
    BibleAudioCursorController cursor(audio, cursorDeps(timings, verses));
    playJohn();
    // Verse texts alone give no times; the length of the recording has to be known for an
    // estimate.
    audio.setDuration(60000ms);
    settle();
    audio.setPosition(30000ms);
    // Asks only for some verse, because an estimate promises no exact boundaries.
    EXPECT_TRUE(cursor.activeVerse().has_value());

    const auto position = runTask(cursor.timedPositionFor("john", 3, "kjv", 3));
    ASSERT_TRUE(position.has_value());
    // The awaited lookup and the immediate one must agree on the same estimate, or a jump to a
    // verse would land elsewhere than the highlight.
    EXPECT_EQ(position, cursor.positionForVerse("john", 3, "kjv", 3));
    EXPECT_EQ(runTask(cursor.timedPositionFor("john", 4, "kjv", 3)), std::nullopt) << "not the chapter playing";
    // A clip needs the verse's real start and end, so an estimate that is good enough for
    // following along is refused here.
    EXPECT_EQ(runTask(cursor.timedClipFor("kjv", "john", 3, 3)), std::nullopt);
}
