/*
 * Drives the now-playing sheet against an in-memory setup of playback store, verse cursor and
 * router, then reads its labels and buttons back. A test puts a track in the store with `play` and
 * builds a sheet over the same store, so later store changes must show up in the open sheet.
 * Button clicks are checked in the other direction, through the router's location or the store's
 * position.
 */
#include "features/bible/presentation/widgets/audio/bible_now_playing_sheet.h"

#include "features/bible/application/audio/narration_fixture.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/reader_rail_player.h"
#include "test_support.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSlider>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Narration;

namespace {

class NowPlayingSheetTest : public ::testing::Test
{
protected:
    // Only John 3 gets timings, 36 verses of 10000 ms each; tests rely on other chapters having
    // none.
    NowPlayingSheetTest() { timings.serve("kjv:john:3", evenTiming(36, 10000)); }

    std::unique_ptr<BibleNowPlayingSheet> makeSheet(bool withRouter = true)
    {
        BibleNowPlayingDeps deps;
        deps.audio = &audio;
        deps.cursor = &cursor;
        deps.router = withRouter ? &router : nullptr;
        // Only "john" resolves, with 21 chapters, which makes chapter 21 the upper edge; any other
        // id takes the no-metadata path.
        deps.bookMeta = [](QString bookId, QString) -> std::optional<BibleBookMeta> {
            if (bookId != "john") {
                return std::nullopt;
            }
            BibleBookMeta meta;
            meta.name = QStringLiteral("John");
            meta.chapterCount = 21;
            return meta;
        };
        auto sheet = std::make_unique<BibleNowPlayingSheet>(deps);
        sheet->resize(480, sheet->sizeHint().height());
        return sheet;
    }

    void play(int chapter, const QString &book = "john")
    {
        HymnTrack track = bibleTrack("kjv", book, chapter, 1, book);
        track.title = QStringLiteral("John");
        audio.play(track);
    }

    // Declaration order matters: `cursor` is built from `audio` and `timings`, so both must come
    // before it. Sheets receive pointers to these members and must not outlive the fixture.
    HymnAudioPlaybackStore audio;
    Timings timings;
    BibleAudioCursorController cursor{audio, cursorDeps(timings)};
    StackRouter router;
};

} // namespace

TEST_F(NowPlayingSheetTest, ChaptersAtTheEndsOfTheBookAndWithoutARouter)
{
    struct Case
    {
        int chapter;
        bool router;
        bool previous;
        bool next;
    };
    // Chapter 3 appears twice: with a router both neighbours are reachable, without one neither
    // button has an action, even in mid-book.
    const Case cases[] = {{1, true, false, true}, {3, true, true, true}, {21, true, true, false}, {3, false, false, false}};
    for (const Case &c : cases) {
        play(c.chapter);
        auto sheet = makeSheet(c.router);
        EXPECT_EQ(sheet->controls()->previousButton()->hasAction(), c.previous) << c.chapter;
        EXPECT_EQ(sheet->controls()->nextButton()->hasAction(), c.next) << c.chapter;
    }
    play(3);
    auto sheet = makeSheet();
    sheet->controls()->nextButton()->click();
    EXPECT_EQ(router.location(), "/bible?book=john&chapter=4&translation=kjv");

    // An unknown book counts no chapters: next is disabled.
    play(5, "tobit");
    sheet->refresh();
    EXPECT_FALSE(sheet->controls()->nextButton()->hasAction());
}

TEST_F(NowPlayingSheetTest, TitleVerseSpeedAndTimes)
{
    // John 7 has no timing: its verse stays unknown.
    play(7);
    auto sheet = makeSheet();
    EXPECT_EQ(sheet->titleLabel()->property("fullText").toString(), "John 7");
    const int blankHeight = sheet->verseLabel()->sizeHint().height();
    EXPECT_EQ(sheet->verseLabel()->text(), " ") << "an unknown verse keeps the line";
    play(3);
    audio.setDuration(3725000ms);
    audio.setPosition(155000ms);
    // 155000 ms lies in the sixteenth 10000 ms span (150000 to 160000), hence verse 16. The wait
    // lets the verse arrive through the event loop.
    ASSERT_TRUE(TestSupport::waitFor([&] { return sheet->verseLabel()->text() == "Verse 16"; }));
    // Equal heights mean the sheet does not jump when a verse becomes known.
    EXPECT_EQ(sheet->verseLabel()->sizeHint().height(), blankHeight);

    EXPECT_EQ(sheet->speedButton()->label(), "1x");
    audio.setSpeed(1.5);
    EXPECT_EQ(sheet->speedButton()->label(), "1.5x");
    EXPECT_EQ(nowPlayingTime(3725000ms), "02:05");
    EXPECT_EQ(sheet->scrubber()->durationLabel()->text(), "02:05");

    audio.setQueueIndex(1);
    EXPECT_EQ(sheet->titleLabel()->property("fullText").toString(), "John 4") << "the chapter follows the queue";

    sheet->controls()->forwardButton()->click();
    EXPECT_GE(audio.rawPosition(), 15000ms);
}

TEST_F(NowPlayingSheetTest, AHymnClosesTheSheetAtOnce)
{
    auto hymn = bibleTrack("kjv", "john", 3);
    hymn.kind = QStringLiteral("hymn");
    audio.play(hymn);
    auto sheet = makeSheet();
    // The spy can attach only after construction, so the close request has to be emitted later
    // than the constructor to be counted.
    QSignalSpy closing(sheet.get(), &BibleNowPlayingSheet::closeRequested);
    ASSERT_TRUE(TestSupport::waitFor([&] { return closing.count() == 1; }));
}
