/*
 * Runs the study repository against an emulated backend: tests save snapshots or seed rows, then
 * compare a later load, the stored rows or the request log with what they expect. The fixture
 * gives the repository a signed-in client, a device service and a preference store. That store
 * carries the known deletions from one save to the next, so the order of saves within a test
 * matters. The request log grows over the whole test, so it is cleared wherever only the calls
 * that follow should count.
 */
#include "data/supabase_bible_study_repository.h"

#include "backend_test_fixture.h"
#include "services/device/device_registration_service.h"
#include "services/network/network_errors.h"
#include "services/preferences/preference_store.h"
#include "study_samples.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using namespace StudySamples;
using TestSupport::runTask;
using TestSupport::start;
using TestSupport::waitFor;

namespace {

class RemoteStudyRepositoryTest : public BackendTest
{
protected:
    void SetUp() override
    {
        signInAsServiceClient();
        devices = std::make_unique<DeviceRegistrationService>(DeviceRegistrationService::Deps{&prefs, &clock, client.get()});
        // The repository is handed devices.get(), so the device service must already exist at this
        // point.
        repository = std::make_unique<SupabaseBibleStudyRepository>(SupabaseBibleStudyRepositoryDeps{client.get(), devices.get(), &prefs});
    }

    // Collects upserts (POST) and soft deletes (PATCH) alike, in the order of the log. The path is
    // compared as a whole, so a table whose name merely begins the same way is not picked up.
    QList<EmuRequestRecord> writes(const QString &table) const
    {
        QList<EmuRequestRecord> out;
        for (const auto &record : emulator.requestLog()) {
            if (record.path == QStringLiteral("/rest/v1/") + table && record.method != QStringLiteral("GET")) {
                out.append(record);
            }
        }
        return out;
    }

    // Reads the emulator's table directly, so it also finds soft-deleted rows, which load() leaves
    // out. The result is a JSON null when no row has the id.
    Json storedRow(const QString &table, const QString &id) const
    {
        for (const Json &row : emulator.rows(table)) {
            if (row.value("id", std::string()) == ss(id)) {
                return row;
            }
        }
        return nullptr;
    }

    // Declaration order matters: members are destroyed in reverse, so the repository goes before
    // the device service and the store it was given pointers to.
    MemoryPreferenceStore prefs;
    std::unique_ptr<DeviceRegistrationService> devices;
    std::unique_ptr<SupabaseBibleStudyRepository> repository;
    LogCapture log;
};

TEST_F(RemoteStudyRepositoryTest, NobodySignedInFailsEveryCallBeforeAnyRequest)
{
    auto signedOut = makeClient(secrets);
    SupabaseBibleStudyRepository anonymous({signedOut.get(), devices.get(), &prefs});
    // Drops whatever the setup has logged, so that the final check sees only the three calls
    // below.
    emulator.clearRequestLog();
    // Generic because the three calls return tasks with different result types. An exception other
    // than StateError is not caught here and fails the test as well.
    const auto expectNotAuthenticated = [](auto task) {
        try {
            runTask(std::move(task));
            ADD_FAILURE() << "no error";
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("User not authenticated"));
        }
    };
    expectNotAuthenticated(anonymous.load());
    expectNotAuthenticated(anonymous.loadDeletedIds());
    expectNotAuthenticated(anonymous.save(everyKind()));
    EXPECT_TRUE(emulator.requestLog().isEmpty());
}

