/*
 * Runs the tabs overview through showReaderTabsOverview, as its route does, over tab and bookmark
 * stores that keep their data in an in-memory preference store. Time moves only when a test
 * advances the fake clock or the window's frames, so a test can stop in the middle of a flight or
 * a route change. The close callback goes straight back to the tab store, while the new-tab
 * callback waits for a promise that the test answers. What the overview was closed with arrives in
 * a shared future that the tests read last. The preview test needs no route and drives a preview
 * directly against the made-up text.
 */
#include "features/bible/application/marks/verse_bookmark_store.h"
#include "features/bible/application/reader_chrome/reader_tab_store.h"
#include "features/bible/presentation/widgets/passage_picker/bible_places_view.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_tabs_overview.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_tabs_overview_views.h"
#include "models/bible_models.h"
#include "services/bible/bible_text_source.h"
#include "services/preferences/preference_store.h"
#include "services/sync/user_row_sync.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/navigator_test_page.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QAccessible>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Chapters of a made-up text: in memory unless held back, then loaded on request.
class OverviewText final : public BibleTextSource
{
public:
    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &) const override { return true; }
    const BibleIndex &getBibleIndex(const QString &) const override { return index; }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    // Suspends until the test resolves the promise, so a chapter that is held back stays unloaded
    // as long as the test needs. One promise stands for all chapters: once it is resolved, later
    // loads no longer wait.
    Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString) override
    {
        co_await loaded.future();
        co_return chapterOf(bookId, chapter);
    }
    // An empty optional means "not in memory", which is different from a chapter without verses,
    // and leaves the caller to use the asynchronous load. The check is by book, so every chapter
    // of a listed book is held back.
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &bookId, int chapter, const QString &) const override
    {
        if (notInMemory.contains(bookId)) {
            return std::nullopt;
        }
        return chapterOf(bookId, chapter);
    }
    static QList<BibleVerseData> chapterOf(const QString &bookId, int chapter)
    {
        QList<BibleVerseData> verses;
        // Twenty verses in every chapter: verse 5 exists and verse 40 lies beyond the end. The
        // text names its own place, such as "genesis 1 verse 1 text.", so a test can tell which
        // chapter was shown.
        for (int v = 1; v <= 20; ++v) {
            verses.append(BibleVerseData{v, QStringLiteral("%1 %2 verse %3 text.").arg(bookId).arg(chapter).arg(v), std::nullopt});
        }
        return verses;
    }

    BibleIndex index;
    QStringList notInMemory;
    Promise<void> loaded;
};

class TabsOverviewFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The refresh state belongs to the class and not to the fixture, so it would carry over
        // between tests; it is cleared before the stores initialize and again in TearDown.
        UserRowSyncRefresh::clearForTesting();
        TestSupport::runTask(tabs.initialize());
        TestSupport::runTask(bookmarks.initialize());
    }
    void TearDown() override { UserRowSyncRefresh::clearForTesting(); }

    // The first openNew yields two tabs, the place being left and the new one, and each later call
    // adds one. That is why the loop starts at 2: for a count of 5 it runs for chapters 2, 3 and
    // 4, giving 2 + 3 tabs. The count must be at least 2.
    void openTabs(int count)
    {
        ASSERT_TRUE(tabs.openNew(QStringLiteral("john"), 3, 16, QStringLiteral("psalms"), 23, 1));
        for (int chapter = 2; chapter < count; ++chapter) {
            // Moves the fake clock on so that each openNew call happens at its own time.
            clock.advance(1ms);
            ASSERT_TRUE(tabs.openNew(QStringLiteral("john"), 3, 16, QStringLiteral("genesis"), chapter, 1));
        }
        ASSERT_EQ(tabs.tabs().size(), count);
    }

    // Hands out pointers to the fixture's own members, so an overview may not be used after the
    // fixture is gone. It shares the window's frames, so one advance drives both the route and the
    // flight.
    ReaderTabsOverviewDeps deps() { return ReaderTabsOverviewDeps{&tabs, &bookmarks, &text, nullptr, nullptr, {}, &window.frames}; }

    ReaderTabsOverviewInputs inputs()
    {
        ReaderTabsOverviewInputs in;
        in.translationId = QStringLiteral("kjv");
        // Needs at least one open tab, so openTabs has to run before open(). The current tab is
        // simply the first in the list, whichever tab the store holds as active.
        in.currentId = tabs.tabs().first().id;
        in.bookName = [](const QString &id) { return id.left(1).toUpper() + id.mid(1); };
        in.close = [this](const ReaderTab &tab) { return tabs.close(tab.id); };
        in.newTab = [this](std::optional<QRect>) { return pickNewTab(); };
        return in;
    }

    // Counts the request before it suspends, so a test can see that the picker was asked while its
    // answer is still open. The future is taken from whichever promise pickerAnswer holds at that
    // moment.
    Task<bool> pickNewTab()
    {
        ++newTabs;
        const bool opened = co_await pickerAnswer.future();
        co_return opened;
    }

    // The overview as its route shows it, and its pick once it closes.
    ReaderTabsOverview *open(SharedFuture<std::optional<ReaderTabsPick>> &result)
    {
        result = TestSupport::start(showReaderTabsOverview(window.page, deps(), inputs()));
        // Lets the route's entrance play out before the overview is looked up; the lookup gives
        // null if none was shown, which the tests assert against.
        window.frames.advanceInFrames(300ms);
        TestSupport::pumpEvents();
        return window.navigator.findChild<ReaderTabsOverview *>();
    }

    // Declaration order matters: the clock and the preferences come before the stores that point
    // at them. The window comes after the stores and the text, so it is destroyed before them,
    // while the overview's pointers are still valid.
    FakeClock clock;
    MemoryPreferenceStore prefs;
    ReaderTabStore tabs{ReaderTabStoreDeps{&prefs, &clock}};
    VerseBookmarkStore bookmarks{VerseBookmarkStoreDeps{&prefs, &clock}};
    OverviewText text;
    NavigatorWindow window{QSize(900, 800)};
    int newTabs = 0;
    Promise<bool> pickerAnswer;
};

TEST_F(TabsOverviewFixture, TheBarCountsTheTabsAndOffersBookmarksOnlyWhenThereAreAny)
{
    openTabs(5);
    SharedFuture<std::optional<ReaderTabsPick>> result;
    ReaderTabsOverview *overview = open(result);
    ASSERT_TRUE(overview);
    EXPECT_EQ(overview->bar()->countText(), QStringLiteral("5 Tabs · max 5"));
    EXPECT_EQ(overview->bar()->newTabButton(), nullptr) << "five tabs: a 48 px space instead";
    EXPECT_EQ(overview->bar()->bookmarksSegment(), nullptr);
    EXPECT_FALSE(overview->bar()->countTappable()) << "plain text without bookmarks";
    ASSERT_EQ(overview->grid()->cards().size(), 5);
    EXPECT_TRUE(overview->grid()->cards().first()->current());
    EXPECT_EQ(overview->grid()->cards().first()->caption(), QStringLiteral("John 3:16"));

    // The bookmark is added while the overview is already open: the bar has to follow the store's
    // change by itself, without being reopened.
    bookmarks.bookmark(QStringLiteral("john"), 3, 16, 1, QStringLiteral("kjv"));
    ASSERT_NE(overview->bar()->bookmarksSegment(), nullptr);
    EXPECT_TRUE(overview->bar()->countTappable());
    EXPECT_EQ(overview->bar()->bookmarksSegment()->height(), 34);
    EXPECT_EQ(overview->bar()->countSegment()->height(), 34);
    // The checked state is how assistive technology learns which segment is chosen; it must move
    // from the count to the bookmarks with the tap below.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(overview->bar()->countSegment())->state().checked);
    TestSupport::tapCentre(overview->bar()->bookmarksSegment());
    EXPECT_TRUE(overview->showingBookmarks());
    QAccessibleInterface *chosen = QAccessible::queryAccessibleInterface(overview->bar()->bookmarksSegment());
    EXPECT_EQ(chosen->role(), QAccessible::Button);
    EXPECT_TRUE(chosen->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(overview->bar()->countSegment())->state().checked);
    ASSERT_TRUE(overview->places());
    EXPECT_TRUE(overview->places()->isVisible());
    EXPECT_FALSE(overview->grid()->isVisible());

    // The last bookmark removed: back to the grid.
    bookmarks.remove(bookmarks.bookmarks().first().id());
    EXPECT_FALSE(overview->showingBookmarks());
    EXPECT_TRUE(overview->grid()->isVisible());
    EXPECT_EQ(overview->bar()->bookmarksSegment(), nullptr);

    // A card's tap closes with its tab; the overview never navigates.
    const ReaderTab second = tabs.tabs()[1];
    overview->openTab(second);
    window.frames.advanceInFrames(300ms);
    ASSERT_TRUE(TestSupport::waitFor([&] { return result.isReady(); }));
    ASSERT_TRUE(TestSupport::resultOf(result));
    // Reads the pick as a ReaderTabsOpen; a pick of another kind would throw here and fail the
    // test.
    EXPECT_EQ(std::get<ReaderTabsOpen>(*TestSupport::resultOf(result)).tab, second);
}

