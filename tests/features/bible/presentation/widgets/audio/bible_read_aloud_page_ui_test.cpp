/*
 * Checks the read-aloud spread first on its own and then inside the page that opens over a window.
 * The spread is fed a generated chapter and asked which pair of pages it shows for a given verse.
 * The page tests put a fold into the shared foldable state, open the page through
 * `openBibleReadAloudIfBookPose`, and step the window's manual ticker before they look for the
 * page widget. The chapter text comes from a `scripture` callback, so what the page shows depends
 * on that callback and on the audio store's current track. Each fixture test ends by clearing the
 * shared fold.
 */
#include "features/bible/presentation/widgets/audio/bible_read_aloud_page.h"
#include "services/assets/asset_source.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/audio/hymn_track.h"
#include "services/bible/bible_json_service.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/foldable_state.h"
#include "shared/widgets/navigator_test_page.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A chapter of `count` verses of about `words` words each.
ReadAloudVerses readAloudChapter(int count, int words)
{
    // Verses are numbered from 1 without gaps, so a chapter of 40 ends at verse 40 and a page's
    // `last() + 1` is the first verse of the next page.
    ReadAloudVerses verses;
    for (int v = 1; v <= count; ++v) {
        QStringList text;
        for (int w = 0; w < words; ++w) {
            text.append(QStringLiteral("word"));
        }
        verses.append({v, text.join(QLatin1Char(' '))});
    }
    return verses;
}

// A window held open like a book: a 20 px fold down the middle of 1400 px.
FoldableState readAloudBookFold()
{
    // The gutter runs from x = 690 to x = 710, which leaves 690 px on either side of a 1400 px
    // window. The page position expected further down is worked out from these numbers.
    FoldableState state;
    state.settled = true;
    state.regions = {FoldableRegion{FoldableRegionKind::Division, QRectF(690, 0, 20, 900), true}};
    return state;
}

// The foldable state is one instance for the whole program. Without the reset in `TearDown`, a
// fold set by one test would still be there when the next one expects a flat window.
class ReadAloudFixture : public ::testing::Test
{
protected:
    void TearDown() override { FoldableStateNotifier::instance().setValue(FoldableState{}); }
};

TEST_F(ReadAloudFixture, TheSpreadShowsThePairHoldingTheVerseAndTurnsWithIt)
{
    ScopedMotionPolicy motion(true);
    // Animation time passes only when the test advances this provider, so a cross-fade stays in
    // progress for as long as the checks need it.
    ManualTickerProvider frames;
    ReadAloudSpread spread(&frames);
    spread.resize(1400, 780);
    spread.show();
    spread.setContent(QStringLiteral("kjv:john:6"), readAloudChapter(40, 30), std::nullopt, QStringLiteral("John 6"), QString(), std::nullopt);
    // The checks below index pages 0 to 2 and expect a second pair, so a layout with fewer than
    // four pages has to stop the test here.
    ASSERT_GE(spread.pages().size(), 4);
    EXPECT_EQ(spread.pairStart(), 0) << "no verse: the first pair";
    EXPECT_EQ(spread.rightHeader(), QString());
    EXPECT_EQ(spread.leftHeader(), QStringLiteral("JOHN 6"));
    EXPECT_EQ(spread.leftPage()->verses(), spread.pages()[0]);
    EXPECT_EQ(spread.rightPage()->verses(), spread.pages()[1]);

    // On the right page of the first pair, then just past it.
    const int lastOfSecond = spread.pages()[1].last();
    // The boundary verse is read from the layout and not written as a number, because how many
    // verses fit on a page depends on the font. The verse closes page 1, which is the right half
    // of the pair starting at 0, so nothing turns and no fade starts.
    spread.setContent(QStringLiteral("kjv:john:6"), readAloudChapter(40, 30), lastOfSecond, QStringLiteral("John 6"), QString(), std::nullopt);
    EXPECT_EQ(spread.pairStart(), 0);
    EXPECT_FALSE(spread.crossFading());
    EXPECT_EQ(spread.rightHeader(), QStringLiteral("VERSE %1 OF 40").arg(lastOfSecond));
    spread.setContent(
        QStringLiteral("kjv:john:6"), readAloudChapter(40, 30), lastOfSecond + 1, QStringLiteral("John 6"), QString(), std::nullopt);
    // Pairs start at even page indexes: the next verse is on page 2, so the pair moves from 0 to 2
    // and not to 1.
    EXPECT_EQ(spread.pairStart(), 2) << "the third and fourth pages";
    EXPECT_EQ(spread.leftPage()->verses(), spread.pages()[2]);
    EXPECT_TRUE(spread.crossFading());
    // A frame of no length comes first and the 400 ms follow in frames; by their end the fade must
    // be over.
    frames.advance(0ms);
    frames.advanceInFrames(400ms);
    EXPECT_FALSE(spread.crossFading());

    // A chapter on one page leaves the right one empty.
    spread.setContent(QStringLiteral("kjv:psalms:117"), readAloudChapter(2, 10), 1, QStringLiteral("Psalms 117"), QString(), std::nullopt);
    // With a single page there is no index 1 to show, so the right page must hold an empty verse
    // list and not keep the verses of the chapter before.
    ASSERT_EQ(spread.pages().size(), 1);
    EXPECT_TRUE(spread.rightPage()->verses().isEmpty());
}

