// The recent and saved analyses: keys, recording, the stored value, and the row sync with
// the backend emulator across users.

#include "services/analysis/analysis_activity_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/iso_time.h"

#include "backend_test_fixture.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Builds entries at small offsets from one fixed morning and follows them through keys, JSON,
// merging and storage. The entry and merge tests work on plain values, without preferences or a
// network. The fixture's tests run the store itself: recording changes a list, the stored value
// and then the backend's rows, while loading reads the value of the current user and starts a
// pull. The user id of the session is shared state that decides which stored value is read, and
// some tests change it midway.
const QDateTime kMorning = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::LocalTime);

// The same text serves as the id and as the book's name. Without an end the reference is a single
// verse.
AnalysisActivityRef activityRef(const char *book, int chapter, int verse, std::optional<int> end = std::nullopt)
{
    return AnalysisActivityRef{QString::fromUtf8(book), QString::fromUtf8(book), chapter, verse, end};
}

// Leaves type and shares at their defaults; tests that need them set them afterwards.
AnalysisActivityEntry entry(const QString &kind, QList<AnalysisActivityRef> refs, const QDateTime &at)
{
    AnalysisActivityEntry e;
    e.kind = kind;
    e.refs = std::move(refs);
    e.at = at;
    return e;
}

// Keeps order and duplicates, so a key that occurs twice in a list can be noticed.
QStringList keysOf(const QList<AnalysisActivityEntry> &entries)
{
    QStringList out;
    for (const AnalysisActivityEntry &e : entries) {
        out.append(e.dedupKey());
    }
    return out;
}

// The row's id is the entry's key and its update time is the entry's own time, so moving at is
// what makes a row newer or older in these tests. Without deletedAt the row is live.
SyncedRow syncedRow(const AnalysisActivityEntry &e, std::optional<QDateTime> deletedAt = std::nullopt)
{
    return SyncedRow{e.dedupKey(), e.toJson(), e.at, deletedAt};
}

} // namespace

TEST(AnalysisActivityEntryTest, KeysIgnoreRefOrderTimeAndResults)
{
    AnalysisActivityEntry a = entry(QStringLiteral("reference"), {activityRef("john", 3, 16), activityRef("romans", 5, 8, 9)}, kMorning);
    AnalysisActivityEntry b
        = entry(QStringLiteral("reference"), {activityRef("romans", 5, 8, 9), activityRef("john", 3, 16)}, kMorning.addDays(1));
    // Type and shares now differ as well as the order and the day, and the key must still be
    // equal.
    b.type = QStringLiteral("parallel");
    b.shares = {AnalysisShare{QStringLiteral("grace"), 60}};
    // A missing end is written as the verse itself, which turns 16 into 16-16; the references come
    // in an order of their own, whichever way they were passed.
    EXPECT_EQ(a.dedupKey(), "reference|john.3:16-16+romans.5:8-9");
    EXPECT_EQ(a.dedupKey(), b.dedupKey());
    // A verse and the range from it to itself are one activity; the kind takes part.
    EXPECT_EQ(entry(QStringLiteral("topic"), {activityRef("john", 3, 16)}, kMorning).dedupKey(),
        entry(QStringLiteral("topic"), {activityRef("john", 3, 16, 16)}, kMorning).dedupKey());
    EXPECT_NE(entry(QStringLiteral("topic"), {activityRef("john", 3, 16)}, kMorning).dedupKey(),
        entry(QStringLiteral("synthesis"), {activityRef("john", 3, 16)}, kMorning).dedupKey());

    // The book's name is taken from the label by removing the chapter and verses at its end. The
    // leading 1 has to survive that, and a label without numbers, like "Jude" below, is taken
    // whole.
    const AnalysisActivityRef labelled
        = AnalysisActivityRef::fromLabel(QStringLiteral("1-john"), 3, QStringLiteral("1 John 3:16-18"), 16, 18);
    EXPECT_EQ(labelled.book, "1 John");
    EXPECT_EQ(AnalysisActivityRef::fromLabel(QStringLiteral("jude"), 1, QStringLiteral("Jude"), 3).book, "Jude");
}

