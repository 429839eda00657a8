/*
 * Cuts a topic scan into AI requests, sends them one at a time and assembles the answers into one
 * result. buildRequests() makes the list from the scope; runScan() walks it, and each request
 * writes its own body, reads the matches of its reply into the shared TopicScanGathered and then
 * marks its share in the coverage tally. A failed request is counted and passed over, while a
 * refusal for want of a sign-in ends the run. Only after the loop are the gathered values put in
 * order and the coverage worked out.
 */
#include "features/topics/application/topic_scan_service.h"

#include "services/backend/backend_errors.h"
#include "services/backend/supabase_client.h"
#include "services/bible_canon.h"
#include "services/sync/sync_client.h"
#include "utils/log.h"

#include <algorithm>
#include <cmath>

namespace {

// A number member cut to an integer; none when absent or null; a value of another type throws.
std::optional<int> scanMatchInt(const Json &match, const char *key)
{
    const std::optional<double> value = JsonRead::optionalNumber(match, key);
    return value ? std::optional(int(std::trunc(*value))) : std::nullopt;
}

std::optional<QString> scanMatchText(const Json &match, const char *key)
{
    return JsonRead::optionalString(match, key);
}

QString scanPassageText(const QString &name, const QString &definition)
{
    return QStringLiteral("TOPIC: ") + name + QStringLiteral(" — ")
        + (definition.isEmpty() ? QStringLiteral("(no definition provided)") : definition);
}

void logScanFailure(const std::exception &error)
{
    const auto *known = dynamic_cast<const VellumarError *>(&error);
    debugPrint(QStringLiteral("TopicScanService: request failed: ") + (known ? known->message() : QString::fromUtf8(error.what())));
}

// What one request answered: its output object, or none with the HTTP status of a
// refusal (0 for any other failure).
struct ScanAnswer
{
    std::optional<Json> output;
    int status = 0;
};

// One request; its failures logged here and answered as no output.
Task<ScanAnswer> askScanRequest(SupabaseClient &client, const TopicScanRequest &request, QString name, QString definition)
{
    // Name and definition are taken by value, so the coroutine frame owns them across the await;
    // client and request are references and have to outlive the task, which for the request
    // runScan() ensures by holding the list in its own frame.
    ScanAnswer answer;
    try {
        auto invoking = client.invokeFunction(QStringLiteral("ai-generate"), request.body(name, definition));
        const Json reply = co_await invoking;
        const Json &output = JsonRead::memberOrNull(reply, "output");
        if (!reply.is_object() || !output.is_object()) {
            // Thrown to join the other failures: the general catch below logs it and leaves status
            // at 0.
            throw StateError(QStringLiteral("Scan chunk returned no output."));
        }
        answer.output = output;
    } catch (const BackendHttpError &error) {
        // This handler has to stay ahead of the std::exception one, which would also match and
        // lose the HTTP status that runScan() checks for 401.
        answer.status = error.status();
        logScanFailure(error);
    } catch (const std::exception &error) {
        logScanFailure(error);
    }
    co_return answer;
}

} // namespace

AiSignedOutRefused::AiSignedOutRefused()
    : StateError(TopicScanService::kSignedOutMessage)
{ }

void TopicScanGathered::putVerse(const TopicScanVerse &verse)
{
    const QString key = verse.key();
    // Tested before the insert below, which would make contains() true for every key; verseKeys
    // would then stay empty, and the final result, read through it, would have no verses.
    if (!verses.contains(key)) {
        verseKeys.append(key);
    }
    verses.insert(key, verse);
}

void TopicScanGathered::putLetter(const TopicScanContentMatch &match)
{
    if (!letters.contains(match.id)) {
        letterIds.append(match.id);
    }
    letters.insert(match.id, match);
}

void TopicScanGathered::putHymn(const TopicScanContentMatch &match)
{
    if (!hymns.contains(match.id)) {
        hymnIds.append(match.id);
    }
    hymns.insert(match.id, match);
}

