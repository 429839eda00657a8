// The journal's mirror in "user_journal_entries" on the emulator: what each call sends
// and logs, that drawings and bulk uploads carry no picture and no transcript, the rows'
// times, the paged pull and its all-or-nothing decoding, and silence without a session.

#include "features/journal/application/journal_sync_service.h"

#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_store.h"

#include "backend_test_fixture.h"
#include "services/preferences/preference_store.h"
#include "utils/iso_time.h"

using TestSupport::runTask;

namespace {

const QString kJournalRest = QStringLiteral("/rest/v1/user_journal_entries");

// Gives a local time in January 2026, in microseconds since the epoch. QDateTime stops at
// milliseconds, so the extra microseconds are added after the multiplication: day 2, hour 8 and us
// 7 stand for 08:00:00.250007.
qint64 journalSyncMicros(int day, int hour, int us = 0)
{
    return QDateTime(QDate(2026, 1, day), QTime(hour, 0, 0, 250), Qt::LocalTime).toMSecsSinceEpoch() * 1000 + us;
}

JournalEntry journalSyncEntry(const QString &id, JournalEntryKind kind = JournalEntryKind::note)
{
    JournalEntry entry;
    entry.id = id;
    entry.kind = kind;
    entry.title = QStringLiteral("Title of ") + id;
    entry.subtitle = JournalEntryKindMeta::label(kind);
    entry.content = QStringLiteral(R"({"v":1,"blocks":[]})");
    // The odd 7 microseconds make a loss of precision visible: a round trip cut to milliseconds
    // would no longer compare equal.
    entry.createdAt = JournalTime::localAt(journalSyncMicros(2, 8, 7));
    entry.updatedAt = JournalTime::localAt(journalSyncMicros(3, 9));
    return entry;
}

// Fills the optional fields that a plain note leaves unset, so the tests can tell columns that are
// sent from columns that are left out.
JournalEntry journalSyncSermon(const QString &id)
{
    JournalEntry entry = journalSyncEntry(id, JournalEntryKind::youtube);
    entry.sourceUrl = QStringLiteral("https://www.youtube.com/watch?v=abcdefghijk");
    entry.transcript = QStringLiteral("Grace upon grace.");
    entry.timedTranscript = QStringLiteral("[0:00] Grace upon grace.");
    entry.quiz = QStringLiteral(R"({"questions":[]})");
    entry.references = QStringLiteral(R"({"references":[]})");
    entry.durationMs = 61'000;
    return entry;
}

class JournalSyncServiceTest : public BackendTest
{
protected:
    // Returns the bodies of the POSTs to the journal table. A body is an array of rows even for a
    // single upsert, hence the second index wherever the tests read a row.
    QList<Json> sentBodies() const
    {
        QList<Json> bodies;
        for (const EmuRequestRecord &record : emulator.requests(QStringLiteral("POST"), kJournalRest)) {
            bodies.append(record.bodyJson());
        }
        return bodies;
    }

    // Looks the row up in the emulator's table, not in what was sent. A missing row gives a null
    // Json, so callers that poll check is_object() before reading columns.
    Json storedRow(const QString &id) const
    {
        for (const Json &row : emulator.rows(JournalSyncService::kTable)) {
            if (row["id"] == ss(id)) {
                return row;
            }
        }
        return nullptr;
    }

    LogCapture log;
};

} // namespace

