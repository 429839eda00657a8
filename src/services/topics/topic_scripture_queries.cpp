/*
 * Finds the verses of a topic and the topics of a verse, from the backend or from built-in data.
 * The three topic and verse queries differ in which source they ask first, and they turn to the
 * other when the first gives nothing usable. Both topic queries collect raw JSON rows and hand
 * them to parseTopicScriptureRows, which merges rows of the same verse and sorts the lists.
 * Backend errors are caught around the reading, while the parsing happens after the try blocks, so
 * its exceptions pass through to the caller.
 */
#include "services/topics/topic_scripture_queries.h"

#include "services/backend/postgrest_query.h"
#include "services/network/network_errors.h"
#include "utils/log.h"

#include <algorithm>

namespace {

const QString kRowColumns = QStringLiteral("book_id,chapter,verse,source,letter_count,author_count,confession_count");

QString failure(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// Book ids compare as text, so books come in the order of their id strings. Within a book, chapter
// 3 verse 16 comes before chapter 4 verse 1.
bool byReference(const TopicVerseRef &a, const TopicVerseRef &b)
{
    if (a.bookId != b.bookId) {
        return a.bookId < b.bookId;
    }
    return a.chapter != b.chapter ? a.chapter < b.chapter : a.verse < b.verse;
}

// A verse while its rows are being folded. Its list can be chosen only when all rows are read,
// because a later row may add a stronger kind.
struct VerseGroup
{
    TopicVerseRef ref;
    QSet<QString> kinds;
};

// Both bounds are inclusive, hence the + 1: 1000 to 1999 becomes offset 1000, limit 1000. Each
// page is a separate query, so without a fixed order the database could return a row on two pages
// or on none. Source comes last in the order because one verse can have a row for each source.
Task<QList<Json>> readSourcesPage(BackendReader backend, QString topicId, int from, int to)
{
    PostgrestQuery query(TopicScriptureQueries::kTable);
    query.select(kRowColumns)
        .eq(QStringLiteral("topic_id"), ss(topicId))
        .order(QStringLiteral("book_id"))
        .order(QStringLiteral("chapter"))
        .order(QStringLiteral("verse"))
        .order(QStringLiteral("source"))
        .offset(from)
        .limit(to - from + 1);
    auto reading = backend.select(std::move(query), kTopicReadLimit);
    co_return co_await reading;
}

Task<BookInsightsIndex::Ptr> loadIndex(QString bookId)
{
    co_return co_await BookInsightsIndex::load(std::move(bookId));
}

} // namespace

TopicScriptureSources parseTopicScriptureRows(const QList<Json> &rows)
{
    TopicScriptureSources sources;
    QList<VerseGroup> groups;
    QHash<QString, qsizetype> groupIndex;
    for (const Json &row : rows) {
        const QString bookId = JsonRead::requiredString(row, "book_id");
        const int chapter = int(JsonRead::requiredInt(row, "chapter"));
        const int verse = int(JsonRead::requiredInt(row, "verse"));
        const QString source = JsonRead::requiredString(row, "source");
        // The separators keep references apart: without them chapter 1 verse 11 and chapter 11
        // verse 1 of a book would both end in 111 and be merged.
        const QString key = bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(verse);
        auto found = groupIndex.constFind(key);
        if (found == groupIndex.constEnd()) {
            // The map stores a position rather than a pointer, because append may move the groups
            // in memory.
            found = groupIndex.insert(key, groups.size());
            groups.append(VerseGroup{TopicVerseRef{bookId, chapter, verse, 0, 0, 0}, {}});
        }
        VerseGroup &group = groups[found.value()];
        group.kinds.insert(source);
        // A null count leaves the earlier value alone, so the values 4, null, 7 over three rows
        // end as 7. With no value at all the count stays 0.
        if (const std::optional<qint64> letters = JsonRead::optionalInt(row, "letter_count")) {
            group.ref.letterCount = int(*letters);
        }
        if (const std::optional<qint64> authors = JsonRead::optionalInt(row, "author_count")) {
            group.ref.authorCount = int(*authors);
        }
        if (const std::optional<qint64> confessions = JsonRead::optionalInt(row, "confession_count")) {
            group.ref.confessionCount = int(*confessions);
        }
    }
    for (const VerseGroup &group : groups) {
        // The order of these tests is the ranking. A verse with both a confessional and a
        // corpus-citation row goes into the confessional list alone, so no verse appears in two
        // lists.
        if (group.kinds.contains(QStringLiteral("confessional"))) {
            sources.confessional.append(group.ref);
        } else if (group.kinds.contains(QStringLiteral("corpus-citation"))) {
            sources.citations.append(group.ref);
        } else {
            sources.suggested.append(group.ref);
        }
    }
    std::stable_sort(sources.confessional.begin(), sources.confessional.end(), byReference);
    std::stable_sort(sources.suggested.begin(), sources.suggested.end(), byReference);
    // Five authors with 9 letters come before five authors with 7, and both before three authors
    // with 40. Full ties keep the order in which the verses first appeared in the rows.
    std::stable_sort(sources.citations.begin(), sources.citations.end(), [](const TopicVerseRef &a, const TopicVerseRef &b) {
        return a.authorCount != b.authorCount ? a.authorCount > b.authorCount : a.letterCount > b.letterCount;
    });
    return sources;
}

TopicScriptureQueries::TopicScriptureQueries(TopicDataDeps deps, TopicOfflineAssets *offline)
    : m_deps(deps)
    , m_backend{deps.client, deps.scheduler}
    , m_offline(offline ? offline : &TopicOfflineAssets::instance())
{ }

// Page 2 asks for rows 2000 to 2999, and five full pages stop the loop at 5000 rows. A total of
// exactly 2000 needs a third, empty page to end it. If a page throws, the rows gathered so far are
// lost with this coroutine.
Task<QList<Json>> TopicScriptureQueries::fetchPagedRows(PageReader readPage)
{
    QList<Json> rows;
    for (int page = 0; page < kMaxPages; ++page) {
        const int from = page * kPageSize;
        auto reading = readPage(from, from + kPageSize - 1);
        const QList<Json> part = co_await reading;
        rows.append(part);
        if (part.size() < kPageSize) {
            break;
        }
    }
    co_return rows;
}

Task<BookInsightsIndex::Ptr> TopicScriptureQueries::bundledBookIndex(QString bookId) const
{
    try {
        auto loading = withTimeout(m_backend.scheduler(), kTopicReadLimit, loadIndex(bookId));
        // Two kinds of absence are nested here: an empty optional means the time ran out, a null
        // pointer inside it means the load gave no index.
        const std::optional<BookInsightsIndex::Ptr> index = co_await loading;
        if (!index) {
            // Thrown to the catch below, so that a timeout is logged and answered like any other
            // failure.
            throw TimeoutError(QStringLiteral("the index did not load within 8 s"), kTopicReadLimit);
        }
        if (!*index || (*index)->isEmpty()) {
            co_return BookInsightsIndex::Ptr();
        }
        co_return *index;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("TopicScriptureQueries: book index for ") + bookId + QStringLiteral(" failed: ") + failure(error));
        co_return BookInsightsIndex::Ptr();
    }
}

