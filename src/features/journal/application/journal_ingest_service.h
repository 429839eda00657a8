#pragma once

#include "features/journal/application/journal_ingest_stream.h"
#include "features/journal/application/journal_summary_document.h"
#include "features/journal/domain/journal_entry.h"
#include "features/journal/domain/journal_ingest_progress.h"
#include "features/journal/domain/journal_quiz.h"
#include "utils/errors.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>
#include <exception>
#include <optional>

class AppReviewService;
class BackendHttpError;
class BibleTextSource;
class Clock;
class JournalAudioService;
class JournalStore;
class SupabaseClient;

// A sermon ingest that succeeded: the summary, and the transcripts trimmed (empty when the
// reply had none).
struct JournalIngestResult
{
    JournalSummary output;
    QString transcript;
    QString timedTranscript;
};

// The backend refused the content; `reason` is the sentence to show, never empty.
class JournalContentRejected : public VellumarError
{
public:
    explicit JournalContentRejected(const QString &reason)
        : VellumarError(reason)
    { }

    QString reason() const { return message(); }
};

// The live progress of every entry being processed, by entry id, for the entry pages.
// In memory only: after a restart nothing is known and the pages show plain processing.
class JournalIngestProgressStore : public QObject
{
    Q_OBJECT

public:
    static JournalIngestProgressStore &instance();
    explicit JournalIngestProgressStore(QObject *parent = nullptr);

    // Stores the value and notifies, unless the stored one is equal.
    void update(const QString &entryId, const JournalIngestProgress &progress);
    // Removes the id's progress and notifies, only when there was one.
    void clear(const QString &entryId);
    std::optional<JournalIngestProgress> progressFor(const QString &entryId) const;

Q_SIGNALS:
    void changed(const QString &entryId);

private:
    QHash<QString, JournalIngestProgress> m_progress;
};

struct JournalIngestDeps
{
    // Each left out is the app's own.
    SupabaseClient *backend = nullptr;
    JournalAudioService *audio = nullptr;
    JournalIngestProgressStore *progress = nullptr;
    AppReviewService *review = nullptr;
    // The Scripture the summary note embeds.
    BibleTextSource *texts = nullptr;
    // Stamps the entries' update times; default: the system clock.
    const Clock *clock = nullptr;
};

// The one client of the backend's "journal-ingest" function: a sermon's summary over its
// event stream, and the quiz of a transcript. Replies are mapped into the sentence the
// user reads; the launcher below writes them into the entry.
class JournalIngestService
{
public:
    static inline const QString kDefaultRejection = QStringLiteral("This doesn't look like Christian teaching or theological content.");
    static inline const QString kUnavailable = QStringLiteral("Journal AI is unavailable right now.");
    static inline const QString kNoSummary = QStringLiteral("journal-ingest returned no summary.");
    static inline const QString kNoQuiz = QStringLiteral("Couldn't build a quiz from this entry — try again.");
    static inline const QString kNoAudio = QStringLiteral("No audio to process.");
    static inline const QString kGenericFailure = QStringLiteral("Something went wrong processing this. Please try again.");
    static constexpr qsizetype kMaxErrorLength = 160;
    static constexpr std::chrono::seconds kQuizLimit{120};

    static JournalIngestService &instance();
    explicit JournalIngestService(JournalIngestDeps deps = {});

    // `source` is "youtube" or "audio". Throws JournalContentRejected, a StateError whose
    // message is for the user, or the stream's errors.
    Task<JournalIngestResult> ingest(QString source, std::optional<QString> storagePath, QString title,
        std::optional<QString> youtubeUrl, JournalIngestProgressCallback onProgress);
    Task<JournalQuiz> quiz(QString transcript);

    // The error an error reply stands for (never thrown here).
    static std::exception_ptr _mapReply(int status, const Json &body);
    // The same for a failed function invocation: its body read as the details.
    static std::exception_ptr _mapError(const BackendHttpError &error);

    // One ingest of the entry and the write of its outcome; the progress slot is cleared
    // last in every case. Only an error of the store write itself reaches the caller.
    Task<> _ingestAndFinish(
        JournalEntry entry, QString source, JournalStore &store, std::optional<QString> storagePath, std::optional<QString> youtubeUrl);
    // Marks the entry failed with `message`.
    Task<> _fail(JournalStore &store, JournalEntry entry, QString message);

    const JournalIngestDeps &deps() const { return m_deps; }
    SupabaseClient &backend() const;
    JournalAudioService &audio() const;
    JournalIngestProgressStore &progress() const;
    const Clock &clock() const;

private:
    JournalIngestDeps m_deps;
};

// Processes a new recording, upload or video entry in the background: uploads the audio,
// runs the ingest and leaves the entry `ready`, `rejected` or `failed`. Never throws for an
// ingest failure; callers start it without waiting. `service` null: the app's.
Task<> runJournalIngest(JournalEntry entry, JournalStore &store, std::optional<QByteArray> audioBytes = std::nullopt,
    std::optional<QString> youtubeUrl = std::nullopt, JournalIngestService *service = nullptr);
// Puts a failed entry back into processing and runs the ingest again from what it stored
// (the audio is not uploaded again). The earlier reason stays until the outcome replaces it.
Task<> retryJournalIngest(JournalEntry entry, JournalStore &store, JournalIngestService *service = nullptr);
