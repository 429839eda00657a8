#include "features/journal/application/journal_ingest_stream.h"

#include "services/ai/partial_json.h"
#include "services/backend/function_response.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_edge_http.h"
#include "services/backend/supabase_service.h"
#include "utils/json_decode.h"

#include <cmath>
#include <limits>

namespace {

const QString kIngestStreamName = QStringLiteral("The journal ingest stream");

// An event's text field: missing or null is empty, any other type breaks the stream.
QString ingestEventText(const Json &event, std::string_view key)
{
    const Json &value = JsonRead::memberOrNull(event, key);
    if (value.is_null()) {
        return {};
    }
    if (!value.is_string()) {
        throw JsonDecodeError(QString::fromUtf8(key.data(), qsizetype(key.size())), QStringLiteral("is not a text"));
    }
    return qs(value.get_ref<const std::string &>());
}

int ingestTruncatedInt(const Json &value)
{
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
        return 0;
    }
    const double truncated = std::trunc(number);
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(truncated, lowest, highest));
}

// The event's count: missing gives 0, any other type than a number breaks the stream.
int ingestEventCount(const Json &event, std::string_view key)
{
    const Json &value = JsonRead::memberOrNull(event, key);
    if (value.is_null()) {
        return 0;
    }
    if (!value.is_number()) {
        throw JsonDecodeError(QString::fromUtf8(key.data(), qsizetype(key.size())), QStringLiteral("is not a number"));
    }
    return ingestTruncatedInt(value);
}

// The one state of a reading: what was reported last and what the callback heard.
class IngestStreamReader
{
public:
    explicit IngestStreamReader(JournalIngestProgressCallback onProgress)
        : m_onProgress(std::move(onProgress))
    { }

    // One line of the stream as the backend wrote it.
    void readLine(const QString &line)
    {
        const std::optional<Json> event = sseDataObject(line);
        if (!event) {
            return;
        }
        const Json &type = JsonRead::memberOrNull(*event, "type");
        if (!type.is_string()) {
            return;
        }
        const std::string &kind = type.get_ref<const std::string &>();
        if (kind == "phase") {
            const QString wire = ingestEventText(*event, "phase");
            const Json &source = JsonRead::memberOrNull(*event, "source");
            std::optional<QString> nextSource;
            if (!source.is_null()) {
                nextSource = ingestEventText(*event, "source");
            }
            report(m_current.copyWith({.phase = JournalIngestPhaseMeta::fromWire(wire), .source = nextSource}));
        } else if (kind == "transcript") {
            const QString preview = ingestEventText(*event, "preview").trimmed();
            const int words = ingestEventCount(*event, "words");
            report(m_current.copyWith({.transcriptPreview = preview, .transcriptWords = words}));
        } else if (kind == "delta") {
            const QString text = ingestEventText(*event, "text");
            if (!text.isEmpty()) {
                m_accumulated += text;
            }
            report(applyPartialSummary(m_current, m_accumulated));
        } else if (kind == "result") {
            const Json &status = JsonRead::memberOrNull(*event, "status");
            const Json &body = JsonRead::memberOrNull(*event, "body");
            m_reply = JournalIngestReply{status.is_number() ? ingestTruncatedInt(status) : 500, body.is_object() ? body : Json::object()};
        }
    }

    JournalIngestReply reply() const
    {
        if (m_reply) {
            return *m_reply;
        }
        return {JournalIngestStream::kNoResultStatus, Json{{"error", ss(JournalIngestStream::kNoResultError)}}};
    }

private:
    void report(const JournalIngestProgress &next)
    {
        if (next == m_current) {
            return;
        }
        m_current = next;
        if (m_onProgress) {
            m_onProgress(m_current);
        }
    }

    JournalIngestProgressCallback m_onProgress;
    JournalIngestProgress m_current = JournalIngestProgress::initial();
    QString m_accumulated;
    std::optional<JournalIngestReply> m_reply;
};

// Stops the transfer when the reading ends by an error, the callback's included.
struct IngestStreamAbort
{
    FunctionResponse &response;
    bool finished = false;
    ~IngestStreamAbort()
    {
        if (!finished) {
            response.abort();
        }
    }
};

QCoro::Task<JournalIngestReply> readIngestEvents(std::shared_ptr<FunctionResponse> response, JournalIngestProgressCallback onProgress)
{
    IngestStreamAbort guard{*response};
    IngestStreamReader reader(std::move(onProgress));
    while (true) {
        auto next = response->nextLineBytes();
        const std::optional<QByteArray> bytes = co_await next;
        if (!bytes) {
            break;
        }
        reader.readLine(decodeUtf8Strictly(*bytes, kIngestStreamName));
    }
    guard.finished = true;
    co_return reader.reply();
}

