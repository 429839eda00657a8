/*
 * Posts a journal's fields to the ingest function and turns whatever comes back into one
 * JournalIngestReply, reporting progress along the way when the reply is an event stream.
 * streamJournalIngest gets a token, posts and passes the response to readJournalIngestResponse,
 * which chooses between readIngestEvents and readIngestPlainReply. Stream lines go one by one to
 * an IngestStreamReader, which holds the current progress, the delta text so far and the last
 * result. The delta text is an unfinished JSON object, so applyPartialSummary has
 * scanPartialSummary close it and SummaryScanner read the closed copy.
 */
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
        // The error names the key. It leaves through readLine and ends readIngestEvents, whose
        // guard then aborts the transfer.
        throw JsonDecodeError(QString::fromUtf8(key.data(), qsizetype(key.size())), QStringLiteral("is not a text"));
    }
    return qs(value.get_ref<const std::string &>());
}

// Drops the fraction toward zero and holds the result within int: 3.9 gives 3, -3.9 gives -3, 1e12
// gives 2147483647. The value must be a number; both callers test that first.
int ingestTruncatedInt(const Json &value)
{
    const double number = value.get<double>();
    // NaN would pass through std::clamp unchanged, and casting it to int is undefined. Infinities
    // also end here as 0, not at a bound.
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
    // An empty callback is allowed: report tests it before each call.
    explicit IngestStreamReader(JournalIngestProgressCallback onProgress)
        : m_onProgress(std::move(onProgress))
    { }

    // One line of the stream as the backend wrote it.
    void readLine(const QString &line)
    {
        // Lines without a data object, events without a text "type" and kinds not named below are
        // all passed over without an error, so they cannot end the reading.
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
            // Null is tested here because ingestEventText would turn it into an empty text, and an
            // absent source must stay different from an empty one.
            if (!source.is_null()) {
                nextSource = ingestEventText(*event, "source");
            }
            report(m_current.copyWith({.phase = JournalIngestPhaseMeta::fromWire(wire), .source = nextSource}));
        } else if (kind == "transcript") {
            const QString preview = ingestEventText(*event, "preview").trimmed();
            const int words = ingestEventCount(*event, "words");
            // Both fields are read before the report, so a "words" of the wrong type throws before
            // the callback hears the preview.
            report(m_current.copyWith({.transcriptPreview = preview, .transcriptWords = words}));
        } else if (kind == "delta") {
            const QString text = ingestEventText(*event, "text");
            if (!text.isEmpty()) {
                m_accumulated += text;
            }
            // One delta is only a fragment of the JSON, so the whole text so far is read again
            // each time. An empty delta changes nothing, and report then stays silent.
            report(applyPartialSummary(m_current, m_accumulated));
        } else if (kind == "result") {
            const Json &status = JsonRead::memberOrNull(*event, "status");
            const Json &body = JsonRead::memberOrNull(*event, "body");
            // The result is only stored: lines are read on until the stream ends, and a later
            // result replaces an earlier one. A status that is not a number becomes 500. The body
            // is copied because it lives inside `event`, which ends with this call.
            m_reply = JournalIngestReply{status.is_number() ? ingestTruncatedInt(status) : 500, body.is_object() ? body : Json::object()};
        }
    }

    // Meant for the end of the stream. Without any "result" event the answer is kNoResultStatus
    // with an "error" text, so a stream that broke off looks like an error reply and not like an
    // empty success.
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
        // Many deltas complete no new value; comparing whole progress values keeps those from
        // reaching the callback.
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
    // A plain reference: the response must outlive the guard. In readIngestEvents the coroutine's
    // own shared_ptr sees to that, since parameters are destroyed after locals.
    FunctionResponse &response;
    bool finished = false;
    ~IngestStreamAbort()
    {
        if (!finished) {
            response.abort();
        }
    }
};

// Feeds lines to the reader until nextLineBytes gives none. The response is taken by value so that
// the coroutine frame keeps it alive across suspensions. Destroying the frame while it is
// suspended also runs the guard and aborts the transfer.
Task<JournalIngestReply> readIngestEvents(std::shared_ptr<FunctionResponse> response, JournalIngestProgressCallback onProgress)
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
    // Reached only when the stream has ended by itself; an exception from the wait, the decoding
    // or readLine skips it and leaves the guard armed.
    guard.finished = true;
    co_return reader.reply();
}

