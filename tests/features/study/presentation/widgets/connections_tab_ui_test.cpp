// The workspace's connections mode: the loading state, one lookup of letters and creeds per
// tab dropped once the tab is gone, a failing creed lookup, the messages, rows that open
// or unfold and survive a store change; a grab of Romans 5:8 over the generated confessions.

#include "features/study/presentation/widgets/connections_tab.h"

#include "memory_study_repository.h"
#include "offline_confession_library.h"
#include "services/assets/asset_source.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "study_samples.h"
#include "study_store_test_access.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/log.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

using TestSupport::pumpFrame;
using TestSupport::runTask;

namespace {

// Pumps a fixed number of frames instead of waiting for loading to end, because some tests must
// look at the tab while it is still loading.
void settleConnectionsTab()
{
    for (int i = 0; i < 4; ++i) {
        pumpFrame();
    }
}

// Turns the future of a test's promise into the Task that the tab's lookup returns. The future is
// taken by value, so it lives in the coroutine until the promise is fulfilled, even if that is
// after the tab is gone.
Task<QList<ConfessionDocumentMatch>> connTabAwaitCreeds(SharedFuture<QList<ConfessionDocumentMatch>> future)
{
    co_return co_await future;
}

// The same bridge for the letters, whose promise is separate so that a test can hold one lookup
// back while the other is done.
Task<LetterLibrary> connTabAwaitLetters(SharedFuture<LetterLibrary> future)
{
    co_return co_await future;
}

Task<HymnLibrary> connTabHymns()
{
    HymnLibrary library;
    Hymn hymn;
    // The slash, the blanks and the question mark are there on purpose for the address check: the
    // id has to be percent-encoded when the row opens the player.
    hymn.id = QStringLiteral("open-hymnal/and can it be?");
    hymn.title = QStringLiteral("And Can It Be");
    library.hymns = {hymn};
    HymnScriptureRef ref;
    ref.id = QStringLiteral("r1");
    ref.hymnId = hymn.id;
    ref.bookId = QStringLiteral("romans");
    ref.chapterStart = 5;
    ref.verseStart = 8;
    library.scriptureRefs = {ref};
    co_return library;
}

// Two sections in one document give one row with the subtitle "2 section(s)". The second has no
// title, so a section must also be shown without one.
ConfessionDocumentMatch connTabCreed()
{
    ConfessionDocumentMatch match;
    match.document.meta.title = QStringLiteral("Westminster Confession of Faith");
    ConfessionSection first;
    first.title = QStringLiteral("Of Christ the Mediator");
    first.text = QStringLiteral("It pleased God, in his eternal purpose...");
    ConfessionSection second;
    second.text = QStringLiteral("The Lord Jesus, by his perfect obedience...");
    match.sections = {first, second};
    return match;
}

// One letter that refers to Romans 5:8, joined to its reference by the letter's id. It gives the
// Letters group one row.
LetterLibrary connTabLetters()
{
    LetterLibrary library;
    Letter letter;
    letter.id = QStringLiteral("augustine-130");
    letter.title = QStringLiteral("Letter 130, to Proba");
    letter.author = QStringLiteral("Augustine of Hippo");
    library.letters = {letter};
    LetterScriptureRef ref;
    ref.letterId = letter.id;
    ref.bookId = QStringLiteral("romans");
    ref.chapterStart = 5;
    ref.verseStart = 8;
    library.scriptureRefs = {ref};
    return library;
}

// The lookups hang on the two promises below: a tab stays in its loading state until the test
// fulfils them. Each promise is settled once per test, and `asked` records the calls in the order
// in which they were made.
class ConnectionsTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setLogEcho(false);
        TestSupport::loadReadingFonts();
        runTask(store.initialize());
        BibleStudySnapshot data;
        // Two passages lie on the same verse. The id "romans" has no underscore, so the book
        // cannot be found by cutting the id at one.
        data.passages = {StudySamples::passageAt("romans_5_8", "Romans", 5, 8), StudySamples::passageAt("romans", "Romans", 5, 8)};
        // Replaces everything the store holds, so it comes after initialize(), which would
        // otherwise run over the test's data.
        runTask(BibleStudyStoreTestAccess::replaceData(store, data));
    }

    void TearDown() override
    {
        // The colours and the log's echo belong to the whole process, so they are put back for the
        // tests that run after this one.
        AppColors::resetToInitial();
        setLogEcho(true);
    }

    ConnectionsTabDeps deps()
    {
        ConnectionsTabDeps d;
        d.workspace.store = &store;
        d.workspace.router = &router;
        d.findConfessions = [this](QString bookId, int chapter, int verse) {
            // The arguments are written down as text, for example "creeds romans 5:8", so one
            // comparison covers the order, the number and the contents of the calls.
            asked << QStringLiteral("creeds %1 %2:%3").arg(bookId).arg(chapter).arg(verse);
            return connTabAwaitCreeds(creeds.future());
        };
        d.loadLetters = [this] {
            asked << QStringLiteral("letters");
            return connTabAwaitLetters(letters.future());
        };
        return d;
    }

    QStringList groupTitles(const ConnectionsTab &tab) const
    {
        QStringList titles;
        for (const ConnGroup &group : tab.groups()) {
            titles << group.title;
        }
        return titles;
    }

    ScopedMotionPolicy motion{false};
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    // The function is called on the spot to fill the dependencies by name. It takes the addresses
    // of `repository` and `prefs`, which must therefore stay declared above the store.
    BibleStudyStore store{[this] {
        BibleStudyStoreDeps d;
        d.repository = &repository;
        d.prefs = &prefs;
        d.loadHymnLibrary = connTabHymns;
        return d;
    }()};
    StackRouter router{QStringLiteral("/diagram/romans_5_8")};
    Promise<QList<ConfessionDocumentMatch>> creeds;
    Promise<LetterLibrary> letters;
    QStringList asked;
};

} // namespace