QCoro::Task<JournalIngestReply> readIngestPlainReply(std::shared_ptr<FunctionResponse> response)
{
    const int status = response->status();
    auto reading = response->readAll();
    const QByteArray bytes = co_await reading;
    Json body = Json::object();
    try {
        Json decoded = parseJson(QString::fromUtf8(bytes));
        if (decoded.is_object()) {
            body = std::move(decoded);
        }
    } catch (const FormatError &) {
        // Not JSON (a gateway's text page): the status alone tells the service.
    }
    co_return JournalIngestReply{status, std::move(body)};
}

// Texts of a summary's lists that the progress shows.
QStringList ingestKeyPointTexts(const Json &list)
{
    QStringList texts;
    if (!list.is_array()) {
        return texts;
    }
    for (const Json &item : list) {
        if (item.is_string()) {
            texts.append(qs(item.get_ref<const std::string &>()));
        }
    }
    return texts;
}

bool ingestIsNonEmptyText(const Json &value)
{
    return value.is_string() && !value.get_ref<const std::string &>().empty();
}

QString ingestTrimmedText(const Json &object, std::string_view key)
{
    const Json &value = JsonRead::memberOrNull(object, key);
    return value.is_string() ? qs(value.get_ref<const std::string &>()).trimmed() : QString();
}

} // namespace

QCoro::Task<JournalIngestReply> readJournalIngestResponse(
    std::shared_ptr<FunctionResponse> response, JournalIngestProgressCallback onProgress)
{
    if (response->isEventStream()) {
        response->setIdleLimit(JournalIngestStream::kIdleLimit);
        auto reading = readIngestEvents(std::move(response), std::move(onProgress));
        co_return co_await reading;
    }
    auto reading = readIngestPlainReply(std::move(response));
    co_return co_await reading;
}

QCoro::Task<JournalIngestReply> streamJournalIngest(
    Json fields, std::optional<QString> fallbackBearer, JournalIngestProgressCallback onProgress, SupabaseClient *backend)
{
    SupabaseClient &client = backend ? *backend : SupabaseService::instance().client();
    auto fetchToken = SupabaseEdgeHttp::freshAccessToken(client, std::move(fallbackBearer), SupabaseEdgeHttp::kJournalSignedOut);
    const QString token = co_await fetchToken;
    Json body = fields.is_object() ? fields : Json::object();
    body.erase("stream");
    body["stream"] = true;
    auto posting
        = SupabaseEdgeHttp::postFunction(client, JournalIngestStream::kFunction, std::move(body), token, JournalIngestStream::kHeadLimit);
    std::shared_ptr<FunctionResponse> response = co_await posting;
    auto reading = readJournalIngestResponse(std::move(response), std::move(onProgress));
    co_return co_await reading;
}

JournalIngestProgress applyPartialSummary(const JournalIngestProgress &current, const QString &accumulated)
{
    const std::optional<Json> parsed = parsePartialJsonMap(accumulated);
    if (!parsed || !parsed->is_object()) {
        return current;
    }
    const Json &object = *parsed;
    const QString title = object.contains("summary") ? ingestTrimmedText(object, "title") : QString();
    const bool hasKeyPoints = object.contains("key_points");
    const QString overview = hasKeyPoints ? ingestTrimmedText(object, "summary") : QString();
    QStringList keyPoints;
    if (hasKeyPoints) {
        keyPoints = ingestKeyPointTexts(object["key_points"]);
        if (!object.contains("scripture_references") && !keyPoints.isEmpty()) {
            keyPoints.removeLast();
        }
    }
    int references = 0;
    const Json &list = JsonRead::memberOrNull(object, "references");
    if (list.is_array()) {
        for (const Json &item : list) {
            if (item.is_object() && ingestIsNonEmptyText(JsonRead::memberOrNull(item, "ref"))
                && ingestIsNonEmptyText(JsonRead::memberOrNull(item, "type"))) {
                ++references;
            }
        }
    }
    JournalIngestProgress next = current;
    if (!title.isEmpty()) {
        next.title = title;
    }
    if (!overview.isEmpty()) {
        next.overview = overview;
    }
    if (!keyPoints.isEmpty()) {
        next.keyPoints = keyPoints;
    }
    next.referenceCount = std::max(current.referenceCount, references);
    return next;
}