TEST_F(TabsOverviewFixture, ClosingCardsMovesTheOutlineAndClosingDownToOneLeavesWithoutAPick)
{
    openTabs(3);
    SharedFuture<std::optional<ReaderTabsPick>> result;
    ReaderTabsOverview *overview = open(result);
    ASSERT_TRUE(overview);
    // Makes the first tab the active one, so closing its card takes away the active tab and the
    // store has to name another.
    tabs.activate(tabs.tabs().first().id);
    const ReaderTab current = tabs.tabs().first();
    overview->closeTab(current);
    TestSupport::pumpEvents();
    ASSERT_EQ(tabs.tabs().size(), 2);
    ASSERT_TRUE(overview->currentCardId());
    EXPECT_EQ(*overview->currentCardId(), tabs.activeId().value()) << "the outline moves to the returned tab";
    EXPECT_TRUE(overview->grid()->cardFor(*overview->currentCardId())->current());
    EXPECT_EQ(overview->grid()->cards().size(), 2);

    // Two tabs are left here. Closing one would leave a single tab, which the store does not keep,
    // so the list goes from two to empty and the overview closes itself.
    overview->closeTab(tabs.tabs().last());
    window.frames.advanceInFrames(300ms);
    ASSERT_TRUE(TestSupport::waitFor([&] { return result.isReady(); }));
    EXPECT_TRUE(tabs.tabs().isEmpty()) << "one tab alone is no tab bar";
    EXPECT_FALSE(TestSupport::resultOf(result).has_value());
}