QList<Json> TopicScanRequest::matchesOf(const Json &output)
{
    QList<Json> matches;
    const Json &list = JsonRead::memberOrNull(output, "matches");
    if (!list.is_array()) {
        return matches;
    }
    for (const Json &item : list) {
        if (item.is_object()) {
            matches.append(item);
        }
    }
    return matches;
}

TopicBibleScanRequest::TopicBibleScanRequest(BibleCanonDivision division, QStringList bookIds)
    : m_division(division)
    , m_bookIds(std::move(bookIds))
{ }

QString TopicBibleScanRequest::label() const
{
    // The leading :: picks the free function; without it the name would resolve to this member,
    // which takes no argument.
    return QStringLiteral("Bible · ") + ::label(m_division);
}

Json TopicBibleScanRequest::body(const QString &name, const QString &definition) const
{
    return Json{{"kind", ss(kind())}, {"passage_ref", ss(QStringLiteral("scan:bible:") + enumeratorName(m_division))},
        {"passage_text",
            ss(scanPassageText(name, definition) + QStringLiteral("\nSCOPE (") + ::label(m_division) + QStringLiteral("): ")
                + m_bookIds.join(QStringLiteral(", ")))},
        {"scan_topic_name", ss(name)}, {"scan_topic_definition", ss(definition)}};
}

void TopicBibleScanRequest::collect(const Json &output, TopicScanGathered &gathered, const BibleCanon &canon) const
{
    const QSet<QString> books(m_bookIds.begin(), m_bookIds.end());
    for (const Json &match : matchesOf(output)) {
        const Json &bookValue = JsonRead::memberOrNull(match, "book_id");
        // An absent or null number only skips the match further down, but one of another type
        // throws here and ends the loop, even when the book is unusable.
        const std::optional<int> chapter = scanMatchInt(match, "chapter");
        const std::optional<int> verse = scanMatchInt(match, "verse");
        if (!bookValue.is_string() || !chapter || !verse) {
            continue;
        }
        const QString bookId = qs(bookValue.get<std::string>());
        // Matches outside the books this request asked for are dropped, as are chapters beyond the
        // book's count. Numbers were cut toward zero, so 0.7 has become 0 and fails the lower
        // bound.
        if (!books.contains(bookId) || *chapter < 1 || *chapter > canon.chapterCount(bookId) || *verse < 1) {
            continue;
        }
        gathered.putVerse(TopicScanVerse{bookId, *chapter, *verse, topicScanAttestationFrom(scanMatchText(match, "attestation")),
            scanMatchText(match, "note"), JsonRead::optionalNumber(match, "strength")});
    }
}

void TopicBibleScanRequest::markCovered(TopicScanCoverageTally &tally) const
{
    for (const QString &id : m_bookIds) {
        tally.bookIds.insert(id);
    }
}

TopicCatalogScanRequest::TopicCatalogScanRequest(QString kind, int chunkIndex, QStringList traditions)
    : m_kind(std::move(kind))
    , m_chunkIndex(chunkIndex)
    , m_traditions(std::move(traditions))
{ }

QString TopicCatalogScanRequest::title() const
{
    return m_kind == kLettersKind ? QStringLiteral("Letters") : QStringLiteral("Hymns");
}

QString TopicCatalogScanRequest::label() const
{
    // The index counts from 0 but the label from 1: letter chunk 0 shows as "Letters · part 1",
    // while body() sends "scan:Letters:0" and scan_chunk 0.
    return title() + QStringLiteral(" · part ") + QString::number(m_chunkIndex + 1);
}