TEST_F(ReadAloudFixture, ThePageOpensOnlyInBookPoseClosesOnceWhenNarrowAndShowsTheSpeed)
{
    ScopedMotionPolicy motion(false);
    NavigatorWindow window(QSize(1400, 900));
    HymnAudioPlaybackStore audio;
    // The track is John with chapter 3 current; the page takes what it reads aloud from this
    // store, so the track is set before the page is opened.
    audio.play(HymnTrack::bibleChapter(QStringLiteral("bible:kjv:john"), QStringLiteral("John"), QStringLiteral("KJV"), QStringLiteral("john"),
        {QStringLiteral("a.mp3")}, 3));
    int asked = 0;
    BibleReadAloudDeps deps;
    deps.audio = &audio;
    deps.ticker = &window.frames;
    // The outer lambda is an ordinary function that counts the call and passes the chapter by
    // value to a coroutine without captures. A coroutine's parameters are copied into its frame,
    // while a lambda's captures stay in the lambda object, so the text lasts as long as the task
    // does.
    deps.scripture = [&asked](QString, int, QString) -> Task<ReadAloudVerses> {
        ++asked;
        return [](ReadAloudVerses verses) -> Task<ReadAloudVerses> { co_return verses; }(readAloudChapter(36, 20));
    };
    EXPECT_FALSE(openBibleReadAloudIfBookPose(window.page, deps)) << "a flat window has no book pose";

    // The fold is set after the refusal above, with the window already open, so the same window
    // and deps give false before it and true after it.
    FoldableStateNotifier::instance().setValue(readAloudBookFold());
    ASSERT_TRUE(readAloudBookPose(window.page));
    ASSERT_TRUE(openBibleReadAloudIfBookPose(window.page, deps));
    // The page arrives through the navigator; the frames let its transition run and the events let
    // the text task finish, before the widget is searched for and measured.
    window.frames.advanceInFrames(400ms);
    TestSupport::pumpEvents();
    auto *page = window.navigator.findChild<BibleReadAloudPage *>();
    ASSERT_TRUE(page);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(page->waitingForText());
    EXPECT_TRUE(page->spread()->isVisible());
    EXPECT_EQ(page->spread()->leftPage()->verses().first(), 1);
    EXPECT_EQ(page->spread()->leftPage()->x(), 32);
    // The fold parts the pages: the right one starts past the 20 px gutter.
    EXPECT_EQ(page->spread()->rightPage()->x(), 690 + 20 + 32);

    EXPECT_EQ(page->controls()->speedButton()->text(), QStringLiteral("1×"));
    // The speed is changed on the store and not through the button. The label must follow within
    // the same call, as no events are pumped before the check.
    audio.setSpeed(1.25);
    EXPECT_EQ(page->controls()->speedButton()->text(), QStringLiteral("1.25×"));
    EXPECT_EQ(page->controls()->speedButton()->accessibleName(), QStringLiteral("Playback speed, 1.25×"));
    EXPECT_EQ(page->controls()->playButton()->toolTip(), QStringLiteral("Pause"));

    // Narrower than 600: it closes, once.
    int closes = 0;
    page->setOnClose([&closes] { ++closes; });
    // Both widths are under the limit, so the second resize reaches a page that is already
    // closing. The count must stay at 1, or the close callback would run once for each resize.
    window.navigator.resize(580, 900);
    TestSupport::pumpEvents();
    window.navigator.resize(560, 900);
    TestSupport::pumpEvents();
    TestSupport::pumpEvents();
    EXPECT_TRUE(page->closing());
    EXPECT_EQ(closes, 1);
}