// Reads the whole body and pairs it with the HTTP status, which is passed on unchanged, error or
// not. A body that is valid JSON but no object, such as [1], gives an empty object just as
// unreadable text does.
Task<JournalIngestReply> readIngestPlainReply(std::shared_ptr<FunctionResponse> response)
{
    const int status = response->status();
    auto reading = response->readAll();
    const QByteArray bytes = co_await reading;
    Json body = Json::object();
    try {
        // QString::fromUtf8 replaces malformed bytes instead of throwing, so a badly encoded body
        // does not fail here the way a stream line does.
        Json decoded = parseJson(QString::fromUtf8(bytes));
        if (decoded.is_object()) {
            body = std::move(decoded);
        }
    } catch (const FormatError &) {
        // Not JSON (a gateway's text page): the status alone tells the service.
    }
    co_return JournalIngestReply{status, std::move(body)};
}

// What the progress reads of a summary object: the presence of the keys that complete the
// ones before them, and the values it shows.
struct SummaryScan
{
    // The three flags record that a key is there, whatever its value: "summary": null still
    // completes the title before it.
    bool hasSummary = false;
    bool hasKeyPoints = false;
    bool hasScriptureReferences = false;
    QString title;
    QString overview;
    QStringList keyPoints;
    int references = 0;
};

// A validating reader of one JSON text that keeps only what SummaryScan needs. Every delta
// re-reads the whole summary so far, and building the full value of a 14 KB object each
// time is most of a stream's cost; this reader accepts exactly the texts parseJson
// accepts (blanks, strings with their escapes and surrogate pairs, numbers, literals,
// nesting up to kMaxJsonDepth, nothing after the value), decodes only the strings it keeps
// and allocates nothing else.
class SummaryScanner
{
public:
    // Keeps bare pointers into `text`, which must stay alive and unchanged during the scan. Cursor
    // and depth are never reset, so one scanner serves one scan.
    explicit SummaryScanner(const QString &text)
        : m_at(text.constData())
        , m_end(text.constData() + text.size())
    { }

    // False when the text is not one JSON object.
    bool scan(SummaryScan &out)
    {
        blanks();
        if (m_at == m_end || *m_at != QLatin1Char('{')) {
            return false;
        }
        if (!topObject(out)) {
            return false;
        }
        blanks();
        return m_at == m_end;
    }

private:
    // What array() keeps of its items: nothing, the texts, or the number of complete references.
    enum class Role { skip, keyPoints, references };

    void blanks()
    {
        // Just the four blanks JSON allows; QChar::isSpace would also accept others, such as a
        // no-break space.
        while (m_at != m_end
            && (*m_at == QLatin1Char(' ') || *m_at == QLatin1Char('\t') || *m_at == QLatin1Char('\n') || *m_at == QLatin1Char('\r'))) {
            ++m_at;
        }
    }

    // On a mismatch the blanks are consumed but the character is not, which lets container() try
    // ',' first and the closing bracket next.
    bool take(char c)
    {
        blanks();
        if (m_at == m_end || *m_at != QLatin1Char(c)) {
            return false;
        }
        ++m_at;
        return true;
    }

    // Raises the depth before comparing, so exactly kMaxJsonDepth levels pass. A failure does not
    // lower it again, because it ends the whole scan.
    bool enter() { return ++m_depth <= kMaxJsonDepth; }

