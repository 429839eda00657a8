/*
 * Drives BibleListenCoordination with a real playback store and listen store, a scripted source
 * resolver and a frame queue that the tests empty by hand. A new place or a change in listening
 * queues a sync; runFrame carries it out, which resolves the chapter's sources and plays them.
 * When the player moves on in its queue, the reader callback is told after the frame and answers
 * with a new setPlace. The tests read the outcome from the track and from the recorded resolver
 * calls and reader chapters.
 */
#include "features/bible/application/audio/bible_listen_coordination.h"

#include "features/bible/application/audio/bible_listen_store.h"
#include "features/bible/application/audio/bible_verse_clip_controller.h"
#include "features/bible/application/audio/verse_clip_audio.h"
#include "narration_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Narration;
using TestSupport::runTask;

namespace {

// Keeps the coroutine apart from the resolver lambda: a lambda coroutine would reach its captures
// through the closure object, which may be gone when it resumes, while a by-value parameter lives
// in the coroutine's own frame.
Task<QStringList> sourcesOf(QStringList sources)
{
    co_return sources;
}

// John as installed: chapters 3, 4 and 5 on disk, 6 and 21 streamed, the rest none. The
// book has 21 chapters.
class ListenCoordinationTest : public ::testing::Test
{
protected:
    ListenCoordinationTest() { timings.serve("kjv:john:3", evenTiming(10, 5000)); }

    // The frame run at the end carries out whatever construction queued, so a test starts with an
    // empty queue.
    std::unique_ptr<BibleListenCoordination> makeCoordination(bool withClips = false)
    {
        BibleListenCoordinationDeps deps;
        deps.audio = &audio;
        deps.listen = &listen;
        deps.clips = withClips ? clips() : nullptr;
        deps.resolve = [this](QString bookId, int chapter, QString translationId, bool advance) {
            // Recorded when the resolver is called, with the translation first: chapter 3 of John
            // reads "kjv john 3", plus " advancing" when the following chapters are wanted too.
            resolved.append(QStringLiteral("%1 %2 %3%4").arg(translationId, bookId).arg(chapter).arg(advance ? " advancing" : ""));
            QStringList sources;
            if (chapter >= 3 && chapter <= 5) {
                // Advancing from 3 gives chapters 3, 4 and 5; without advance the loop ends after
                // its first pass, with chapter 3 alone.
                for (int c = chapter; c <= 5 && (advance || c == chapter); ++c) {
                    sources << QStringLiteral("/audio/%1.mp3").arg(c);
                }
            } else if (chapter == 6 || chapter == 21) {
                sources << QStringLiteral("http://127.0.0.1/%1/%2.mp3").arg(translationId).arg(chapter);
            }
            return sourcesOf(sources);
        };
        deps.bookMeta = [](QString bookId, QString) -> std::optional<BibleBookMeta> {
            if (bookId != "john") {
                return std::nullopt;
            }
            BibleBookMeta meta;
            meta.id = bookId;
            meta.name = QStringLiteral("John");
            meta.chapterCount = 21;
            return meta;
        };
        // Holding the work back lets a test look at the state between a change and the frame that
        // acts on it.
        deps.afterFrame = [this](std::function<void()> work) { frameWork.append(std::move(work)); };
        auto coordination = std::make_unique<BibleListenCoordination>(deps);
        runFrame();
        return coordination;
    }

    // The fixture owns the controller and the coordination gets a bare pointer. A second call
    // frees the first controller, so a coordination that uses it must be gone by then.
    BibleVerseClipController *clips()
    {
        BibleVerseClipDeps deps;
        deps.audio = &clipAudio;
        deps.listen = &listen;
        deps.lookup = [this](QString translationId, QString bookId, int chapter, int verse) {
            return cursor.timedClipFor(std::move(translationId), std::move(bookId), chapter, verse);
        };
        deps.scheduler = &scheduler;
        clipController = std::make_unique<BibleVerseClipController>(deps);
        return clipController.get();
    }

    // Work queued for after the frame, including what that work queues.
    void runFrame()
    {
        while (!frameWork.isEmpty()) {
            // Running work may queue more, which would change the list while it is being walked,
            // so the batch is taken out first. The clear guarantees an empty list, as a moved-from
            // one has no specified content.
            const auto work = std::move(frameWork);
            frameWork.clear();
            for (const auto &w : work) {
                w();
            }
        }
    }

    // Acts as a screen that follows the narration: it records the chapter and sets it as the new
    // place, passing a fresh reader so that the next chapter is reported as well. The unique_ptr
    // is captured by reference, so the caller's variable must outlive the callback.
    std::function<void(int)> reader(std::unique_ptr<BibleListenCoordination> &coordination)
    {
        return [this, &coordination](int chapter) {
            shown.append(chapter);
            coordination->setPlace(coordination->translationId(), coordination->bookId(), chapter, reader(coordination));
        };
    }

