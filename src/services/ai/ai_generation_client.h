#pragma once

#include "utils/errors.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

class SupabaseClient;

// The analysis lies outside what the user's bundle covers (a 409 reply with
// "bundle_uncovered"; tested before the other two conflicts).
class AnalysisBundleUncovered : public VellumarError
{
public:
    AnalysisBundleUncovered();
};

// The backend is producing this very analysis already (a 409 reply with "in_progress").
class AnalysisInProgress : public VellumarError
{
public:
    AnalysisInProgress();
};

// The analysis needs inputs that do not exist yet (a 409 reply with a "missing" list):
// each element of that list as text.
class AnalysisMissingSummaries : public VellumarError
{
public:
    explicit AnalysisMissingSummaries(QStringList missing);

    const QStringList &missing() const { return m_missing; }

private:
    QStringList m_missing;
};

// What a caller adds to an analysis request.
struct AnalysisRequestOptions
{
    // Written after "passage_text" as "translation", only when given.
    std::optional<QString> translation;
    // Merged into the request body last: a field of the same name replaces the client's.
    Json extraFields = Json::object();
    // While the reply streams: the preview of the result so far (parsePartialJsonMap, then
    // filterPartialAnalysis), a new object each time.
    std::function<void(const Json &partial)> onPartial;
    // Each "status" event of the stream, whole ("type" included).
    std::function<void(const Json &event)> onStatus;
    QString signedOutMessage = QStringLiteral("Sign in to analyze references.");
    QString fallbackError = QStringLiteral("Couldn't analyze this — try again.");
};

// The client of the backend's AI generation function "ai-generate": one streamed
// request per analysis, its progress reported while the reply streams in, the finished
// result object returned. It keeps nothing between calls; caching is the callers'.
class AiGenerationClient
{
public:
    static constexpr std::chrono::seconds kHeadLimit{25};
    static constexpr std::chrono::seconds kIdleLimit{60};
    static inline const QString kFunction = QStringLiteral("ai-generate");
    static inline const QString kTooSlowMessage
        = QStringLiteral("The analysis is taking too long to respond — check your connection and try again.");

    static AiGenerationClient &instance();
    // Over the process's backend client.
    AiGenerationClient();
    explicit AiGenerationClient(SupabaseClient *backend);

    // Posts {"kind", "passage_ref", "passage_text", "translation" (when given), "stream":
    // true, extra fields} with the session's fresh token and answers the result object: a
    // JSON reply's "output", a stream's last "done" output, or else the streamed "delta"
    // texts decoded whole. Throws StateError with the signed-out message when nobody is
    // signed in (nothing is sent); kTooSlowMessage when the reply does not begin within
    // 25 s or the stream is silent for 60 s; what mapError makes of a status above 399;
    // the "error" event's text (or the fallback) for an "error" event; the fallback for a
    // reply without a result object. Transport and decoding errors (a body that is not
    // JSON, stream bytes that are not UTF-8, an oversized event line) pass as they are.
    Task<Json> fetchAnalysisOutput(QString kind, QString passageRef, QString passageText, AnalysisRequestOptions options = {});

    // The failure a reply of status 400 or above stands for. For 409: "bundle_uncovered"
    // true → AnalysisBundleUncovered, else "in_progress" true → AnalysisInProgress, else a
    // "missing" list → AnalysisMissingSummaries (its elements as text). Otherwise, and for
    // a body that is not a JSON object, a StateError with the body's "error" text or
    // `fallback`.
    static std::exception_ptr mapError(int status, const QByteArray &body, const QString &fallback);

private:
    SupabaseClient &backend() const;
    Task<Json> requestOutput(QString kind, Json body, QString token, AnalysisRequestOptions options);

    SupabaseClient *m_backend = nullptr;
};