TEST_F(JournalSyncServiceTest, WithoutASessionNothingIsSentOrLogged)
{
    // Replaces the fixture's client with one that has not signed in. The service gets only the raw
    // pointer, so the member has to keep the client alive during the calls.
    client = makeClient(secrets);
    SupabaseService::instance().setClientForTesting(client.get());
    const JournalEntry note = journalSyncEntry(QStringLiteral("journal-1"));
    // The calls that return something report failure or an empty optional here. pushAll and
    // softDelete return nothing, so for them the request count and the log are the evidence.
    EXPECT_FALSE(runTask(JournalSyncService::upsert(note)));
    runTask(JournalSyncService::pushAll({note}));
    EXPECT_FALSE(runTask(JournalSyncService::fetchAll()));
    runTask(JournalSyncService::softDelete(note.id));
    EXPECT_FALSE(runTask(JournalSyncService::fetchTranscript(note.id)));
    EXPECT_EQ(emulator.requestCount(QString(), kJournalRest), 0);
    EXPECT_TRUE(log.linesStartingWith(QStringLiteral("[JournalSync]")).isEmpty());
}

TEST_F(JournalSyncServiceTest, UploadsLeaveDrawingsHomeAndTranscriptsToSingleEntries)
{
    signInAsServiceClient();
    const JournalEntry drawing = journalSyncEntry(QStringLiteral("journal-drawing"), JournalEntryKind::drawing);
    EXPECT_FALSE(runTask(JournalSyncService::upsert(drawing)));
    runTask(JournalSyncService::pushAll({drawing}));
    EXPECT_EQ(emulator.requestCount(QString(), kJournalRest), 0);
    EXPECT_TRUE(log.linesStartingWith(QStringLiteral("[JournalSync]")).isEmpty());

    runTask(JournalSyncService::pushAll({journalSyncEntry(QStringLiteral("journal-a")), journalSyncEntry(QStringLiteral("journal-b")),
        drawing, journalSyncEntry(QStringLiteral("journal-c"))}));
    // One request carries all three notes, and the drawing in the middle of the list is skipped
    // without splitting it.
    ASSERT_EQ(sentBodies().size(), 1);
    const Json rows = sentBodies()[0];
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[JournalSync]")), QStringList{"[JournalSync] push OK: 3 entries"});
    QStringList keys;
    // The comparison covers the order of the keys as well as their names, so it relies on Json
    // keeping insertion order. source_url and passage_id are present although the note never sets
    // them, while transcript, quiz, refs and duration_ms are absent.
    for (auto it = rows[0].begin(); it != rows[0].end(); ++it) {
        keys.append(qs(it.key()));
    }
    EXPECT_EQ(keys,
        (QStringList{"user_id", "id", "kind", "title", "subtitle", "label", "content", "source_url", "passage_id", "pinned", "locked",
            "status", "created_at", "updated_at", "deleted_at"}))
        << "absent optional columns are left out";
    // The entry holds local time, but the row carries UTC with the microseconds kept.
    EXPECT_EQ(rows[0]["created_at"], ss(IsoTime::utcFromMicros(journalSyncMicros(2, 8, 7))));
    EXPECT_TRUE(rows[0]["deleted_at"].is_null());
    EXPECT_EQ(emulator.rows(JournalSyncService::kTable).size(), 3u);

    log.clear();
    const JournalEntry sermon = journalSyncSermon(QStringLiteral("journal-sermon"));
    EXPECT_TRUE(runTask(JournalSyncService::upsert(sermon)));
    const Json single = sentBodies().last()[0];
    EXPECT_EQ(single["transcript"], "Grace upon grace.");
    EXPECT_EQ(single["timed_transcript"], "[0:00] Grace upon grace.");
    // The entry's references field travels in the column "refs", as the JSON text it already is
    // and not as a nested object.
    EXPECT_EQ(single["refs"], R"({"references":[]})");
    EXPECT_EQ(single["duration_ms"], 61000);
    EXPECT_TRUE(log.linesStartingWith(QStringLiteral("[JournalSync]")).isEmpty()) << "a single push logs only its failure";

    // A bulk upload of rows that leave out different columns still reaches the table whole,
    // and leaves the transcripts there untouched.
    JournalEntry renamed = sermon.copyWith({.title = QStringLiteral("Renamed")});
    // PostgREST expects the objects of one bulk insert to share the same keys. The sermon has
    // quiz, refs and duration_ms and the note has none of them, so they go out as two requests,
    // each logging one entry.
    runTask(JournalSyncService::pushAll({renamed, journalSyncEntry(QStringLiteral("journal-a"))}));
    const QList<Json> bodies = sentBodies();
    // One body from the first bulk push, one from the single upsert and two from this push; index
    // 2 is the renamed sermon.
    ASSERT_EQ(bodies.size(), 4);
    // The key has to be missing, not null: a null would overwrite the stored transcript that is
    // checked below.
    EXPECT_FALSE(bodies[2][0].contains("transcript"));
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[JournalSync]")),
        (QStringList{"[JournalSync] push OK: 1 entries", "[JournalSync] push OK: 1 entries"}));
    const Json stored = storedRow(sermon.id);
    EXPECT_EQ(stored["title"], "Renamed");
    EXPECT_EQ(stored["transcript"], "Grace upon grace.");

    log.clear();
    // The fault hits one POST only, so a silent second attempt would succeed and the upsert would
    // return true.
    emulator.injectFault(Json::parse(R"({"match":{"method":"POST"},"times":1,"action":{"type":"status","status":500}})"));
    EXPECT_FALSE(runTask(JournalSyncService::upsert(sermon)));
    const QStringList failed = log.linesStartingWith(QStringLiteral("[JournalSync]"));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].startsWith(QStringLiteral("[JournalSync] upsert(journal-sermon) failed: "))) << failed[0].toStdString();
}

