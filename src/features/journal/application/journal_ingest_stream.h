#pragma once

#include "features/journal/domain/journal_ingest_progress.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class FunctionResponse;
class SupabaseClient;

// What one call of the ingest function answered at the HTTP level: a plain reply's status,
// or the stream's last "result" event. What it means is the ingest service's to decide.
struct JournalIngestReply
{
    int status = 0;
    // The reply's JSON object; an empty object when it was anything else.
    Json body = Json::object();

    bool operator==(const JournalIngestReply &) const = default;
};

using JournalIngestProgressCallback = std::function<void(const JournalIngestProgress &)>;

namespace JournalIngestStream {

inline const QString kFunction = QStringLiteral("journal-ingest");
// Transcribing a long sermon comes before the reply's head.
inline constexpr std::chrono::seconds kHeadLimit{480};
inline constexpr std::chrono::seconds kIdleLimit{75};
inline constexpr int kNoResultStatus = 502;
inline const QString kNoResultError = QStringLiteral("The connection dropped before the summary finished");

} // namespace JournalIngestStream

// Posts `fields` with "stream": true added last to the ingest function and reads either
// form of its reply. Each change of the progress reaches `onProgress` synchronously, never
// twice with one value and never after the reply is delivered. An error reply is returned,
// not thrown; a missing session without `fallbackBearer` (SignedOutError), the time limits,
// a dropped connection, malformed UTF-8 and an event field of the wrong type are thrown.
// `backend` null: the app's client.
Task<JournalIngestReply> streamJournalIngest(
    Json fields, std::optional<QString> fallbackBearer, JournalIngestProgressCallback onProgress, SupabaseClient *backend = nullptr);

// Reads a response whose head is in: an event stream line by line, anything else as one
// JSON object. The transfer is aborted when the reading fails. Public for the benchmark.
Task<JournalIngestReply> readJournalIngestResponse(
    std::shared_ptr<FunctionResponse> response, JournalIngestProgressCallback onProgress);

// The progress with the summary's title, overview, key points and reference count brought
// up to date from the JSON text received so far. A value counts only once the key after it
// has begun ("title" once "summary", "summary" once "key_points", the last key point once
// "scripture_references"), so half-written text never shows; an empty new value keeps the
// old one and the count never falls. Phase, source and transcript are never touched.
JournalIngestProgress applyPartialSummary(const JournalIngestProgress &current, const QString &accumulated);
