/*
 * Checks how trivia progress is recorded, stored locally and synced with remote rows. An answer is
 * written to the preferences, then announced, then sent to its row; a load reads the stored value
 * first and then pulls. Tests begin with a load where that pull must be out of the way, because it
 * merges into the same state. The stores share the fixture's clock and streak, so expected times
 * are taken from that clock.
 */
#include "features/paths/application/trivia_progress_store.h"

#include "paths_progress_sync_fixture.h"
#include "services/preferences/kept_aside_values.h"

#include <QSignalSpy>

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

TriviaQuestion triviaStoreQuestion(
    const char *id, TriviaDifficulty difficulty = TriviaDifficulty::medium, const char *book = "ruth", int chapter = 1)
{
    TriviaQuestion question;
    question.id = QString::fromLatin1(id);
    question.book = QString::fromLatin1(book);
    question.chapter = chapter;
    question.difficulty = difficulty;
    return question;
}

class TriviaProgressStoreTest : public PathsProgressSyncTest
{
protected:
    // Counts the pulls before initialising and waits for one more, so that the pull a load sets
    // off has been made before the test changes anything.
    void load(TriviaProgressStore &target)
    {
        const qsizetype before = pulls(TriviaProgressStore::kCollection);
        runTask(target.initialize());
        ASSERT_TRUE(waitFor([&] { return pulls(TriviaProgressStore::kCollection) > before; }));
    }
    QString storedKey() const { return userKey(TriviaProgressStore::kKey); }

    TriviaProgressStore store{TriviaProgressStoreDeps{&prefs, &clock, &streak}};
};

} // namespace

TEST_F(TriviaProgressStoreTest, AnswersKeepEachChaptersMissedListAndPersistBeforeTheyNotifyThenUpsert)
{
    load(store);
    std::optional<QString> storedAtNotice;
    // Copies the stored text at the moment of the notice. Had the store announced first, the copy
    // would hold the older value, and the comparison after the first answer would fail.
    QObject::connect(&store, &TriviaProgressStore::changed, [&] { storedAtNotice = prefs.getString(storedKey()); });

    runTask(store.recordAnswer(triviaStoreQuestion("q1"), false));
    EXPECT_EQ(storedAtNotice, prefs.getString(storedKey())) << "the value was written before the notice";
    // Moves time on so that the later answers carry a different stamp from the first, and the
    // stored text shows the last one.
    clock.advance(1s);
    runTask(store.recordAnswer(triviaStoreQuestion("q2", TriviaDifficulty::hard), false));
    runTask(store.recordAnswer(triviaStoreQuestion("q1"), false));
    EXPECT_EQ(store.resultFor(QStringLiteral("ruth"), 1).missed, QStringList({"q1", "q2"})) << "one entry, at the front";
    runTask(store.recordAnswer(triviaStoreQuestion("q3", TriviaDifficulty::easy, "ruth", 2), true));
    runTask(store.recordAnswer(triviaStoreQuestion("q1"), true));
    EXPECT_EQ(store.resultFor(QStringLiteral("ruth"), 1).missed, QStringList({"q2"}));
    EXPECT_EQ(store.missedIds(), QStringList({"q2"}));
    // Five answers, of which q3 and the last q1 are right. q3 is easy and adds to neither run; q1
    // is medium and makes that run 1; the only hard answer, q2, was wrong and leaves the hard run
    // at 0.
    EXPECT_EQ(store.stats(), (TriviaStats{5, 2, 1, 0, 1, 0, clock.nowMs()}));

    const qint64 now = clock.nowMs();
    EXPECT_EQ(*prefs.getString(storedKey()),
        QStringLiteral(
            R"({"chapters":{"ruth.1":{"best":0,"total":0,"runs":0,"completedAtMs":0,"missed":["q2"],"updatedAtMs":%1},)"
            R"("ruth.2":{"best":0,"total":0,"runs":0,"completedAtMs":0,"missed":[],"updatedAtMs":%1}},)"
            R"("stats":{"answered":5,"correct":2,"mediumRun":1,"hardRun":0,"bestMediumRun":1,"bestHardRun":0,"updatedAtMs":%1}})")
            .arg(now));
    ASSERT_TRUE(waitFor([&] {
        return row(TriviaProgressStore::kCollection, QStringLiteral("ch:ruth.1"))["data"]["missed"] == Json::array({"q2"})
            && row(TriviaProgressStore::kCollection, QStringLiteral("stats"))["data"]["answered"] == 5;
    }));
    EXPECT_EQ(rowTimeMs(TriviaProgressStore::kCollection, QStringLiteral("ch:ruth.1")), now);

    // A restart reads it all back.
    TriviaProgressStore restarted{TriviaProgressStoreDeps{&prefs, &clock, &streak}};
    runTask(restarted.initialize());
    EXPECT_EQ(restarted.chapters(), store.chapters());
    EXPECT_EQ(restarted.stats(), store.stats());
}

