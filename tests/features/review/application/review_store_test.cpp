/*
 * Tests the store that keeps each card's Leitner state, on the device and in step with the user's
 * rows on the server. A grade loads the store if needed, changes the map, writes it as JSON under
 * a key for the current user and, when signed in, sends the card's row. A sync goes the other way:
 * rows are fetched, merged by grading time, and local states that are ahead are pushed back. The
 * first fixture works on in-memory preferences alone, and the second adds a backend emulator. Both
 * clear the shared UserRowSyncRefresh registry so that one test's stores do not reach into the
 * next.
 */
#include "features/review/application/review_store.h"

#include "backend_test_fixture.h"
#include "services/preferences/kept_aside_values.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/iso_time.h"
#include "utils/log.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// The collection name followed by the user's namespace. The tests that sign in build theirs from
// UserSession::currentNamespace() instead.
const QString kReviewKey = QStringLiteral("review_leitner_user_1");

ReviewCard reviewCard(const QString &id)
{
    ReviewCard card;
    card.id = id;
    // The deck is the part before the first colon, "lexicon" for "lexicon:G0026". An id without a
    // colon, such as "a", is its own deck.
    card.deck = id.section(QLatin1Char(':'), 0, 0);
    return card;
}

QStringList reviewIds(const QList<ReviewCard> &cards)
{
    QStringList ids;
    for (const ReviewCard &card : cards) {
        ids.append(card.id);
    }
    return ids;
}

// The row times are fixed at the epoch, so in the merge tests any order between states has to come
// from the data itself. A tombstone is a row with a deletion time, and it still carries data.
SyncedRow leitnerSyncedRow(const char *id, const char *data, bool tombstone = false)
{
    SyncedRow row{QString::fromLatin1(id), Json::parse(data), QDateTime::fromMSecsSinceEpoch(0), std::nullopt};
    if (tombstone) {
        row.deletedAt = QDateTime::fromMSecsSinceEpoch(1);
    }
    return row;
}

// Holds a store over a fake clock and in-memory preferences. The store is given pointers to both,
// so they are declared before it and destroyed after it. The session and the sync registry are
// shared by the whole process, hence the resetting in the destructor.
class ReviewStoreTest : public ::testing::Test
{
protected:
    ReviewStoreTest() { UserRowSyncRefresh::clearForTesting(); }
    ~ReviewStoreTest() override
    {
        UserSession::setFromSupabaseUserId(std::nullopt);
        UserRowSyncRefresh::clearForTesting();
    }

    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime)};
    MemoryPreferenceStore prefs;
    ReviewStore store{ReviewStoreDeps{&prefs, &clock}};
};

TEST_F(ReviewStoreTest, AGradeIsReadBackAfterARestartInTheOrderFirstStored)
{
    EXPECT_FALSE(store.isLoaded());
    // A grade before the first load loads first.
    runTask(store.grade(QStringLiteral("lexicon:G0026"), true));
    EXPECT_TRUE(store.isLoaded());
    clock.advance(1min);
    runTask(store.grade(QStringLiteral("topic:grace"), false));
    clock.advance(1min);
    // Created after the first two grades, so the count covers the third one alone.
    QSignalSpy notified(&store, &ReviewStore::changed);
    runTask(store.grade(QStringLiteral("lexicon:G0026"), true));
    EXPECT_EQ(notified.count(), 1);

    const qint64 t0 = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime).toMSecsSinceEpoch();
    // Two right answers take the lexicon card to box 3, due three days later on 13 March. The
    // wrong one leaves the topic in box 1, due the same day. The lexicon card was graded last, at
    // t0 + 2 minutes = 120000 ms, yet keeps its first place because regrading does not move a
    // card.
    EXPECT_EQ(prefs.getString(kReviewKey),
        QStringLiteral(R"({"lexicon:G0026":{"box":3,"due":"2026-03-13","g":%1},"topic:grace":{"box":1,"due":"2026-03-10","g":%2}})")
            .arg(t0 + 120000)
            .arg(t0 + 60000));

    // A second store over the same preferences stands for the next start of the app; all it can
    // know is what was written.
    ReviewStore restarted{ReviewStoreDeps{&prefs, &clock}};
    runTask(restarted.initialize());
    EXPECT_EQ(restarted.states(), store.states());
    EXPECT_EQ(restarted.states().ids(), QStringList({"lexicon:G0026", "topic:grace"}));
    EXPECT_EQ(restarted.stateOf(QStringLiteral("lexicon:G0026")), (LeitnerState{3, "2026-03-13", t0 + 120000}));
}

