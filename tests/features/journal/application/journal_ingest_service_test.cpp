// The ingest service and its launcher over a journal store and the local backend: what
// each source sends, every reply mapped into the entry's outcome and message, the writes
// that keep what the user changed meanwhile, the retry, the progress slot and the quiz.

#include "features/journal/application/journal_ingest_service.h"

#include "backend_test_fixture.h"
#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_store.h"
#include "scripted_bible_text.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"
#include "utils/async.h"

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

Task<bool> ingestTestAnswerBool(bool value)
{
    co_return value;
}

Task<> ingestTestAnswerNothing()
{
    co_return;
}

Task<std::optional<QList<RemoteJournalEntry>>> ingestTestAnswerPull()
{
    co_return std::nullopt;
}

Task<std::optional<JournalTranscripts>> ingestTestAnswerTranscripts()
{
    co_return std::nullopt;
}

// Builds a one-time event stream: a phase event, then a result whose body wraps the summary in
// "output". The phase event moves the progress exactly once, which the tests that act on the first
// progress notice depend on.
Json ingestResultScript(const Json &output)
{
    return Json{{"times", 1},
        {"reply",
            {{"mode", "sse"},
                {"events",
                    Json::array({Json{{"type", "phase"}, {"phase", "transcript"}},
                        Json{{"type", "result"}, {"status", 200}, {"body", {{"output", output}}}}})}}}};
}

// Builds a one-time plain JSON reply. Here the status is that of the HTTP reply, while the stream
// script above carries it inside its result event.
Json ingestJsonScript(int status, const Json &body)
{
    return Json{{"times", 1}, {"reply", {{"mode", "json"}, {"status", status}, {"body", body}}}};
}

// Holds a loaded store and the services around it, all signed in. The services receive pointers to
// the members and to the base's client and clock, so those have to outlive them.
class JournalIngestServiceTest : public BackendTest
{
protected:
    JournalIngestServiceTest()
    {
        signInAsServiceClient();
        JournalSyncCalls calls;
        // The backend mirror is the sync's own test; here it answers and records nothing.
        calls.upsert = [](JournalEntry) { return ingestTestAnswerBool(true); };
        calls.pushAll = [](QList<JournalEntry>) { return ingestTestAnswerNothing(); };
        calls.fetchAll = [] { return ingestTestAnswerPull(); };
        calls.softDelete = [](QString) { return ingestTestAnswerNothing(); };
        calls.fetchTranscript = [](QString) { return ingestTestAnswerTranscripts(); };
        // The store is loaded before any test adds an entry, so each test starts from a finished
        // load.
        store = std::make_unique<JournalStore>(JournalStoreDeps{&prefs, &clock, calls});
        runTask(store->load());
        audio = std::make_unique<JournalAudioService>(JournalAudioService::Deps{client.get(), &clock});
        service = std::make_unique<JournalIngestService>(JournalIngestDeps{client.get(), audio.get(), &progress, &review, &texts, &clock});
    }

    void script(const Json &script) { emulator.scriptFunction(QStringLiteral("journal-ingest"), script); }

