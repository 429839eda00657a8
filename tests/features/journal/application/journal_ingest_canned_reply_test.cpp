// The local run's canned "journal-ingest" replies as the build generates them beside the
// narrated chapter: an uploaded recording streams its progress into the store's slot and
// ends ready with one timed line per verse, and the quiz asks five verses.

#include "features/journal/application/journal_ingest_service.h"

#include "backend_test_fixture.h"
#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_store.h"
#include "generated_seed.h"
#include "scripted_bible_text.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"

#include <QFile>

using TestSupport::runTask;

namespace {

// Names the generated seed file. The test reads its "journal-ingest" script from there, so the
// expected values below have to follow what the build generates.
const QString kCannedIngestSeed = QStringLiteral("journal_ingest_canned");

Task<bool> cannedIngestAnswerBool()
{
    co_return true;
}

Task<> cannedIngestAnswerNothing()
{
    co_return;
}

// The empty optional differs from an empty list: the store is handed no remote list at all, so the
// entry under test comes from addEntry alone.
Task<std::optional<QList<RemoteJournalEntry>>> cannedIngestAnswerPull()
{
    co_return std::nullopt;
}

Task<std::optional<JournalTranscripts>> cannedIngestAnswerTranscripts()
{
    co_return std::nullopt;
}

// Signs in before the test body runs, because an audio entry is refused with a sign-in message
// when nobody is signed in.
class JournalIngestCannedReplyTest : public BackendTest
{
protected:
    JournalIngestCannedReplyTest() { signInAsServiceClient(); }
};

} // namespace

TEST_F(JournalIngestCannedReplyTest, TheNarratedChapterStreamsIntoAReadyEntry)
{
    QFile recording(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/bible-audio/kjv-espeak/john/3.mp3"));
    QFile seedFile(TestSupport::generatedSeedPath(kCannedIngestSeed));
    // Both files are needed, so if either cannot be opened the test is skipped rather than failed.
    if (!seedFile.open(QIODevice::ReadOnly) || !recording.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "the build narrated nothing (espeak-ng, sox or lame missing)";
    }
    // The replies as generated, without the pauses that let a local run watch them.
    Json scripts = parseJsonObject(seedFile.readAll())["functions"]["journal-ingest"];
    // The loop takes each script by reference, so the erase changes the object that is handed to
    // the emulator below.
    for (Json &script : scripts["replies"]) {
        script["reply"].erase("interval_ms");
    }
    // The whole list goes in as one script, since the ingest run and the quiz call further down
    // draw on the same function.
    emulator.scriptFunction(QStringLiteral("journal-ingest"), scripts);
    MemoryPreferenceStore prefs;
    JournalSyncCalls calls;
    calls.upsert = [](JournalEntry) { return cannedIngestAnswerBool(); };
    calls.pushAll = [](QList<JournalEntry>) { return cannedIngestAnswerNothing(); };
    calls.fetchAll = [] { return cannedIngestAnswerPull(); };
    calls.softDelete = [](QString) { return cannedIngestAnswerNothing(); };
    calls.fetchTranscript = [](QString) { return cannedIngestAnswerTranscripts(); };
    JournalStore store(JournalStoreDeps{&prefs, &clock, calls});
    runTask(store.load());
    JournalAudioService audio(JournalAudioService::Deps{client.get(), &clock});
    JournalIngestProgressStore progress;
    AppReviewService review;
    ScriptedBibleText texts;
    JournalIngestService service(JournalIngestDeps{client.get(), &audio, &progress, &review, &texts, &clock});

    JournalEntry entry;
    entry.id = JournalEntry::newId(clock);
    entry.kind = JournalEntryKind::uploadAudio;
    entry.title = QStringLiteral("3.mp3");
    entry.status = JournalIngestStatus::processing;
    entry.createdAt = JournalTime::now(clock);
    entry.updatedAt = entry.createdAt;
    // The entry has to be in the store before the run, because the outcome is written to the
    // stored entry and read back by id.
    runTask(store.addEntry(entry));
    // Clearing the slot also raises the signal, with nothing left to read. Only filled values are
    // kept, so this ends as the last progress a user could have seen.
    std::optional<JournalIngestProgress> last;
    QObject::connect(&progress, &JournalIngestProgressStore::changed, [&](const QString &id) {
        if (const auto now = progress.progressFor(id)) {
            last = now;
        }
    });
    // The empty optional is the URL argument, which an upload does not use. The recording is a
    // full chapter, hence the 30 seconds.
    runTask(runJournalIngest(entry, store, recording.readAll(), std::nullopt, &service), std::chrono::seconds(30));

    const JournalEntry done = *store.byId(entry.id);
    EXPECT_EQ(done.status, JournalIngestStatus::ready) << done.moderationReason.value_or(QString()).toStdString();
    EXPECT_EQ(done.title, QStringLiteral("John 3 read aloud (canned reply, local run)"));
    ASSERT_TRUE(done.timedTranscript);
    const QStringList lines = done.timedTranscript->split(QLatin1Char('\n'));
    // John 3 has 36 verses and each has its own line. A trailing newline would make the split
    // return 37.
    EXPECT_EQ(lines.size(), 36);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("[0:00] There was a man of the Pharisees")));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->phase, JournalIngestPhase::summary);
    EXPECT_EQ(last->keyPoints.size(), 3);
    EXPECT_EQ(last->referenceCount, 3);
    // The slot is empty once the run has ended, although the handler above saw it filled.
    EXPECT_EQ(progress.progressFor(entry.id), std::nullopt);

    // The quiz is asked from the plain transcript, not the timed one, so the ingest must have
    // stored both.
    const JournalQuiz quiz = runTask(service.quiz(*done.transcript));
    ASSERT_EQ(quiz.questions.size(), 5);
    for (const JournalQuizQuestion &question : quiz.questions) {
        EXPECT_TRUE(question.explanation.startsWith(QStringLiteral("Canned reply (local run):"))) << question.explanation.toStdString();
    }
}