TEST_F(ReadAloudFixture, JohnThreeReadsAsASpreadWithTheVerseBeingReadHighlighted)
{
    const FileAssetSource assets({TestSupport::generatedAssetRoot()});
    // The generated text is optional in a build; without it the test is skipped, not failed.
    if (!assets.exists(QStringLiteral("assets/bible/translations/kjv/index.json"))) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    ScopedMotionPolicy motion(false);
    BibleJsonService text(BibleJsonService::Deps{&assets});
    TestSupport::runTask(text.loadBibleData(QStringLiteral("kjv")));
    const ReadAloudVerses verses = TestSupport::runTask(text.getChapterScripture(QStringLiteral("john"), 3, QStringLiteral("kjv")));
    ASSERT_EQ(verses.size(), 36);
    // Here the fold is in place before the window exists, the other way round from the test above,
    // and the page must open just the same.
    FoldableStateNotifier::instance().setValue(readAloudBookFold());
    NavigatorWindow window(QSize(1400, 900));
    HymnAudioPlaybackStore audio;
    audio.play(HymnTrack::bibleChapter(QStringLiteral("bible:kjv:john"), QStringLiteral("John"), QStringLiteral("KJV"), QStringLiteral("john"),
        {QStringLiteral("a.mp3")}, 3));
    BibleReadAloudDeps deps;
    deps.audio = &audio;
    deps.ticker = &window.frames;
    // `verses` is captured by reference and outlives the page's request; the inner coroutine again
    // receives its own copy.
    deps.scripture = [&verses](QString, int, QString) -> Task<ReadAloudVerses> {
        return [](ReadAloudVerses chapter) -> Task<ReadAloudVerses> { co_return chapter; }(verses);
    };
    ASSERT_TRUE(openBibleReadAloudIfBookPose(window.page, deps));
    window.frames.advanceInFrames(400ms);
    TestSupport::pumpEvents();
    auto *page = window.navigator.findChild<BibleReadAloudPage *>();
    ASSERT_TRUE(page);
    // The verse cursor's reading of verse 16, as the spread is handed it.
    page->spread()->setContent(QStringLiteral("kjv:john:3"), verses, 16, QStringLiteral("John 3"), QString(), readAloudBookPose(page));
    EXPECT_EQ(page->spread()->rightHeader(), QStringLiteral("VERSE 16 OF 36"));
    // Either page will do: which side verse 16 falls on depends on the fonts and the page height.
    const bool shown = page->spread()->leftPage()->verses().contains(16) || page->spread()->rightPage()->verses().contains(16);
    EXPECT_TRUE(shown);
    TestSupport::saveGrab(TestSupport::renderWidget(&window.navigator), QStringLiteral("bible_read_aloud_john_3"));
}

} // namespace