TEST_F(ConnectionsTabTest, LooksUpOnceShowingOnlyTheSpinnerMeanwhileThenRowsThatOpenOrUnfold)
{
    // The hymns are ready before the tab is built. An empty tab below is thus due to the pending
    // lookups and not to hymns that are still missing.
    runTask(store.hydrateHymnLibrary());
    ConnectionsTab tab(QStringLiteral("romans_5_8"), deps());
    tab.resize(600, 800);
    tab.show();
    settleConnectionsTab();
    EXPECT_TRUE(tab.loading());
    EXPECT_TRUE(tab.showsSpinner());
    EXPECT_TRUE(tab.groups().isEmpty()) << "hymns wait for the lookups too";
    EXPECT_TRUE(tab.message().isEmpty());

    creeds.setValue({connTabCreed()});
    settleConnectionsTab();
    EXPECT_TRUE(tab.loading()) << "letters still to come";
    letters.setValue(connTabLetters());
    settleConnectionsTab();
    EXPECT_FALSE(tab.loading());
    EXPECT_FALSE(tab.showsSpinner());
    // Creeds are asked for first and letters second, one call each, although the groups are shown
    // in another order.
    EXPECT_EQ(asked, (QStringList{"creeds romans 5:8", "letters"}));
    EXPECT_EQ(groupTitles(tab), (QStringList{"Letters", "Hymns", "Creeds"}));
    EXPECT_EQ(tab.groups()[2].rows[0].subtitle, "2 section(s)");

    QList<ConnRowTile *> tiles = tab.tiles();
    // Each group has one row, so the tiles have the same indices as the groups: 0 is the letter, 1
    // the hymn and 2 the creed.
    ASSERT_EQ(tiles.size(), 3);
    TestSupport::tapAt(tiles[1], QPointF(30, 12));
    // The id goes into a query value, so "/" becomes %2F, a blank %20 and "?" %3F. Left as they
    // are, they could be read as part of the address.
    EXPECT_EQ(router.location(), "/now-playing?play=open-hymnal%2Fand%20can%20it%20be%3F");
    TestSupport::tapAt(tiles[0], QPointF(30, 12));
    EXPECT_EQ(router.location(), "/letters/augustine-130");

    ConnRowTile *creed = tiles[2];
    // The creed row carries its detail view while still folded; a tap unfolds it in place and does
    // not change the route.
    ASSERT_NE(creed->detailView(), nullptr);
    EXPECT_FALSE(creed->expanded());
    TestSupport::tapAt(creed, QPointF(30, 12));
    EXPECT_TRUE(creed->expanded());
    EXPECT_DOUBLE_EQ(creed->unfolded(), 1.0);

    // A store change queries hymns again but keeps the row open and looks nothing up.
    runTask(store.addTopic(QStringLiteral("Hope"), QStringLiteral("#336699")));
    settleConnectionsTab();
    // The tiles are fetched again because the store change may have rebuilt them; the pointers
    // from before must not be used.
    tiles = tab.tiles();
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_TRUE(tiles[2]->expanded());
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(ConnectionsTabTest, ALookupThatEndsAfterTheTabClosedIsDropped)
{
    // Held by a unique_ptr so that the tab can be destroyed in the middle of its first lookup.
    auto tab = std::make_unique<ConnectionsTab>(QStringLiteral("romans_5_8"), deps());
    settleConnectionsTab();
    ASSERT_EQ(asked, QStringList{"creeds romans 5:8"});
    tab.reset();
    // Fulfilled after the tab is gone, so the waiting task resumes without it and must not touch
    // it.
    creeds.setValue({connTabCreed()});
    letters.setValue(connTabLetters());
    settleConnectionsTab();
    // The letters are asked for once the creeds have come, even with the tab closed: the running
    // task goes on to its second lookup, and its result is dropped.
    EXPECT_EQ(asked, (QStringList{"creeds romans 5:8", "letters"}));
}

TEST_F(ConnectionsTabTest, AFailingCreedLookupStillEndsLoadingWithoutCreeds)
{
    ConnectionsTab tab(QStringLiteral("romans_5_8"), deps());
    // The failure is in place before the first frame. It must end the creeds' part alone, so the
    // letters are still asked for and shown.
    creeds.setException(std::make_exception_ptr(std::runtime_error("catalogue unreadable")));
    letters.setValue(connTabLetters());
    settleConnectionsTab();
    EXPECT_FALSE(tab.loading());
    // The hymns were not loaded in this test, so Letters is the one group left.
    EXPECT_EQ(groupTitles(tab), QStringList{"Letters"});
}

TEST_F(ConnectionsTabTest, MessagesAndTheBookOfAnIdWithoutUnderscore)
{
    {
        // The inner block destroys this tab before the next one is built, so the calls recorded
        // later belong to the second tab.
        ConnectionsTab missing(QStringLiteral("romans_9_9"), deps());
        settleConnectionsTab();
        EXPECT_EQ(missing.message(), ConnectionsTab::kNotFound);
        EXPECT_EQ(missing.findChild<QWidget *>(QStringLiteral("ConnHeader")), nullptr);
        EXPECT_FALSE(missing.showsSpinner());
        // An id that is not in the store ends with the message right away, without a lookup.
        EXPECT_TRUE(asked.isEmpty());
    }
    ConnectionsTab whole(QStringLiteral("romans"), deps());
    creeds.setValue({});
    letters.setValue(LetterLibrary{});
    settleConnectionsTab();
    // With no underscore to cut at, the whole id serves as the book, and the chapter and verse
    // come from the stored passage.
    EXPECT_EQ(asked.first(), "creeds romans 5:8");
    EXPECT_EQ(whole.message(), ConnectionsTab::kNothing);
    // A passage that exists keeps its header even when there is nothing to list, unlike the
    // unknown id above.
    EXPECT_NE(whole.findChild<QWidget *>(QStringLiteral("ConnHeader")), nullptr);
}

TEST_F(ConnectionsTabTest, GrabOfRomans58OverTheGeneratedConfessions)
{
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(QStringLiteral("assets/confessions/westminster_confession.json"))) {
        GTEST_SKIP() << "the confessions were not generated";
    }
    OfflineConfessionLibrary offline(assets);
    ConnectionsTabDeps d = deps();
    // Replaces the promise from deps() with the real library, so these calls are not recorded in
    // `asked`. The library is captured by reference and outlives the tabs, which end with each
    // round of the loop.
    d.findConfessions = [&offline](QString bookId, int chapter, int verse) {
        return offline.library.findDocumentsForVerse(std::move(bookId), chapter, verse);
    };
    // Fulfilled once, before the first tab, and then shared: both widths get the same empty
    // library.
    letters.setValue(LetterLibrary{});
    for (const int width : {420, 900}) {
        TestSupport::PalettePage page;
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(16, 12, 16, 0);
        auto *tab = new ConnectionsTab(QStringLiteral("romans_5_8"), d, &page);
        layout->addWidget(tab);
        page.resize(width, 900);
        page.show();
        // Reading the real documents takes an unknown number of frames, so this waits for the end
        // of loading itself, for up to 30 seconds.
        ASSERT_TRUE(TestSupport::waitFor([tab] { return !tab->loading(); }, std::chrono::seconds(30)));
        settleConnectionsTab();
        const QStringList titles = groupTitles(*tab);
        ASSERT_TRUE(titles.contains("Creeds")) << titles.join(", ").toStdString();
        bool westminster = false;
        for (ConnRowTile *tile : tab->tiles()) {
            // The flag lets the first matching row alone be tapped, so the grab shows one unfolded
            // document even if several titles begin this way.
            if (tile->row().title.startsWith("Westminster Confession") && !westminster) {
                westminster = true;
                EXPECT_TRUE(tile->row().expandable());
                TestSupport::tapAt(tile, QPointF(30, 12));
            }
        }
        EXPECT_TRUE(westminster);
        settleConnectionsTab();
        TestSupport::saveGrab(TestSupport::renderWidget(&page), QStringLiteral("connections-romans-5-8-%1").arg(width));
    }
}