    // The list grows through a whole test, so tests compare its size with an earlier count or look
    // at the last record.
    QList<EmuRequestRecord> ingestCalls() const
    {
        return emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/journal-ingest"));
    }
    // Storage posts are counted apart from ingest calls, so a test can tell that a run stopped
    // before the upload and not merely before the ingest.
    int uploads() const { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/storage/v1/object/journal-audio/")); }

    // Stores an entry in the state a run expects and returns the local copy. Later store updates
    // do not reach that copy, so a test that needs the current state must read it back by id.
    JournalEntry addProcessing(JournalEntryKind kind, std::optional<QString> sourceUrl = std::nullopt)
    {
        JournalEntry entry;
        // The counter is raised first, so the ids run journal-1, journal-2 and so on within a
        // test. Being predictable, they let a test work out the storage path.
        entry.id = QStringLiteral("journal-%1").arg(++m_nextId);
        entry.kind = kind;
        entry.title = QStringLiteral("My title");
        entry.sourceUrl = sourceUrl;
        entry.status = JournalIngestStatus::processing;
        entry.createdAt = JournalTime::now(clock);
        entry.updatedAt = entry.createdAt;
        runTask(store->addEntry(entry));
        return entry;
    }

    // Runs the launcher to its end and returns what the store then holds. The default bytes give
    // an audio entry something to upload; a video passes an empty optional. If the entry was
    // deleted meanwhile, the result is a default entry instead of a read of an empty optional.
    JournalEntry run(
        const JournalEntry &entry, std::optional<QByteArray> bytes = QByteArray("ID3"), std::optional<QString> url = std::nullopt)
    {
        runTask(runJournalIngest(entry, *store, std::move(bytes), std::move(url), service.get()));
        return store->byId(entry.id).value_or(JournalEntry{});
    }

    // These four are declared before the store and the services that point at them. Members are
    // destroyed in reverse order, so the pointers stay valid until their holders are gone.
    MemoryPreferenceStore prefs;
    ScriptedBibleText texts;
    AppReviewService review;
    JournalIngestProgressStore progress;
    std::unique_ptr<JournalStore> store;
    std::unique_ptr<JournalAudioService> audio;
    std::unique_ptr<JournalIngestService> service;

private:
    int m_nextId = 0;
};

} // namespace