TEST(AnalysisActivityEntryTest, EntriesRoundTripAndUnreadableOnesAreDropped)
{
    AnalysisActivityEntry e
        = entry(QStringLiteral("interpretive"), {activityRef("john", 3, 16), activityRef("john", 3, 17, 18)}, kMorning.addMSecs(250));
    e.shares = {AnalysisShare{QStringLiteral("Love"), 70}};
    const Json json = e.toJson();
    // Optional parts are written only when set: "e" appears just for the range 17-18, and the
    // empty type is absent. The time is local and carries no offset, so the text is the same in
    // whatever zone the test runs.
    EXPECT_EQ(json,
        Json::parse(R"({"kind":"interpretive","refs":[{"id":"john","b":"john","c":3,"v":16},{"id":"john","b":"john","c":3,"v":17,"e":18}],
        "shares":[{"n":"Love","p":70}],"at":"2026-03-01T09:00:00.250"})"));
    EXPECT_EQ(AnalysisActivityEntry::fromJson(json), e);
    e.type = QStringLiteral("contrast");
    EXPECT_EQ(AnalysisActivityEntry::fromJson(e.toJson())->type, "contrast");

    // Kind, a time that can be parsed and at least one readable reference are needed. In the last
    // row one reference lacks its chapter and the other is a number, so none remains. Fractions of
    // a second and an offset are accepted in the time.
    const struct
    {
        const char *json;
        bool readable;
    } cases[] = {
        {R"({"kind":"topic","refs":[{"id":"john","c":3,"v":16}],"at":"2026-03-01T09:00:00"})", true},
        {R"({"kind":"topic","refs":[{"id":"john","c":3,"v":16}],"at":"2026-03-01T09:00:00.123456+01:00"})", true},
        {R"({"kind":"topic","refs":[{"id":"john","c":3,"v":16}]})", false},
        {R"({"kind":"topic","refs":[{"id":"john","c":3,"v":16}],"at":"yesterday"})", false},
        {R"({"refs":[{"id":"john","c":3,"v":16}],"at":"2026-03-01T09:00:00"})", false},
        {R"({"kind":"topic","refs":[{"id":"john","v":16}, 4],"at":"2026-03-01T09:00:00"})", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AnalysisActivityEntry::fromJson(Json::parse(c.json)).has_value(), c.readable) << c.json;
    }
    // Defaults and cut numbers.
    const auto lenient = AnalysisActivityEntry::fromJson(Json::parse(
        R"({"kind":"topic","refs":[{"id":"john","c":3.7,"v":16}],"shares":[{"p":12.9},{"n":"x"},"y"],"at":"2026-03-01T09:00:00"})"));
    ASSERT_TRUE(lenient.has_value());
    // Without "b" the id stands in for the book's name.
    EXPECT_EQ(lenient->refs.front().book, "john");
    EXPECT_EQ(lenient->refs.front().chapter, 3);
    // Shares are read leniently: a missing name becomes empty, a missing percentage 0, and 12.9 is
    // cut to 12. "y" is no object and is left out.
    EXPECT_EQ(lenient->shares, (QList<AnalysisShare>{{"", 12}, {"x", 0}}));
}

