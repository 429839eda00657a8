/*
 * Checks how the reader's place, the listening switch and the audio player are kept in step. The
 * test changes the place or the listen store, the coordination asks resolve for the sources of a
 * chapter, and the resulting track shows up in the playback store. Resolving finishes within the
 * call, so the player can be checked on the next line; only messages to the reader wait, until
 * runFrame runs the queued work.
 */
#include "features/bible/application/bible_listen_coordination.h"

#include "features/bible/application/bible_listen_store.h"
#include "narration_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Narration;

namespace {

// The coroutine never suspends, so its result is there as soon as it is called.
QCoro::Task<QStringList> sourcesOf(QStringList sources)
{
    co_return sources;
}

// The sources each chapter of John has: 3 and 4 on disk, 5 streamed, 6 none.
class ListenCoordinationTest : public ::testing::Test
{
protected:
    std::unique_ptr<BibleListenCoordination> makeCoordination()
    {
        BibleListenCoordinationDeps deps;
        deps.audio = &audio;
        deps.listen = &listen;
        deps.cursor = &cursor;
        deps.resolve = [this](QString bookId, int chapter, QString translationId, bool advance) {
            // Each request is logged as text, such as "kjv john 3 advancing", so that tests can
            // check both its arguments and how often it was made.
            resolved.append(QStringLiteral("%1 %2 %3%4").arg(translationId, bookId).arg(chapter).arg(advance ? " advancing" : ""));
            QStringList sources;
            if (chapter == 3 || chapter == 4) {
                // Advancing from chapter 3 gives the files of 3 and 4; without advancing, the loop
                // stops after the first one.
                for (int c = chapter; c <= 4 && (advance || c == chapter); ++c) {
                    sources << QStringLiteral("/audio/%1.mp3").arg(c);
                }
            } else if (chapter == 5) {
                sources << QStringLiteral("http://127.0.0.1/john/5.mp3");
            }
            // The list is still empty for a chapter such as 6, which is how a chapter without
            // audio is reported.
            return sourcesOf(sources);
        };
        deps.afterFrame = [this](std::function<void()> work) { frameWork.append(std::move(work)); };
        return std::make_unique<BibleListenCoordination>(deps);
    }

    void runFrame()
    {
        // The list is taken out before it runs, so work queued by a callback waits for the next
        // frame and does not change the list being walked.
        const auto work = std::move(frameWork);
        frameWork.clear();
        for (const auto &w : work) {
            w();
        }
    }

    HymnAudioPlaybackStore audio;
    Timings timings;
    // The cursor is built from the audio store and the timings, so both must be declared before
    // it. The coordination gets pointers to these members and is held by the test body, so it is
    // destroyed first.
    BibleAudioCursorController cursor{audio, cursorDeps(timings)};
    BibleListenStore listen;
    QStringList resolved;
    QList<std::function<void()>> frameWork;
};

} // namespace

TEST_F(ListenCoordinationTest, ListeningPlaysTheShownChapterAndStopsWithIt)
{
    auto coordination = makeCoordination();
    // With an empty chapter callback the chapters are resolved without advancing, so the queue
    // holds one file only.
    coordination->setPlace("kjv", "john", 3, {});
    EXPECT_TRUE(resolved.isEmpty()) << "nothing plays before listening is on";

    listen.setListening(true);
    ASSERT_TRUE(audio.currentTrack().has_value());
    const auto &track = *audio.currentTrack();
    EXPECT_EQ(track.id, "bible:kjv:john");
    EXPECT_EQ(track.kind, "bible");
    EXPECT_EQ(track.hymnId, "john");
    EXPECT_EQ(track.title, "John");
    EXPECT_EQ(track.author, "KJV");
    EXPECT_EQ(track.chapter, 3);
    EXPECT_EQ(track.queue, QStringList{"/audio/3.mp3"});
    EXPECT_TRUE(audio.isPlaying());
    EXPECT_EQ(resolved, QStringList{"kjv john 3"});

    // Position reports do not resolve again.
    audio.setPosition(4000ms);
    EXPECT_EQ(resolved.size(), 1);

    // The reader moves on: the next chapter plays.
    coordination->setPlace("kjv", "john", 5, {});
    EXPECT_EQ(audio.currentTrack()->queue, QStringList{"http://127.0.0.1/john/5.mp3"});

    // A chapter without audio turns listening off, which stops the narration.
    coordination->setPlace("kjv", "john", 6, {});
    EXPECT_FALSE(listen.isListening());
    EXPECT_FALSE(audio.currentTrack().has_value());
}

TEST_F(ListenCoordinationTest, AHymnIsLeftAloneWhileListeningIsOff)
{
    auto coordination = makeCoordination();
    coordination->setPlace("kjv", "john", 3, {});
    auto hymn = bibleTrack("kjv", "john", 3);
    hymn.kind = QStringLiteral("hymn");
    hymn.id = QStringLiteral("h12");
    audio.play(hymn);
    // Listening was never on, so neither this call nor the move to chapter 4 may stop or replace
    // the hymn.
    listen.setListening(false);
    coordination->setPlace("kjv", "john", 4, {});
    EXPECT_EQ(audio.currentTrack()->id, "h12");
}

TEST_F(ListenCoordinationTest, NarrationGoesOnIntoTheNextChapterAndTellsTheReader)
{
    auto coordination = makeCoordination();
    QList<int> shown;
    const auto onChapter = [&shown](int chapter) { shown.append(chapter); };
    // Passing a callback is what makes the narration advance: the queue now holds chapter 3 and
    // the one after it.
    coordination->setPlace("kjv", "john", 3, onChapter);
    listen.setListening(true);
    EXPECT_EQ(audio.currentTrack()->queue, (QStringList{"/audio/3.mp3", "/audio/4.mp3"}));
    EXPECT_EQ(resolved, QStringList{"kjv john 3 advancing"});

    // Index 1 of a queue that starts at chapter 3 is chapter 4, the number the reader is told.
    audio.setQueueIndex(1);
    EXPECT_TRUE(shown.isEmpty()) << "the reader is told after the frame";
    EXPECT_EQ(resolved.size(), 1) << "chapter 3 is not started again";
    runFrame();
    EXPECT_EQ(shown, QList<int>{4});
    // The reader now reports the chapter that is already playing. Resolving it again would start
    // chapter 4 over, so the request count and the queue index must not move.
    coordination->setPlace("kjv", "john", 4, onChapter);
    EXPECT_EQ(resolved.size(), 1);
    EXPECT_EQ(audio.queueIndex(), 1);
}

TEST_F(ListenCoordinationTest, AnAskedForChapterPlaysInsteadOfTheShownOne)
{
    auto coordination = makeCoordination();
    coordination->setPlace("kjv", "john", 3, {});
    listen.setListening(true);
    // The place is still chapter 3, so the request has to win over the shown chapter.
    listen.requestChapter(5);
    EXPECT_EQ(audio.currentTrack()->chapter, 5);
    EXPECT_EQ(resolved.last(), "kjv john 5");
}
