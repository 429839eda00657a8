/*
 * Takes a recording, upload or video from its source to a finished journal entry through the
 * backend's ingest function. The two launchers at the end hand over to _ingestAndFinish, which
 * awaits ingest, passes its live progress to the in-memory store under the entry's id and writes
 * the outcome. _mapReply turns error replies into exceptions, and the exception's type later
 * decides between rejected and failed. Entry writes go through writeIngestOutcome, which rereads
 * the entry because it can be edited or deleted during the awaits. The quiz call stands apart: it
 * returns its result and touches no entry.
 */
#include "features/journal/application/journal_ingest_service.h"

#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/domain/journal_references.h"
#include "services/backend/backend_errors.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_edge_http.h"
#include "services/backend/supabase_service.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/network/network_errors.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log.h"

namespace {

const QString kIngestYoutube = QStringLiteral("youtube");
const QString kIngestAudio = QStringLiteral("audio");

// A missing key and a value that is not a string both give an empty text, so callers need only the
// one isEmpty check.
QString ingestBodyText(const Json &body, std::string_view key)
{
    const Json &value = JsonRead::memberOrNull(body, key);
    return value.is_string() ? qs(value.get_ref<const std::string &>()) : QString();
}

// Rethrows the stored error to sort it by type: a StateError's message goes to the entry as it is,
// anything else becomes the generic sentence.
QString ingestFailureMessage(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const StateError &state) {
        return state.message();
    } catch (...) {
        return JournalIngestService::kGenericFailure;
    }
}

// The entry as the store holds it now with only `changes` applied, so that what the user
// changed meanwhile survives; nothing when it was deleted.
Task<> writeIngestOutcome(JournalStore &store, QString id, JournalEntry::Changes changes)
{
    const std::optional<JournalEntry> current = store.byId(id);
    if (!current) {
        // A deleted entry is no error: the task ends normally and the caller carries on as after a
        // write.
        co_return;
    }
    auto writing = store.updateEntry(current->copyWith(changes));
    co_await writing;
}

} // namespace

// ---- progress ----

JournalIngestProgressStore &JournalIngestProgressStore::instance()
{
    // Never deleted, so it stays usable while other static objects are torn down at exit.
    static JournalIngestProgressStore *store = new JournalIngestProgressStore();
    return *store;
}

JournalIngestProgressStore::JournalIngestProgressStore(QObject *parent)
    : QObject(parent)
{ }

void JournalIngestProgressStore::update(const QString &entryId, const JournalIngestProgress &progress)
{
    const auto found = m_progress.constFind(entryId);
    if (found != m_progress.constEnd() && *found == progress) {
        return;
    }
    m_progress.insert(entryId, progress);
    Q_EMIT changed(entryId);
}

void JournalIngestProgressStore::clear(const QString &entryId)
{
    if (m_progress.remove(entryId) > 0) {
        // Listeners hear of the removal through the same signal as an update; progressFor then
        // gives them nothing.
        Q_EMIT changed(entryId);
    }
}

