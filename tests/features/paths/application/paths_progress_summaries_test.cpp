// The pickers' summaries: how many paths of each catechism are done, how many articles of
// each creed or confession are learned, and their recomputation when a store notifies.

#include "features/paths/application/paths_progress_summaries.h"

#include "features/confessions/application/confession_quiz_cards.h"
#include "features/confessions/application/confession_spanish_overlay.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/domain/study_path_fixture.h"
#include "features/review/application/review_store.h"

#include "offline_confession_library.h"
#include "paths_progress_sync_fixture.h"

#include <QSignalSpy>

using TestSupport::runTask;

namespace {

// Turns the provider's shared future into a task for runTask, with the future held by value in the
// coroutine frame. The documents version below does the same for the other map.
Task<PathSetProgressMap> pathsSummarySets(SharedFuture<PathSetProgressMap> value)
{
    co_return co_await value;
}

Task<PathDocumentProgressMap> pathsSummaryDocuments(SharedFuture<PathDocumentProgressMap> value)
{
    co_return co_await value;
}

// Stands in for the catalogue loader. Since this is a coroutine, the throw is stored in the task
// and reaches whoever awaits it instead of leaving the call itself. The list is taken by value
// because callers pass a temporary.
Task<QList<ConfessionDocument>> pathsSummaryCatalog(QList<ConfessionDocument> documents, bool fail)
{
    if (fail) {
        throw StateError(QStringLiteral("the catalogue did not load"));
    }
    co_return documents;
}

// Adds a document library, the language and the paths provider to the inherited preferences, clock
// and streak. The base class is constructed first, so the addresses of its members can be handed
// on here.
class PathsProgressSummariesTest : public PathsProgressSyncTest
{
protected:
    PathsProgressSummariesTest()
        : offline(assets)
        , overlay(ConfessionSpanishOverlayDeps{&assets})
        , settings(&prefs)
        , language(settings)
        , paths(language, PathsPlanDeps{&offline.library, &overlay})
    {
        // The one catechism that has an asset. The tests derive the number of its paths from it
        // instead of writing the number down.
        shorter = studyPathFixtureDocument(QStringLiteral("westminster-shorter-catechism"),
            {studyPathFixtureChapter(1, QString(), QStringLiteral("Shorter"), studyPathFixtureQuestions("wsc", 1, 12))});
        addStudyPathFixtureAsset(assets, shorter);
    }

    FakeAssetSource assets;
    OfflineConfessionLibrary offline;
    ConfessionSpanishOverlay overlay;
    PathsSettings settings;
    PathsLanguageProvider language;
    PathsForSetProvider paths;
    ConfessionDocument shorter;
    // Constructed with the fixture but not initialized, so a test that uses it has to run
    // initialize first.
    PathProgressStore store{PathProgressStoreDeps{&prefs, &clock, &streak}};
};

} // namespace