TEST(AnalysisActivityEntryTest, MergingTakesNewerLiveRowsAndKeepsTwentyNewestFirst)
{
    const AnalysisActivityEntry older = entry(QStringLiteral("topic"), {activityRef("john", 3, 16)}, kMorning);
    const AnalysisActivityEntry other = entry(QStringLiteral("topic"), {activityRef("john", 1, 1)}, kMorning.addSecs(60));
    AnalysisActivityEntry newer = older;
    // A copy with a later time has the same key, so it competes with the older entry instead of
    // standing beside it.
    newer.at = kMorning.addSecs(120);
    newer.type = QStringLiteral("remote");
    const AnalysisActivityEntry removed = entry(QStringLiteral("topic"), {activityRef("acts", 2, 1)}, kMorning.addSecs(300));

    // The row at 120 s replaces the local entry from the morning itself and moves ahead of the one
    // at 60 s. The deleted row has the latest time of all, 300 s, and still must not appear.
    auto [changed, merged] = AnalysisActivityStore::mergeEntries({older, other}, {syncedRow(newer), syncedRow(removed, kMorning)});
    EXPECT_TRUE(changed);
    ASSERT_EQ(merged.size(), 2);
    EXPECT_EQ(merged[0], newer);
    EXPECT_EQ(merged[1], other);
    // An older or equal row changes nothing.
    auto [same, kept] = AnalysisActivityStore::mergeEntries({newer, other}, {syncedRow(older), syncedRow(other)});
    EXPECT_FALSE(same);
    EXPECT_EQ(kept, QList<AnalysisActivityEntry>({newer, other}));
    // Of two local entries with one key the front one is compared.
    AnalysisActivityEntry front = older;
    // At 600 s the front entry is newer than the row at 120 s. The second copy is older than the
    // row, and comparing that one would wrongly report a change.
    front.at = kMorning.addSecs(600);
    auto [frontChanged, frontMerged] = AnalysisActivityStore::mergeEntries({front, older}, {syncedRow(newer)});
    EXPECT_FALSE(frontChanged);

    QList<SyncedRow> many;
    // Verse i + 1 gets the offset i, so verse 25 is the newest. Keeping twenty leaves the verses
    // 25 down to 6.
    for (int i = 0; i < 25; ++i) {
        many.append(syncedRow(entry(QStringLiteral("topic"), {activityRef("psalms", 1, i + 1)}, kMorning.addSecs(i))));
    }
    auto [grown, list] = AnalysisActivityStore::mergeEntries({}, many);
    ASSERT_EQ(list.size(), 20);
    EXPECT_EQ(list.front().refs.front().verse, 25);
    EXPECT_EQ(list.back().refs.front().verse, 6);

    // The delta: entries the backend lacks or holds older.
    const QList<SyncedRow> delta = AnalysisActivityStore::deltaFor({newer, other, removed}, {syncedRow(older), syncedRow(other)});
    QStringList pushed;
    for (const SyncedRow &row : delta) {
        pushed.append(row.id);
    }
    // The keys follow the order of the local list. The entry that the backend holds with an equal
    // time is not pushed again.
    EXPECT_EQ(pushed, QStringList({newer.dedupKey(), removed.dedupKey()}));
    EXPECT_EQ(delta.front().updatedAt, newer.at);
}

namespace {

class AnalysisActivityStoreTest : public BackendTest
{
protected:
    AnalysisActivityStoreTest() { signInAsServiceClient(); }
    // The registrations are reached through static functions and can outlive a store, so they are
    // cleared to keep them out of the next test.
    ~AnalysisActivityStoreTest() override { UserRowSyncRefresh::clearForTesting(); }

    QString storedKey() const { return QStringLiteral("analysis_activity_user_") + userId; }

    // Recent and saved rows share one table and differ in their collection, so both must not be
    // counted together.
    QList<Json> remoteRows(const QString &collection) const
    {
        QList<Json> out;
        for (const Json &row : emulator.rows(QStringLiteral("user_synced_rows"))) {
            if (row.value("collection", "") == ss(collection)) {
                out.append(row);
            }
        }
        return out;
    }

    // Gives syncs running in the background 100 ms of the event loop before the test switches the
    // user or the store is destroyed.
    void settle() { TestSupport::pumpEventsFor(std::chrono::milliseconds(100)); }

    // Held by the fixture because the store, a local of each test, keeps using it through a
    // pointer.
    MemoryPreferenceStore prefs;
};

} // namespace

