// The journal store over a memory preference store, a fake clock and scripted backend
// calls: what it reads of a damaged list and what it keeps aside, its change rules, the
// change of user, the merge of the backend's rows (one table), and the transcript and
// removal traffic around a merge.

#include "features/journal/application/journal_store.h"

#include "services/preferences/kept_aside_values.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

using JournalPull = std::optional<QList<RemoteJournalEntry>>;

// The answers are separate coroutines with by-value parameters, which live in the coroutine's
// frame. The recording lambdas in `calls()` can therefore stay plain functions that note a call at
// once, before the task is awaited.
Task<bool> journalAnswerBool(bool value)
{
    co_return value;
}

Task<> journalAnswerNothing()
{
    co_return;
}

// A shared future lets several pulls wait for one answer; each stays suspended until the test sets
// it.
Task<JournalPull> journalAnswerPull(SharedFuture<JournalPull> answer)
{
    co_return co_await answer;
}

Task<std::optional<JournalTranscripts>> journalAnswerTranscripts(std::optional<JournalTranscripts> answer)
{
    co_return answer;
}

// Entry times are written as seconds from one fixed base and scaled to microseconds, so
// journalAt(100) is 100'000'000 after journalAt(0). The result is marked local.
JournalTime journalAt(qint64 seconds)
{
    return JournalTime::localAt(1'767'268'800'000'000 + seconds * 1'000'000);
}

// The title repeats the id, and the creation time is the same throughout, so tests differ only in
// what they set.
JournalEntry journalEntry(const QString &id, qint64 updatedSeconds, JournalEntryKind kind = JournalEntryKind::note)
{
    JournalEntry entry;
    entry.id = id;
    entry.kind = kind;
    entry.title = id;
    entry.createdAt = journalAt(0);
    entry.updatedAt = journalAt(updatedSeconds);
    return entry;
}

// Both transcripts are filled, which makes the entry a candidate for a transcript push.
JournalEntry journalSermonEntry(const QString &id, qint64 updatedSeconds)
{
    JournalEntry entry = journalEntry(id, updatedSeconds, JournalEntryKind::youtube);
    entry.transcript = QStringLiteral("In the beginning was the Word.");
    entry.timedTranscript = QStringLiteral("[0:00] In the beginning was the Word.");
    return entry;
}

// A row without a deletion time counts as live.
RemoteJournalEntry journalLive(JournalEntry entry)
{
    return RemoteJournalEntry{std::move(entry), std::nullopt};
}

// The deletion time is what a merge weighs against the local entry, not the entry's own time of
// journalAt(0). It is marked UTC while local entries are not, and the tests compare the two by
// their microseconds.
RemoteJournalEntry journalTombstone(const QString &id, qint64 deletedMicros)
{
    return RemoteJournalEntry{journalEntry(id, 0), JournalTime::utcAt(deletedMicros)};
}

QStringList journalIds(const QList<JournalEntry> &entries)
{
    QStringList ids;
    for (const JournalEntry &entry : entries) {
        ids.append(entry.id);
    }
    return ids;
}

// Holds what a store depends on: preferences, clock and recorded backend calls. The user session
// is global and `UserSession::key` depends on it, so the constructor signs "reader" in before a
// test builds a key, and the destructor signs out so that the next test does not inherit the user.
// The lambdas in `calls()` capture the fixture, which outlives the stores because the tests hold
// them as locals.
class JournalStoreTest : public ::testing::Test
{
protected:
    JournalStoreTest() { UserSession::setFromSupabaseUserId(QStringLiteral("reader")); }
    ~JournalStoreTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // The backend calls, recorded; pulls answer `pullAnswer` once it is set (at once unless
    // a test holds it).
    JournalSyncCalls calls()
    {
        JournalSyncCalls sync;
        sync.upsert = [this](JournalEntry entry) {
            upserts.append(entry);
            return journalAnswerBool(upsertSucceeds);
        };
        sync.pushAll = [this](QList<JournalEntry> entries) {
            uploads.append(entries);
            return journalAnswerNothing();
        };
        sync.fetchAll = [this] {
            // The future is taken at the moment of the pull, so a new `pullAnswer` reaches later
            // pulls and not one already waiting.
            ++pulls;
            return journalAnswerPull(pullAnswer.future());
        };
        sync.softDelete = [this](QString id) {
            softDeletes.append(id);
            return journalAnswerNothing();
        };
        sync.fetchTranscript = [this](QString id) {
            transcriptPulls.append(id);
            return journalAnswerTranscripts(transcriptAnswer);
        };
        return sync;
    }

    std::unique_ptr<JournalStore> makeStore()
    {
        // With a user signed in, building the store loads the list and starts a pull. The pull
        // waits while `pullAnswer` is unset, so a test can look at the state before the merge.
        auto store = std::make_unique<JournalStore>(JournalStoreDeps{&prefs, &clock, calls()});
        // The entries' texts made on a worker are in place before the first write.
        QThreadPool::globalInstance()->waitForDone();
        TestSupport::pumpEvents();
        return store;
    }

    // Answers the pending pull (and every later one) with `rows`.
    void answerPulls(JournalPull rows)
    {
        // A promise takes one value only, so a test that wants a second answer first has to put a
        // new promise in place. Pumping the events then lets the waiting merge run to its end.
        pullAnswer.setValue(std::move(rows));
        TestSupport::pumpEvents();
    }

    // Writes under the key of the user signed in at that moment. It has to run before the store is
    // built or loaded, since that is when the list is read.
    void storeEntries(const QList<JournalEntry> &entries)
    {
        Json list = Json::array();
        for (const JournalEntry &entry : entries) {
            list.push_back(entry.toJson());
        }
        prefs.setString(UserSession::key(JournalStore::kEntriesKey), toJsonString(list));
    }

    // Reads the key of the current user, not the store's own, and the two differ while a change of
    // user has not been loaded. A missing value reads as an empty list.
    QList<JournalEntry> storedEntries() const
    {
        QList<JournalEntry> entries;
        for (const Json &element : parseJson(prefs.getString(UserSession::key(JournalStore::kEntriesKey)).value_or("[]"))) {
            entries.append(JournalEntry::fromJson(element));
        }
        return entries;
    }

    // Clears only what was recorded; the scripted answers stay as the test set them.
    void clearCalls()
    {
        upserts.clear();
        uploads.clear();
        softDeletes.clear();
        transcriptPulls.clear();
        pulls = 0;
    }

    MemoryPreferenceStore prefs;
    FakeClock clock{QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC)};
    Promise<JournalPull> pullAnswer;
    bool upsertSucceeds = true;
    std::optional<JournalTranscripts> transcriptAnswer;
    QList<JournalEntry> upserts;
    // One inner list for each upload, so a test can tell how often the whole list went up.
    QList<QList<JournalEntry>> uploads;
    QStringList softDeletes;
    QStringList transcriptPulls;
    int pulls = 0;
};

} // namespace