TEST_F(RemoteStudyRepositoryTest, EveryKindOfRecordRoundTrips)
{
    // The snapshot deliberately holds four things that do not come back as they were saved: a
    // reference's verse-note end, a repeated topic, a deleted topic id and a missing update time.
    // The expected copy below changes just these, so comparing whole snapshots proves that
    // everything else survives, including a topic without a description.
    BibleStudySnapshot saved = everyKind();
    saved.topics[0].description = std::nullopt;
    saved.references[0].fromVerseNoteId = QStringLiteral("vnote-1");
    saved.passageTopics.insert(QStringLiteral("john_3_16"), {QStringLiteral("topic-grace"), QStringLiteral("topic-grace")});
    saved.deletedTopicIds = {QStringLiteral("topic-old")};
    saved.verseNotes[0].updatedAt.reset();
    runTask(repository->save(saved));

    BibleStudySnapshot expected = saved;
    expected.references[0].fromVerseNoteId.reset(); // verse-note ends do not travel
    expected.passageTopics.insert(QStringLiteral("john_3_16"), {QStringLiteral("topic-grace")});
    expected.deletedTopicIds.clear();
    // A verse note without an update time is stored with its creation time as one.
    expected.verseNotes[0].updatedAt = expected.verseNotes[0].createdAt;
    EXPECT_EQ(runTask(repository->load()), expected);

    const QString device = devices->getDeviceId();
    for (const QString &table : {QStringLiteral("user_passages"), QStringLiteral("user_markups"), QStringLiteral("user_passage_topics")}) {
        const Json row = emulator.rows(table).at(0);
        EXPECT_EQ(row["device_id"], ss(device)) << table.toStdString();
        EXPECT_EQ(row["user_id"], ss(userId)) << table.toStdString();
        // An ordinary upsert has to leave the deleted_at column out altogether. If it sent null,
        // saving an old copy would clear the deletion mark another device had set.
        for (const auto &write : writes(table)) {
            EXPECT_FALSE(write.bodyJson()[0].contains("deleted_at")) << table.toStdString();
        }
    }
    const Json markup = storedRow(QStringLiteral("user_markups"), QStringLiteral("mark-1"));
    EXPECT_EQ(markup["type"], "highlight");
    EXPECT_EQ(markup["book_id"], "john");
    // The data column keeps the whole markup as JSON, while type and book_id are repeated as
    // columns of their own.
    EXPECT_EQ(markup["data"], saved.markups[0].toJson());
    // A topic listed twice for a passage is one row.
    EXPECT_EQ(emulator.rows(QStringLiteral("user_passage_topics")).size(), 1u);
}