TEST_F(AnalysisActivityStoreTest, RecordingPutsTheEntryFirstKeepsTwentyAndPushesIt)
{
    AnalysisActivityStore store(&prefs);
    LogCapture log;
    int notified = 0;
    QObject::connect(&store, &AnalysisActivityStore::changed, [&] { ++notified; });
    // One entry more than the list holds, each a second later than the one before.
    for (int i = 0; i < 21; ++i) {
        runTask(store.recordRecent(entry(QStringLiteral("interpretive"), {activityRef("psalms", 23, i + 1)}, kMorning.addSecs(i))));
    }
    ASSERT_EQ(store.recent().size(), 20);
    EXPECT_EQ(store.recent().front().refs.front().verse, 21);
    // The 21st dropped the oldest.
    EXPECT_EQ(store.recent().back().refs.front().verse, 2);
    EXPECT_EQ(notified, 21);

    // Again: moved to the front with its new time and shares, the length unchanged.
    AnalysisActivityEntry again = entry(QStringLiteral("interpretive"), {activityRef("psalms", 23, 10, 10)}, kMorning.addSecs(100));
    // The range 10-10 has the same key as verse 10 from the loop, so recording it has to replace
    // that entry.
    again.shares = {AnalysisShare{QStringLiteral("Shepherd"), 80}};
    runTask(store.recordRecent(again));
    EXPECT_EQ(store.recent().size(), 20);
    EXPECT_EQ(store.recent().front(), again);
    // The length alone would not show a duplicate, since the list is cut to twenty anyway.
    EXPECT_EQ(keysOf(store.recent()).count(again.dedupKey()), 1);
    EXPECT_TRUE(store.saved().isEmpty());

    runTask(store.recordSaved(entry(QStringLiteral("reference"),
        {activityRef("john", 3, 16), AnalysisActivityRef::fromLabel("romans", 5, "Romans 5:8", 8)}, kMorning.addSecs(200))));
    // The line shows the name of the book, not its id: the second reference got "Romans" from its
    // label, while the first has "john" for both.
    EXPECT_TRUE(log.contains(QStringLiteral("AnalysisActivityStore: recorded SAVED reference john 3:16 + Romans 5:8")))
        << ss(log.lines().join('\n'));

    // Saved under the user's key, and pushed row by row.
    const Json stored = parseJson(*prefs.getString(storedKey()));
    EXPECT_EQ(stored["saved"].size(), 1u);
    EXPECT_EQ(stored["recent"].size(), 20u);
    // The push may still be under way when recording has finished, so the row is waited for.
    ASSERT_TRUE(TestSupport::waitFor([&] { return remoteRows(QStringLiteral("analysis_saved")).size() == 1; }));
    const Json pushed = remoteRows(QStringLiteral("analysis_saved")).front();
    EXPECT_EQ(pushed["id"], "reference|john.3:16-16+romans.5:8-8");
    EXPECT_EQ(pushed["data"]["kind"], "reference");
    EXPECT_EQ(UserRowSyncRefresh::namesForTesting(), QStringList({"analysis_activity"}));
}

TEST_F(AnalysisActivityStoreTest, LoadingFollowsTheUserAndDropsUnreadableEntries)
{
    const AnalysisActivityEntry mine = entry(QStringLiteral("topic"), {activityRef("john", 3, 16)}, kMorning);
    const AnalysisActivityEntry theirs = entry(QStringLiteral("synthesis"), {activityRef("acts", 2, 1)}, kMorning);
    // One readable entry, one without a time, and a "recent" that is no list. Each damaged part is
    // dropped by itself and must not cost the user the entry that can be read.
    prefs.setString(storedKey(),
        toJsonString(Json{{"saved", Json::array({mine.toJson(), Json{{"kind", "topic"}, {"refs", Json::array({mine.refs[0].toJson()})}}})},
            {"recent", "not a list"}}));
    prefs.setString(QStringLiteral("analysis_activity_user_other"), toJsonString(Json{{"recent", Json::array({theirs.toJson()})}}));

    AnalysisActivityStore store(&prefs);
    runTask(store.ensureLoaded());
    EXPECT_EQ(store.saved(), QList<AnalysisActivityEntry>({mine}));
    EXPECT_TRUE(store.recent().isEmpty());

    // Changing the user does not touch the preferences; the next ensureLoaded has to notice the
    // new id and replace both lists.
    UserSession::setFromSupabaseUserId(QStringLiteral("other"));
    runTask(store.ensureLoaded());
    EXPECT_TRUE(store.saved().isEmpty());
    EXPECT_EQ(store.recent(), QList<AnalysisActivityEntry>({theirs}));
    settle();

    // A value that is not JSON leaves both lists empty.
    prefs.setString(QStringLiteral("analysis_activity_user_1"), QStringLiteral("{broken"));
    UserSession::setFromSupabaseUserId(std::nullopt);
    runTask(store.ensureLoaded());
    // The entries of the user before must be gone even though nothing could be read in their
    // place.
    EXPECT_TRUE(store.saved().isEmpty());
    EXPECT_TRUE(store.recent().isEmpty());
    settle();
}