Json TopicCatalogScanRequest::body(const QString &name, const QString &definition) const
{
    Json body{{"kind", ss(m_kind)},
        {"passage_ref", ss(QStringLiteral("scan:") + title() + QLatin1Char(':') + QString::number(m_chunkIndex))},
        {"passage_text", ss(scanPassageText(name, definition))}, {"scan_topic_name", ss(name)}, {"scan_topic_definition", ss(definition)},
        {"scan_chunk", m_chunkIndex}};
    // Without traditions the member is left out altogether. The sort works on a copy and makes the
    // body the same whatever order the scope listed them in.
    if (!m_traditions.isEmpty()) {
        QStringList sorted = m_traditions;
        std::sort(sorted.begin(), sorted.end());
        body["scan_traditions"] = jsonStringList(sorted);
    }
    return body;
}

void TopicCatalogScanRequest::collect(const Json &output, TopicScanGathered &gathered, const BibleCanon &) const
{
    for (const Json &match : matchesOf(output)) {
        const Json &idValue = JsonRead::memberOrNull(match, "id");
        if (!idValue.is_string() || idValue.get<std::string>().empty()) {
            continue;
        }
        const TopicScanContentMatch found{
            qs(idValue.get<std::string>()), topicScanAttestationFrom(scanMatchText(match, "attestation")), scanMatchText(match, "note")};
        if (m_kind == kLettersKind) {
            gathered.putLetter(found);
        } else {
            gathered.putHymn(found);
        }
    }
}

// Only a count is kept, not which chunk it was; runScan() compares it with the number of requests
// of that kind.
void TopicCatalogScanRequest::markCovered(TopicScanCoverageTally &tally) const
{
    (m_kind == kLettersKind ? tally.letterPartsDone : tally.hymnPartsDone) += 1;
}

TopicScanService &TopicScanService::instance()
{
    static TopicScanService service;
    return service;
}

TopicScanService::TopicScanService()
    : TopicScanService(Deps{})
{ }

TopicScanService::TopicScanService(Deps deps)
    : m_deps(deps)
{ }

int TopicScanService::letterChunkCount(int lettersInScope)
{
    if (lettersInScope <= 0) {
        return 0;
    }
    // Adding kChunkSize - 1 rounds the division up: 151 letters give 300 / 150 = 2 requests. A
    // count over kMaxLetters is first cut to 450, so 1000 letters give 599 / 150 = 3.
    return std::max(1, (std::min(lettersInScope, kMaxLetters) + kChunkSize - 1) / kChunkSize);
}

int TopicScanService::hymnChunkCount(int hymnsInScope)
{
    // No cap applies to hymns: 1000 give 1149 / 150 = 7 requests.
    return hymnsInScope <= 0 ? 0 : std::max(1, (hymnsInScope + kChunkSize - 1) / kChunkSize);
}

// Has to stay in step with buildRequests(): both use the same switches and chunk counts for
// letters and hymns, while the Bible part comes from bibleRequestCount() here and from
// booksByDivision() there.
int TopicScanService::estimateRequests(const TopicScanScope &scope, const TopicScanCatalogInfo &catalog)
{
    int count = scope.bibleRequestCount();
    if (scope.lettersEnabled()) {
        count += letterChunkCount(catalog.lettersInScope(scope.letterTraditions()));
    }
    if (scope.hymnsEnabled()) {
        count += hymnChunkCount(catalog.hymnsInScope(scope.hymnTraditions()));
    }
    return count;
}

TopicScanRequestList TopicScanService::buildRequests(const TopicScanScope &scope, const TopicScanCatalogInfo &catalog)
{
    TopicScanRequestList requests;
    for (const auto &[division, bookIds] : scope.booksByDivision()) {
        requests.append(std::make_shared<TopicBibleScanRequest>(division, bookIds));
    }
    if (scope.lettersEnabled()) {
        const int chunks = letterChunkCount(catalog.lettersInScope(scope.letterTraditions()));
        for (int chunk = 0; chunk < chunks; ++chunk) {
            requests.append(
                std::make_shared<TopicCatalogScanRequest>(TopicCatalogScanRequest::kLettersKind, chunk, scope.letterTraditions()));
        }
    }
    if (scope.hymnsEnabled()) {
        const int chunks = hymnChunkCount(catalog.hymnsInScope(scope.hymnTraditions()));
        for (int chunk = 0; chunk < chunks; ++chunk) {
            requests.append(std::make_shared<TopicCatalogScanRequest>(TopicCatalogScanRequest::kHymnsKind, chunk, scope.hymnTraditions()));
        }
    }
    return requests;
}