    // The track keeps the chapter its queue began with, so a queue started at 3 and now at index 1
    // is playing chapter 4. Gives 0 without a track.
    int chapterPlaying() const { return audio.track() ? audio.track()->chapter + audio.queueIndex() : 0; }

    FakeClock clock;
    FakeScheduler scheduler{&clock};
    HymnAudioPlaybackStore audio;
    Timings timings;
    BibleAudioCursorController cursor{audio, cursorDeps(timings)};
    PlayerClipAudio clipAudio{audio, cursor};
    std::unique_ptr<BibleVerseClipController> clipController;
    BibleListenStore listen;
    // One entry for each resolver call, so its size tells whether playback was started anew or
    // left alone.
    QStringList resolved;
    QList<int> shown;
    QList<std::function<void()>> frameWork;
};

} // namespace

TEST_F(ListenCoordinationTest, ANewReaderStopsNarrationPlayingElsewhereAndLeavesAHymn)
{
    listen.setListening(true);
    audio.play(bibleTrack("kjv", "romans", 8));
    auto coordination = makeCoordination();
    EXPECT_FALSE(listen.isListening());
    EXPECT_FALSE(audio.track().has_value());

    // Same book and chapter as a narration track, so only the kind and id mark it as a hymn.
    auto hymn = bibleTrack("kjv", "john", 3);
    hymn.kind = QStringLiteral("hymn");
    hymn.id = QStringLiteral("h12");
    audio.play(hymn);
    auto second = makeCoordination();
    // The first coordination turned listening off, so this place resolves nothing and the hymn
    // plays on.
    second->setPlace("kjv", "john", 4, {});
    runFrame();
    EXPECT_EQ(audio.track()->id, "h12");
    EXPECT_TRUE(resolved.isEmpty());
}

TEST_F(ListenCoordinationTest, ListeningPlaysTheChapterOnScreenAfterTheFrame)
{
    auto coordination = makeCoordination();
    coordination->setPlace("kjv", "john", 3, {});
    runFrame();
    EXPECT_TRUE(resolved.isEmpty()) << "nothing plays before listening is on";

    listen.setListening(true);
    EXPECT_FALSE(audio.track().has_value()) << "the sync runs after the frame";
    runFrame();
    ASSERT_TRUE(audio.track().has_value());
    const auto &track = *audio.track();
    EXPECT_EQ(track.id, "bible:kjv:john");
    EXPECT_EQ(track.kind, "bible");
    EXPECT_EQ(track.hymnId, "john");
    EXPECT_EQ(track.title, "John");
    EXPECT_EQ(track.author, "KJV");
    EXPECT_EQ(track.chapter, 3);
    EXPECT_EQ(track.queue, QStringList{"/audio/3.mp3"}) << "without a callback only the chapter itself";
    EXPECT_TRUE(audio.isPlaying());

    audio.setPosition(4000ms);
    runFrame();
    EXPECT_EQ(resolved, QStringList{"kjv john 3"}) << "position reports resolve nothing";

    // A devotional passage stops at its end.
    audio.markCompleted();
    runFrame();
    EXPECT_EQ(resolved.size(), 1);

    // A chapter without audio turns listening off, which stops the narration.
    coordination->setPlace("kjv", "john", 7, {});
    runFrame();
    EXPECT_FALSE(listen.isListening());
    EXPECT_FALSE(audio.track().has_value());

    // Listening off stops it; the coordination going away too.
    coordination->setPlace("kjv", "john", 3, {});
    // The chapter without audio had turned listening off, so it is switched on again for the new
    // place.
    listen.setListening(true);
    runFrame();
    ASSERT_TRUE(audio.isBibleTrack());
    listen.setListening(false);
    runFrame();
    EXPECT_FALSE(audio.track().has_value());
    listen.setListening(true);
    runFrame();
    // No frame runs after this, so the narration is stopped by the destructor itself and not by
    // queued work.
    coordination.reset();
    EXPECT_FALSE(audio.track().has_value());
}