    static int hexDigit(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9') {
            return u - '0';
        }
        if (u >= 'a' && u <= 'f') {
            return u - 'a' + 10;
        }
        if (u >= 'A' && u <= 'F') {
            return u - 'A' + 10;
        }
        return -1;
    }

    // Moves the cursor only when all four digits are good. "00e9" builds 0, 0, 14, then 14 * 16 +
    // 9 = 233, the letter é.
    bool hex4(char16_t &unit)
    {
        if (m_end - m_at < 4) {
            return false;
        }
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigit(m_at[i]);
            if (digit < 0) {
                return false;
            }
            unit = char16_t(unit * 16 + digit);
        }
        m_at += 4;
        return true;
    }

    // A string at the cursor (after blanks); its text into `out` when given.
    bool string(QString *out)
    {
        // The text is appended to `out`, never assigned, so callers pass a string that is already
        // empty.
        blanks();
        if (m_at == m_end || *m_at != QLatin1Char('"')) {
            return false;
        }
        ++m_at;
        // Marks the first character not yet copied. Plain characters are appended as whole runs:
        // for ab\ncd the run "ab" is copied at the backslash, then the line feed, then "cd" at the
        // closing quote.
        const QChar *runStart = m_at;
        while (m_at != m_end) {
            const char16_t u = m_at->unicode();
            if (u == '"') {
                if (out) {
                    out->append(runStart, m_at - runStart);
                }
                ++m_at;
                return true;
            }
            // JSON allows control characters in a string only as escapes.
            if (u < 0x20) {
                return false;
            }
            if (u != '\\') {
                ++m_at;
                continue;
            }
            if (out) {
                out->append(runStart, m_at - runStart);
            }
            ++m_at;
            if (m_at == m_end) {
                return false;
            }
            const char16_t escape = m_at->unicode();
            ++m_at;
            char16_t decoded = 0;
            switch (escape) {
            case '"':
            case '\\':
            case '/':
                decoded = escape;
                break;
            case 'b':
                decoded = '\b';
                break;
            case 'f':
                decoded = '\f';
                break;
            case 'n':
                decoded = '\n';
                break;
            case 'r':
                decoded = '\r';
                break;
            case 't':
                decoded = '\t';
                break;
            case 'u': {
                char16_t unit = 0;
                if (!hex4(unit)) {
                    return false;
                }
                // A low surrogate is valid only as the second half of a pair, and that half is
                // consumed below together with its high one.
                if (QChar::isLowSurrogate(unit)) {
                    return false;
                }
                if (QChar::isHighSurrogate(unit)) {
                    char16_t low = 0;
                    if (m_end - m_at < 2 || m_at[0] != QLatin1Char('\\') || m_at[1] != QLatin1Char('u')) {
                        return false;
                    }
                    m_at += 2;
                    if (!hex4(low) || !QChar::isLowSurrogate(low)) {
                        return false;
                    }
                    if (out) {
                        out->append(QChar(unit));
                        out->append(QChar(low));
                    }
                    // This path skips the common end of the loop, so the run has to be restarted
                    // here; otherwise the escape itself would be copied as plain text.
                    runStart = m_at;
                    continue;
                }
                decoded = unit;
                break;
            }
            default:
                return false;
            }
            if (out) {
                out->append(QChar(decoded));
            }
            runStart = m_at;
        }
        // The text ended before the closing quote.
        return false;
    }

    bool digits()
    {
        const QChar *from = m_at;
        while (m_at != m_end && m_at->unicode() >= '0' && m_at->unicode() <= '9') {
            ++m_at;
        }
        return m_at != from;
    }

    // Follows the JSON grammar: "-", "1." and "1e" fail for want of a digit. After a leading 0 no
    // further digit is taken, so in "01" the 1 is left over and the caller fails on it.
    bool number()
    {
        if (m_at != m_end && *m_at == QLatin1Char('-')) {
            ++m_at;
        }
        if (m_at == m_end) {
            return false;
        }
        if (*m_at == QLatin1Char('0')) {
            ++m_at;
        } else if (!digits()) {
            return false;
        }
        if (m_at != m_end && *m_at == QLatin1Char('.')) {
            ++m_at;
            if (!digits()) {
                return false;
            }
        }
        if (m_at != m_end && (*m_at == QLatin1Char('e') || *m_at == QLatin1Char('E'))) {
            ++m_at;
            if (m_at != m_end && (*m_at == QLatin1Char('+') || *m_at == QLatin1Char('-'))) {
                ++m_at;
            }
            if (!digits()) {
                return false;
            }
        }
        return true;
    }

    bool literal(QLatin1StringView word)
    {
        // The length is tested first so that the view never reaches past the end. Letters after
        // the word are not looked at here; they fail where a comma or a bracket is expected.
        if (m_end - m_at < word.size() || QStringView(m_at, word.size()) != word) {
            return false;
        }
        m_at += word.size();
        return true;
    }

    // What kind of value starts at the cursor (after blanks); 0 at the end.
    char16_t peek()
    {
        blanks();
        return m_at == m_end ? 0 : m_at->unicode();
    }

    // Any value, checked and dropped, except where `role` asks for some of it.
    bool value(Role role, SummaryScan *out, QString *text = nullptr, bool *isText = nullptr)
    {
        // peek also skips the blanks, which literal() and number() rely on because they do not
        // skip any themselves.
        const char16_t first = peek();
        if (isText) {
            *isText = first == '"';
        }
        switch (first) {
        case '"':
            return string(text);
        case '{':
            // An object met here is only checked. References are counted solely through array(),
            // which passes its `out` to object().
            return object(nullptr);
        case '[':
            return array(role, out);
        case 't':
            return literal(QLatin1StringView("true"));
        case 'f':
            return literal(QLatin1StringView("false"));
        case 'n':
            return literal(QLatin1StringView("null"));
        // The end of the text and any stray character land here too, and number() rejects them.
        default:
            return number();
        }
    }

    // A '{'…'}' or '['…']' whose members `member` reads one by one; false when it is
    // malformed or nested deeper than a reply may go.
    template<typename Member>
    bool container(char open, char close, Member &&member)
    {
        if (!take(open) || !enter()) {
            return false;
        }
        // Only an empty container may close here. After a comma the loop demands another member,
        // so [1,] fails.
        if (peek() == close) {
            ++m_at;
            --m_depth;
            return true;
        }
        while (true) {
            if (!member()) {
                return false;
            }
            if (take(',')) {
                continue;
            }
            if (!take(close)) {
                return false;
            }
            break;
        }
        --m_depth;
        return true;
    }

    // An object whose values `member` reads, with the key in m_key.
    template<typename Member>
    bool members(Member &&member)
    {
        return container('{', '}', [&] {
            m_key.clear();
            return string(&m_key) && take(':') && member();
        });
    }

    // A value into `slot` when it is a text; `slot` empty when it is any other value.
    bool textInto(QString &slot)
    {
        slot.clear();
        bool isText = false;
        if (!value(Role::skip, nullptr, &slot, &isText)) {
            return false;
        }
        if (!isText) {
            slot.clear();
        }
        return true;
    }

    // An object; a reference of the list when `reference` is given (it counts there once its
    // last "ref" and "type" are both non-empty texts).
    bool object(SummaryScan *reference)
    {
        // The two slots are reused, so they are emptied to keep one reference's texts from
        // completing the next. Nested objects are read without a reference and leave them alone.
        if (reference) {
            m_ref.clear();
            m_type.clear();
        }
        const bool read = members([&] {
            if (reference && (m_key == QLatin1String("ref") || m_key == QLatin1String("type"))) {
                // textInto empties the slot first, so the last value decides: a "ref" text
                // followed by a "ref" of null leaves the reference uncounted.
                return textInto(m_key == QLatin1String("ref") ? m_ref : m_type);
            }
            return value(Role::skip, nullptr);
        });
        if (read && reference && !m_ref.isEmpty() && !m_type.isEmpty()) {
            ++reference->references;
        }
        return read;
    }

    // Items of the wrong type are still checked but not kept: key points ["a", 1, "b"] give a and
    // b. `out` may be null only when `role` is skip.
    bool array(Role role, SummaryScan *out)
    {
        return container('[', ']', [&] {
            if (role == Role::keyPoints) {
                QString item;
                bool isText = false;
                if (!value(Role::skip, nullptr, &item, &isText)) {
                    return false;
                }
                if (isText) {
                    out->keyPoints.append(std::move(item));
                }
                return true;
            }
            if (role == Role::references && peek() == '{') {
                return object(out);
            }
            return value(Role::skip, nullptr);
        });
    }

    // The summary object itself: a repeated key counts by its last value, as parseJson keeps it.
    bool topObject(SummaryScan &out)
    {
        return members([&] {
            const QString &key = m_key;
            if (key == QLatin1String("title") || key == QLatin1String("summary")) {
                // Kept in a variable because `key` refers to m_key, which an object inside the
                // value would overwrite before the test below.
                const bool isTitle = key == QLatin1String("title");
                if (!textInto(isTitle ? out.title : out.overview)) {
                    return false;
                }
                if (!isTitle) {
                    out.hasSummary = true;
                }
                return true;
            }
            if (key == QLatin1String("key_points")) {
                out.hasKeyPoints = true;
                // Starts over for a repeated key, so the points of two lists never mix. A value
                // that is no array leaves the list empty while the key still counts as present.
                out.keyPoints.clear();
                return value(peek() == '[' ? Role::keyPoints : Role::skip, &out);
            }
            if (key == QLatin1String("references")) {
                out.references = 0;
                return value(peek() == '[' ? Role::references : Role::skip, &out);
            }
            if (key == QLatin1String("scripture_references")) {
                out.hasScriptureReferences = true;
            }
            return value(Role::skip, nullptr);
        });
    }

    const QChar *m_at;
    const QChar *m_end;
    // The number of containers open at the cursor.
    int m_depth = 0;
    // Reused for every key, and for a reference's two texts, so that reading them allocates
    // once per scan, not once per key.
    QString m_key;
    QString m_ref;
    QString m_type;
};