TEST_F(JournalIngestServiceTest, AVideoSignedOutGoesWithThePublishableKeyAndAnAudioEntryAsksToSignIn)
{
    // Signing out undoes the sign-in of the fixture, so everything in this test runs without a
    // user.
    runTask(client->signOut(SignOutScope::local));
    const JournalEntry video = addProcessing(JournalEntryKind::youtube, QStringLiteral("https://youtu.be/abc"));
    script(ingestResultScript(Json{
        {"title", " Grace "}, {"summary", "Saved by grace."}, {"transcript", "  By grace  "}, {"transcript_timed", "[0:00] By grace\n"}}));
    // The capture starts before the run, so the loop below checks the lines logged during the call
    // for the key.
    LogCapture log;
    const JournalEntry done = run(video, std::nullopt);
    EXPECT_EQ(done.status, JournalIngestStatus::ready);
    // The reply's texts arrive padded and are stored trimmed: " Grace " becomes "Grace", and the
    // timed transcript loses its final newline.
    EXPECT_EQ(done.title, QStringLiteral("Grace"));
    EXPECT_EQ(done.transcript, QStringLiteral("By grace"));
    EXPECT_EQ(done.timedTranscript, QStringLiteral("[0:00] By grace"));
    ASSERT_EQ(ingestCalls().size(), 1);
    EXPECT_EQ(ingestCalls()[0].authKind, QStringLiteral("publishable"));
    // Comparing the text of the body fixes the order of the fields too. The title sent is the
    // user's own, not the one that comes back.
    EXPECT_EQ(toJsonString(ingestCalls()[0].bodyJson()),
        QStringLiteral(R"({"source":"youtube","youtube_url":"https://youtu.be/abc","title":"My title","stream":true})"));
    for (const QString &line : log.lines()) {
        EXPECT_FALSE(line.contains(emulator.publishableKey())) << line.toStdString();
    }

    const JournalEntry recording = addProcessing(JournalEntryKind::recordAudio);
    const JournalEntry failed = run(recording);
    EXPECT_EQ(failed.status, JournalIngestStatus::failed);
    EXPECT_EQ(failed.moderationReason, QStringLiteral("Sign in to upload audio."));
    // The path is recorded only with an upload, so an entry refused at sign-in has none, and a
    // later retry has no stored path to send.
    EXPECT_EQ(failed.sourceUrl, std::nullopt);
    // The single call is still the video's, and the upload count is zero: the audio entry was
    // stopped before either request.
    EXPECT_EQ(ingestCalls().size(), 1);
    EXPECT_EQ(uploads(), 0);
}

TEST_F(JournalIngestServiceTest, EachReplyEndsInItsStatusAndMessage)
{
    // At 200 characters this is longer than what is shown. The row that uses it expects the first
    // 160 and an ellipsis.
    const QString longError(200, QLatin1Char('e'));
    const struct
    {
        const char *what;
        // An empty optional scripts nothing for that row, so it is the emulator's own error reply
        // that gets mapped.
        std::optional<Json> script;
        JournalIngestStatus status;
        // The rows show the order of choice. A 422 uses its trimmed reason, or a fixed text
        // without one. A "rejected" flag turns a 403 into a rejection. Otherwise error and detail
        // are joined as "Transcription failed: bad codec", and an empty error drops the detail as
        // well, leaving the general message.
        QString message;
    } cases[] = {
        {"422 with an empty body", ingestJsonScript(422, Json::object()), JournalIngestStatus::rejected,
            QStringLiteral("This doesn't look like Christian teaching or theological content.")},
        {"422 with a reason", ingestJsonScript(422, Json{{"reason", " A cooking show. "}, {"error", "x"}}), JournalIngestStatus::rejected,
            QStringLiteral("A cooking show.")},
        {"rejected with an error", ingestJsonScript(403, Json{{"rejected", true}, {"error", "Off topic"}}), JournalIngestStatus::rejected,
            QStringLiteral("Off topic")},
        {"an error and its detail", ingestJsonScript(500, Json{{"error", "Transcription failed"}, {"detail", "bad codec"}}),
            JournalIngestStatus::failed, QStringLiteral("Transcription failed: bad codec")},
        {"a long error", ingestJsonScript(500, Json{{"error", ss(longError)}}), JournalIngestStatus::failed,
            QString(160, QLatin1Char('e')) + QStringLiteral("…")},
        {"no usable error", ingestJsonScript(503, Json{{"error", ""}, {"detail", "x"}}), JournalIngestStatus::failed,
            QStringLiteral("Journal AI is unavailable right now.")},
        {"no output", ingestJsonScript(200, Json{{"summary", "x"}}), JournalIngestStatus::failed,
            QStringLiteral("journal-ingest returned no summary.")},
        {"a stream without a result",
            Json{{"reply", {{"mode", "sse"}, {"events", Json::array({Json{{"type", "phase"}, {"phase", "gate"}}})}}}},
            JournalIngestStatus::failed, QStringLiteral("The connection dropped before the summary finished")},
        {"a broken event", Json{{"reply", {{"mode", "sse"}, {"events", Json::array({Json{{"type", "transcript"}, {"words", "many"}}})}}}},
            JournalIngestStatus::failed, QStringLiteral("Something went wrong processing this. Please try again.")},
        // The emulator's 501 carries its own "error".
        {"nothing scripted", std::nullopt, JournalIngestStatus::failed, QStringLiteral("no scripted reply for kind (none)")},
    };
    // The row without a script has to come last, since it needs the replies scripted by the
    // earlier rows to be used up.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.script) {
            script(*c.script);
        }
        // Every row gets a fresh entry with a new id, so no message or path of an earlier row can
        // make a later one pass.
        const JournalEntry entry = addProcessing(JournalEntryKind::uploadAudio);
        const JournalEntry done = run(entry);
        EXPECT_EQ(done.status, c.status);
        EXPECT_EQ(done.moderationReason, c.message);
        // The path is kept even though the run failed, because the upload itself had succeeded.
        // For the first row it is the user id followed by "/journal-1.m4a". A retry can then send
        // it without uploading again.
        EXPECT_EQ(done.sourceUrl, userId + QLatin1Char('/') + entry.id + QStringLiteral(".m4a"));
        EXPECT_EQ(toJsonString(ingestCalls().last().bodyJson()),
            QStringLiteral(R"({"source":"audio","storage_path":"%1","title":"My title","stream":true})").arg(*done.sourceUrl));
    }
    // None of the rows ended ready, and only a ready entry counts as a delight.
    EXPECT_EQ(review.delightCount(), 0);

    const int calls = int(ingestCalls().size());
    // Without bytes and without a stored path there is nothing to send, so the entry fails with
    // its own message and the call count stays as it was.
    const JournalEntry empty = run(addProcessing(JournalEntryKind::uploadAudio), std::nullopt);
    EXPECT_EQ(empty.status, JournalIngestStatus::failed);
    EXPECT_EQ(empty.moderationReason, QStringLiteral("No audio to process."));
    EXPECT_EQ(empty.sourceUrl, std::nullopt);
    EXPECT_EQ(ingestCalls().size(), calls);
}

