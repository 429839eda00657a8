/*
 * Opens the verses drawer of a word study in a 1440 by 900 test window and follows it from the
 * first page of verses to a tapped one. The study result is made up, and the drawer's dependencies
 * are small functions that write navigation and chrome closing into locals of the test, so what a
 * tap sets off can be checked afterwards. A second test checks the drawer's width against that of
 * the window.
 */
#include "features/bible/presentation/widgets/word_study/word_study_verses_drawer.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "support/test_support.h"
#include "ui_test_support.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Despite its name it does complete, handing back the result it was given, so the occurrences stay
// the ones the test made.
Task<WordStudyResult> never(WordStudyResult result)
{
    co_return result;
}

WordStudyResult worldResult(int count)
{
    WordStudyResult result;
    result.word = QStringLiteral("world");
    result.strongNumber = QStringLiteral("G2889");
    result.hasStrongNumber = true;
    LexiconEntryRecord entry;
    entry.lemma = QStringLiteral("κόσμος");
    result.lexiconEntry = entry;
    result.totalOccurrences = count;
    for (int i = 0; i < count; ++i) {
        WordStudyOccurrence o;
        // The first half is John and the second Romans, ten verses to a chapter: with 60, index 12
        // is John 2:3 and index 30 is Romans 4:1.
        o.bookId = i < count / 2 ? QStringLiteral("john") : QStringLiteral("romans");
        o.bookName = i < count / 2 ? QStringLiteral("John") : QStringLiteral("Romans");
        o.chapter = 1 + i / 10;
        o.verse = 1 + i % 10;
        o.text = QStringLiteral("For God so loved the World, that the world (and all the world+) might believe.");
        o.renderings = {QStringLiteral("world")};
        result.occurrences.append(o);
    }
    return result;
}

} // namespace

TEST(WordStudyVersesDrawerTest, TheDrawerListsPagesAndOpensATrailAtTheTappedVerse)
{
    ScopedMotionPolicy motion(false);
    NavigatorWindow window(QSize(1440, 900));
    Route *page = window.top();
    // The dependencies below point at this trail and capture the other locals by reference, so
    // they must stay alive while the drawer can still call them.
    ConcordanceTrailStore trail;
    QStringList went;
    int chromeClosed = 0;
    WordStudyVersesDrawerDeps deps;
    deps.trail = &trail;
    deps.reads.ensureFullOccurrences = never;
    deps.navigate = [&went](const QString &location) { went.append(location); };
    deps.closeWordStudyChrome = [&chromeClosed] { ++chromeClosed; };
    deps.origin = [] { return WordStudyTrailOrigin{QStringLiteral("john"), 3, 16, QStringLiteral("kjv")}; };

    WordStudyResult world = worldResult(60);
    world.strongNumber = QStringLiteral("G0025");
    auto task = showWordStudyVersesDrawer(window.page, world, QStringLiteral("kjv"), deps);
    window.frames.advanceInFrames(std::chrono::milliseconds(400));
    TestSupport::pumpEvents();
    auto *content = window.navigator.findChild<WordStudyVersesDrawerContent *>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->width(), 480);
    // QRect::right() is left plus width minus one, so 960 + 480 - 1 = 1439 puts the drawer flush
    // with the window's right edge.
    EXPECT_EQ(content->geometry().right(), 1439);
    EXPECT_EQ(content->countLine(), "Showing 25 of 60 verses in KJV.");
    // The number as the trail and the lexicon show it, not as the data pads it.
    auto *title = content->findChild<QWidget *>(QStringLiteral("WordStudyDrawerTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->accessibleName(), QStringLiteral("G25 κόσμος"));
    TestSupport::pumpEvents();
    EXPECT_EQ(content->cards().size(), 25);
    const WordStudyVerseCard *card = content->cards().first();
    EXPECT_EQ(card->reference(), "John 1:1");
    // Whole words only, in any case; the text is drawn from plain text.
    EXPECT_EQ(card->highlightedWords(), (QStringList{"World", "world", "world"}));
    TestSupport::saveGrab(window.navigator.grab().toImage(), QStringLiteral("word_study_verses_drawer"));

    // A second page adds 25 cards, which leaves 10 of the 60 verses unlisted.
    content->model().loadMore();
    TestSupport::pumpEvents();
    EXPECT_EQ(content->cards().size(), 50);

    // Opening a verse starts the trail at the verse's own index in the list, takes the return
    // label from `origin`, closes the chrome once and navigates once.
    content->openVerse(content->model().visible()[12]);
    TestSupport::pumpEvents();
    EXPECT_TRUE(trail.isActive());
    EXPECT_EQ(trail.index(), 12);
    EXPECT_EQ(trail.trail()->returnLabel, "John 3:16");
    EXPECT_EQ(chromeClosed, 1);
    ASSERT_EQ(went.size(), 1);
    EXPECT_TRUE(went.first().startsWith("/bible?book=john&chapter=2&verse=3&translation=kjv&flash=")) << went.first().toStdString();
    window.frames.advanceInFrames(std::chrono::milliseconds(400));
    TestSupport::pumpEvents();
    // After the closing frames the page is the top route again, so the drawer's route is gone.
    EXPECT_EQ(window.top(), page);
}

TEST(WordStudyVersesDrawerTest, TheDrawerIsNarrowerOnASmallWindow)
{
    // The full 480 still holds at 600; at 500 the drawer gives way to 430, which leaves 70 of the
    // window beside it.
    EXPECT_DOUBLE_EQ(wordStudyVersesDrawerWidth(1440), 480);
    EXPECT_DOUBLE_EQ(wordStudyVersesDrawerWidth(600), 480);
    EXPECT_DOUBLE_EQ(wordStudyVersesDrawerWidth(500), 430);
}