TEST_F(ReviewStoreTest, StoredValuesThatDoNotReadGiveTheEmptyMapAndOneBadCardCostsOnlyItself)
{
    // A value is kept aside when it is not a JSON object or when a card has a field of the wrong
    // type, such as a box of "3". An empty value holds nothing to save, and an entry that is no
    // object at all, like "a":5, is skipped without a copy. An empty object reads as a card with
    // default values.
    const struct
    {
        const char *stored;
        QStringList ids;
        bool keptAside;
    } cases[] = {
        {"not json", {}, true},
        {"[1,2]", {}, true},
        {"", {}, false},
        {R"({"a":5,"b":{"box":3}})", {"b"}, false},
        {R"({"a":{"box":"3"},"b":{"box":2,"due":"2026-03-11"},"c":{"due":7},"d":{}})", {"b", "d"}, true},
    };
    for (const auto &c : cases) {
        MemoryPreferenceStore own;
        own.setString(kReviewKey, QString::fromUtf8(c.stored));
        ReviewStore reading{ReviewStoreDeps{&own, &clock}};
        runTask(reading.initialize());
        EXPECT_TRUE(reading.isLoaded());
        EXPECT_EQ(reading.states().ids(), c.ids) << c.stored;
        // The copy is the whole stored text, including the cards that did read, and takes number 1
        // because these preferences hold no earlier copy.
        EXPECT_EQ(own.getString(KeptAsideValues::copyKey(kReviewKey, 1)),
            c.keptAside ? std::optional<QString>(QString::fromUtf8(c.stored)) : std::nullopt)
            << c.stored;
    }

    MemoryPreferenceStore own;
    own.setString(kReviewKey, QStringLiteral(R"({"a":5,"b":{"box":3}})"));
    ReviewStore reading{ReviewStoreDeps{&own, &clock}};
    runTask(reading.initialize());
    // A missing date reads as empty and a missing g as 0.
    EXPECT_EQ(reading.stateOf(QStringLiteral("b")), (LeitnerState{3, "", 0}));

    // The next grade keeps the readable cards of a damaged value.
    own.setString(kReviewKey, QStringLiteral(R"({"x":{"box":"bad"},"b":{"box":4,"due":"2026-03-01"}})"));
    // A second initialize reads the key again, so the store takes up the damaged value set just
    // above.
    runTask(reading.initialize());
    runTask(reading.grade(QStringLiteral("c"), true));
    EXPECT_TRUE(own.getString(kReviewKey)->contains(QStringLiteral(R"("b":{"box":4,"due":"2026-03-01"})")));
    EXPECT_EQ(
        own.getString(KeptAsideValues::copyKey(kReviewKey, 1)), QStringLiteral(R"({"x":{"box":"bad"},"b":{"box":4,"due":"2026-03-01"}})"));
}

