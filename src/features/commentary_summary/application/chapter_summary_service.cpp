/*
 * Gets chapter summaries, their standing and comparisons from the AI function. start puts a run in
 * a table under its key, then launches a generation coroutine wrapped in a settling one: the first
 * feeds the run's notifiers and writes the cache, the second clears the table entry and completes
 * the shared result. Between them they hold the table, the cache and the run by shared pointer, so
 * they can go on after the service is gone. quote and compare bypass the table, and compare looks
 * in the cache before it asks.
 */
#include "features/commentary_summary/application/chapter_summary_service.h"

#include "services/ai/ai_generation_client.h"
#include "services/backend/function_response.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_edge_http.h"
#include "services/backend/supabase_service.h"
#include "services/network/network_errors.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

namespace {

const QString kChapterSummaryTag = QStringLiteral("[ChapterSummary]");

// Book "gen" and chapter 3 give "gen 3". Summaries and comparisons both send this form as their
// passage reference.
QString chapterPassageRef(const QString &bookId, int chapter)
{
    return bookId + QLatin1Char(' ') + QString::number(chapter);
}

// Writes one summary: its status events and partial replies reach the run's notifiers,
// and a usable final reply is kept before it is answered. A preview that fails to decode
// is skipped (the final reply decides); a status that fails ends the run.
Task<ChapterSummary> generateChapterSummary(AiGenerationClient *ai, std::shared_ptr<ChapterSummaryCache> cache,
    std::shared_ptr<ChapterSummaryRun> run, QString bookId, int chapter, QString commentatorId)
{
    // The callbacks hold a plain pointer; the run parameter in this coroutine's frame keeps the
    // run alive while the fetch is awaited.
    ChapterSummaryRun *target = run.get();
    AnalysisRequestOptions options;
    options.extraFields = Json{{"commentator_id", ss(commentatorId)}, {"book_id", ss(bookId)}, {"chapter", chapter}};
    options.signedOutMessage = ChapterSummaryService::kSignedOutMessage;
    options.fallbackError = ChapterSummaryService::kSummaryFailedMessage;
    options.onStatus = [target](const Json &event) { target->status().setValue(ChapterSummaryStatus::fromJson(event)); };
    options.onPartial = [target](const Json &partial) {
        try {
            target->preview().setValue(ChapterSummaryService::previewSummary(partial));
        } catch (const JsonDecodeError &) {
            // A half-written value; the next partial reply or the final one follows.
        }
    };
    // For commentator "c1" on "gen" 3 this is "c1 gen 3", so the text differs per commentator
    // while the reference "gen 3" is the same for all of them.
    const QString passageText = commentatorId + QLatin1Char(' ') + chapterPassageRef(bookId, chapter);
    auto fetching
        = ai->fetchAnalysisOutput(ChapterSummaryService::kSummaryKind, chapterPassageRef(bookId, chapter), passageText, std::move(options));
    const Json output = co_await fetching;
    ChapterSummary summary = ChapterSummary::fromJson(output);
    // Checked before the cache is written, so an unusable reply is not kept and a later start asks
    // again.
    if (!summary.isUsable()) {
        throw StateError(ChapterSummaryService::kSummaryEmptyMessage);
    }
    // Awaited before the summary is returned, so whoever waits on the run's result wakes after the
    // cache write has ended. An exception from the write fails the run.
    auto keeping = cache->putSummary(run->key(), summary);
    co_await keeping;
    debugPrint(QStringLiteral("%1 %2: summary kept").arg(kChapterSummaryTag, run->key()));
    co_return summary;
}

// Awaits a run's generation, takes the run out of the table and only then settles its
// result, so that whoever the result wakes finds no run. Never throws.
Task<> settleChapterSummaryRun(std::shared_ptr<ChapterSummaryService::RunTable> runs, std::shared_ptr<ChapterSummaryRun> run,
    Task<ChapterSummary> generation, Promise<ChapterSummary> outcome)
{
    // After the try block exactly one of these two is set, and that decides how the promise is
    // completed below.
    std::optional<ChapterSummary> summary;
    std::exception_ptr failure;
    try {
        summary = co_await generation;
    } catch (...) {
        failure = std::current_exception();
    }
    // Compares the run itself, not just its key, so that settling can remove no entry but its own.
    // A missing key yields null, which doesn't match either.
    if (runs->value(run->key()) == run) {
        runs->remove(run->key());
    }
    if (summary) {
        outcome.setValue(std::move(*summary));
    } else {
        debugPrint(QStringLiteral("%1 %2: run failed").arg(kChapterSummaryTag, run->key()));
        outcome.setException(failure);
    }
}

// The standing's one request: the reply body must be JSON; an object under status 400
// is the standing, anything else fails with the body's "error" text or the general one.
Task<ChapterQuoteResult> requestChapterQuote(SupabaseClient *backend, Json body, QString token)
{
    auto posting = SupabaseEdgeHttp::postFunction(
        *backend, AiGenerationClient::kFunction, std::move(body), std::move(token), ChapterSummaryService::kQuoteLimit);
    const std::shared_ptr<FunctionResponse> response = co_await posting;
    // The same limit is set again for reading the body. The time for head and body together is
    // bounded by withTimeout in quote.
    response->setIdleLimit(ChapterSummaryService::kQuoteLimit);
    const int status = response->status();
    auto reading = response->readAll();
    const QByteArray bytes = co_await reading;
    if (status >= 400) {
        // The status only: the body may echo what was asked.
        debugPrint(
            QStringLiteral("%1 %2 quote failed with status %3").arg(kChapterSummaryTag, ChapterSummaryService::kSummaryKind).arg(status));
    }
    // Parsed before the status is judged, because an error reply carries its text in the body too.
    // Status 500 with {"error": "x"} throws "x"; status 200 with a bare array has no error text
    // and throws the general message.
    const Json reply = parseJson(bytes);
    if (status < 400 && reply.is_object()) {
        co_return ChapterQuoteResult::fromJson(reply);
    }
    const Json &error = JsonRead::memberOrNull(reply, "error");
    throw StateError(error.is_string() ? qs(error.get<std::string>()) : ChapterSummaryService::kQuoteFailedMessage);
}

} // namespace