TEST_F(ListenCoordinationTest, TheReaderFollowsTheQueueAndTheNextChapterStartsAfterIt)
{
    auto coordination = makeCoordination();
    coordination->setPlace("kjv", "john", 3, reader(coordination));
    listen.setListening(true);
    runFrame();
    EXPECT_EQ(audio.track()->queue, (QStringList{"/audio/3.mp3", "/audio/4.mp3", "/audio/5.mp3"}));
    EXPECT_EQ(resolved, QStringList{"kjv john 3 advancing"});

    // The player moving on to its second file, chapter 4.
    audio.setQueueIndex(1);
    EXPECT_TRUE(shown.isEmpty()) << "the reader is told after the frame";
    // A second change before the frame runs; the reader must still be told only once.
    audio.setPosition(300ms);
    runFrame();
    EXPECT_EQ(shown, QList<int>{4}) << "asked once";
    EXPECT_EQ(resolved.size(), 1) << "the queue already plays chapter 4";

    audio.setQueueIndex(2);
    runFrame();
    EXPECT_EQ(shown, (QList<int>{4, 5}));
    EXPECT_EQ(chapterPlaying(), 5);

    // The last downloaded file has ended. The next chapter is resolved and started at once, before
    // any frame; only telling the reader waits for one.
    audio.markCompleted();
    EXPECT_EQ(resolved.last(), "kjv john 6 advancing");
    EXPECT_EQ(audio.track()->queue, QStringList{"http://127.0.0.1/kjv/6.mp3"}) << "chapter 6 is streamed";
    EXPECT_EQ(chapterPlaying(), 6);
    runFrame();
    EXPECT_EQ(shown, (QList<int>{4, 5, 6}));
    EXPECT_EQ(resolved.size(), 2) << "the reader arriving at 6 finds it playing";
    EXPECT_TRUE(listen.isListening());
}

TEST_F(ListenCoordinationTest, TheLastChapterOfTheBookEndsListeningThere)
{
    auto coordination = makeCoordination();
    coordination->setPlace("kjv", "john", 21, reader(coordination));
    listen.setListening(true);
    runFrame();
    ASSERT_EQ(chapterPlaying(), 21);
    // Chapter 21 equals the book's chapterCount, so the resolver is not asked for a chapter 22 and
    // its single entry stays the one from the start.
    audio.markCompleted();
    runFrame();
    EXPECT_FALSE(listen.isListening());
    EXPECT_TRUE(shown.isEmpty()) << "the reader stays on John 21";
    EXPECT_FALSE(audio.track().has_value());
    EXPECT_EQ(resolved.size(), 1);
}

TEST_F(ListenCoordinationTest, ATranslationChangeRestartsAtTheChapterOnScreen)
{
    auto coordination = makeCoordination();
    coordination->setPlace("kjv", "john", 3, reader(coordination));
    listen.setListening(true);
    runFrame();
    audio.setQueueIndex(1);
    runFrame();
    ASSERT_EQ(coordination->chapter(), 4);

    // The kjv queue began at chapter 3, but the new translation has to start at 4, where the
    // reader now is. The restarted track matches the screen, so the reader is not told again.
    coordination->setPlace("web", "john", 4, reader(coordination));
    runFrame();
    EXPECT_EQ(audio.track()->id, "bible:web:john");
    EXPECT_EQ(chapterPlaying(), 4);
    EXPECT_EQ(resolved.last(), "web john 4 advancing");
    EXPECT_EQ(shown, QList<int>{4});
}

TEST_F(ListenCoordinationTest, AnAskedForChapterPlaysInsteadOfTheShownOne)
{
    auto coordination = makeCoordination();
    coordination->setPlace("kjv", "john", 3, {});
    runFrame();
    // Turns listening on and asks for chapter 5 in one step, while the screen stays on 3. With no
    // reader callback the chapter is resolved without advancing.
    listen.listenTo(5);
    runFrame();
    EXPECT_EQ(audio.track()->chapter, 5);
    EXPECT_EQ(resolved, QStringList{"kjv john 5"});

    // Moving the reader drops the asked-for chapter.
    coordination->setPlace("kjv", "john", 4, {});
    runFrame();
    EXPECT_EQ(listen.requestedChapter(), std::nullopt);
    EXPECT_EQ(audio.track()->chapter, 4);
}

TEST_F(ListenCoordinationTest, ACompletionThatEndedAVerseClipDoesNotAdvance)
{
    auto coordination = makeCoordination(true);
    coordination->setPlace("kjv", "john", 3, reader(coordination));
    listen.setListening(true);
    runFrame();
    ASSERT_EQ(chapterPlaying(), 3);
    // With a clip active, the completion below belongs to the verse and not to the chapter, so it
    // must not lead on to chapter 4.
    EXPECT_TRUE(runTask(clipController->play("john", 3, false, "kjv", 10)));
    ASSERT_TRUE(clipController->isActive());

    audio.markCompleted();
    runFrame();
    EXPECT_FALSE(clipController->isActive());
    // The clip is no longer active by now, so the number of the completion that ended it is what
    // still tells this ending from that of a whole chapter.
    EXPECT_EQ(clipController->endedAtCompletion(), audio.completions());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(resolved.size(), 1);
    EXPECT_EQ(chapterPlaying(), 3);
}