// Counts as new only the verses the latest reply added: one that came again has its key in
// keysBefore. Five new verses and two new letters give three verse lines, "+2 more verses" and "+2
// letter matches", which leaves room for three older lines. A reply adds at most six lines, and
// the cut at the end drops the oldest.
QStringList TopicScanService::noteRecent(QStringList recent, const TopicScanGathered &gathered, const QSet<QString> &keysBefore,
    int newLetters, int newHymns, const BibleCanon &canon)
{
    QStringList lines;
    int newVerses = 0;
    for (const QString &key : gathered.verseKeys) {
        if (keysBefore.contains(key)) {
            continue;
        }
        ++newVerses;
        if (newVerses <= 3) {
            const TopicScanVerse &verse = gathered.verses[key];
            const std::optional<CanonBook> book = canon.byId(verse.bookId);
            lines.append(QStringLiteral("%1 %2:%3").arg(book ? book->name : verse.bookId).arg(verse.chapter).arg(verse.verse));
        }
    }
    if (newVerses > 3) {
        lines.append(QStringLiteral("+%1 more verses").arg(newVerses - 3));
    }
    if (newLetters > 0) {
        lines.append(
            QStringLiteral("+%1 letter %2").arg(newLetters).arg(newLetters == 1 ? QStringLiteral("match") : QStringLiteral("matches")));
    }
    if (newHymns > 0) {
        lines.append(QStringLiteral("+%1 hymn %2").arg(newHymns).arg(newHymns == 1 ? QStringLiteral("match") : QStringLiteral("matches")));
    }
    lines.append(recent);
    return lines.mid(0, kRecentLines);
}