TEST_F(TriviaProgressStoreTest, CompletingAChapterKeepsTheBestAndBanksTheStreakOnce)
{
    load(store);
    EXPECT_TRUE(runTask(store.completeChapter(QStringLiteral("john"), 3, 4, 5)));
    clock.advance(1min);
    EXPECT_FALSE(runTask(store.completeChapter(QStringLiteral("john"), 3, 2, 3))) << "today is banked already";
    // Best stays at 4 from the first run; the total of 3 and the times come from the second, which
    // raises the runs to 2.
    EXPECT_EQ(store.resultFor(QStringLiteral("john"), 3), (TriviaChapterResult{4, 3, 2, clock.nowMs(), {}, clock.nowMs()}));
    EXPECT_TRUE(streak.isStepDone(TriviaProgressStore::kStreakStepId));
    // A book id that ends in "john" shows that the count per book matches the whole id: one for
    // john, two overall.
    runTask(store.completeChapter(QStringLiteral("1-john"), 1, 1, 1));
    EXPECT_EQ(store.completedCount(QStringLiteral("john")), 1);
    EXPECT_EQ(store.completedCount(), 2);
    EXPECT_EQ(store.resultFor(QStringLiteral("john"), 4), TriviaChapterResult{});
}

TEST_F(TriviaProgressStoreTest, AStoredValueThatDoesNotReadIsKeptAsideAndProgressStartsEmpty)
{
    const struct
    {
        const char *stored;
        bool keptAside;
        int chapters;
    } cases[] = {
        {"not json", true, 0},
        {"[1,2]", true, 0},
        {R"({"chapters":[],"stats":{}})", true, 0},
        {R"({"chapters":{"ruth.1":5}})", true, 0},
        {"", false, 0},
        {R"({"chapters":{"ruth.1":{"runs":1}}})", false, 1},
    };
    // Each case has its own preferences, so a copy kept aside by one cannot be seen by the next.
    for (const auto &c : cases) {
        MemoryPreferenceStore own;
        own.setString(storedKey(), QString::fromUtf8(c.stored));
        TriviaProgressStore reading{TriviaProgressStoreDeps{&own, &clock, &streak}};
        runTask(reading.initialize());
        EXPECT_TRUE(reading.isLoaded());
        EXPECT_EQ(reading.chapters().size(), c.chapters) << c.stored;
        EXPECT_EQ(own.getString(KeptAsideValues::copyKey(storedKey(), 1)),
            c.keptAside ? std::optional<QString>(QString::fromUtf8(c.stored)) : std::nullopt)
            << c.stored;
        // Reading again keeps no second copy.
        runTask(reading.initialize());
        EXPECT_FALSE(own.contains(KeptAsideValues::copyKey(storedKey(), 2))) << c.stored;
        runTask(reading.recordAnswer(triviaStoreQuestion("q"), true));
        EXPECT_EQ(reading.stats().answered, 1);
    }
}