TEST_F(JournalSyncServiceTest, APullReadsEveryRowBackInLocalTimeAndTombstonesAsTimes)
{
    signInAsServiceClient();
    const JournalEntry sermon = journalSyncSermon(QStringLiteral("journal-sermon"));
    const JournalEntry note = journalSyncEntry(QStringLiteral("journal-note"));
    ASSERT_TRUE(runTask(JournalSyncService::upsert(sermon)));
    ASSERT_TRUE(runTask(JournalSyncService::upsert(note)));
    // Moves the time on, so the deletion time is distinct from the moment the rows were uploaded.
    clock.advance(std::chrono::minutes(5));
    runTask(JournalSyncService::softDelete(note.id));
    log.clear();

    const std::optional<QList<RemoteJournalEntry>> pulled = runTask(JournalSyncService::fetchAll());
    ASSERT_TRUE(pulled);
    // The pull includes deleted rows, since their deletion times are how another device learns of
    // the removal.
    ASSERT_EQ(pulled->size(), 2);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[JournalSync]")), QStringList{"[JournalSync] pull OK: 2 rows"});
    JournalEntry expected = sermon;
    // A pull of the whole table leaves the transcripts out; fetchTranscript below gets them for
    // one entry.
    expected.transcript.reset();
    expected.timedTranscript.reset();
    EXPECT_EQ(pulled->at(1).entry, expected) << "every field but the transcripts, to the microsecond, in local time";
    EXPECT_FALSE(pulled->at(1).deletedAt);
    // Rows come back ordered by id, so "journal-note" stands before "journal-sermon"; the two rows
    // seeded below sort ahead of both.
    EXPECT_EQ(pulled->at(0).entry.id, note.id);
    ASSERT_TRUE(pulled->at(0).deletedAt);
    EXPECT_EQ(pulled->at(0).deletedAt->micros, clock.nowUs());

    // Rows written elsewhere: missing dates, a deletion time that is no date.
    emulator.seed(JournalSyncService::kTable,
        Json::array({{{"user_id", ss(userId)}, {"id", "journal-bare"}, {"title", nullptr}, {"kind", "Note"}, {"deleted_at", "soon"}},
            {{"user_id", ss(userId)}, {"id", "journal-created"}, {"created_at", "2026-01-02T08:00:00+00:00"}}}));
    const std::optional<QList<RemoteJournalEntry>> again = runTask(JournalSyncService::fetchAll());
    ASSERT_TRUE(again);
    ASSERT_EQ(again->size(), 4);
    const RemoteJournalEntry &bare = again->at(0);
    EXPECT_EQ(bare.entry.title, QStringLiteral("Untitled"));
    // "Note" with a capital is not taken as the note kind; the row falls back to bibleStudy
    // instead of failing the pull.
    EXPECT_EQ(bare.entry.kind, JournalEntryKind::bibleStudy);
    EXPECT_EQ(bare.entry.status, JournalIngestStatus::ready);
    EXPECT_EQ(bare.entry.createdAt, JournalTime::fallback());
    EXPECT_EQ(bare.entry.updatedAt, JournalTime::fallback());
    // A deletion time that cannot be read counts as none, so the entry stays live.
    EXPECT_FALSE(bare.deletedAt);
    const RemoteJournalEntry &created = again->at(1);
    EXPECT_EQ(created.entry.createdAt, JournalTime::localAt(QDateTime(QDate(2026, 1, 2), QTime(8, 0), Qt::UTC).toMSecsSinceEpoch() * 1000));
    // A missing update time takes the creation time; the general fallback is used only when both
    // are missing, as in the row before.
    EXPECT_EQ(created.entry.updatedAt, created.entry.createdAt);

    log.clear();
    // No row for the id is an ordinary empty answer and is not logged as a failure.
    EXPECT_EQ(runTask(JournalSyncService::fetchTranscript(QStringLiteral("journal-missing"))), std::nullopt);
    EXPECT_TRUE(log.linesStartingWith(QStringLiteral("[JournalSync]")).isEmpty());
    const std::optional<JournalTranscripts> transcripts = runTask(JournalSyncService::fetchTranscript(sermon.id));
    EXPECT_EQ(transcripts, (JournalTranscripts{sermon.transcript, sermon.timedTranscript}));
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[JournalSync]")), QStringList{"[JournalSync] transcript pull OK: journal-sermon"});
}