// The summary as parsePartialJsonMap repairs it: from the first "{", closed at the end and
// read, cut back to the last boundary after each failure, at most 12 times.
std::optional<SummaryScan> scanPartialSummary(const QString &accumulated)
{
    constexpr int attempts = 12;
    // Anything before the first brace is dropped; without a brace there is nothing to read yet.
    const qsizetype start = accumulated.indexOf(QLatin1Char('{'));
    if (start < 0) {
        return std::nullopt;
    }
    QString working = accumulated.mid(start);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (const std::optional<QString> closed = closePartialJson(working)) {
            // Fresh for each attempt, since a failed scan may have left values behind.
            SummaryScan scan;
            if (SummaryScanner(*closed).scan(scan)) {
                return scan;
            }
        }
        const qsizetype boundary = lastPartialJsonBoundary(working);
        // Nothing is left to cut back to, so further attempts could not succeed.
        if (boundary == 0) {
            break;
        }
        working.truncate(boundary);
    }
    return std::nullopt;
}

} // namespace

Task<JournalIngestReply> readJournalIngestResponse(
    std::shared_ptr<FunctionResponse> response, JournalIngestProgressCallback onProgress)
{
    if (response->isEventStream()) {
        // Set before the response is moved away and before the first line is awaited. A plain
        // reply keeps the limits it came with.
        response->setIdleLimit(JournalIngestStream::kIdleLimit);
        auto reading = readIngestEvents(std::move(response), std::move(onProgress));
        co_return co_await reading;
    }
    auto reading = readIngestPlainReply(std::move(response));
    co_return co_await reading;
}