TEST_F(TriviaProgressStoreTest, APullMergesAndPushesOnlyNewerRecordsInOneBatch)
{
    // ruth.1 is newer here (5000 against 4000), ruth.2 is level, ruth.3 has no row, and john.1
    // exists only as a row.
    prefs.setString(storedKey(),
        QStringLiteral(R"({"chapters":{"ruth.1":{"best":2,"runs":1,"updatedAtMs":5000},"ruth.2":{"best":1,"runs":1,"updatedAtMs":3000},)"
                       R"("ruth.3":{"runs":1,"updatedAtMs":0}},"stats":{"answered":4,"bestHardRun":3,"updatedAtMs":2000}})"));
    seedRow(TriviaProgressStore::kCollection, QStringLiteral("ch:ruth.1"), TriviaChapterResult{4, 5, 1, 100, {}, 4000}.toJson(), 4000);
    seedRow(TriviaProgressStore::kCollection, QStringLiteral("ch:ruth.2"), TriviaChapterResult{1, 3, 1, 0, {}, 3000}.toJson(), 3000);
    seedRow(TriviaProgressStore::kCollection, QStringLiteral("ch:john.1"), TriviaChapterResult{3, 3, 1, 900, {"j"}, 900}.toJson(), 900);
    seedRow(TriviaProgressStore::kCollection, QStringLiteral("stats"), TriviaStats{9, 7, 0, 0, 6, 1, 8000}.toJson(), 8000);
    emulator.clearRequestLog();
    QSignalSpy notified(&store, &TriviaProgressStore::changed);
    load(store);
    ASSERT_TRUE(waitFor([&] { return rowPosts() == 1 && !store.chapters().value(QStringLiteral("john.1")).missed.isEmpty(); }));
    // Leaves time for a second post or notice to show up; without it the exact counts below could
    // pass too early.
    TestSupport::pumpEventsFor(50ms);
    EXPECT_EQ(notified.count(), 2) << "the load and the merge";
    // The merge is by field and not by record: best 4 and total 5 come from the row, the time 5000
    // from the local record.
    EXPECT_EQ(store.resultFor(QStringLiteral("ruth"), 1), (TriviaChapterResult{4, 5, 1, 100, {}, 5000}));
    // bestHardRun is 3, the local value, although the row is newer: the larger of 3 and 1 is kept.
    EXPECT_EQ(store.stats(), (TriviaStats{9, 7, 0, 0, 6, 3, 8000}));
    EXPECT_EQ(store.completedCount(), 4);
    EXPECT_TRUE(prefs.getString(storedKey())->contains("john.1")) << "the merge is persisted";

    // Newer than its row (ruth.1), without a row (ruth.3, even at time 0); the equal ones and
    // the statistics the pull adopted stay.
    EXPECT_EQ(rowPosts(), 1);
    EXPECT_EQ(row(TriviaProgressStore::kCollection, QStringLiteral("ch:ruth.1"))["data"]["best"], 4);
    EXPECT_EQ(rowTimeMs(TriviaProgressStore::kCollection, QStringLiteral("ch:ruth.1")), 5000);
    EXPECT_EQ(rowTimeMs(TriviaProgressStore::kCollection, QStringLiteral("ch:ruth.3")), 0);
    EXPECT_EQ(rowTimeMs(TriviaProgressStore::kCollection, QStringLiteral("stats")), 8000);
    EXPECT_EQ(UserRowSyncRefresh::namesForTesting(), QStringList({TriviaProgressStore::kCollection}));
}

TEST_F(TriviaProgressStoreTest, APullThatReturnsAfterAUserSwitchIsDropped)
{
    load(store);
    // Added after the load, so only the slowed pull can bring it in.
    seedRow(TriviaProgressStore::kCollection, QStringLiteral("ch:ruth.1"), TriviaChapterResult{4, 5, 1, 100, {}, 4000}.toJson(), 4000);
    slowNextFetch();
    // Started and not awaited: the user must change while the fetch is under way.
    auto syncing = TestSupport::start(store.syncFromRemote());
    UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
    ASSERT_TRUE(TestSupport::waitUntilReady(syncing, 5s));
    EXPECT_TRUE(store.chapters().isEmpty());
    // Nothing may be written under the new user's key, or one user's progress would turn up in
    // another's.
    EXPECT_FALSE(prefs.contains(QStringLiteral("bible_trivia_progress_user_someone-else")));
}