TEST_F(JournalSyncServiceTest, APullPagesPastTheRowCapAndOneBadRowFailsIt)
{
    signInAsServiceClient();
    Json rows = Json::array();
    // The number is padded to four digits so that the order of the ids as text matches the count,
    // which makes journal-1199 the last entry.
    for (int i = 0; i < 1200; ++i) {
        rows.push_back(
            JournalSyncService::toRow(journalSyncEntry(QStringLiteral("journal-%1").arg(i, 4, 10, QLatin1Char('0'))), userId, false));
    }
    emulator.seed(JournalSyncService::kTable, rows);
    const std::optional<QList<RemoteJournalEntry>> pulled = runTask(JournalSyncService::fetchAll());
    ASSERT_TRUE(pulled);
    EXPECT_EQ(pulled->size(), 1200);
    EXPECT_EQ(pulled->last().entry.id, QStringLiteral("journal-1199"));
    // At least two GETs show that the 1200 rows did not arrive in one answer.
    EXPECT_GE(emulator.requestCount(QStringLiteral("GET"), kJournalRest), 2);

    log.clear();
    // A copy of a valid row with a new id, so the number in place of the title is the only thing
    // that can fail to decode.
    Json bad = rows[0];
    bad["id"] = "journal-bad";
    bad["title"] = 5;
    emulator.seed(JournalSyncService::kTable, bad);
    // The 1200 good rows are given up too, so a caller cannot mistake a partial list for the whole
    // journal.
    EXPECT_EQ(runTask(JournalSyncService::fetchAll()), std::nullopt);
    const QStringList lines = log.linesStartingWith(QStringLiteral("[JournalSync]"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[JournalSync] fetchAll failed: "))) << lines[0].toStdString();
}

// Deleting a recording takes its audio out of the user's folder and its transcripts out of
// the row; deleted while the backend cannot be reached, it takes them at the next sync.
TEST_F(JournalSyncServiceTest, ADeletedRecordingTakesItsAudioAndItsTranscriptsWithIt)
{
    signInAsServiceClient();
    MemoryPreferenceStore prefs;
    JournalStore store(JournalStoreDeps{&prefs, &clock, {}});
    // The new store starts a pull by itself; waiting for its GET keeps the entries below from
    // being added before that request is out.
    ASSERT_TRUE(TestSupport::waitFor([&] { return emulator.requestCount(QStringLiteral("GET"), kJournalRest) > 0; }));
    QStringList paths;
    for (const QString &id : {QStringLiteral("journal-deleted-online"), QStringLiteral("journal-deleted-offline")}) {
        JournalEntry recording = journalSyncSermon(id);
        recording.kind = JournalEntryKind::uploadAudio;
        // For an uploaded recording this field holds the object's path in the bucket, not a web
        // address.
        recording.sourceUrl = JournalAudioService::objectPathFor(userId, id);
        emulator.putObject(JournalAudioService::kBucket, *recording.sourceUrl, "ID3", "audio/mp4");
        paths.append(*recording.sourceUrl);
        runTask(store.addEntry(recording));
        // The upload is awaited with its transcript in place. Otherwise the later check for null
        // transcripts could pass on a row that never had any.
        ASSERT_TRUE(TestSupport::waitFor([&] {
            const Json row = storedRow(id);
            return row.is_object() && row.value("transcript", Json()) == "Grace upon grace.";
        }));
    }
    // A deleted recording keeps its row: the deletion time is set and both transcripts are null. A
    // missing row does not count.
    const auto tombstoned = [&](const QString &id) {
        const Json row = storedRow(id);
        return row.is_object() && !row["deleted_at"].is_null() && row["transcript"].is_null() && row["timed_transcript"].is_null();
    };

    runTask(store.removeEntry(QStringLiteral("journal-deleted-online")));
    ASSERT_TRUE(TestSupport::waitFor([&] { return tombstoned(QStringLiteral("journal-deleted-online")); }));
    // Checked without a further wait, so the audio has to be gone by the time the row shows its
    // deletion.
    EXPECT_FALSE(emulator.object(JournalAudioService::kBucket, paths[0]));

    // Offline: nothing goes, the row stays live and the audio where it was.
    emulator.injectFault(Json{{"match", {{"path_re", "^/(rest|storage)/"}}}, {"action", {{"type", "drop_before_head"}}}});
    runTask(store.removeEntry(QStringLiteral("journal-deleted-offline")));
    // The logged failure shows that the attempt was made, so the unchanged row and audio below are
    // its outcome and not just an early look.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !log.linesStartingWith(QStringLiteral("[JournalSync] softDelete(journal-deleted-offline)")).isEmpty(); }));
    EXPECT_TRUE(emulator.object(JournalAudioService::kBucket, paths[1]));
    EXPECT_FALSE(tombstoned(QStringLiteral("journal-deleted-offline")));

    // Back online, the next sync finishes the deletion, and the entry stays deleted here.
    emulator.clearFaults();
    // The row is still live on the backend at this point, so the sync has to carry out the kept
    // removal and must not bring the entry back from the pull.
    runTask(JournalStoreSync::syncFromRemote(store));
    ASSERT_TRUE(TestSupport::waitFor([&] { return tombstoned(QStringLiteral("journal-deleted-offline")); }));
    EXPECT_FALSE(emulator.object(JournalAudioService::kBucket, paths[1]));
    EXPECT_FALSE(store.byId(QStringLiteral("journal-deleted-offline")));
    // A further sync, now that the backend has the deletion, must leave no removal waiting and no
    // entry restored.
    runTask(JournalStoreSync::syncFromRemote(store));
    EXPECT_TRUE(store.pendingRemovals().isEmpty());
    EXPECT_TRUE(store.entries().isEmpty());
}