Task<JournalIngestReply> streamJournalIngest(
    Json fields, std::optional<QString> fallbackBearer, JournalIngestProgressCallback onProgress, SupabaseClient *backend)
{
    // `client` stays a bare reference across the waits below, so a caller's own `backend` must
    // outlive them.
    SupabaseClient &client = backend ? *backend : SupabaseService::instance().client();
    auto fetchToken = SupabaseEdgeHttp::freshAccessToken(client, std::move(fallbackBearer), SupabaseEdgeHttp::kJournalSignedOut);
    // Awaited before anything is sent: when no token can be had, the exception leaves here and no
    // request is made.
    const QString token = co_await fetchToken;
    Json body = fields.is_object() ? fields : Json::object();
    // Assigning to an existing key would keep its old place in an object that keeps insertion
    // order, so a caller's own "stream" is removed first. Fields that are no object have become an
    // empty one by now.
    body.erase("stream");
    body["stream"] = true;
    auto posting
        = SupabaseEdgeHttp::postFunction(client, JournalIngestStream::kFunction, std::move(body), token, JournalIngestStream::kHeadLimit);
    std::shared_ptr<FunctionResponse> response = co_await posting;
    auto reading = readJournalIngestResponse(std::move(response), std::move(onProgress));
    co_return co_await reading;
}

// With {"title":"Grace","summary":"God gi received, the title shows because "summary" has begun,
// while the overview waits for "key_points".
JournalIngestProgress applyPartialSummary(const JournalIngestProgress &current, const QString &accumulated)
{
    const std::optional<SummaryScan> scan = scanPartialSummary(accumulated);
    if (!scan) {
        return current;
    }
    const QString title = scan->hasSummary ? scan->title.trimmed() : QString();
    const QString overview = scan->hasKeyPoints ? scan->overview.trimmed() : QString();
    QStringList keyPoints;
    if (scan->hasKeyPoints) {
        keyPoints = scan->keyPoints;
        // The last point may still be half written: of "a", "b" and a begun "c" only a and b are
        // shown. A single point leaves the list empty, and the test below then keeps the old list.
        if (!scan->hasScriptureReferences && !keyPoints.isEmpty()) {
            keyPoints.removeLast();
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
    // A text cut back to an earlier boundary can hold fewer whole references than the last one
    // did; with 3 reported and 2 read, the count stays 3.
    next.referenceCount = std::max(current.referenceCount, scan->references);
    return next;
}