// A row whose kind changed under its text (or one of a kind this build does not know) is
// kept aside whole and announced before the next grade writes the key, so the cards it
// holds can still be found.
TEST_F(ReviewStoreTest, ARowOfTheWrongKindIsKeptAsideBeforeAGradeWritesOverIt)
{
    const QByteArray twoCards = QByteArrayLiteral(R"({"a":{"box":3,"due":"2026-03-12"},"b":{"box":2,"due":"2026-03-11"}})");
    // The first three rows hold good JSON under the wrong type, the fourth has a type outside the
    // known ones, and the last is a true number. None may be read as cards.
    const StoredRow rows[] = {{int(PreferenceType::Int), twoCards}, {int(PreferenceType::Bool), twoCards},
        {int(PreferenceType::StringList), twoCards}, {99, twoCards}, {int(PreferenceType::Int), QByteArrayLiteral("12")}};
    for (const StoredRow &row : rows) {
        SCOPED_TRACE(row.type);
        MemoryPreferenceStore own;
        own.setStoredRow(kReviewKey, row);
        // The announcer is one shared object, so a spy made afresh for each row counts that row's
        // announcements alone.
        QSignalSpy kept(&KeptAsideValues::instance(), &KeptAsideValues::keptAside);
        ReviewStore reading{ReviewStoreDeps{&own, &clock}};
        runTask(reading.initialize());
        EXPECT_TRUE(reading.states().isEmpty());
        EXPECT_EQ(own.storedRow(KeptAsideValues::copyKey(kReviewKey, 1)), std::optional<StoredRow>(row));
        EXPECT_EQ(kept.count(), 1);

        // This write replaces the stored row, so the copy is now the one place where the old cards
        // remain.
        runTask(reading.grade(QStringLiteral("c"), true));
        EXPECT_EQ(reading.states().ids(), QStringList({"c"}));
        EXPECT_EQ(own.storedRow(KeptAsideValues::copyKey(kReviewKey, 1)), std::optional<StoredRow>(row)) << "the copy outlives the write";
        // A second start reads the new value and makes no second copy.
        ReviewStore restarted{ReviewStoreDeps{&own, &clock}};
        runTask(restarted.initialize());
        EXPECT_EQ(restarted.states().ids(), QStringList({"c"}));
        EXPECT_FALSE(own.contains(KeptAsideValues::copyKey(kReviewKey, 2)));
    }
}

TEST(ReviewStoreCodec, TheWrittenFormAndAnyOtherSpellingOfItReadAlike)
{
    LeitnerStateMap states;
    states.insert(QStringLiteral("lexicon:G0026"), LeitnerState{3, "2026-03-13", 1773144000000});
    states.insert(QStringLiteral("topic:\"quoted\" é"), LeitnerState{1, "", 0});
    // A box below 1 is odd but must survive the round trip unchanged; the codec does not clamp it.
    states.insert(QStringLiteral("catechism:wsc:1"), LeitnerState{-2, "2026-03-10", 7});
    const QByteArray written = ReviewStore::encodeStates(states);
    // A g of 0 is left out of the written form, while an empty date is written.
    EXPECT_EQ(parseJson(written),
        Json::parse(R"({"lexicon:G0026":{"box":3,"due":"2026-03-13","g":1773144000000},)"
                    R"("topic:\"quoted\" é":{"box":1,"due":""},"catechism:wsc:1":{"box":-2,"due":"2026-03-10","g":7}})"));
    QString problem;
    EXPECT_EQ(ReviewStore::decodeStates(written, problem), states);
    EXPECT_TRUE(problem.isEmpty());

    const QByteArray respelled = R"({ "lexicon:G0026" : {"g":1773144000000.9, "due":"2026-03-13", "box":3.5, "extra":[1,{"box":"x"}]},
        "topic:\"quoted\" \u00e9":{"box":1},"catechism:wsc:1":{"box":-2,"due":"2026-03-10","g":7}})";
    EXPECT_EQ(ReviewStore::decodeStates(respelled, problem), states);
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();

    // Cut short: nothing reads.
    EXPECT_TRUE(ReviewStore::decodeStates(written.left(written.size() - 1), problem).isEmpty());
    EXPECT_FALSE(problem.isEmpty());
}

TEST_F(ReviewStoreTest, DueLearnedAndPrefixQueriesReadTheMap)
{
    prefs.setString(kReviewKey,
        QStringLiteral(R"({"topic:a":{"box":5,"due":"2026-03-01"},"lexicon:b":{"box":2,"due":"2026-03-11"},)"
                       R"("topic:c":{"box":3,"due":"2026-03-10"},"lexicon:d":{"box":6,"due":"2026-04-01"},"topic:e":{"box":1,"due":""}})"));
    runTask(store.initialize());
    const QList<ReviewCard> cards = {reviewCard("lexicon:new"), reviewCard("topic:a"), reviewCard("lexicon:b"), reviewCard("topic:c"),
        reviewCard("lexicon:d"), reviewCard("topic:e")};
    // Today is 10 March. The card never graded, the one due today and the one without a date are
    // all due, and so is the overdue box 5 card, though it also counts as learned. The card due on
    // the 11th is not. The result keeps the order of the cards passed in.
    EXPECT_EQ(reviewIds(store.dueCards(cards)), QStringList({"lexicon:new", "topic:a", "topic:c", "topic:e"}));
    // Boxes 5 and 6 count as learned; box 3 does not.
    EXPECT_EQ(store.learnedCount(cards), 2);
    EXPECT_EQ(store.learnedCount({reviewCard("lexicon:new")}), 0);

    // The states come in the order of the stored map, with the lexicon cards between them left
    // out.
    const QList<LeitnerState> topics = store.statesWithPrefix(QStringLiteral("topic:"));
    ASSERT_EQ(topics.size(), 3);
    EXPECT_EQ(topics[0].box, 5);
    EXPECT_EQ(topics[1].box, 3);
    EXPECT_EQ(topics[2].box, 1);
    EXPECT_TRUE(store.statesWithPrefix(QStringLiteral("catechism:")).isEmpty());
}

