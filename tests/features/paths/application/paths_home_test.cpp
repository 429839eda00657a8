// The Paths page's decisions: the hub's next chapter, books walked and hero, the journey's
// level and jump, and the catechism list's tiles, continue card and tile taps.

#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_home.h"
#include "paths_progress_sync_fixture.h"

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Lists the books in the order given, which tests use to set an order unlike the canon's. Each
// chapter gets five questions.
TriviaIndex homeIndexOf(const QList<std::pair<QString, QList<int>>> &books)
{
    TriviaIndex index;
    for (const auto &[id, chapters] : books) {
        index.bookOrder.append(id);
        TriviaChapterCounts counts;
        for (const int chapter : chapters) {
            counts.append({chapter, 5});
        }
        index.books.insert(id, counts);
    }
    return index;
}

// Both ends are included; a range whose end lies before its start is empty.
QList<int> homeRange(int from, int to)
{
    QList<int> chapters;
    for (int c = from; c <= to; ++c) {
        chapters.append(c);
    }
    return chapters;
}

// One run is enough to make a chapter finished; the score of 4 out of 5 shows that it need not be
// perfect. Results already stored for a chapter are replaced.
void homeFinish(TriviaChapterMap &map, const QString &bookId, const QList<int> &chapters)
{
    for (const int chapter : chapters) {
        TriviaChapterResult result;
        result.runs = 1;
        result.best = 4;
        result.total = 5;
        map.insert(triviaChapterKey(bookId, chapter), result);
    }
}

// Positions matter here: the plans report a book by its place in this list, so Psalms is index 3
// and book number 4.
const QList<CanonBook> kHomeCanon = {
    {QStringLiteral("genesis"), QStringLiteral("Genesis"), 50},
    {QStringLiteral("exodus"), QStringLiteral("Exodus"), 40},
    {QStringLiteral("ruth"), QStringLiteral("Ruth"), 4},
    {QStringLiteral("psalms"), QStringLiteral("Psalms"), 150},
};

} // namespace

TEST(PathsHomeTriviaTest, TheHubInvitesToTheFirstUnfinishedChapterInCanonOrderAndCountsWalkedBooks)
{
    // Ruth has no questions: it is never walked and never the next book.
    const TriviaIndex index
        = homeIndexOf({{QStringLiteral("psalms"), {1, 2}}, {QStringLiteral("genesis"), homeRange(1, 3)}, {QStringLiteral("exodus"), {1}}});
    TriviaChapterMap progress;

    // The index lists Psalms first, yet Genesis is offered, so the canon and not the index decides
    // what comes next.
    TriviaHubPlan plan = triviaHubPlan(kHomeCanon, index, progress, {}, StudyLanguage::en);
    ASSERT_TRUE(plan.next);
    EXPECT_EQ(plan.next->first.id, QStringLiteral("genesis"));
    EXPECT_EQ(plan.next->second, 1);
    EXPECT_EQ(plan.nextBookIndex, 0);
    EXPECT_EQ(plan.booksWalked, 0);
    EXPECT_EQ(plan.achievements.size(), 6);

    // Leaves a hole at chapter 2, so that the first unfinished chapter differs from the one after
    // the highest finished.
    homeFinish(progress, QStringLiteral("genesis"), {1, 3});
    plan = triviaHubPlan(kHomeCanon, index, progress, {}, StudyLanguage::en);
    EXPECT_EQ(plan.next->second, 2) << "the first unfinished chapter, not the one after the last played";

    homeFinish(progress, QStringLiteral("genesis"), {2});
    homeFinish(progress, QStringLiteral("exodus"), {1});
    plan = triviaHubPlan(kHomeCanon, index, progress, {}, StudyLanguage::en);
    EXPECT_EQ(plan.next->first.id, QStringLiteral("psalms"));
    // The position in the canon, where Ruth still takes up index 2 although it was passed over for
    // having no questions.
    EXPECT_EQ(plan.nextBookIndex, 3);
    EXPECT_EQ(plan.booksWalked, 2);
    EXPECT_TRUE(plan.achievements.at(2).earned) << "a whole book walked";
}