std::optional<JournalIngestProgress> JournalIngestProgressStore::progressFor(const QString &entryId) const
{
    const auto found = m_progress.constFind(entryId);
    if (found == m_progress.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

// ---- service ----

JournalIngestService &JournalIngestService::instance()
{
    static JournalIngestService service;
    return service;
}

JournalIngestService::JournalIngestService(JournalIngestDeps deps)
    : m_deps(deps)
{ }

// Like the three accessors below, resolves the dependency at each call, so building the service
// does not touch the app's own instances. Injected pointers are not owned and must outlive the
// service.
SupabaseClient &JournalIngestService::backend() const
{
    return m_deps.backend ? *m_deps.backend : SupabaseService::instance().client();
}

JournalAudioService &JournalIngestService::audio() const
{
    return m_deps.audio ? *m_deps.audio : JournalAudioService::instance();
}

JournalIngestProgressStore &JournalIngestService::progress() const
{
    return m_deps.progress ? *m_deps.progress : JournalIngestProgressStore::instance();
}

const Clock &JournalIngestService::clock() const
{
    return m_deps.clock ? *m_deps.clock : Clock::system();
}

Task<JournalIngestResult> JournalIngestService::ingest(QString source, std::optional<QString> storagePath, QString title,
    std::optional<QString> youtubeUrl, JournalIngestProgressCallback onProgress)
{
    SupabaseClient &client = backend();
    const bool video = source == kIngestYoutube;
    // A video is the one source that may be ingested without a signed-in user.
    if (!client.isSignedIn() && !video) {
        throw SignedOutError(SupabaseEdgeHttp::kJournalSignedOut);
    }
    // A path pulled from the backend with an entry could name another user's folder.
    if (storagePath && !audio().isOwnObjectPath(*storagePath)) {
        throw ArgumentError(QStringLiteral("The recording's storage path is not the signed-in user's"));
    }
    // Optional fields are left out of the request when unset, not sent as null.
    Json fields = Json::object();
    fields["source"] = ss(source);
    if (storagePath) {
        fields["storage_path"] = ss(*storagePath);
    }
    if (youtubeUrl) {
        fields["youtube_url"] = ss(*youtubeUrl);
    }
    fields["title"] = ss(title);
    std::optional<QString> fallback;
    if (video) {
        // Given for a video only, since that request may have no user session behind it.
        fallback = client.config().publishableKey;
    }
    auto streaming = streamJournalIngest(std::move(fields), std::move(fallback), std::move(onProgress), &client);
    const JournalIngestReply reply = co_await streaming;
    // Error replies are sorted out before the output is looked at, so a refusal keeps its reason
    // and does not end as a missing summary.
    if (reply.status >= 400) {
        debugPrint(QStringLiteral("[JournalIngest] the ingest answered status %1").arg(reply.status));
        std::rethrow_exception(_mapReply(reply.status, reply.body));
    }
    const Json &output = JsonRead::memberOrNull(reply.body, "output");
    if (!output.is_object()) {
        throw StateError(kNoSummary);
    }
    JournalIngestResult result;
    result.output = JournalSummary::fromJson(output);
    result.transcript = ingestBodyText(output, "transcript").trimmed();
    result.timedTranscript = ingestBodyText(output, "transcript_timed").trimmed();
    co_return result;
}

Task<JournalQuiz> JournalIngestService::quiz(QString transcript)
{
    SupabaseClient &client = backend();
    if (!client.isSignedIn()) {
        throw SignedOutError(SupabaseEdgeHttp::kJournalSignedOut);
    }
    const Json body{{"mode", "quiz"}, {"transcript", ss(transcript)}};
    std::optional<Json> reply;
    // Only an HTTP error reply is translated into a user sentence here; other exceptions pass to
    // the caller unchanged.
    try {
        auto invoking
            = withTimeout(client.scheduler(), kQuizLimit, client.invokeFunction(JournalIngestStream::kFunction, body, kQuizLimit));
        reply = co_await invoking;
    } catch (const BackendHttpError &error) {
        debugPrint(QStringLiteral("[JournalIngest] the quiz answered status %1").arg(error.status()));
        std::rethrow_exception(_mapError(error));
    }
    // No reply here means the time limit ran out, which is reported as a TimeoutError.
    if (!reply) {
        throw TimeoutError(QStringLiteral("The quiz did not arrive in time"), kQuizLimit);
    }
    const Json &output = JsonRead::memberOrNull(*reply, "output");
    if (output.is_object()) {
        if (std::optional<JournalQuiz> made = JournalQuiz::fromJson(output)) {
            co_return *made;
        }
    }
    // Reached both when the output is not an object and when it does not decode into a quiz.
    throw StateError(kNoQuiz);
}

std::exception_ptr JournalIngestService::_mapReply(int status, const Json &body)
{
    // Either sign is enough: status 422, or a "rejected" field that is the boolean true; the
    // string "true" does not count.
    if (status == 422 || JsonRead::memberOrNull(body, "rejected") == Json(true)) {
        QString reason = ingestBodyText(body, "reason").trimmed();
        // A blank reason falls back to the error text, then to the default sentence, so a 422 with
        // reason "  " and error "Off topic" is refused with "Off topic".
        if (reason.isEmpty()) {
            reason = ingestBodyText(body, "error").trimmed();
        }
        return std::make_exception_ptr(JournalContentRejected(reason.isEmpty() ? kDefaultRejection : reason));
    }
    QString message = ingestBodyText(body, "error");
    // Without an error text the detail is not used either.
    if (message.isEmpty()) {
        return std::make_exception_ptr(StateError(kUnavailable));
    }
    const QString detail = ingestBodyText(body, "detail");
    if (!detail.isEmpty()) {
        message += QStringLiteral(": ") + detail;
    }
    // The cut comes after the detail is joined on: an error of 150 characters and a detail of 30
    // make 182 with the ": ", which are cut to 160 plus the ellipsis, 161 in all.
    if (message.size() > kMaxErrorLength) {
        message = message.left(kMaxErrorLength) + QStringLiteral("…");
    }
    return std::make_exception_ptr(StateError(message));
}

std::exception_ptr JournalIngestService::_mapError(const BackendHttpError &error)
{
    // Stays an empty object when the answer is not a JSON object, which leaves the status alone to
    // decide: 422 gives the default rejection, 500 the unavailable message.
    Json details = Json::object();
    try {
        Json decoded = parseJson(error.answerBody());
        if (decoded.is_object()) {
            details = std::move(decoded);
        }
    } catch (const FormatError &) {
        // Text that is not JSON holds no fields.
    }
    return _mapReply(error.status(), details);
}

// Only the entry's id is used, so a stale copy may be passed without overwriting newer fields.
Task<> JournalIngestService::_fail(JournalStore &store, JournalEntry entry, QString message)
{
    auto writing = writeIngestOutcome(
        store, entry.id, {.status = JournalIngestStatus::failed, .moderationReason = message, .updatedAt = JournalTime::now(clock())});
    co_await writing;
}

Task<> JournalIngestService::_ingestAndFinish(
    JournalEntry entry, QString source, JournalStore &store, std::optional<QString> storagePath, std::optional<QString> youtubeUrl)
{
    const QString id = entry.id;
    JournalIngestProgressStore &progressSlots = progress();
    // Errors are kept in variables because C++ forbids co_await inside a catch handler, and the
    // writes that follow must be awaited. This one holds whatever fails after the ingest itself,
    // the building of the note included.
    std::exception_ptr writeError;
    try {
        std::exception_ptr ingestError;
        std::optional<JournalIngestResult> result;
        try {
            // The callback holds its own copy of the id but only a reference to the progress
            // store, which must live until the stream ends.
            auto ingesting = ingest(std::move(source), std::move(storagePath), entry.title, std::move(youtubeUrl),
                [&progressSlots, id](const JournalIngestProgress &value) { progressSlots.update(id, value); });
            result = co_await ingesting;
        } catch (...) {
            ingestError = std::current_exception();
        }
        if (result) {
            const JournalSummary &summary = result->output;
            auto building = buildJournalContentDoc(summary, m_deps.texts);
            const QString content = co_await building;
            const std::optional<QString> envelope
                = JournalReference::encodeEnvelope(summary.mainText, summary.references, summary.citations, summary.topics, summary.words);
            JournalEntry::Changes changes;
            changes.status = JournalIngestStatus::ready;
            changes.content = content;
            changes.transcript = result->transcript;
            // Fields left unset keep the entry's current value, so an empty timed transcript does
            // not erase an earlier one, and an empty title below keeps the user's.
            if (!result->timedTranscript.isEmpty()) {
                changes.timedTranscript = result->timedTranscript;
            }
            changes.references = envelope;
            if (!summary.title.isEmpty()) {
                changes.title = summary.title;
            }
            changes.updatedAt = JournalTime::now(clock());
            auto writing = writeIngestOutcome(store, id, changes);
            co_await writing;
            // Comes after the awaited write, so a write that throws records nothing.
            AppReviewService &review = m_deps.review ? *m_deps.review : AppReviewService::instance();
            auto recording = review.recordDelight(AppReviewTrigger::journalSermonReady);
            co_await recording;
        } else {
            bool rejected = false;
            QString reason;
            try {
                std::rethrow_exception(ingestError);
            } catch (const JournalContentRejected &refusal) {
                rejected = true;
                reason = refusal.reason();
            } catch (...) {
                reason = ingestFailureMessage(std::current_exception());
            }
            debugPrint(
                QStringLiteral("[JournalIngest] %1 ended %2").arg(id, rejected ? QStringLiteral("rejected") : QStringLiteral("failed")));
            if (rejected) {
                auto writing = writeIngestOutcome(store, id,
                    {.status = JournalIngestStatus::rejected, .moderationReason = reason, .updatedAt = JournalTime::now(clock())});
                co_await writing;
            } else {
                auto failing = _fail(store, entry, reason);
                co_await failing;
            }
        }
    } catch (...) {
        writeError = std::current_exception();
    }
    // Cleared only after the outcome is written, so the page does not fall back to plain
    // processing in between. Standing outside the try, it also runs when the write failed.
    progressSlots.clear(id);
    if (writeError) {
        std::rethrow_exception(writeError);
    }
}

// ---- launcher ----

Task<> runJournalIngest(JournalEntry entry, JournalStore &store, std::optional<QByteArray> audioBytes,
    std::optional<QString> youtubeUrl, JournalIngestService *service)
{
    JournalIngestService &ingest = service ? *service : JournalIngestService::instance();
    if (entry.kind == JournalEntryKind::youtube) {
        // A link passed by the caller wins over the one stored in the entry.
        std::optional<QString> link = youtubeUrl ? youtubeUrl : entry.sourceUrl;
        auto running = ingest._ingestAndFinish(entry, kIngestYoutube, store, std::nullopt, std::move(link));
        co_await running;
        co_return;
    }
    std::exception_ptr failure;
    try {
        // Thrown inside the try so that missing audio ends like a failed upload, as a failed entry
        // with this message.
        if (!audioBytes) {
            throw StateError(JournalIngestService::kNoAudio);
        }
        auto uploading = ingest.audio().uploadAudioBytes(std::move(*audioBytes), entry.id);
        const QString path = co_await uploading;
        // The path is stored before the ingest starts; if the ingest fails, a retry finds the
        // uploaded audio through it.
        auto writing = writeIngestOutcome(store, entry.id, {.sourceUrl = path, .updatedAt = JournalTime::now(ingest.clock())});
        co_await writing;
        // Rereads the entry to pick up the new path and any title changed during the upload; the
        // older copy serves if it was deleted.
        const JournalEntry uploaded = store.byId(entry.id).value_or(entry);
        auto running = ingest._ingestAndFinish(uploaded, kIngestAudio, store, path, std::nullopt);
        co_await running;
    } catch (...) {
        failure = std::current_exception();
    }
    // An ingest failure does not arrive here, because _ingestAndFinish has already written it.
    // What does is missing audio, a failed upload or an error that _ingestAndFinish passed on.
    if (failure) {
        const QString message = ingestFailureMessage(failure);
        debugPrint(QStringLiteral("[JournalIngest] %1 failed before its summary").arg(entry.id));
        auto failing = ingest._fail(store, entry, message);
        co_await failing;
    }
}

Task<> retryJournalIngest(JournalEntry entry, JournalStore &store, JournalIngestService *service)
{
    JournalIngestService &ingest = service ? *service : JournalIngestService::instance();
    // Set before the ingest so the entry leaves its failed state at once.
    auto writing
        = writeIngestOutcome(store, entry.id, {.status = JournalIngestStatus::processing, .updatedAt = JournalTime::now(ingest.clock())});
    co_await writing;
    if (entry.kind == JournalEntryKind::youtube) {
        auto running = ingest._ingestAndFinish(entry, kIngestYoutube, store, std::nullopt, entry.sourceUrl);
        co_await running;
    } else {
        // For audio, sourceUrl holds the storage path that the first run wrote; for a video it is
        // the link.
        auto running = ingest._ingestAndFinish(entry, kIngestAudio, store, entry.sourceUrl, std::nullopt);
        co_await running;
    }
}