TEST_F(ReviewStoreTest, ResettingForgetsOnlyKnownCardsAndDoesNothingForNone)
{
    runTask(store.grade(QStringLiteral("a"), true));
    runTask(store.grade(QStringLiteral("b"), true));
    runTask(store.grade(QStringLiteral("c"), true));
    const std::optional<QString> before = prefs.getString(kReviewKey);

    QSignalSpy notified(&store, &ReviewStore::changed);
    // Neither id has a state, so there is no signal and the stored text stays the same.
    runTask(store.resetCards({QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(notified.count(), 0);
    EXPECT_EQ(prefs.getString(kReviewKey), before);

    QStringList removed;
    // The returned map is not used here, and the store's own map is unchanged. The removed ids
    // follow the order of the request, each one once, without the unknown "x".
    store.states().without({"c", "x", "a", "c"}, removed);
    EXPECT_EQ(removed, QStringList({"c", "a"}));

    runTask(store.resetCards({QStringLiteral("c"), QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("c")}));
    // Two cards go, but the change is announced once.
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(store.states().ids(), QStringList({"b"}));
    EXPECT_FALSE(prefs.getString(kReviewKey)->contains(QStringLiteral(R"("a")")));
}

TEST(ReviewStoreMerge, TheNewerGradingWinsTiesGoToTheHigherBoxAndTombstonesRemoveNothing)
{
    LeitnerStateMap local;
    local.insert(QStringLiteral("older"), LeitnerState{2, "2026-03-11", 100});
    local.insert(QStringLiteral("tie"), LeitnerState{3, "2026-03-13", 100});
    local.insert(QStringLiteral("same"), LeitnerState{3, "2026-03-13", 100});
    local.insert(QStringLiteral("newer"), LeitnerState{4, "2026-03-17", 300});

    // The higher g wins: 200 beats 100, and 299 loses to 300. At an equal g the higher box wins,
    // and with equal boxes the local state stays even if the dates differ. An id not known here is
    // adopted. Tombstones change nothing, even with a g of 900 against 300.
    const struct
    {
        SyncedRow row;
        bool adopted;
    } cases[] = {
        {leitnerSyncedRow("older", R"({"box":1,"due":"2026-03-10","g":200})"), true},
        {leitnerSyncedRow("tie", R"({"box":4,"due":"2026-03-17","g":100})"), true},
        {leitnerSyncedRow("same", R"({"box":3,"due":"2026-03-20","g":100})"), false},
        {leitnerSyncedRow("newer", R"({"box":5,"due":"2026-03-24","g":299})"), false},
        {leitnerSyncedRow("unknown", R"({"box":2,"due":"2026-03-11"})"), true},
        {leitnerSyncedRow("gone", R"({"box":5,"due":"2026-03-24","g":900})", true), false},
        {leitnerSyncedRow("newer", R"({"box":1,"due":"2026-03-10","g":900})", true), false},
    };
    for (const auto &c : cases) {
        const auto [changed, merged] = ReviewStore::mergeStates(local, {c.row});
        EXPECT_EQ(changed, c.adopted) << c.row.id.toStdString();
        // An adopted row must show up exactly as its data reads. Otherwise the local value stands,
        // which for "gone" is no value at all.
        const std::optional<LeitnerState> expected
            = c.adopted ? std::optional<LeitnerState>(LeitnerState::fromJson(c.row.data)) : local.value(c.row.id);
        EXPECT_EQ(merged.value(c.row.id), expected) << c.row.id.toStdString();
    }
    // An empty object still decodes, to default values, and counts as a change because the id is
    // new.
    const auto [changed, merged] = ReviewStore::mergeStates(local, {leitnerSyncedRow("unknown", "{}")});
    EXPECT_TRUE(changed);
    EXPECT_EQ(merged.ids(), QStringList({"older", "tie", "same", "newer", "unknown"})) << "a new card goes last";
    // A live row that cannot be decoded fails the whole merge, whereas decodeStates drops a bad
    // card and goes on.
    EXPECT_THROW(ReviewStore::mergeStates(local, {leitnerSyncedRow("older", R"({"box":"2"})")}), JsonDecodeError);
    // A tombstone is not read.
    EXPECT_NO_THROW(ReviewStore::mergeStates(local, {leitnerSyncedRow("older", R"({"box":"2"})", true)}));
}

// Runs the store as a signed-in user against the backend emulator, so the rows it sends can be
// read back. The clock is fixed, which lets a test compare the time stamps of rows exactly.
class ReviewStoreSyncTest : public BackendTest
{
protected:
    void SetUp() override
    {
        UserRowSyncRefresh::clearForTesting();
        // Signing in comes before any load, because the preference key and the owner of the rows
        // follow from the session.
        signInAsServiceClient();
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime));
    }
    void TearDown() override { UserRowSyncRefresh::clearForTesting(); }

    // initialize finishes without waiting for the fetch it starts, so this waits for one more
    // finished pull in the log than before. Counting first keeps an earlier pull from passing for
    // the new one. The merge may still be running when this returns, so tests wait for its effects
    // separately.
    void load(ReviewStore &target)
    {
        const qsizetype before = pulls();
        runTask(target.initialize());
        ASSERT_TRUE(waitFor([&] { return pulls() > before; }));
    }
    qsizetype pulls() const { return log.linesStartingWith(QStringLiteral("[RowSync:review_leitner] pull OK")).size(); }

    // The update time is fixed at the start of 2026, so a row that is later pushed can be told
    // from an untouched one by its stamp.
    void seedRow(const QString &owner, const char *id, const char *data, bool tombstone = false)
    {
        emulator.seed(UserRowSync::kTable,
            Json{{"user_id", ss(owner)}, {"collection", "review_leitner"}, {"id", id}, {"data", Json::parse(data)},
                {"updated_at", "2026-01-01T00:00:00Z"}, {"deleted_at", tombstone ? Json("2026-01-02T00:00:00Z") : Json(nullptr)}});
    }
    // Gives null as long as the row is absent, which lets the tests poll for its arrival.
    Json row(const QString &id) const
    {
        for (const Json &value : emulator.rows(UserRowSync::kTable)) {
            if (value["collection"] == "review_leitner" && value["id"] == ss(id)) {
                return value;
            }
        }
        return nullptr;
    }
    // Counts both ways of writing a row, so a result of 0 means that nothing was sent at all.
    int writes() const
    {
        const QString rows = QStringLiteral("/rest/v1/user_synced_rows");
        return emulator.requestCount(QStringLiteral("POST"), rows) + emulator.requestCount(QStringLiteral("PATCH"), rows);
    }
    // The next read of the synced rows answers after half a second.
    void slowNextFetch()
    {
        // The fault matches a single GET, so a push made in the meantime is not held up.
        emulator.injectFault(Json{{"match", {{"method", "GET"}, {"path_re", "user_synced_rows"}}}, {"times", 1},
            {"action", {{"type", "delay_head_ms"}, {"ms", 500}}}});
    }

    LogCapture log;
    MemoryPreferenceStore prefs;
    ReviewStore store{ReviewStoreDeps{&prefs, &clock}};
};

TEST_F(ReviewStoreSyncTest, AGradeSendsItsRowStampedWithTheGradingTime)
{
    load(store);
    runTask(store.grade(QStringLiteral("lexicon:G0026"), true));
    ASSERT_TRUE(waitFor([&] { return !row(QStringLiteral("lexicon:G0026")).is_null(); }));
    const Json sent = row(QStringLiteral("lexicon:G0026"));
    EXPECT_EQ(sent["data"], store.stateOf(QStringLiteral("lexicon:G0026"))->toJson());
    // The clock has not moved since the grade, so its time is the grading time that the row must
    // carry.
    EXPECT_EQ(IsoTime::parseLocal(qs(sent["updated_at"].get<std::string>()))->toMSecsSinceEpoch(), clock.nowMs());
    EXPECT_EQ(UserRowSyncRefresh::namesForTesting(), QStringList({"review_leitner"}));

    // Another device adopts it on its load.
    MemoryPreferenceStore otherPrefs;
    ReviewStore other{ReviewStoreDeps{&otherPrefs, &clock}};
    load(other);
    // The finished pull does not yet mean that the row is merged, hence a second wait.
    ASSERT_TRUE(waitFor([&] { return other.stateOf(QStringLiteral("lexicon:G0026")).has_value(); }));
    EXPECT_EQ(other.stateOf(QStringLiteral("lexicon:G0026")), store.stateOf(QStringLiteral("lexicon:G0026")));
    EXPECT_TRUE(otherPrefs.getString(QStringLiteral("review_leitner_") + UserSession::currentNamespace())->contains("lexicon:G0026"));
}

TEST_F(ReviewStoreSyncTest, AGradeWhileTheFetchRunsIsMergedAndPushed)
{
    load(store);
    // Seeded after the load, so the fetch started below is the first to find this row.
    seedRow(userId, "remote", R"({"box":4,"due":"2026-03-17","g":1000})");
    slowNextFetch();
    // Started without waiting for it, so the grade on the next line lands inside the half-second
    // delay.
    auto syncing = TestSupport::start(store.syncFromRemote());
    runTask(store.grade(QStringLiteral("local"), true));
    ASSERT_TRUE(TestSupport::waitUntilReady(syncing, 5s));
    // The grade's card comes first and the fetched one is added behind it. Merging into a map
    // copied before the fetch would have lost "local".
    EXPECT_EQ(store.states().ids(), QStringList({"local", "remote"}));
    EXPECT_EQ(store.stateOf(QStringLiteral("remote")), (LeitnerState{4, "2026-03-17", 1000}));
    ASSERT_TRUE(waitFor([&] { return !row(QStringLiteral("local")).is_null(); }));
    EXPECT_TRUE(prefs.getString(QStringLiteral("review_leitner_") + UserSession::currentNamespace())->contains("remote"));
}

TEST_F(ReviewStoreSyncTest, ASignInDuringTheFetchDropsIt)
{
    load(store);
    seedRow(userId, "remote", R"({"box":4,"due":"2026-03-17","g":1000})");
    slowNextFetch();
    auto syncing = TestSupport::start(store.syncFromRemote());
    // The namespace changes while the old user's rows are still on their way.
    UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
    ASSERT_TRUE(TestSupport::waitUntilReady(syncing, 5s));
    // The late answer may reach neither the map nor the new user's key; otherwise one user's
    // progress would end up with another.
    EXPECT_FALSE(store.stateOf(QStringLiteral("remote")));
    EXPECT_FALSE(prefs.contains(QStringLiteral("review_leitner_user_someone-else")));
}

TEST_F(ReviewStoreSyncTest, OnlyStatesNewerThanTheirRowsArePushed)
{
    // Three cases: "unversioned" has no row yet and a g of 0, "same" matches its row's g of 500,
    // and "ahead" has 700 against 600. The first and the last must be pushed.
    prefs.setString(QStringLiteral("review_leitner_") + UserSession::currentNamespace(),
        QStringLiteral(R"({"unversioned":{"box":2,"due":"2026-03-11"},"same":{"box":3,"due":"2026-03-13","g":500},)"
                       R"("ahead":{"box":3,"due":"2026-03-13","g":700}})"));
    seedRow(userId, "same", R"({"box":3,"due":"2026-03-13","g":500})");
    seedRow(userId, "ahead", R"({"box":2,"due":"2026-03-11","g":600})");
    // Cleared before the load, so the count of requests below covers this one sync.
    emulator.clearRequestLog();
    load(store);
    ASSERT_TRUE(waitFor([&] {
        return row(QStringLiteral("unversioned"))["data"] == Json::parse(R"({"box":2,"due":"2026-03-11"})")
            && row(QStringLiteral("ahead"))["data"]["g"] == 700;
    }));
    EXPECT_EQ(IsoTime::parseLocal(qs(row(QStringLiteral("unversioned"))["updated_at"].get<std::string>()))->toMSecsSinceEpoch(), 0)
        << "a g of 0 pushes the epoch";
    // Still the time the row was seeded with, so no write has touched it.
    EXPECT_EQ(IsoTime::parseLocal(qs(row(QStringLiteral("same"))["updated_at"].get<std::string>())),
        QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC))
        << "an equal g is not pushed";
    EXPECT_EQ(emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/rest/v1/user_synced_rows")), 1) << "one batch";
}

TEST_F(ReviewStoreSyncTest, ResettingUnknownCardsSendsNothingAndKnownOnesAreTombstoned)
{
    load(store);
    runTask(store.grade(QStringLiteral("a"), true));
    ASSERT_TRUE(waitFor([&] { return !row(QStringLiteral("a")).is_null(); }));
    emulator.clearRequestLog();
    runTask(store.resetCards({QStringLiteral("nope")}));
    // A wrong push would leave a moment later, so the event loop runs briefly before the count is
    // taken.
    TestSupport::pumpEventsFor(50ms);
    EXPECT_EQ(writes(), 0);

    runTask(store.resetCards({QStringLiteral("a")}));
    ASSERT_TRUE(waitFor([&] { return !row(QStringLiteral("a"))["deleted_at"].is_null(); }));
    EXPECT_EQ(row(QStringLiteral("a"))["data"]["box"], 2) << "a tombstone keeps its last data";
}

TEST_F(ReviewStoreSyncTest, ATombstonedRowKeepsAnotherDevicesState)
{
    const QString key = QStringLiteral("review_leitner_") + UserSession::currentNamespace();
    // Graded at 900, after the tombstoned row's 800, so the local state is the newer one and must
    // stay.
    prefs.setString(key, QStringLiteral(R"({"kept":{"box":4,"due":"2026-03-17","g":900}})"));
    seedRow(userId, "kept", R"({"box":1,"due":"2026-03-10","g":800})", true);
    // There is no local state for this one, and a tombstone does not create it, however high its
    // g.
    seedRow(userId, "never-here", R"({"box":5,"due":"2026-03-24","g":950})", true);
    load(store);
    EXPECT_EQ(store.states().ids(), QStringList({"kept"}));
    EXPECT_EQ(store.stateOf(QStringLiteral("kept"))->box, 4);
    // Graded after the reset elsewhere: pushed back, which revives the row.
    ASSERT_TRUE(waitFor([&] { return row(QStringLiteral("kept"))["deleted_at"].is_null(); }));
    EXPECT_EQ(row(QStringLiteral("kept"))["data"]["g"], 900);
}

TEST_F(ReviewStoreSyncTest, ARowThatDoesNotDecodeEndsTheRunBeforeAnythingChanges)
{
    load(store);
    runTask(store.grade(QStringLiteral("mine"), true));
    ASSERT_TRUE(waitFor([&] { return !row(QStringLiteral("mine")).is_null(); }));
    clock.advance(1h);
    runTask(store.grade(QStringLiteral("mine"), true));
    // This row is a tombstone, which mergeStates passes over without reading, yet its unreadable
    // box still ends the sync.
    seedRow(userId, "bad", R"({"box":"two"})", true);
    seedRow(userId, "fine", R"({"box":3,"due":"2026-03-13","g":5})");
    // Waits until the second grade has arrived, so no push is left over to be counted later or to
    // overwrite the row seeded next.
    ASSERT_TRUE(waitFor([&] { return row(QStringLiteral("mine"))["data"]["box"] == 3; }));
    // Puts an older version on the server. The local state is now ahead, so a run that got past
    // the bad row would have something to push.
    seedRow(userId, "mine", R"({"box":2,"due":"2026-03-11","g":1})");
    emulator.clearRequestLog();
    EXPECT_THROW(runTask(store.syncFromRemote()), JsonDecodeError);
    // The good row is not adopted either: a run takes over all of its rows or none.
    EXPECT_FALSE(store.stateOf(QStringLiteral("fine")));
    TestSupport::pumpEventsFor(50ms);
    EXPECT_EQ(writes(), 0) << "nothing pushed";

    // Started by a load, the failure is logged and the store goes on.
    load(store);
    ASSERT_TRUE(waitFor([&] { return log.contains(QStringLiteral("[uncaught]")); }));
    EXPECT_EQ(store.stateOf(QStringLiteral("mine"))->box, 3);
}

} // namespace