void ChapterSummaryPreviewNotifier::setValue(std::optional<ChapterSummary> value)
{
    // Two empty optionals compare equal, so clearing an empty preview is silent. The value is
    // stored before the signal, so a slot that reads value() gets the new one.
    if (value == m_value) {
        return;
    }
    m_value = std::move(value);
    Q_EMIT changed();
}

void ChapterSummaryStatusNotifier::setValue(std::optional<ChapterSummaryStatus> value)
{
    // A status event that repeats the last one wakes no listener.
    if (value == m_value) {
        return;
    }
    m_value = std::move(value);
    Q_EMIT changed();
}

// Built on first use. Runs are joined per service object, so callers share a run when they go
// through the same instance, as those that fall back to this one do.
ChapterSummaryService &ChapterSummaryService::instance()
{
    static ChapterSummaryService service;
    return service;
}

ChapterSummaryService::ChapterSummaryService()
    : ChapterSummaryService(ChapterSummaryServiceDeps{})
{ }

// The pointers in deps are borrowed and must outlive the service. The AI client must also outlive
// the generations begun with it, since they hold its address.
ChapterSummaryService::ChapterSummaryService(ChapterSummaryServiceDeps deps)
    : m_deps(deps)
    // The process's cache is static; shared without ownership.
    , m_cache(deps.prefs ? std::make_shared<ChapterSummaryCache>(ChapterSummaryCacheDeps{deps.prefs})
                         : std::shared_ptr<ChapterSummaryCache>(&ChapterSummaryCache::instance(), [](ChapterSummaryCache *) {}))
{ }

ChapterSummaryService::~ChapterSummaryService() = default;

AiGenerationClient &ChapterSummaryService::ai() const
{
    return m_deps.ai ? *m_deps.ai : AiGenerationClient::instance();
}

SupabaseClient &ChapterSummaryService::backend() const
{
    return m_deps.backend ? *m_deps.backend : SupabaseService::instance().client();
}

Scheduler &ChapterSummaryService::scheduler() const
{
    return m_deps.scheduler ? *m_deps.scheduler : Scheduler::system();
}

// When the service has its own cache, this reference is good while the service or one of its
// generations lives.
ChapterSummaryCache &ChapterSummaryService::cache()
{
    return *m_cache;
}

// Doesn't look in the cache: a caller that would rather have a kept summary must look there first.
// Mind the argument order, which differs from runFor and summaryKey; ids and books are both
// strings, so a swap compiles and gives another key.
std::shared_ptr<ChapterSummaryRun> ChapterSummaryService::start(const QString &bookId, int chapter, const QString &commentatorId)
{
    const QString key = ChapterSummaryCache::summaryKey(commentatorId, bookId, chapter);
    if (const auto running = m_runs->constFind(key); running != m_runs->cend()) {
        return running.value();
    }
    // The run gets the future and the settling coroutine the promise, so views can await the
    // result without being able to complete it.
    Promise<ChapterSummary> outcome;
    auto run = std::make_shared<ChapterSummaryRun>(key, outcome.future());
    // In the table before the generation begins: one that fails at once takes its entry
    // out again as it settles.
    m_runs->insert(key, run);
    debugPrint(QStringLiteral("%1 %2: run started").arg(kChapterSummaryTag, key));
    auto generation = generateChapterSummary(&ai(), m_cache, run, bookId, chapter, commentatorId);
    // If the generation ends without suspending, the run has already left the table here. Callers
    // should therefore use the returned pointer instead of asking runFor for it.
    fireAndForget(settleChapterSummaryRun(m_runs, run, std::move(generation), outcome), kChapterSummaryTag);
    return run;
}