TEST_F(JournalIngestServiceTest, TheOutcomeIsWrittenOverWhatTheUserChangedMeanwhile)
{
    const JournalEntry entry = addProcessing(JournalEntryKind::youtube, QStringLiteral("https://youtu.be/abc"));
    // Only the stored entry gets these two values, while the local one that is passed to the run
    // still lacks them. They survive only if the outcome is applied to the entry as the store
    // holds it at the end.
    runTask(store->updateEntry(entry.copyWith({.timedTranscript = QStringLiteral("[0:00] kept"), .references = QStringLiteral("kept")})));
    std::vector<std::optional<JournalIngestProgress>> seen;
    QObject::connect(&progress, &JournalIngestProgressStore::changed, [&](const QString &id) {
        seen.push_back(progress.progressFor(id));
        // The first notice comes while the reply is being read, so this edit lands between the
        // start of the run and the writing of the outcome. The size check keeps the final notice
        // from editing again.
        if (seen.size() == 1) {
            // A slot cannot await, so the update is started and left to finish by itself.
            fireAndForget(store->updateEntry(store->byId(id)->copyWith({.pinned = true, .label = QStringLiteral("blue")})));
        }
    });
    // The empty title and the absent references and transcripts are deliberate: they show which
    // fields an outcome leaves alone.
    script(ingestResultScript(Json{{"title", ""}, {"summary", "Saved by grace."}}));
    // The entry holds one address and the call gives another. The given one is expected in the
    // request.
    const JournalEntry done = run(entry, std::nullopt, QStringLiteral("https://youtu.be/given"));

    EXPECT_EQ(done.status, JournalIngestStatus::ready);
    EXPECT_TRUE(done.pinned);
    EXPECT_EQ(done.label, QStringLiteral("blue"));
    // An empty title does not overwrite the user's title.
    EXPECT_EQ(done.title, QStringLiteral("My title"));
    EXPECT_EQ(done.references, QStringLiteral("kept"));
    EXPECT_EQ(done.timedTranscript, QStringLiteral("[0:00] kept"));
    // The two transcripts differ when the reply has none: the plain one is written as an empty
    // text, whereas the timed one keeps its old value.
    EXPECT_EQ(done.transcript, QString());
    EXPECT_TRUE(done.content && done.content->contains(QStringLiteral("Saved by grace.")));
    EXPECT_EQ(ingestCalls().last().bodyJson()["youtube_url"], Json("https://youtu.be/given"));
    // One slot while it ran, none afterwards.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], JournalIngestProgress::initial().copyWith({.phase = JournalIngestPhase::transcript}));
    EXPECT_EQ(seen[1], std::nullopt);
    EXPECT_EQ(review.delightCount(), 1);

    // The lists of a summary replace the references.
    script(ingestResultScript(
        Json{{"title", "Grace"}, {"main_text", "John 3:16"}, {"references", Json::array({{{"ref", "John 3:16"}, {"type", "quoted"}}})}}));
    const JournalEntry listed = run(addProcessing(JournalEntryKind::youtube, QStringLiteral("https://youtu.be/b")), std::nullopt);
    ASSERT_TRUE(listed.references);
    EXPECT_TRUE(listed.references->contains(QStringLiteral("John 3:16")));
    EXPECT_EQ(listed.title, QStringLiteral("Grace"));
    // The counter runs on through the test, so the second ready entry brings it to two.
    EXPECT_EQ(review.delightCount(), 2);
}