Task<QList<Json>> TopicScriptureQueries::bundledScriptureRows(QString topicId) const
{
    auto reading = m_offline->detail(std::move(topicId));
    const std::optional<Json> detail = co_await reading;
    QList<Json> rows;
    // One arm of the conditional is a temporary, so the result is a value, not a reference into
    // the detail. Binding it to the const reference keeps it alive to the end of the body.
    const Json &scripture = detail ? JsonRead::memberOrNull(*detail, "scripture") : Json();
    if (scripture.is_array()) {
        for (const Json &row : scripture) {
            rows.append(row);
        }
    }
    co_return rows;
}

Task<QSet<QString>> TopicScriptureQueries::authoritativeTopicIdsForVerse(QString bookId, int chapter, int verse) const
{
    auto indexing = bundledBookIndex(bookId);
    const BookInsightsIndex::Ptr index = co_await indexing;
    QSet<QString> topics;
    if (index) {
        for (const VerseTopicLink &link : index->linksFor(chapter, verse)) {
            if (link.provenance() != TopicProvenance::inferred) {
                topics.insert(link.topicId);
            }
        }
        // Returns even when the set is empty: a usable index without firm links for this verse is
        // a final answer, and the backend is not asked.
        co_return topics;
    }
    auto gate = topicQueriesOnline(m_backend, m_deps.connectivity);
    if (!co_await gate) {
        co_return topics;
    }
    try {
        PostgrestQuery query(kTable);
        query.select(QStringLiteral("topic_id"))
            .eq(QStringLiteral("book_id"), ss(bookId))
            .eq(QStringLiteral("chapter"), chapter)
            .eq(QStringLiteral("verse"), verse)
            .in(QStringLiteral("source"), QStringList{QStringLiteral("confessional"), QStringLiteral("corpus-citation")});
        auto reading = m_backend.select(std::move(query), kTopicReadLimit);
        const QList<Json> rows = co_await reading;
        for (const Json &row : rows) {
            const Json &topic = JsonRead::memberOrNull(row, "topic_id");
            if (topic.is_string()) {
                topics.insert(qs(topic.get_ref<const std::string &>()));
            }
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("TopicScriptureQueries: authoritativeTopicIds failed: ") + failure(error));
        topics.clear();
    }
    co_return topics;
}