TEST_F(PathsProgressSummariesTest, CountsTheCompletedPathsOfEachSetLeavingOutASetThatFails)
{
    runTask(store.initialize());
    // The heidelberg catechism has no document here, so its paths fail to build.
    const QList<CatechismSource> options{{"westminster-shorter-catechism", "catechism", "Westminster Shorter Catechism"},
        {"heidelberg-catechism", "catechism", "Heidelberg Catechism"}, {"nicene-creed", "creed", "Nicene Creed"}};
    // The three options cover three outcomes: a catechism that builds, a catechism whose build
    // fails, and a creed, which is not a path set. Only the first may appear in the map.
    PathsSetProgressProvider provider(store, paths, [options] { return options; });
    const int total = int(buildPaths(shorter).size());
    // The test completes path 1 and leaves path 2 half done, so fewer than two paths would make
    // the later counts meaningless.
    ASSERT_GE(total, 2);

    PathSetProgressMap summary = runTask(pathsSummarySets(provider.value()));
    // A failed set is left out of the map instead of being listed with zero, and it does not make
    // the whole summary fail.
    EXPECT_EQ(summary.keys(), QStringList({"westminster-shorter-catechism"}));
    EXPECT_EQ(summary.value("westminster-shorter-catechism"), (PathSetProgress{0, total}));

    QSignalSpy recomputed(&provider, &PathsSetProgressProvider::changed);
    // Three entries, of which one counts. Path 1 is complete, path 2 is only advanced, and the
    // third belongs to a set whose id merely begins with the same text. The result is therefore 1
    // of the total and not 2 or 3.
    runTask(store.complete(QStringLiteral("westminster-shorter-catechism:1"), 4, 4));
    runTask(store.advance(QStringLiteral("westminster-shorter-catechism:2"), 2, 1, 4));
    runTask(store.complete(QStringLiteral("westminster-shorter-catechism-kids:1"), 4, 4));
    // At least one notification is asked for, not three, so the provider is free to merge several
    // store changes into one recomputation.
    EXPECT_GE(recomputed.count(), 1);
    summary = runTask(pathsSummarySets(provider.value()));
    EXPECT_EQ(summary.value("westminster-shorter-catechism"), (PathSetProgress{1, total}))
        << "only completed entries of the set itself count";
}

TEST_F(PathsProgressSummariesTest, CountsLearnedCardsPerCreedOrConfessionAndFailsWithTheCatalogue)
{
    ReviewStore review{ReviewStoreDeps{&prefs, &clock}};
    runTask(review.initialize());
    const ConfessionDocument confession = studyPathFixtureDocument(QStringLiteral("westminster-confession"),
        {studyPathFixtureChapter(1, QStringLiteral("Chapter 1"), QStringLiteral("Of Scripture"), studyPathFixtureQuestions("wcf", 1, 3))},
        QStringLiteral("confession"));
    // The cards are built here as well, to have the ids the provider should list and the order it
    // should list them in.
    const QList<ReviewCard> cards = confessionQuizCards(confession);
    ASSERT_EQ(cards.size(), 3);
    bool fail = false;
    // The loader captures by reference, so setting fail later changes what the next load does. The
    // captured locals are declared before the provider and therefore outlive it.
    PathsDocumentProgressProvider provider(review, [&] { return pathsSummaryCatalog({shorter, confession}, fail); });

    PathDocumentProgressMap summary = runTask(pathsSummaryDocuments(provider.value()));
    EXPECT_EQ(summary.keys(), QStringList({"westminster-confession"})) << "a catechism is a set, not a document";
    const PathDocumentProgress before = summary.value("westminster-confession");
    EXPECT_EQ(before.cardIds, QStringList({cards[0].id, cards[1].id, cards[2].id}));
    EXPECT_EQ(before.learned, 0);
    EXPECT_EQ(before.total, 3);

    // Five right answers in a row on different days take a card to box 5.
    QSignalSpy recomputed(&provider, &PathsDocumentProgressProvider::changed);
    // Forty days pass after each grade, so no two of the five answers fall on the same day.
    for (int day = 0; day < 5; ++day) {
        runTask(review.grade(cards[1].id, true));
        clock.advance(std::chrono::hours(24 * 40));
    }
    // One right answer is not enough to be learned. Card 1 has five and card 2 has one, so the
    // summary must say 1 of 3.
    runTask(review.grade(cards[2].id, true));
    ASSERT_GE(review.stateOf(cards[1].id)->box, 5);
    EXPECT_GE(recomputed.count(), 1);
    EXPECT_EQ(runTask(pathsSummaryDocuments(provider.value())).value("westminster-confession").learned, 1);

    // Changing the flag alone triggers nothing. It is the next grade that makes the store notify
    // and the provider load again, and the value then holds the error instead of the last good
    // map.
    fail = true;
    runTask(review.grade(cards[0].id, false));
    EXPECT_THROW(runTask(pathsSummaryDocuments(provider.value())), StateError);
}