TEST_F(JournalIngestServiceTest, AnEntryDeletedWhileProcessedStaysDeleted)
{
    const JournalEntry entry = addProcessing(JournalEntryKind::uploadAudio);
    QObject::connect(&progress, &JournalIngestProgressStore::changed, [&](const QString &id) {
        // Clearing the slot raises the signal once more, when the entry is already gone. The check
        // keeps the handler from removing it twice.
        if (store->byId(id)) {
            fireAndForget(store->removeEntry(id));
        }
    });
    script(ingestResultScript(Json{{"title", "Grace"}}));
    // The returned value is ignored, since for a deleted entry it is only the default one. The
    // store is asked directly instead.
    run(entry);
    EXPECT_EQ(store->byId(entry.id), std::nullopt);
    // Writing an outcome for an entry that is no longer there must not add it back.
    EXPECT_TRUE(store->entries().isEmpty());
    // The slot is cleared even when there was no entry left to write to, otherwise the progress
    // would stay behind for an id nobody shows.
    EXPECT_EQ(progress.progressFor(entry.id), std::nullopt);
}

TEST_F(JournalIngestServiceTest, ARetrySendsTheStoredPathWithoutUploadingAndKeepsTheOldReason)
{
    // The path starts with the user's id, as an upload would have left it. The file name need not
    // match the entry's id.
    const QString path = userId + QStringLiteral("/journal-9.m4a");
    JournalEntry entry = addProcessing(JournalEntryKind::uploadAudio, path);
    runTask(store->updateEntry(entry.copyWith({.status = JournalIngestStatus::failed, .moderationReason = QStringLiteral("old reason")})));
    // Reads the entry back, because the local copy still says processing and knows no reason.
    entry = *store->byId(entry.id);
    std::optional<JournalEntry> during;
    QObject::connect(&progress, &JournalIngestProgressStore::changed, [&](const QString &id) {
        // Only the first notice is kept, which shows the entry as it stood while the retry was
        // running.
        if (!during) {
            during = store->byId(id);
        }
    });
    script(ingestResultScript(Json{{"title", "Grace"}}));
    runTask(retryJournalIngest(entry, *store, service.get()));

    ASSERT_TRUE(during);
    // The retry sets the status back to processing before the call, but leaves the old reason in
    // place until an outcome replaces it.
    EXPECT_EQ(during->status, JournalIngestStatus::processing);
    EXPECT_EQ(during->moderationReason, QStringLiteral("old reason"));
    EXPECT_EQ(store->byId(entry.id)->status, JournalIngestStatus::ready);
    EXPECT_EQ(uploads(), 0);
    EXPECT_EQ(ingestCalls().last().bodyJson()["storage_path"], Json(ss(path)));

    // A path from the backend outside the user's folder is never sent.
    const int calls = int(ingestCalls().size());
    JournalEntry foreign = addProcessing(JournalEntryKind::uploadAudio, QStringLiteral("someone-else/journal-9.m4a"));
    runTask(retryJournalIngest(foreign, *store, service.get()));
    // The entry fails with the general message and the call count does not move, so the path is
    // checked before anything is sent.
    EXPECT_EQ(store->byId(foreign.id)->status, JournalIngestStatus::failed);
    EXPECT_EQ(store->byId(foreign.id)->moderationReason, QStringLiteral("Something went wrong processing this. Please try again."));
    EXPECT_EQ(ingestCalls().size(), calls);

    // Signed out, an audio retry asks to sign in.
    runTask(client->signOut(SignOutScope::local));
    // The entry has a stored path, so no upload is tried. That is why the message is the one for
    // the ingest call and not "Sign in to upload audio."
    runTask(retryJournalIngest(entry, *store, service.get()));
    EXPECT_EQ(store->byId(entry.id)->moderationReason, QStringLiteral("Sign in to use Journal AI features."));
}