std::shared_ptr<ChapterSummaryRun> ChapterSummaryService::runFor(const QString &commentatorId, const QString &bookId, int chapter) const
{
    // value() answers an absent key with a null pointer and, unlike operator[], inserts nothing.
    return m_runs->value(ChapterSummaryCache::summaryKey(commentatorId, bookId, chapter));
}

// Uses members again after the token arrives, so the service has to exist until the task ends.
Task<ChapterQuoteResult> ChapterSummaryService::quote(QString bookId, QStringList commentatorIds, std::optional<int> chapter)
{
    Json body
        = {{"kind", ss(kSummaryKind)}, {"mode", "quote"}, {"book_id", ss(bookId)}, {"commentator_ids", jsonStringList(commentatorIds)}};
    if (chapter) {
        body["chapter"] = *chapter;
    }
    body["passage_text"] = "quote";
    SupabaseClient *client = &backend();
    // Fetched before withTimeout begins, so the wait for a token is not counted in the 25 seconds.
    auto fetchToken = SupabaseEdgeHttp::freshAccessToken(*client, std::nullopt, kSignedOutMessage);
    const QString token = co_await fetchToken;
    // Stays empty when time runs out, whether withTimeout gives no value or the request throws
    // TimeoutError. Other errors pass straight to the caller.
    std::optional<ChapterQuoteResult> result;
    try {
        auto request = requestChapterQuote(client, std::move(body), token);
        auto bounded = withTimeout(scheduler(), kQuoteLimit, std::move(request));
        result = co_await bounded;
    } catch (const TimeoutError &) {
        // The head's own limit; the same answer as the whole reply's below.
    }
    if (!result) {
        debugPrint(QStringLiteral("%1 %2 quote: no answer in time").arg(kChapterSummaryTag, kSummaryKind));
        throw TimeoutError(AiGenerationClient::kTooSlowMessage, kQuoteLimit);
    }
    co_return std::move(*result);
}

Task<ChapterCompare> ChapterSummaryService::compare(QString bookId, int chapter, QStringList commentatorIds)
{
    // This copy keeps the cache alive across the awaits. ai() is still called on the service after
    // the lookup, so the service must last at least until then.
    const std::shared_ptr<ChapterSummaryCache> cache = m_cache;
    const QString key = ChapterSummaryCache::compareKey(bookId, chapter, commentatorIds);
    auto lookup = cache->compare(key);
    if (std::optional<ChapterCompare> kept = co_await lookup) {
        co_return std::move(*kept);
    }
    AnalysisRequestOptions options;
    options.extraFields = Json{{"commentator_ids", jsonStringList(commentatorIds)}, {"book_id", ss(bookId)}, {"chapter", chapter}};
    options.signedOutMessage = kSignedOutMessage;
    options.fallbackError = kCompareFailedMessage;
    // Ids "a" and "b" are sent as the text "a,b". No status or partial callbacks are set, so the
    // caller hears nothing before the final reply.
    auto fetching = ai().fetchAnalysisOutput(
        kCompareKind, chapterPassageRef(bookId, chapter), commentatorIds.join(QLatin1Char(',')), std::move(options));
    const Json reply = co_await fetching;
    ChapterCompare compared = ChapterCompare::fromJson(reply);
    // Must precede putCompare: a kept comparison is returned above without this check.
    if (!compared.isUsable()) {
        throw StateError(kCompareEmptyMessage);
    }
    auto keeping = cache->putCompare(key, compared, reply);
    co_await keeping;
    co_return compared;
}

ChapterSummary ChapterSummaryService::previewSummary(const Json &partial)
{
    // A partial that is no object becomes an empty one, so the two lists can still be set on it.
    // Fields other than movements and presses pass through unchanged, and fromJson may still throw
    // on them; onPartial catches its decode errors.
    Json copy = partial.is_object() ? partial : Json::object();
    Json titled = Json::array();
    const Json &movements = JsonRead::memberOrNull(partial, "movements");
    if (movements.is_array()) {
        for (const Json &movement : movements) {
            // Of three movements titled "A", blank and not titled yet, the first alone is shown.
            // The others appear in a later preview once their title has text.
            if (movement.is_object() && !ChapterSummaryJson::text(JsonRead::memberOrNull(movement, "title")).trimmed().isEmpty()) {
                Json bare = movement;
                bare["quotes"] = Json::array();
                titled.push_back(std::move(bare));
            }
        }
    }
    copy["movements"] = std::move(titled);
    copy["presses"] = Json::array();
    return ChapterSummary::fromJson(copy);
}