TEST_F(JournalStoreTest, AnUnreadableEntryEndsReadingAndTheWholeTextIsKeptBeforeTheNextWrite)
{
    const QString key = UserSession::key(JournalStore::kEntriesKey);
    const QString original = QStringLiteral(R"([{"id":"a","title":"A"},{"id":"b","title":"B"},{"title":"no id"},{"id":"d","title":"D"}])");
    prefs.setString(key, original);
    auto store = makeStore();
    // Reading stops at the entry without an id, so d is not in memory although it is readable
    // itself. A write from memory would lose it, which is why the whole text has to be kept first.
    EXPECT_EQ(journalIds(store->entries()), (QStringList{"a", "b"}));
    EXPECT_FALSE(prefs.contains(KeptAsideValues::copyKey(key, 1))) << "nothing is kept aside before a write";

    runTask(store->addEntry(journalEntry(QStringLiteral("journal-new"), 60)));
    // The copy is the exact original text, and after the write it is the one place where d still
    // exists.
    EXPECT_EQ(prefs.getString(KeptAsideValues::copyKey(key, 1)), original);
    EXPECT_EQ(journalIds(storedEntries()), (QStringList{"a", "b", "journal-new"}));
    runTask(store->addEntry(journalEntry(QStringLiteral("journal-newer"), 61)));
    EXPECT_FALSE(prefs.contains(KeptAsideValues::copyKey(key, 2))) << "kept once";

    struct Case
    {
        const char *name;
        QString stored;
        // False where the copy already exists once the store has been built, true where it appears
        // with the first write.
        bool keptAtWrite;
    };
    const Case damaged[] = {
        {"not JSON", QStringLiteral("[{\"id\":"), false}, // kept as it is read
        {"not a list", QStringLiteral(R"({"id":"a"})"), true},
        {"an element that is no object", QStringLiteral(R"([{"id":"a"},7,{"id":"c"}])"), true},
        {"a text member of another type", QStringLiteral(R"([{"id":"a","durationMs":"1234"}])"), true},
    };
    for (const Case &c : damaged) {
        SCOPED_TRACE(c.name);
        // Each row gets preferences of its own, so its copy carries number 1 and does not depend
        // on the rows before.
        MemoryPreferenceStore fresh;
        fresh.setString(key, c.stored);
        JournalStore other(JournalStoreDeps{&fresh, &clock, calls()});
        // One entry at most is read: in the list with the 7, reading ends after a.
        EXPECT_LE(other.entries().size(), 1);
        // Checked before any write, hence the negation: a copy here means it was made while
        // reading.
        EXPECT_EQ(fresh.contains(KeptAsideValues::copyKey(key, 1)), !c.keptAtWrite);
        runTask(other.addEntry(journalEntry(QStringLiteral("journal-x"), 1)));
        // Whichever way it was made, the copy holds the stored text after the first write.
        EXPECT_EQ(fresh.getString(KeptAsideValues::copyKey(key, 1)), c.stored);
    }
}