TEST_F(JournalIngestServiceTest, TheQuizModeAnswersAQuizOrTheMappedError)
{
    const Json question{{"question", "Who so loved the world?"}, {"options", {"God", "Nicodemus"}}, {"answer", 0}};
    // The reply is bound to a body with this mode and transcript, so a quiz that comes back also
    // shows that the request carried both.
    script(Json{{"match", {{"body", {{"mode", "quiz"}, {"transcript", "For God so loved"}}}}},
        {"reply", {{"mode", "json"}, {"body", {{"output", {{"questions", Json::array({question})}}}}}}}});
    const JournalQuiz quiz = runTask(service->quiz(QStringLiteral("For God so loved")));
    ASSERT_EQ(quiz.questions.size(), 1);
    EXPECT_EQ(quiz.questions[0].question, QStringLiteral("Who so loved the world?"));

    const struct
    {
        const char *what;
        Json script;
        // Failures are compared as text. A rejection gets a prefix so that it cannot be taken for
        // an ordinary error with the same words. The last two rows end alike: questions outside
        // "output" are not found, and a question without options is dropped, which leaves none.
        QString outcome;
    } cases[] = {
        {"422", ingestJsonScript(422, Json::object()),
            QStringLiteral("rejected: This doesn't look like Christian teaching or theological content.")},
        {"an error", ingestJsonScript(500, Json{{"error", "Quota"}, {"detail", "try tomorrow"}}), QStringLiteral("Quota: try tomorrow")},
        {"text details", Json{{"reply", {{"mode", "raw"}, {"status", 502}, {"content_type", "text/plain"}, {"body_text", "Bad gateway"}}}},
            QStringLiteral("Journal AI is unavailable right now.")},
        {"no output", ingestJsonScript(200, Json{{"questions", Json::array({question})}}),
            QStringLiteral("Couldn't build a quiz from this entry — try again.")},
        {"no valid question", ingestJsonScript(200, Json{{"output", {{"questions", Json::array({{{"question", "?"}}})}}}}),
            QStringLiteral("Couldn't build a quiz from this entry — try again.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        script(c.script);
        // If the call returned a quiz, this would stay empty and match no row.
        QString outcome;
        try {
            runTask(service->quiz(QStringLiteral("text")));
        } catch (const JournalContentRejected &rejected) {
            outcome = QStringLiteral("rejected: ") + rejected.reason();
        } catch (const StateError &error) {
            outcome = error.message();
        }
        EXPECT_EQ(outcome, c.outcome);
    }
    // The quiz request has just these two fields and no stream flag. The outer parentheses are
    // needed because the preprocessor would otherwise split the macro argument at the commas
    // inside the braces.
    EXPECT_EQ(emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/journal-ingest")).last().bodyJson(),
        (Json{{"mode", "quiz"}, {"transcript", "text"}}));

    runTask(client->signOut(SignOutScope::local));
    // A video ingest falls back to the publishable key when signed out, but the quiz refuses with
    // its own exception type.
    EXPECT_THROW(runTask(service->quiz(QStringLiteral("text"))), SignedOutError);
}

TEST_F(JournalIngestServiceTest, TheProgressStoreNotifiesOnlyOnChange)
{
    int notices = 0;
    QObject::connect(&progress, &JournalIngestProgressStore::changed, [&] { ++notices; });
    // The phase is changed from the initial value so that the stored progress can be told from a
    // fresh one.
    const JournalIngestProgress gate = JournalIngestProgress::initial().copyWith({.phase = JournalIngestPhase::gate});
    progress.update(QStringLiteral("a"), gate);
    progress.update(QStringLiteral("a"), gate);
    progress.update(QStringLiteral("b"), gate);
    progress.clear(QStringLiteral("c"));
    // Two of the four calls changed something: the first update of "a" and the update of "b". The
    // repeated value and the clearing of an id without a slot stay silent.
    EXPECT_EQ(notices, 2);
    progress.clear(QStringLiteral("a"));
    EXPECT_EQ(notices, 3);
    EXPECT_EQ(progress.progressFor(QStringLiteral("a")), std::nullopt);
    // Clearing one id leaves the slot of the other alone, so several entries can be processed at
    // once.
    EXPECT_EQ(progress.progressFor(QStringLiteral("b")), gate);
    // The second value is built separately, so this checks that equal progress hashes equally.
    EXPECT_EQ(qHash(gate), qHash(JournalIngestProgress::initial().copyWith({.phase = JournalIngestPhase::gate})));
}