Task<TopicScriptureSources> TopicScriptureQueries::scriptureCandidatesForTopic(QString topicId) const
{
    auto bundled = bundledScriptureRows(topicId);
    QList<Json> rows = co_await bundled;
    if (rows.isEmpty()) {
        auto gate = topicQueriesOnline(m_backend, m_deps.connectivity);
        if (co_await gate) {
            try {
                PostgrestQuery query(kTable);
                // Sorting by source puts "confessional" before "corpus-citation", so the limit
                // cuts those rows last. It counts rows, not verses: a verse with two sources uses
                // up two of the 60.
                query.select(kRowColumns)
                    .eq(QStringLiteral("topic_id"), ss(topicId))
                    .order(QStringLiteral("source"))
                    .order(QStringLiteral("confession_count"), false)
                    .order(QStringLiteral("letter_count"), false)
                    .limit(kCandidateLimit);
                auto reading = m_backend.select(std::move(query), kTopicReadLimit);
                rows = co_await reading;
            } catch (const std::exception &error) {
                debugPrint(QStringLiteral("TopicScriptureQueries: candidates failed: ") + failure(error));
                rows.clear();
            }
        }
    }
    co_return parseTopicScriptureRows(rows);
}

Task<TopicScriptureSources> TopicScriptureQueries::scriptureSourcesForTopic(QString topicId) const
{
    QList<Json> rows;
    auto gate = topicQueriesOnline(m_backend, m_deps.connectivity);
    if (co_await gate) {
        const BackendReader backend = m_backend;
        // The lambda captures copies and not this, and is moved into the paging coroutine, which
        // calls it once for each page.
        PageReader readPage = [backend, topicId](int from, int to) { return readSourcesPage(backend, topicId, from, to); };
        try {
            auto paging = fetchPagedRows(std::move(readPage));
            rows = co_await paging;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("TopicScriptureQueries: scriptureSources failed: ") + failure(error));
            rows.clear();
        }
    }
    // An empty online answer leads here as well as a failure or being offline. A failure on the
    // third page therefore drops the first two, and the built-in rows stand in for the whole list.
    if (rows.isEmpty()) {
        auto bundled = bundledScriptureRows(topicId);
        rows = co_await bundled;
    }
    co_return parseTopicScriptureRows(rows);
}