TEST_F(JournalStoreTest, ChangesWriteNotifyAndPushByTheirOwnRules)
{
    // The stored order is deliberately not the shown one: `entries()` gives the newest first, and
    // the two entries at 20 keep their stored order.
    storeEntries({journalEntry(QStringLiteral("old"), 10), journalEntry(QStringLiteral("tie-first"), 20),
        journalEntry(QStringLiteral("newest"), 30), journalEntry(QStringLiteral("tie-second"), 20)});
    auto store = makeStore();
    // The first merge is finished and its calls are cleared, so what is recorded from here on
    // belongs to the changes below.
    answerPulls(QList<RemoteJournalEntry>());
    clearCalls();
    EXPECT_EQ(journalIds(store->entries()), (QStringList{"newest", "tie-first", "tie-second", "old"}));
    QSignalSpy changes(store.get(), &JournalStore::changed);

    const QString before = prefs.getString(store->entriesKey()).value_or(QString());
    // Updating an unknown id does nothing at all: no signal, no write and no push.
    runTask(store->updateEntry(journalEntry(QStringLiteral("missing"), 99)));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(prefs.getString(store->entriesKey()), before);
    EXPECT_TRUE(upserts.isEmpty());

    // Removing an unknown id is different: it still signals once and sends the id to the backend,
    // while the stored list keeps its four entries.
    runTask(store->removeEntry(QStringLiteral("missing")));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(softDeletes, QStringList{"missing"});
    EXPECT_EQ(storedEntries().size(), 4);

    clock.setNow(QDateTime(QDate(2026, 2, 1), QTime(9, 0, 0, 250), Qt::UTC));
    const JournalTime now = JournalTime::now(clock);
    // The title is trimmed, and the update time comes from the clock, marked as local time.
    runTask(store->updateContent(QStringLiteral("old"), QStringLiteral("{\"v\":1}"), QStringLiteral("  Grace abounding  ")));
    std::optional<JournalEntry> updated = store->byId(QStringLiteral("old"));
    EXPECT_EQ(updated->title, QStringLiteral("Grace abounding"));
    EXPECT_EQ(updated->content, QStringLiteral("{\"v\":1}"));
    EXPECT_EQ(updated->updatedAt, now);
    EXPECT_FALSE(updated->updatedAt.utc);
    clock.advance(std::chrono::seconds(1));
    // No content and a blank title leave both as they were, but the call still counts as an edit:
    // the time moves on and the entry is pushed again.
    runTask(store->updateContent(QStringLiteral("old"), std::nullopt, QStringLiteral("   ")));
    updated = store->byId(QStringLiteral("old"));
    EXPECT_EQ(updated->title, QStringLiteral("Grace abounding"));
    EXPECT_EQ(updated->content, QStringLiteral("{\"v\":1}"));
    EXPECT_EQ(updated->updatedAt, JournalTime::now(clock));
    // The new time moves the entry from last to first in the shown order; the check of the stored
    // list below shows that its place there does not change.
    EXPECT_EQ(store->entries().first().id, QStringLiteral("old"));
    EXPECT_EQ(upserts.size(), 2);
    EXPECT_EQ(
        storedEntries(), (QList<JournalEntry>{*updated, *store->byId("tie-first"), *store->byId("newest"), *store->byId("tie-second")}))
        << "a replaced entry keeps its place in the stored list";
}