TEST_F(AnalysisActivityStoreTest, APullMergesTheBackendsRowsAndPushesWhatItLacks)
{
    const AnalysisActivityEntry local = entry(QStringLiteral("topic"), {activityRef("john", 3, 16)}, kMorning);
    const AnalysisActivityEntry onlyHere = entry(QStringLiteral("topic"), {activityRef("john", 1, 1)}, kMorning.addSecs(30));
    prefs.setString(storedKey(), toJsonString(Json{{"recent", Json::array({onlyHere.toJson(), local.toJson()})}}));
    AnalysisActivityEntry remoteNewer = local;
    remoteNewer.at = kMorning.addSecs(60);
    remoteNewer.type = QStringLiteral("from another device");
    const AnalysisActivityEntry remoteDeleted = entry(QStringLiteral("topic"), {activityRef("acts", 1, 8)}, kMorning.addSecs(90));
    // Writes a row as the backend holds it, with the times in UTC. A live row has null for
    // deleted_at, and a deleted one still carries its data.
    const auto seedRow = [&](const QString &collection, const AnalysisActivityEntry &e, bool deleted) {
        emulator.seed(QStringLiteral("user_synced_rows"),
            Json{{"user_id", ss(userId)}, {"collection", ss(collection)}, {"id", ss(e.dedupKey())}, {"data", e.toJson()},
                {"updated_at", ss(IsoTime::utcMs(e.at))}, {"deleted_at", deleted ? Json(ss(IsoTime::utcMs(e.at))) : Json()}});
    };
    seedRow(QStringLiteral("analysis_recent"), remoteNewer, false);
    seedRow(QStringLiteral("analysis_recent"), remoteDeleted, true);

    AnalysisActivityStore store(&prefs);
    int notified = 0;
    QObject::connect(&store, &AnalysisActivityStore::changed, [&] { ++notified; });
    runTask(store.ensureLoaded());
    // The load starts the pull; the newer row replaces the local entry, the deleted one is ignored.
    ASSERT_TRUE(TestSupport::waitFor([&] { return notified == 1; }));
    // The replaced entry now has the time 60 s and so moves ahead of the one at 30 s, which was
    // first in the stored list.
    EXPECT_EQ(store.recent(), QList<AnalysisActivityEntry>({remoteNewer, onlyHere}));
    // The merged list must also reach the preferences, or the next start would show the old entry
    // again.
    EXPECT_EQ(parseJson(*prefs.getString(storedKey()))["recent"][0]["type"], "from another device");
    // What the backend lacks is pushed.
    ASSERT_TRUE(TestSupport::waitFor([&] { return remoteRows(QStringLiteral("analysis_recent")).size() == 3; }));
    // Lets the first sync come to rest, so that the delayed requests below belong to the second
    // pull.
    settle();

    // A pull that finds the user changed while it waited changes nothing.
    emulator.injectFault(Json{{"match", {{"path_re", "user_synced_rows"}, {"method", "GET"}}}, {"times", 2},
        {"action", {{"type", "delay_head_ms"}, {"ms", 300}}}});
    AnalysisActivityEntry newest = local;
    // Newer than everything in the list: if the pull were merged after all, the list and the
    // number of notifications would both change.
    newest.at = kMorning.addSecs(900);
    seedRow(QStringLiteral("analysis_recent"), newest, false);
    auto pulling = TestSupport::start(store.syncFromRemote());
    // The replies are held back for 300 ms, so the user changes while the pull is still waiting
    // for them.
    UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
    ASSERT_TRUE(TestSupport::waitUntilReady(pulling, std::chrono::seconds(5)));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(store.recent(), QList<AnalysisActivityEntry>({remoteNewer, onlyHere}));
    settle();
}