TEST_F(TabsOverviewFixture, AddingFliesACardInAndBackOrClosesOnceAPassageOpened)
{
    ScopedMotionPolicy motion(true);
    openTabs(2);
    SharedFuture<std::optional<ReaderTabsPick>> result;
    ReaderTabsOverview *overview = open(result);
    ASSERT_TRUE(overview);
    ASSERT_TRUE(overview->bar()->newTabButton());
    // Started but not awaited: addTab stays suspended through the flight and then through the
    // picker, and the test looks at the state in between.
    auto adding = TestSupport::start(overview->addTab());
    TestSupport::pumpEvents();
    TestSupport::pumpEvents();
    ASSERT_TRUE(overview->grid()->newCard());
    EXPECT_FALSE(overview->grid()->newCard()->filled()) << "invisible while it is flown to";
    EXPECT_TRUE(overview->flight()->isVisible());
    const QRectF start = overview->flight()->cardRect();
    // 170 ms is part of the way, so the card has moved but not landed. With the next 200 ms, 370
    // ms have passed, the flight is over and the picker has been asked.
    window.frames.advanceInFrames(170ms);
    EXPECT_NE(overview->flight()->cardRect(), start);
    window.frames.advanceInFrames(200ms);
    ASSERT_TRUE(TestSupport::waitFor([&] { return newTabs == 1; }));
    EXPECT_TRUE(overview->grid()->newCard()->filled());
    EXPECT_FALSE(overview->flight()->isVisible());

    // Cancelled: the card flies back to the bar and goes.
    pickerAnswer.setValue(false);
    TestSupport::pumpEvents();
    EXPECT_TRUE(overview->flight()->isVisible());
    window.frames.advanceInFrames(400ms);
    ASSERT_TRUE(TestSupport::waitFor([&] { return adding.isReady(); }));
    EXPECT_EQ(overview->grid()->newCard(), nullptr);
    EXPECT_FALSE(overview->pendingCount());
    EXPECT_FALSE(result.isReady());

    // Confirmed: the overview closes 320 ms later with no pick.
    pickerAnswer = Promise<bool>();
    auto again = TestSupport::start(overview->addTab());
    // The condition moves the frames itself, since the flight makes no progress while the test
    // merely waits.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        window.frames.advanceInFrames(50ms);
        return newTabs == 2;
    }));
    pickerAnswer.setValue(true);
    TestSupport::pumpEvents();
    // 300 ms is still short of the 320 ms delay; the further 40 ms make 340 and pass it.
    window.frames.advanceInFrames(300ms);
    EXPECT_FALSE(overview->leaving());
    window.frames.advanceInFrames(40ms);
    TestSupport::pumpEvents();
    EXPECT_TRUE(overview->leaving());
    window.frames.advanceInFrames(300ms);
    ASSERT_TRUE(TestSupport::waitFor([&] { return result.isReady(); }));
    EXPECT_FALSE(TestSupport::resultOf(result).has_value());
}

TEST_F(TabsOverviewFixture, PreviewsShowTheLabelUntilTheChapterLoadsAndStartAtTheTabsVerse)
{
    ReadingPreferencesStore *reading = nullptr;
    auto *preview = new ReaderTabPreview(text, reading);
    // The preview has no parent to delete it, so this pointer owns it until the test ends.
    std::unique_ptr<ReaderTabPreview> owner(preview);
    preview->setPlace(QStringLiteral("kjv"), QStringLiteral("john"), 6, 5);
    ASSERT_FALSE(preview->lines().isEmpty());
    EXPECT_EQ(preview->lines().first().first, 5) << "from the tab's verse";
    preview->setPlace(QStringLiteral("kjv"), QStringLiteral("john"), 6, 40);
    EXPECT_EQ(preview->lines().first().first, 1) << "beyond the chapter's end: from verse 1";

    text.notInMemory = {QStringLiteral("genesis")};
    // The lines of the previous place must go at once, or John's text would stand under a Genesis
    // label while the chapter loads.
    preview->setPlace(QStringLiteral("kjv"), QStringLiteral("genesis"), 1, 1);
    EXPECT_TRUE(preview->lines().isEmpty()) << "the label stands in";
    QImage face(200, 240, QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is saved.
        QPainter painter(&face);
        preview->paint(painter, QRectF(0, 0, 200, 240));
    }
    TestSupport::saveGrab(face, QStringLiteral("reader_tab_preview_placeholder"));
    text.loaded.setValue();
    // The resolved load reaches the preview through the event loop, so the lines are waited for
    // and not read straight away.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !preview->lines().isEmpty(); }));
    EXPECT_EQ(preview->lines().first().second, QStringLiteral("genesis 1 verse 1 text."));
}

} // namespace