Task<TopicScanRun> TopicScanService::runScan(std::shared_ptr<TopicScanCancelToken> token, TopicScanCatalogInfo catalog,
    QString definition, QString name, std::function<void(const TopicScanProgress &)> onProgress, TopicScanScope scope)
{
    SupabaseClient *client = syncClient(m_deps.client);
    if (!client) {
        throw StateError(QStringLiteral("The backend is not set up."));
    }
    BibleCanon &canon = m_deps.canon ? *m_deps.canon : BibleCanon::instance();
    auto loadingBooks = canon.books();
    // Loaded before the first request, so a failure here ends the run with nothing sent. The sort
    // at the end takes its book order from this list.
    const QList<CanonBook> books = co_await loadingBooks;

    const TopicScanRequestList requests = buildRequests(scope, catalog);
    TopicScanGathered gathered;
    QStringList recent;
    TopicScanCoverageTally tally;
    int completed = 0;
    int failedCount = 0;
    bool cancelled = false;
    // Captures by reference, so each call reads the counts of that moment. Two reports per request
    // and a closing one make seven for three requests; onProgress is called unchecked and has to
    // hold a function.
    const auto snapshot = [&](const QString &label) {
        return TopicScanProgress{completed, int(requests.size()), label, int(gathered.verseKeys.size()), int(gathered.letterIds.size()),
            int(gathered.hymnIds.size()), recent};
    };
    for (const std::shared_ptr<const TopicScanRequest> &request : requests) {
        // Looked at only between requests: a stop during one still lets its reply be gathered, and
        // a stop during the last one leaves cancelled false.
        if (token && token->cancelled()) {
            cancelled = true;
            break;
        }
        onProgress(snapshot(request->label()));
        // The request's own coroutine catches its failures: a loop that goes round again
        // after a catch around an await corrupts the coroutine frame (GCC 12).
        auto asking = askScanRequest(*client, *request, name, definition);
        const ScanAnswer answer = co_await asking;
        const std::optional<Json> &output = answer.output;
        if (!output) {
            // A 401 while a user id is still present counts as an ordinary failure and the scan
            // goes on. With no user the run ends by exception, and what it gathered is dropped.
            if (answer.status == 401 && client->currentUserId().isEmpty()) {
                throw AiSignedOutRefused();
            }
            ++failedCount;
        } else {
            try {
                const QSet<QString> keysBefore(gathered.verseKeys.begin(), gathered.verseKeys.end());
                const qsizetype lettersBefore = gathered.letterIds.size();
                const qsizetype hymnsBefore = gathered.hymnIds.size();
                request->collect(*output, gathered, canon);
                // Comes after collect(), which may throw partway: matches taken before that stay
                // in gathered, but the request counts as failed and its part as not covered.
                request->markCovered(tally);
                recent = noteRecent(recent, gathered, keysBefore, int(gathered.letterIds.size() - lettersBefore),
                    int(gathered.hymnIds.size() - hymnsBefore), canon);
            } catch (const std::exception &error) {
                logScanFailure(error);
                ++failedCount;
            }
        }
        ++completed;
        onProgress(snapshot(request->label()));
    }
    // Sent after a stop as well, when completed is still below total.
    onProgress(snapshot(QStringLiteral("Done")));

    TopicScanRun run;
    run.result.topicName = name;
    run.result.definition = definition;
    run.result.scopeLabel = scope.label();
    const qint64 nowUs = client->clock().nowUs();
    // Microseconds are rounded down to milliseconds on both sides of zero: -1500 gives -(2499 /
    // 1000) = -2, where plain division would give -1.
    run.result.scannedAt = nowUs >= 0 ? nowUs / 1000 : -((-nowUs + 999) / 1000);
    for (const QString &key : gathered.verseKeys) {
        run.result.verses.append(gathered.verses.value(key));
    }
    QHash<QString, int> position;
    for (qsizetype i = 0; i < books.size(); ++i) {
        position.insert(books[i].id, int(i));
    }
    std::stable_sort(run.result.verses.begin(), run.result.verses.end(), [&](const TopicScanVerse &a, const TopicScanVerse &b) {
        // A book missing from the canon list gets 999 and sorts behind the rest, provided the list
        // holds fewer than 1000 books.
        const int bookA = position.value(a.bookId, 999);
        const int bookB = position.value(b.bookId, 999);
        if (bookA != bookB) {
            return bookA < bookB;
        }
        return a.chapter != b.chapter ? a.chapter < b.chapter : a.verse < b.verse;
    });
    for (const QString &id : gathered.letterIds) {
        run.result.letters.append(gathered.letters.value(id));
    }
    for (const QString &id : gathered.hymnIds) {
        run.result.hymns.append(gathered.hymns.value(id));
    }
    const auto countOf = [&](const QString &kind) {
        return int(std::count_if(requests.begin(), requests.end(), [&](const auto &request) { return request->kind() == kind; }));
    };
    const int letterRequests = countOf(TopicCatalogScanRequest::kLettersKind);
    const int hymnRequests = countOf(TopicCatalogScanRequest::kHymnsKind);
    run.coverage.bookIds = tally.bookIds;
    // The > 0 test keeps a part that was not requested from passing as complete on 0 == 0. With
    // three letter requests and one failed, 2 == 3 is false, so the letters are incomplete
    // although two chunks were gathered.
    run.coverage.lettersComplete = letterRequests > 0 && tally.letterPartsDone == letterRequests;
    run.coverage.hymnsComplete = hymnRequests > 0 && tally.hymnPartsDone == hymnRequests;
    run.failedCount = failedCount;
    // With no requests at all, 0 == 0 makes the run complete.
    run.complete = !cancelled && failedCount == 0 && completed == int(requests.size());
    co_return run;
}