TEST(PathsHomeTriviaTest, WithEveryChapterFinishedThereIsNoNextChapterAndTheCountsCoverTheIndex)
{
    const TriviaIndex index = homeIndexOf({{QStringLiteral("genesis"), homeRange(1, 3)}, {QStringLiteral("psalms"), {1, 2}}});
    TriviaChapterMap progress;
    homeFinish(progress, QStringLiteral("genesis"), homeRange(1, 3));
    homeFinish(progress, QStringLiteral("psalms"), {1, 2});
    // A result of a chapter the index no longer lists still counts as finished.
    homeFinish(progress, QStringLiteral("exodus"), {7});

    const TriviaHubPlan plan = triviaHubPlan(kHomeCanon, index, progress, {}, StudyLanguage::en);
    EXPECT_FALSE(plan.next);
    EXPECT_EQ(plan.nextBookIndex, -1);
    // Three chapters of Genesis, two of Psalms and the stray one of Exodus make 6, more than the 5
    // the index lists. Code that shows the two numbers together must cope with a done count above
    // the total.
    EXPECT_EQ(plan.chaptersDone, 6);
    EXPECT_EQ(plan.chapterCount, 5);
    EXPECT_EQ(plan.booksWalked, 2) << "Exodus lists no chapter, so its stray result walks nothing";
}

// Neither location carries the level or the count, so those two fields have to be checked on the
// request itself.
TEST(PathsHomeTriviaTest, EveryPlayIsARampChapterRoundAndTheReviewIsTwentyMissedAtAnyLevel)
{
    const TriviaPlayRequest play = triviaChapterPlay(QStringLiteral("psalms"), 23);
    EXPECT_EQ(play.scope, TriviaScopeKind::chapter);
    EXPECT_EQ(play.level, TriviaLevel::ramp);
    EXPECT_EQ(play.count, 0);
    EXPECT_EQ(play.toLocation(), QStringLiteral("/paths/trivia/play?scope=chapter&book=psalms&chapter=23"));

    const TriviaPlayRequest review = triviaMissedReview();
    EXPECT_EQ(review.scope, TriviaScopeKind::missed);
    EXPECT_EQ(review.level, TriviaLevel::any);
    EXPECT_EQ(review.count, 20);
    EXPECT_EQ(review.toLocation(), QStringLiteral("/paths/trivia/play?scope=missed"));
}

TEST(PathsHomeTriviaTest, TheJourneyFindsItsBookLevelsAndCurrentLevel)
{
    const TriviaIndex index = homeIndexOf({{QStringLiteral("psalms"), homeRange(1, 10)}});
    TriviaChapterMap progress;
    homeFinish(progress, QStringLiteral("psalms"), homeRange(1, 8));

    const TriviaJourneyPlan plan = triviaJourneyPlan(QStringLiteral("psalms"), kHomeCanon, index, progress);
    ASSERT_TRUE(plan.found());
    EXPECT_EQ(plan.number(), 4);
    // Chapters are grouped in fours and the last level takes the rest: ten chapters give 4, 4 and
    // 2. With eight finished, chapter 9 is current and falls in the third level, whose zero-based
    // index is 2.
    EXPECT_EQ(plan.levels, (QList<QList<int>>{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10}}));
    EXPECT_EQ(plan.currentChapter, 9);
    EXPECT_EQ(plan.currentLevel, 2);
    EXPECT_EQ(plan.completed, 8);

    EXPECT_FALSE(triviaJourneyPlan(QStringLiteral("tobit"), kHomeCanon, index, progress).found());
    EXPECT_EQ(triviaNoSuchBook(StudyLanguage::en), QStringLiteral("No such book."));
    EXPECT_EQ(triviaNoSuchBook(StudyLanguage::es), QStringLiteral("No existe ese libro."));
}