TEST_F(RemoteStudyRepositoryTest, LargeSavesGoInChunksAndLargeTablesLoadWhole)
{
    BibleStudySnapshot big;
    for (int i = 0; i < 250; ++i) {
        big.passages.append(passage(QStringLiteral("john_3_%1").arg(i)));
    }
    for (int i = 0; i < 1500; ++i) {
        // Padding to four digits makes text order equal number order. 1,500 notes are more than
        // the 1,000 rows that a single page may return, so a load that stopped after one page
        // would come up short.
        big.notes.append(note(QStringLiteral("note-%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("n")));
    }
    runTask(repository->save(big));
    // Each upsert body is an array of rows, so its size is the chunk size: 250 passages go as 100,
    // 100 and 50.
    QList<size_t> chunks;
    for (const auto &write : writes(QStringLiteral("user_passages"))) {
        chunks.append(write.bodyJson().size());
    }
    EXPECT_EQ(chunks, (QList<size_t>{100, 100, 50}));

    const BibleStudySnapshot loaded = runTask(repository->load());
    EXPECT_EQ(loaded.passages.size(), 250);
    EXPECT_EQ(loaded.notes.size(), 1500);
    EXPECT_EQ(emulator.violations(), Json::array()) << emulator.violations().dump();

    // Deletes read every remote id, too: dropping 1,200 notes at once soft-deletes all of them.
    big.notes = big.notes.mid(0, 300);
    // Deletes are on by default. The snapshot keeps note-0000 to note-0299, so 1,500 - 300 = 1,200
    // notes are soft-deleted, many of them beyond the first page of remote ids.
    runTask(repository->save(big));
    EXPECT_EQ(runTask(repository->loadDeletedIds()).notes.size(), 1200);
    EXPECT_EQ(runTask(repository->load()).notes.size(), 300);
}

// A pull pages through every note, also from a backend whose max-rows is below the app's
// page size: the count in each page's range tells it that notes remain.
TEST_F(RemoteStudyRepositoryTest, APullPagesThroughEveryNoteOfALargeStudy)
{
    Json rows = Json::array();
    for (int i = 0; i < 2500; ++i) {
        // Padded ids and rising times give the same sequence, so the checks on the first and last
        // note hold whether rows are ordered by id or by time.
        rows.push_back({{"id", ss(QStringLiteral("note-%1").arg(i, 4, 10, QLatin1Char('0')))}, {"user_id", ss(userId)},
            {"passage_id", "john_3_16"}, {"title", "t"}, {"content", ss(QStringLiteral("note %1").arg(i))}, {"topic_ids", Json::array()},
            {"created_at", i}, {"updated_at", i}});
    }
    emulator.seed(QStringLiteral("user_notes"), rows);
    for (const int backendLimit : {1000, 400}) {
        SCOPED_TRACE(backendLimit);
        emulator.setMaxRows(backendLimit);
        emulator.clearRequestLog();
        const BibleStudySnapshot loaded = runTask(repository->load());
        // Has to stop the test on a mismatch, because front() and back() below need a list that is
        // not empty.
        ASSERT_EQ(loaded.notes.size(), 2500);
        EXPECT_EQ(loaded.notes.front().id, QStringLiteral("note-0000"));
        EXPECT_EQ(loaded.notes.back().content, QStringLiteral("note 2499"));
        // The page count rounded up: 3499 / 1000 = 3 requests for a limit of 1,000 and 2899 / 400
        // = 7 for a limit of 400. The exact match also rules out an extra request for an empty
        // page at the end.
        EXPECT_EQ(
            emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/user_notes")), (2500 + backendLimit - 1) / backendLimit);
    }
}

TEST_F(RemoteStudyRepositoryTest, DuplicateIdsCollapseToTheLaterRecordWithOneLine)
{
    BibleStudySnapshot snapshot;
    // Two of the three passages share an id. Postgres rejects an upsert that would touch the same
    // row twice in one statement, so the duplicates have to be gone before the request is sent.
    snapshot.passages = {passage(QStringLiteral("john_3_16"), QStringLiteral("first")), passage(QStringLiteral("acts_2_1")),
        passage(QStringLiteral("john_3_16"), QStringLiteral("second"))};
    runTask(repository->save(snapshot));
    const auto sent = writes(QStringLiteral("user_passages"));
    ASSERT_EQ(sent.size(), 1);
    ASSERT_EQ(sent[0].bodyJson().size(), 2u);
    // The later record wins but takes the place of the first one: john_3_16 is still at index 0,
    // now with the text "second".
    EXPECT_EQ(sent[0].bodyJson()[0]["data"]["text"], "second");
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[Sync]")),
        QStringList{QStringLiteral("[Sync] user_passages: dropped 1 row(s) sharing an (id,user_id) key before upsert — local data has "
                                   "duplicate ids.")});
}

TEST_F(RemoteStudyRepositoryTest, DeletesGoOnlyWhenAskedAndOnlyForRowsTheSnapshotLacks)
{
    // The extra passage and its two topic pairs exist only to be removed again, so that the
    // id-keyed deletes and the pair deletes are both exercised.
    BibleStudySnapshot full = everyKind();
    full.passages.append(passage(QStringLiteral("acts_2_1")));
    full.passageTopics.insert(QStringLiteral("acts_2_1"), {QStringLiteral("topic-grace"), QStringLiteral("topic-hope")});
    runTask(repository->save(full));

    BibleStudySnapshot trimmed = full;
    trimmed.passages.removeLast();
    trimmed.passageTopics.remove(QStringLiteral("acts_2_1"));
    trimmed.notes.clear();
    emulator.clearRequestLog();
    // With deletes off, the rows missing from the snapshot must stay live: no PATCH goes out and
    // both passages still load.
    runTask(repository->save(trimmed, false));
    EXPECT_EQ(emulator.requestCount(QStringLiteral("PATCH")), 0);
    EXPECT_EQ(runTask(repository->load()).passages.size(), 2);

    emulator.clearRequestLog();
    runTask(repository->save(trimmed, true));
    // One update per id-keyed table with deletions, one per deleted pair.
    EXPECT_EQ(emulator.requestCount(QStringLiteral("PATCH")), 4);
    const RemoteDeletedIds deleted = runTask(repository->loadDeletedIds());
    EXPECT_EQ(deleted.passages, QSet<QString>{QStringLiteral("acts_2_1")});
    EXPECT_EQ(deleted.notes, QSet<QString>{QStringLiteral("note-1")});
    // A pair has no single id, so its key is the passage id and the topic id joined by a space.
    EXPECT_EQ(deleted.passageTopics, (QSet<QString>{QStringLiteral("acts_2_1 topic-grace"), QStringLiteral("acts_2_1 topic-hope")}));
    const Json gone = storedRow(QStringLiteral("user_passages"), QStringLiteral("acts_2_1"));
    // A soft delete also stamps the row with the device that made it.
    EXPECT_EQ(gone["device_id"], ss(devices->getDeviceId()));
    EXPECT_FALSE(gone["deleted_at"].is_null());
    // Every soft delete of one save carries the same time.
    EXPECT_EQ(gone["deleted_at"], storedRow(QStringLiteral("user_notes"), QStringLiteral("note-1"))["deleted_at"]);
    EXPECT_EQ(runTask(repository->load()), trimmed);

    // Deletable ids limit what goes: a row outside them stays live.
    runTask(repository->save(full, false));
    StudyRowIds deletable;
    deletable.passages = {QStringLiteral("john_3_16")};
    BibleStudySnapshot none;
    // The empty snapshot lacks every row, so without the limit all of them would go. Only
    // john_3_16 is listed; the set of note ids is left empty, so the note survives too.
    runTask(repository->save(none, true, deletable));
    const BibleStudySnapshot left = runTask(repository->load());
    EXPECT_EQ(left.passages.size(), 1);
    EXPECT_EQ(left.passages[0].id, QStringLiteral("acts_2_1"));
    EXPECT_EQ(left.notes.size(), 1);
}

TEST_F(RemoteStudyRepositoryTest, RowsOfEveryShapeTheBackendMayHoldDecode)
{
    // With a null data column the markup must be rebuilt from the plain columns, and what these do
    // not hold falls back to defaults: white for the colour and kjv for the translation.
    emulator.seed(QStringLiteral("user_markups"),
        Json{{"id", "m-old"}, {"user_id", ss(userId)}, {"passage_id", "john_3_16"}, {"type", "underline"}, {"color", nullptr},
            {"created_at", 5}, {"data", nullptr}});
    emulator.seed(QStringLiteral("user_verse_notes"),
        Json::array({Json{{"id", "v-bad-time"}, {"user_id", ss(userId)}, {"title", nullptr}, {"content", nullptr}, {"topic_ids", nullptr},
                         {"created_at", 7.9}, {"updated_at", "not a date"}},
            Json{{"id", "v-good"}, {"user_id", ss(userId)}, {"title", "t"}, {"content", "c"}, {"topic_ids", Json::array({"x"})},
                {"created_at", 1}, {"updated_at", "2026-01-01T12:00:00.250+00:00"}}}));
    emulator.seed(QStringLiteral("user_verse_note_appearances"),
        Json{{"id", "a-1"}, {"user_id", ss(userId)}, {"note_id", "v-good"}, {"verses", nullptr}, {"created_at", 3.5}});
    const BibleStudySnapshot loaded = runTask(repository->load());
    ASSERT_EQ(loaded.markups.size(), 1);
    EXPECT_EQ(loaded.markups[0].color, QStringLiteral("#FFFFFF"));
    EXPECT_EQ(loaded.markups[0].type, MarkupType::underline);
    EXPECT_EQ(loaded.markups[0].translationId, QStringLiteral("kjv"));
    EXPECT_EQ(loaded.markups[0].passageId, QStringLiteral("john_3_16"));
    ASSERT_EQ(loaded.verseNotes.size(), 2);
    // Index 0 is v-bad-time, which was seeded first and also sorts first by id, although its
    // creation time is the later one. Its unreadable update time becomes "none" instead of failing
    // the load.
    EXPECT_EQ(loaded.verseNotes[0].updatedAt, std::nullopt);
    // Fractional milliseconds are cut off, not rounded: 7.9 becomes 7.
    EXPECT_EQ(loaded.verseNotes[0].createdAt, 7);
    EXPECT_EQ(loaded.verseNotes[0].content, QString());
    EXPECT_EQ(loaded.verseNotes[1].updatedAt, QDateTime(QDate(2026, 1, 1), QTime(12, 0, 0, 250), Qt::UTC).toMSecsSinceEpoch());
    ASSERT_EQ(loaded.verseNoteAppearances.size(), 1);
    EXPECT_TRUE(loaded.verseNoteAppearances[0].verses.isEmpty());

    // One live row that does not decode fails the whole load, naming table and row.
    emulator.seed(QStringLiteral("user_topics"), Json{{"id", "t-bad"}, {"user_id", ss(userId)}, {"color", "#000000"}});
    try {
        runTask(repository->load());
        ADD_FAILURE() << "no error";
    } catch (const FormatError &error) {
        EXPECT_THAT(error.message().toStdString(), testing::StartsWith("Bad user_topics row t-bad: "));
    }
}

TEST_F(RemoteStudyRepositoryTest, TransientFailuresAreRetriedTwiceAfterGrowingWaits)
{
    BibleStudySnapshot one;
    // One passage means one POST per attempt, which lets the POST count stand for the number of
    // attempts.
    one.passages = {passage(QStringLiteral("john_3_16"))};
    const auto posts = [this] { return emulator.requestCount(QStringLiteral("POST")); };
    // Lets the client see the reply. Qt repeats a dropped request once by itself, and on a
    // loaded machine that repeat can come well after 40 ms: wait until the count has held
    // still for a while, so the repeat is never mistaken for the client's own retry.
    const auto settle = [&posts] {
        // Eight unchanged rounds of 20 ms make about 160 ms of quiet, and every new POST starts
        // that count again. The limit of 300 rounds ends the wait after roughly 6 s even if
        // requests keep coming.
        int seen = posts();
        for (int still = 0, rounds = 0; still < 8 && rounds < 300; ++rounds) {
            TestSupport::pumpEventsFor(20ms);
            const int now = posts();
            still = now == seen ? still + 1 : 0;
            seen = now;
        }
    };

    // A connection that keeps dropping: attempts after 400 and 800 ms, then the error.
    emulator.injectFault(Json::parse(R"({"match":{"method":"POST"},"action":{"type":"drop_before_head"}})"));
    auto saving = start(repository->save(one, false));
    for (const auto wait : {400ms, 800ms}) {
        ASSERT_TRUE(waitFor([&] { return posts() > 0; }));
        settle();
        // Read only after settling, so that Qt's own repeat is already part of the count. The
        // clock then stops 1 ms short of the wait, where nothing may be sent, and the last
        // millisecond must trigger the next attempt.
        const int before = posts();
        scheduler.advance(wait - 1ms);
        settle();
        EXPECT_EQ(posts(), before) << "retried before " << wait.count() << " ms";
        scheduler.advance(1ms);
        ASSERT_TRUE(waitFor([&] { return posts() > before; }));
    }
    // After the third attempt the clock is not moved again: the error has to arrive without
    // another wait.
    ASSERT_TRUE(TestSupport::waitUntilReady(saving, 5s));
    EXPECT_THROW(TestSupport::resultOf(saving), NetworkError);
    emulator.clearFaults();

    // A request that never answers times out after 30 s and is sent again.
    emulator.clearRequestLog();
    // Only the first POST hangs; the one sent after the timeout gets a normal answer.
    emulator.injectFault(Json::parse(R"({"match":{"method":"POST"},"times":1,"action":{"type":"hang"}})"));
    saving = start(repository->save(one, false));
    ASSERT_TRUE(waitFor([&] { return posts() == 1; }));
    scheduler.advance(30s);
    // Lets the client handle the timeout and begin its 400 ms wait. Advancing the clock earlier
    // could use up the time before that wait has started.
    settle();
    scheduler.advance(400ms);
    ASSERT_TRUE(TestSupport::waitUntilReady(saving, 5s));
    EXPECT_NO_THROW(TestSupport::resultOf(saving));
    EXPECT_EQ(posts(), 2);
    EXPECT_EQ(emulator.rows(QStringLiteral("user_passages")).size(), 1u);

    // An error answer of the backend is not transient.
    emulator.clearRequestLog();
    emulator.injectFault(Json::parse(R"({"match":{"method":"POST"},"action":{"type":"status","status":503}})"));
    EXPECT_THROW(runTask(repository->save(one, false)), BackendHttpError);
    // The clock is not advanced here either: a single POST, then the error goes straight to the
    // caller.
    EXPECT_EQ(posts(), 1);
}

TEST_F(RemoteStudyRepositoryTest, KnownDeletionsAreRecreatedInTheirOwnUpsert)
{
    BibleStudySnapshot both;
    both.passages = {passage(QStringLiteral("acts_2_1")), passage(QStringLiteral("john_3_16"))};
    both.passageTopics.insert(QStringLiteral("john_3_16"), {QStringLiteral("topic-grace")});
    runTask(repository->save(both));
    BibleStudySnapshot without = both;
    // Removes john_3_16, the second of the two passages. The save below then deletes it remotely
    // and records its id in the preferences under this user.
    without.passages.removeLast();
    without.passageTopics = PassageTopicMap();
    runTask(repository->save(without));
    StudyRowIds known = repository->knownDeletions().load(userId);
    EXPECT_EQ(known.passages, QSet<QString>{QStringLiteral("john_3_16")});
    EXPECT_EQ(known.passageTopics, QSet<QString>{QStringLiteral("john_3_16 topic-grace")});

    // A stale copy from a device that does not know of the deletion cannot revive it.
    MemoryPreferenceStore otherPrefs;
    SupabaseBibleStudyRepository stale({client.get(), devices.get(), &otherPrefs});
    // Its upsert does not mention deleted_at, so the mark on john_3_16 stays and only acts_2_1
    // loads afterwards.
    runTask(stale.save(both, false));
    EXPECT_EQ(runTask(repository->load()).passages.size(), 1);

    // Saved again here: re-created, in an upsert of its own with deleted_at null.
    emulator.clearRequestLog();
    runTask(repository->save(both));
    const auto passageWrites = writes(QStringLiteral("user_passages"));
    // The rows cannot share one body: acts_2_1 must go without the deleted_at column and john_3_16
    // must go with it set to null.
    ASSERT_EQ(passageWrites.size(), 2);
    EXPECT_FALSE(passageWrites[0].bodyJson()[0].contains("deleted_at"));
    EXPECT_EQ(passageWrites[1].bodyJson().size(), 1u);
    EXPECT_TRUE(passageWrites[1].bodyJson()[0]["deleted_at"].is_null());
    EXPECT_EQ(passageWrites[1].bodyJson()[0]["id"], "john_3_16");
    EXPECT_EQ(runTask(repository->load()), both);
    // Re-created ids have to be forgotten. If they stayed on record, later saves would send the
    // null again and could undo a deletion made on another device in the meantime.
    known = repository->knownDeletions().load(userId);
    EXPECT_TRUE(known.passages.isEmpty());
    EXPECT_TRUE(known.passageTopics.isEmpty());
}

} // namespace