TEST_F(JournalStoreTest, AChangeOfUserReloadsBothKeysAndNothingGoesUpForTheUserWhoLeft)
{
    storeEntries({journalSermonEntry(QStringLiteral("mine"), 10)});
    // The id is already in the pushed set, so the merge does not send this transcript up.
    prefs.setStringList(UserSession::key(JournalStore::kPushedKey), {QStringLiteral("mine")});
    auto store = makeStore();
    answerPulls(QList<RemoteJournalEntry>());
    EXPECT_EQ(store->pushedIds(), QStringList{"mine"});
    EXPECT_TRUE(upserts.isEmpty()) << "a transcript pushed once is not pushed again";
    clearCalls();

    // Signed in elsewhere, not reloaded yet: changes stay with the old user's keys and
    // reach no backend, a removal waits for that user's next merge.
    UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
    runTask(store->addEntry(journalEntry(QStringLiteral("late"), 20)));
    runTask(store->removeEntry(QStringLiteral("mine")));
    EXPECT_TRUE(upserts.isEmpty());
    EXPECT_TRUE(softDeletes.isEmpty());
    EXPECT_EQ(store->entriesKey(), QStringLiteral("journal_entries_v1_user_reader"));
    // Looks under the new user's key, where nothing may have been written.
    EXPECT_EQ(journalIds(storedEntries()), QStringList());
    UserSession::setFromSupabaseUserId(QStringLiteral("reader"));
    // Back under the reader's key, the late entry is there and the removed one is gone.
    EXPECT_EQ(journalIds(storedEntries()), QStringList{"late"});
    EXPECT_TRUE(store->pendingRemovals().removedAt().contains(QStringLiteral("mine")));

    UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
    // Stored for the new user before `load`, which is what switches the store to that user's keys.
    storeEntries({journalEntry(QStringLiteral("theirs"), 5)});
    runTask(store->load());
    EXPECT_EQ(store->entriesKey(), QStringLiteral("journal_entries_v1_user_someone-else"));
    EXPECT_EQ(store->pushedKey(), QStringLiteral("journal_transcripts_pushed_v1_user_someone-else"));
    EXPECT_EQ(journalIds(store->entries()), QStringList{"theirs"});
    EXPECT_TRUE(store->pushedIds().isEmpty());
    // The removal of "mine" stays with the reader; the new user starts with none pending.
    EXPECT_TRUE(store->pendingRemovals().isEmpty());
}