TEST(PathsHomeTriviaTest, TheJumpSkipsTheFirstLevelAndCountsEarlierLevelsOrRowsClamped)
{
    struct Case
    {
        int level;
        double strip;
        bool twoPages;
        double max;
        std::optional<double> offset;
    };
    // On one page each earlier level adds 466: level 2 below a strip of 180 gives 180 - 12 + 932 =
    // 1100, cut to 600 when the scroll ends there. On two pages the levels pair up in rows of 478,
    // so levels 2 and 3 share row 1 and the offset 658, and level 4 starts row 2 at 1136. A
    // negative maximum gives 0, never an offset above the top.
    const Case cases[] = {
        {0, 180, false, 5000, std::nullopt},
        {-1, 180, false, 5000, std::nullopt},
        {2, 180, false, 5000, 180 - 12 + 2 * 466},
        {2, 180, false, 600, 600},
        {2, 180, true, 5000, 180 - 12 + 478 + 12},
        {3, 180, true, 5000, 180 - 12 + 478 + 12},
        {4, 180, true, 5000, 180 - 12 + 2 * 478 + 12},
        // The strip not laid out yet counts as 0 high.
        {1, 0, false, 5000, 466 - 12},
        {1, 0, false, -5, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(triviaJourneyJumpOffset(c.level, c.strip, c.twoPages, c.max), c.offset)
            << "level " << c.level << " two pages " << c.twoPages << " max " << c.max;
    }
}

namespace {

class PathsHomeListTest : public PathsProgressSyncTest
{
protected:
    // Fills in the set and the index, from which a path's id such as "wsc:1" is formed; the tests
    // pass ids of that form to the store.
    QList<StudyPath> homePaths(int count) const
    {
        QList<StudyPath> paths;
        for (int i = 1; i <= count; ++i) {
            StudyPath path;
            path.setId = QStringLiteral("wsc");
            path.index = i;
            path.title = QStringLiteral("Path %1").arg(i);
            paths.append(path);
        }
        return paths;
    }

    void load()
    {
        // The pulls are counted before the store starts, so that one made during initialize is
        // noticed too. Waiting for it keeps the first pull from arriving in the middle of a test
        // and changing the progress it has set up.
        const qsizetype before = pulls(PathProgressStore::kCollection);
        runTask(store.initialize());
        // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
        // goes on.
        ASSERT_TRUE(waitFor([&] { return pulls(PathProgressStore::kCollection) > before; }));
    }

    // Built after the preferences, clock and streak it points to, because members of the base
    // fixture are constructed before those of this class.
    PathProgressStore store{PathProgressStoreDeps{&prefs, &clock, &streak}};
};

} // namespace

TEST_F(PathsHomeListTest, EveryPathDoneCompletesTheSetWithoutATapAndEveryTileOpens)
{
    load();
    const QList<StudyPath> paths = homePaths(3);
    for (const StudyPath &path : paths) {
        runTask(store.complete(path.id(), 3, 3));
    }
    const PathsListPlan plan = pathsListPlan(paths, store, QStringLiteral("wsc"));
    EXPECT_EQ(plan.continueMode, PathsContinueMode::setComplete);
    // With the set complete there is no path left for the card to lead to.
    EXPECT_FALSE(plan.continueTaps());
    EXPECT_EQ(plan.tiles, (QList<PathTileState>{PathTileState::done, PathTileState::done, PathTileState::done}));
    for (const StudyPath &path : paths) {
        // Tiles are stored by position and paths count from 1, hence the minus one.
        const PathsTileTap tap = pathsTileTap(path, plan.tiles.at(path.index - 1), StudyLanguage::en);
        EXPECT_EQ(tap.route, QStringLiteral("/paths/wsc/%1").arg(path.index));
        EXPECT_FALSE(tap.hint);
    }
}

TEST_F(PathsHomeListTest, TwoPathsDoneMakeTheThirdActiveAndLockTheRestWithAHintNamingTheOneBefore)
{
    load();
    const QList<StudyPath> paths = homePaths(12);
    runTask(store.complete(QStringLiteral("wsc:1"), 3, 3));
    runTask(store.complete(QStringLiteral("wsc:2"), 3, 3));
    // Completed on another day: today is not done yet.
    clock.advance(std::chrono::hours(24));

    // Without the day passed above, the card would report today's path as done instead of offering
    // the third one. The active path is the first one not completed.
    const PathsListPlan plan = pathsListPlan(paths, store, QStringLiteral("wsc"));
    EXPECT_EQ(plan.activeIndex, 3);
    EXPECT_EQ(plan.tiles.at(2), PathTileState::active);
    for (int i = 3; i < 12; ++i) {
        EXPECT_EQ(plan.tiles.at(i), PathTileState::locked) << i + 1;
    }
    EXPECT_EQ(plan.continueMode, PathsContinueMode::start);
    EXPECT_TRUE(plan.continueTaps());

    const PathsTileTap six = pathsTileTap(paths.at(5), plan.tiles.at(5), StudyLanguage::en);
    EXPECT_FALSE(six.route);
    // The hint names the path directly before the tapped one, here 5, although the active path is
    // 3. The refusal of a path session differs in this: it names the active path.
    EXPECT_EQ(six.hint, QStringLiteral("Finish path 5 to open this one."));
    EXPECT_EQ(pathsTileTap(paths.at(5), plan.tiles.at(5), StudyLanguage::es).hint, QStringLiteral("Termina la senda 5 para abrir esta."));
    EXPECT_EQ(pathsTileTap(paths.at(2), plan.tiles.at(2), StudyLanguage::en).route, QStringLiteral("/paths/wsc/3"));
}

TEST_F(PathsHomeListTest, ADoneTileAfterTheActiveOneOpensAndTheContinueCardFollowsItsOrder)
{
    load();
    const QList<StudyPath> paths = homePaths(6);
    runTask(store.complete(QStringLiteral("wsc:1"), 3, 3));
    // Merged from another device: path 5 done out of order.
    runTask(store.complete(QStringLiteral("wsc:5"), 3, 3));

    PathsListPlan plan = pathsListPlan(paths, store, QStringLiteral("wsc"));
    // The completed path 5 does not pull the active index forward; the gap at 2 comes first. Path
    // 4 stays locked although the one after it is open.
    EXPECT_EQ(plan.activeIndex, 2);
    EXPECT_EQ(plan.tiles.at(4), PathTileState::done);
    EXPECT_EQ(plan.tiles.at(3), PathTileState::locked);
    EXPECT_EQ(pathsTileTap(paths.at(4), plan.tiles.at(4), StudyLanguage::en).route, QStringLiteral("/paths/wsc/5"));
    EXPECT_EQ(plan.continueMode, PathsContinueMode::todayDone) << "completed earlier today, the active path unstarted";

    // Question 2 counts as started, and this outranks the fact that a path was already completed
    // today.
    runTask(store.advance(QStringLiteral("wsc:2"), 2, 1, 6));
    plan = pathsListPlan(paths, store, QStringLiteral("wsc"));
    EXPECT_EQ(plan.continueMode, PathsContinueMode::resume) << "a started active path resumes before today's rest";

    clock.advance(std::chrono::hours(24));
    // Moving back to question 0 makes the path unstarted again. Together with the new day this
    // rules out both resume and todayDone, so start is what remains.
    runTask(store.advance(QStringLiteral("wsc:2"), 0, 0, 6));
    plan = pathsListPlan(paths, store, QStringLiteral("wsc"));
    EXPECT_EQ(plan.continueMode, PathsContinueMode::start);
}

// The store's own choice goes before the set id passed in, and each is used just if it names a
// catechism. In the last step the choice is a confession and the passed id a creed, so both are
// skipped and the default is shown.
TEST_F(PathsHomeListTest, TheShownSetIsTheChosenCatechismElseTheWidgetsElseTheShorterCatechism)
{
    load();
    EXPECT_EQ(pathsShownSetId(store, QStringLiteral("heidelberg-catechism")), QStringLiteral("heidelberg-catechism"));
    runTask(store.chooseSet(QStringLiteral("westminster-larger-catechism")));
    EXPECT_EQ(pathsShownSetId(store, QStringLiteral("heidelberg-catechism")), QStringLiteral("westminster-larger-catechism"));
    // A chosen set that is no catechism falls back.
    runTask(store.chooseSet(QStringLiteral("westminster-confession")));
    EXPECT_EQ(pathsShownSetId(store, QStringLiteral("nicene-creed")), QStringLiteral("westminster-shorter-catechism"));
}