// The merge is a plain function of the local list, the remote rows and the pending removals, so it
// needs neither a store nor a session.
TEST(JournalMergeTest, RemoteRowsAgainstLocalLists)
{
    const qint64 localMicros = journalAt(100).micros;
    JournalEntry local = journalSermonEntry(QStringLiteral("s"), 100);
    local.references = QStringLiteral("local refs");
    JournalEntry remoteNewer = journalEntry(QStringLiteral("s"), 200, JournalEntryKind::youtube);
    remoteNewer.title = QStringLiteral("Remote title");
    remoteNewer.content = QStringLiteral("remote content");
    remoteNewer.status = JournalIngestStatus::failed;
    remoteNewer.quiz = QStringLiteral("remote quiz");
    // Carries the local time exactly, with some fields the local entry has and some it lacks, to
    // show which of them are filled in.
    JournalEntry remoteSameTime = journalEntry(QStringLiteral("s"), 100, JournalEntryKind::youtube);
    remoteSameTime.title = QStringLiteral("Remote title");
    remoteSameTime.quiz = QStringLiteral("remote quiz");
    remoteSameTime.references = QStringLiteral("remote refs");
    remoteSameTime.moderationReason = QStringLiteral("remote reason");
    JournalEntry localWithReason = local;
    localWithReason.moderationReason = QStringLiteral("local reason");

    struct Case
    {
        const char *name;
        QList<JournalEntry> local;
        QList<RemoteJournalEntry> remote;
        // Ids removed locally whose removal the backend has not yet shown.
        QSet<QString> pending;
        std::function<void(const JournalMerge &)> check;
    };
    // A tombstone wins when it is as late as the local entry or later: at the same microsecond the
    // entry goes, 1'000 microseconds earlier it stays. The same comparison decides for live rows,
    // where only a newer one replaces.
    const Case cases[] = {
        {"a tombstone at the local time removes", {local}, {journalTombstone("s", localMicros)}, {},
            [](const JournalMerge &m) {
                EXPECT_TRUE(m.changed);
                EXPECT_TRUE(m.entries.isEmpty());
            }},
        {"a tombstone a millisecond older keeps", {local}, {journalTombstone("s", localMicros - 1000)}, {},
            [&](const JournalMerge &m) {
                EXPECT_FALSE(m.changed);
                EXPECT_EQ(m.entries, QList<JournalEntry>{local});
            }},
        {"a tombstone without a local entry", {}, {journalTombstone("gone", localMicros)}, {},
            [](const JournalMerge &m) {
                EXPECT_FALSE(m.changed);
                EXPECT_TRUE(m.entries.isEmpty());
            }},
        {"an equal time fills only what is missing", {local}, {journalLive(remoteSameTime)}, {},
            [&](const JournalMerge &m) {
                EXPECT_TRUE(m.changed);
                // Only the quiz comes over. Title and references keep their local values, and the
                // remote moderation reason is not taken although the local entry has none.
                JournalEntry expected = local;
                expected.quiz = QStringLiteral("remote quiz");
                EXPECT_EQ(m.entries, QList<JournalEntry>{expected});
            }},
        {"an equal time with nothing to fill", {remoteSameTime}, {journalLive(remoteSameTime)}, {},
            [](const JournalMerge &m) { EXPECT_FALSE(m.changed); }},
        {"a newer row replaces but keeps the local transcripts and references", {localWithReason}, {journalLive(remoteNewer)}, {},
            [&](const JournalMerge &m) {
                EXPECT_TRUE(m.changed);
                ASSERT_EQ(m.entries.size(), 1);
                const JournalEntry &e = m.entries[0];
                EXPECT_EQ(e.title, QStringLiteral("Remote title"));
                EXPECT_EQ(e.content, QStringLiteral("remote content"));
                EXPECT_EQ(e.status, JournalIngestStatus::failed);
                EXPECT_EQ(e.quiz, QStringLiteral("remote quiz"));
                EXPECT_EQ(e.updatedAt, remoteNewer.updatedAt);
                // The newer row brings no transcripts, references or moderation reason, and a
                // missing value there must not wipe the local one.
                EXPECT_EQ(e.transcript, local.transcript);
                EXPECT_EQ(e.timedTranscript, local.timedTranscript);
                EXPECT_EQ(e.references, QStringLiteral("local refs"));
                EXPECT_EQ(e.moderationReason, QStringLiteral("local reason"));
            }},
        {"a remote-only entry is appended", {local}, {journalLive(journalEntry("other", 5))}, {},
            [](const JournalMerge &m) {
                EXPECT_TRUE(m.changed);
                EXPECT_EQ(journalIds(m.entries), (QStringList{"s", "other"}));
            }},
        {"a live row of a pending removal stays out", {}, {journalLive(journalEntry("removed", 5))}, {"removed"},
            [](const JournalMerge &m) {
                EXPECT_FALSE(m.changed);
                EXPECT_TRUE(m.entries.isEmpty());
                // A live row shows that the backend still has the entry, so the removal must stay
                // pending.
                EXPECT_TRUE(m.settledRemovals.isEmpty());
            }},
        {"a tombstoned or missing row settles a pending removal", {}, {journalTombstone("removed", localMicros)}, {"removed", "never-sent"},
            [](const JournalMerge &m) {
                EXPECT_FALSE(m.changed);
                // "removed" is settled by its tombstone and "never-sent" because the pull has no
                // row for it, so there is nothing left to delete.
                EXPECT_EQ(m.settledRemovals, (QSet<QString>{"removed", "never-sent"}));
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const JournalMerge merge = mergeJournalEntries(c.local, c.remote, c.pending);
        c.check(merge);
        // The result goes through the same rows and pending ids again. Repeated pulls must settle
        // on one list and not keep changing it.
        const JournalMerge again = mergeJournalEntries(merge.entries, c.remote, c.pending);
        EXPECT_EQ(again.entries, merge.entries) << "merging twice gives the same list";
    }
}

TEST_F(JournalStoreTest, AMergeUploadsEverythingAndMovesTranscriptsOneEntryAtATime)
{
    JournalEntry kept = journalEntry(QStringLiteral("kept"), 100);
    JournalEntry sermon = journalSermonEntry(QStringLiteral("sermon"), 50);
    storeEntries({kept, sermon});
    auto store = makeStore();
    EXPECT_EQ(pulls, 1) << "the load merges";
    JournalEntry remoteOnly = journalEntry(QStringLiteral("remote-sermon"), 10, JournalEntryKind::recordAudio);
    QSignalSpy changes(store.get(), &JournalStore::changed);
    // The tombstone is a millisecond older than the local "kept", so the entry survives the merge.
    answerPulls(QList<RemoteJournalEntry>{journalTombstone("kept", kept.updatedAt.micros - 1000), journalLive(remoteOnly)});

    // One signal covers the whole merge, however many rows it brought.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(journalIds(storedEntries()), (QStringList{"kept", "sermon", "remote-sermon"}));
    ASSERT_EQ(uploads.size(), 1);
    // The upload is the merged list, with the entry that came from the backend included.
    EXPECT_EQ(journalIds(uploads[0]), (QStringList{"kept", "sermon", "remote-sermon"})) << "the upload revives the tombstoned row";
    // Transcripts go up by a separate call per entry. "remote-sermon" has none yet and is left
    // out.
    EXPECT_EQ(journalIds(upserts), QStringList{"sermon"}) << "the transcript that never went up";
    EXPECT_EQ(store->pushedIds(), QStringList{"sermon"});
    EXPECT_EQ(prefs.getStringList(store->pushedKey()), QStringList{"sermon"});

    clearCalls();
    runTask(JournalStoreSync::syncFromRemote(*store));
    // Each merge uploads the list again, while a transcript already in the pushed set is not sent
    // a second time.
    EXPECT_EQ(uploads.size(), 1);
    EXPECT_TRUE(upserts.isEmpty()) << "the pushed set only grows";

    transcriptAnswer = JournalTranscripts{QStringLiteral("Spoken words"), QStringLiteral("[0:00] Spoken words")};
    runTask(JournalStoreSync::ensureTranscript(*store, QStringLiteral("kept")));
    EXPECT_TRUE(transcriptPulls.isEmpty()) << "a note has no transcript";
    runTask(JournalStoreSync::ensureTranscript(*store, QStringLiteral("sermon")));
    EXPECT_TRUE(transcriptPulls.isEmpty()) << "it has one already";
    changes.clear();
    runTask(JournalStoreSync::ensureTranscript(*store, QStringLiteral("remote-sermon")));
    EXPECT_EQ(transcriptPulls, QStringList{"remote-sermon"});
    const JournalEntry pulled = *store->byId(QStringLiteral("remote-sermon"));
    EXPECT_EQ(pulled.transcript, QStringLiteral("Spoken words"));
    EXPECT_EQ(pulled.timedTranscript, QStringLiteral("[0:00] Spoken words"));
    // The time stays as it was: a pulled transcript is no edit, and a newer time would make this
    // copy win over the backend's row.
    EXPECT_EQ(pulled.updatedAt, remoteOnly.updatedAt);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(upserts.isEmpty()) << "a pulled transcript is not pushed back";

    // A failed push leaves the id out of the pushed set for the next catch-up.
    upsertSucceeds = false;
    JournalEntry recording = journalSermonEntry(QStringLiteral("recording"), 300);
    recording.kind = JournalEntryKind::recordAudio;
    // The entry itself is added; only the note that its transcript went up is missing.
    runTask(store->addEntry(recording));
    EXPECT_FALSE(store->pushedIds().contains(QStringLiteral("recording")));
    upsertSucceeds = true;
    clearCalls();
    runTask(JournalStoreSync::syncFromRemote(*store));
    // "remote-sermon" goes up as well: its transcript was pulled, but its id was never put in the
    // pushed set. The order is that of the stored list.
    EXPECT_EQ(journalIds(upserts), (QStringList{"remote-sermon", "recording"}));
}

TEST_F(JournalStoreTest, ASignOutDuringThePullChangesNothing)
{
    storeEntries({journalEntry(QStringLiteral("mine"), 10)});
    auto store = makeStore();
    const QString before = prefs.getString(store->entriesKey()).value_or(QString());
    QSignalSpy changes(store.get(), &JournalStore::changed);
    // The pull started by `makeStore` is still waiting, so its answer arrives after the user has
    // left.
    UserSession::setFromSupabaseUserId(std::nullopt);
    answerPulls(QList<RemoteJournalEntry>{journalLive(journalEntry("remote", 20))});
    EXPECT_EQ(changes.count(), 0);
    // The store keeps the old list in memory until it is loaded again, but it must not merge into
    // it.
    EXPECT_EQ(journalIds(store->entries()), QStringList{"mine"});
    // Nothing may land under the signed-out key either.
    EXPECT_EQ(prefs.getString(UserSession::key(JournalStore::kEntriesKey)), std::nullopt);
    EXPECT_TRUE(uploads.isEmpty());
    EXPECT_TRUE(upserts.isEmpty());

    // Nor does a merge start for a store not reloaded yet.
    runTask(JournalStoreSync::syncFromRemote(*store));
    // Still the one pull from the load: the sync stopped before asking the backend.
    EXPECT_EQ(pulls, 1);
    EXPECT_EQ(prefs.getString(QStringLiteral("journal_entries_v1_user_reader")), before);
}

TEST_F(JournalStoreTest, ARemovalTheBackendMissedIsSentAgainUntilThePullShowsItsTombstone)
{
    storeEntries({journalEntry(QStringLiteral("deleted"), 10), journalEntry(QStringLiteral("kept"), 10)});
    auto store = makeStore();
    answerPulls(QList<RemoteJournalEntry>{journalLive(journalEntry("deleted", 10)), journalLive(journalEntry("kept", 10))});
    clearCalls();

    // Moves the clock on, so that the removal does not fall on the same moment as the load and
    // merge before it.
    clock.advance(std::chrono::minutes(1));
    runTask(store->removeEntry(QStringLiteral("deleted")));
    EXPECT_EQ(softDeletes, QStringList{"deleted"}); // offline: the backend never saw it
    EXPECT_TRUE(store->pendingRemovals().removedAt().contains(QStringLiteral("deleted")));

    clearCalls();
    // The pull answer set above still holds "deleted" as a live row, as if the backend had missed
    // the removal.
    runTask(JournalStoreSync::syncFromRemote(*store));
    EXPECT_EQ(softDeletes, QStringList{"deleted"}) << "sent again before the pull";
    EXPECT_EQ(journalIds(store->entries()), QStringList{"kept"}) << "the live row does not bring it back";
    // `value(0)` gives an empty list when there was no upload, so the test then fails here and
    // does not read out of range.
    EXPECT_EQ(journalIds(uploads.value(0)), QStringList{"kept"});
    EXPECT_TRUE(store->pendingRemovals().removedAt().contains(QStringLiteral("deleted")));

    // A restart keeps it pending.
    auto restarted = makeStore();
    // A second store reads the pending removal back from the same preferences.
    EXPECT_TRUE(restarted->pendingRemovals().removedAt().contains(QStringLiteral("deleted")));
    // Both stores share the preferences and the recorded calls, so the second one has to go before
    // the next merge is checked.
    restarted.reset();

    // The old promise already has its value, so only a new one can give the next pull other rows.
    pullAnswer = Promise<JournalPull>();
    answerPulls(QList<RemoteJournalEntry>{journalTombstone("deleted", clock.nowUs()), journalLive(journalEntry("kept", 10))});
    clearCalls();
    runTask(JournalStoreSync::syncFromRemote(*store));
    // The tombstone has been seen, so the removal is settled, and the next merge sends nothing for
    // it.
    EXPECT_TRUE(store->pendingRemovals().isEmpty());
    clearCalls();
    runTask(JournalStoreSync::syncFromRemote(*store));
    EXPECT_TRUE(softDeletes.isEmpty());

    // Signed out, a removal has no backend to wait for.
    UserSession::setFromSupabaseUserId(std::nullopt);
    runTask(store->load());
    runTask(store->addEntry(journalEntry(QStringLiteral("local"), 1)));
    runTask(store->removeEntry(QStringLiteral("local")));
    EXPECT_TRUE(store->pendingRemovals().isEmpty());
}

// Entries a newer version wrote keep the fields this one does not know through every kind
// of write: a change of the entry itself, a write made for another entry, and a newer row
// from the backend in its place. They stay after the known keys, in their order.
TEST_F(JournalStoreTest, FieldsOfANewerVersionSurviveEveryWrite)
{
    const QString key = UserSession::key(JournalStore::kEntriesKey);
    // The unknown fields are added after the known ones, which is the order the checks below
    // expect to find again.
    Json first = journalEntry(QStringLiteral("a"), 10).toJson();
    first["mood"] = "hopeful";
    first["attachments"] = Json::array({1, Json{{"kind", "photo"}}});
    Json second = journalEntry(QStringLiteral("b"), 10).toJson();
    second["colour"] = "#aa0000";
    prefs.setString(key, toJsonString(Json::array({first, second})));
    auto store = makeStore();
    ASSERT_EQ(journalIds(store->entries()), (QStringList{"a", "b"}));

    // Looks an entry up in the stored text itself, since the entry type does not show fields it
    // does not know. A null value means that there is no such id.
    const auto storedObject = [&](const QString &id) {
        for (const Json &element : parseJson(prefs.getString(key).value_or(QStringLiteral("[]")))) {
            if (element.value("id", std::string()) == id.toStdString()) {
                return element;
            }
        }
        return Json();
    };
    // Takes the last `count` keys in the order the object holds them, to show that unknown fields
    // stay behind the known ones.
    const auto lastKeys = [](const Json &object, int count) {
        QStringList keys;
        for (auto it = object.begin(); it != object.end(); ++it) {
            keys.append(qs(it.key()));
        }
        return keys.mid(keys.size() - count);
    };

    // The copy starts from the entry as it was read, so its unknown fields travel with it.
    runTask(store->updateEntry(store->byId(QStringLiteral("a"))->copyWith({.pinned = true, .updatedAt = journalAt(20)})));
    // Adding c writes the whole list again, so b passes through a write without having been
    // touched.
    runTask(store->addEntry(journalEntry(QStringLiteral("c"), 30)));
    EXPECT_EQ(storedObject("a")["pinned"], true);
    EXPECT_EQ(storedObject("a")["mood"], "hopeful");
    EXPECT_EQ(storedObject("a")["attachments"], first["attachments"]);
    EXPECT_EQ(lastKeys(storedObject("a"), 3), (QStringList{"updatedAt", "mood", "attachments"}));
    EXPECT_EQ(storedObject("b")["colour"], "#aa0000");

    // At 40 against the local 10 this row replaces b, and it is answered to the pull that has been
    // waiting since the store was built.
    JournalEntry newer = journalEntry(QStringLiteral("b"), 40);
    newer.title = QStringLiteral("B, edited elsewhere");
    answerPulls(QList<RemoteJournalEntry>{journalLive(newer)});
    EXPECT_EQ(storedObject("b")["title"], "B, edited elsewhere");
    EXPECT_EQ(storedObject("b")["colour"], "#aa0000") << "the row carries no such column";
}
