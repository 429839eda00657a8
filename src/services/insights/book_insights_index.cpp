/*
 * Gives each book an index of the topics linked to its verses and of its commentary statistics.
 * load looks in a process-wide table of futures, so callers asking for the same book share one
 * load. That load parses the bundled asset in the background and turns to the online table when
 * the asset is missing or unparsable. A failed load still yields an empty index, but its table
 * entry is dropped so that a later call tries again. The table has no lock, so load and the test
 * setters belong on one thread.
 */
#include "services/insights/book_insights_index.h"

#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/backend/postgrest_query.h"
#include "services/connectivity/connectivity_service.h"
#include "utils/async.h"
#include "utils/background.h"
#include "utils/errors.h"
#include "utils/json.h"
#include "utils/log.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kInsightsTable = QStringLiteral("topic_verse_sources");

// The state behind load: finished and running loads by book id, plus the replacements set by
// tests. With a loader set, deps are not consulted.
struct InsightsLoads
{
    BookInsightsIndex::Loader loader;
    std::optional<BookInsightsIndexDeps> deps;
    QHash<QString, SharedFuture<BookInsightsIndex::Ptr>> loads;
};

InsightsLoads &insightsLoads()
{
    static InsightsLoads value;
    return value;
}

// The entry is dropped only while it is still this load's: a test that reset the loads
// meanwhile keeps its own.
void forgetInsightsLoad(const QString &bookId, const SharedFuture<BookInsightsIndex::Ptr> &load)
{
    InsightsLoads &r = insightsLoads();
    const auto found = r.loads.constFind(bookId);
    if (found != r.loads.constEnd() && found.value().state() == load.state()) {
        r.loads.remove(bookId);
    }
}

// A link entry's element as text: a string as it is, anything else in its JSON form (5 -> "5").
QString insightsElementText(const Json &value)
{
    return value.is_string() ? qs(value.get<std::string>()) : qs(value.dump());
}

// The whole key has to be a number: "12" gives 12, while "12a" and an empty key give none and
// their entries are skipped.
std::optional<int> insightsKey(const std::string &key)
{
    bool ok = false;
    const int value = qs(key).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A number truncated to an integer; none for anything else. Integers are read as
// integers (never through double), so 64-bit masks keep every bit: an unsigned value
// above the signed range is the mask with bit 63 set.
std::optional<qint64> insightsNumber(const Json &value)
{
    if (value.is_number_unsigned()) {
        // 9223372036854775808, which is 2^63, becomes the lowest signed value, whose only set bit
        // is 63.
        return qint64(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
        return value.get<qint64>();
    }
    if (value.is_number_float()) {
        const double d = std::trunc(value.get<double>());
        // The bound lies just below 2^63, about 9.22e18, because converting a double outside the
        // target's range is undefined. 3.9 gives 3, and 1e19 gives none.
        if (!std::isfinite(d) || std::abs(d) >= 9.2e18) {
            return std::nullopt;
        }
        return qint64(d);
    }
    return std::nullopt;
}

// Chapter -> verse -> number, keeping the entries whose keys are integers and whose values
// are numbers.
template<typename T, typename Read>
BookCommentary::VerseMap<T> insightsVerseMap(const Json &value, Read read)
{
    BookCommentary::VerseMap<T> out;
    if (!value.is_object()) {
        return out;
    }
    for (const auto &[chapterKey, verses] : value.items()) {
        const std::optional<int> chapter = insightsKey(chapterKey);
        if (!chapter || !verses.is_object()) {
            continue;
        }
        // The reference stays valid through the inner loop, since nothing is added to the outer
        // map there.
        QMap<int, T> &row = out[*chapter];
        for (const auto &[verseKey, cell] : verses.items()) {
            const std::optional<int> verse = insightsKey(verseKey);
            if (!verse) {
                continue;
            }
            // A cell the reader refuses leaves its verse out of the map instead of storing a zero.
            if (std::optional<T> kept = read(cell)) {
                row.insert(*verse, *kept);
            }
        }
    }
    return out;
}

// Reads the "commentary" member leniently: a part that is missing or of the wrong type is skipped,
// and the rest is still used.
BookCommentary parseInsightsCommentary(const Json &value)
{
    if (!value.is_object()) {
        return BookCommentary::empty();
    }
    BookCommentary commentary;
    const Json &authors = JsonRead::memberOrNull(value, "byAuthor");
    if (authors.is_array()) {
        for (const Json &row : authors) {
            // A row is a pair of author id and note count, and further elements are ignored.
            if (!row.is_array() || row.size() < 2) {
                continue;
            }
            if (const std::optional<qint64> notes = insightsNumber(row.at(1))) {
                commentary.byAuthor.append(BookCommentaryAuthor{insightsElementText(row.at(0)), int(*notes)});
            }
        }
    }
    commentary.authorBits = insightsVerseMap<qint64>(JsonRead::memberOrNull(value, "authorBits"), insightsNumber);
    commentary.byVerse = insightsVerseMap<QMap<int, int>>(JsonRead::memberOrNull(value, "byVerse"), [](const Json &centuries) {
        // Two outcomes differ here: a value that is no object drops the verse, while an object
        // without usable counts keeps the verse with an empty map.
        std::optional<QMap<int, int>> counts;
        if (!centuries.is_object()) {
            return counts;
        }
        counts.emplace();
        for (const auto &[centuryKey, count] : centuries.items()) {
            const std::optional<int> century = insightsKey(centuryKey);
            const std::optional<qint64> n = insightsNumber(count);
            if (century && n) {
                counts->insert(*century, int(*n));
            }
        }
        return counts;
    });
    const std::optional<qint64> total = insightsNumber(JsonRead::memberOrNull(value, "total"));
    // Without a stated total, the number of author rows read above stands in.
    commentary.total = total ? int(*total) : int(commentary.byAuthor.size());
    return commentary;
}

// The rows of "topic_verse_sources" as links: the first row of a topic for a verse wins.
// A value of the wrong type throws.
BookInsightsIndex::Links insightsTopicsOfRows(const QList<Json> &rows)
{
    BookInsightsIndex::Links topics;
    for (const Json &row : rows) {
        const int chapter = int(JsonRead::requiredInt(row, "chapter"));
        const int verse = int(JsonRead::requiredInt(row, "verse"));
        const QString topicId = JsonRead::requiredString(row, "topic_id");
        const std::optional<QString> source = JsonRead::optionalString(row, "source");
        // These are the codes that provenanceOfCode reads back. A missing or unknown source
        // becomes "l", which it treats as inferred.
        const QString code = source == QLatin1String("confessional") ? QStringLiteral("c")
            : source == QLatin1String("corpus-citation")             ? QStringLiteral("r")
                                                                     : QStringLiteral("l");
        QList<VerseTopicLink> &links = topics[chapter][verse];
        // If a topic's first row for a verse is "corpus-citation" and a later one is
        // "confessional", the link keeps "r". The order of the rows therefore decides.
        const bool known
            = std::any_of(links.cbegin(), links.cend(), [&topicId](const VerseTopicLink &link) { return link.topicId == topicId; });
        if (!known) {
            links.append(VerseTopicLink{topicId, code});
        }
    }
    return topics;
}

// Answers empty links when there is no backend, when the device is offline and after any error.
// The caller cannot tell these from a book without topics and keeps none of them.
Task<BookInsightsIndex::Links> fetchInsightsTopicsOnline(QString bookId, BookInsightsIndexDeps deps)
{
    const ConnectivityService &network = deps.connectivity ? *deps.connectivity : ConnectivityService::instance();
    if (!deps.backend.isConfigured() || network.currentType() == NetworkType::offline) {
        co_return BookInsightsIndex::Links();
    }
    // Covers the decoding as well as the read, so one malformed row discards the whole answer and
    // no partial index results.
    try {
        PostgrestQuery query(kInsightsTable);
        // The id is a typed filter value, whatever the route handed in.
        query.select(QStringLiteral("topic_id,chapter,verse,source")).eq(QStringLiteral("book_id"), ss(bookId));
        auto reading = deps.backend.select(std::move(query), BookInsightsIndex::kOnlineLimit);
        const QList<Json> rows = co_await reading;
        co_return insightsTopicsOfRows(rows);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("BookInsightsIndex: online topics failed: ") + errorMessage(error));
    }
    co_return BookInsightsIndex::Links();
}

struct InsightsLoadResult
{
    BookInsightsIndex::Ptr index;
    // False when the asset failed and the online topics gave nothing.
    bool keep = true;
};

// Tries the asset first and the online topics second. An asset that parses settles the matter even
// when it holds no topics: its index is kept and the network is not asked.
Task<InsightsLoadResult> loadInsightsBook(QString bookId, BookInsightsIndexDeps deps)
{
    std::optional<QString> text;
    // An id that is no plain path segment is a missing asset: no path is built from it.
    if (AssetSource::isSafeSegment(bookId)) {
        try {
            auto reading = AssetPacks::loadString(QStringLiteral("assets/insights/") + bookId + QStringLiteral(".json"), deps.assets);
            text = co_await reading;
        } catch (const std::exception &) {
            // A failed asset read is no error for the caller, only the sign to go online.
            text.reset();
        }
    }
    if (text) {
        try {
            // The work owns its copy of the text, so it does not depend on this coroutine's
            // variables while it runs on another thread.
            std::function<BookInsightsIndex::Parsed()> work = [source = *text] { return BookInsightsIndex::parse(source); };
            auto parsing = runInBackground(std::move(work));
            BookInsightsIndex::Parsed parsed = co_await parsing;
            co_return InsightsLoadResult{std::make_shared<const BookInsightsIndex>(std::move(parsed.topics), std::move(parsed.commentary))};
        } catch (const std::exception &) {
            // Not JSON: the online topics stand in.
        }
    }
    // The online rows hold topic links only, so an index made from them has no commentary
    // statistics.
    auto fetching = fetchInsightsTopicsOnline(bookId, deps);
    BookInsightsIndex::Links online = co_await fetching;
    // An empty answer may only mean that the device was offline, so it is not remembered for the
    // book.
    const bool keep = !online.isEmpty();
    co_return InsightsLoadResult{std::make_shared<const BookInsightsIndex>(std::move(online)), keep};
}

// Completes the promise that load put in the table. Waiters get an index even after a failure, so
// they need no error handling of their own for it.
Task<> runInsightsLoad(QString bookId, BookInsightsIndexDeps deps, Promise<BookInsightsIndex::Ptr> promise)
{
    // The result if the load throws: an empty index that is not kept.
    InsightsLoadResult result{std::make_shared<const BookInsightsIndex>(), false};
    try {
        auto loading = loadInsightsBook(bookId, std::move(deps));
        result = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("BookInsightsIndex: load of ") + bookId + QStringLiteral(" failed: ") + errorMessage(error));
    }
    // Forgotten before the waiters resume, so that one asking again starts afresh; those
    // holding this future still get its index.
    if (!result.keep) {
        forgetInsightsLoad(bookId, promise.future());
    }
    promise.setValue(std::move(result.index));
}

} // namespace

// The inferred case leaves the switch to share the return below it, which also serves a value
// outside the enumerators.
QString provenanceLabel(TopicProvenance provenance)
{
    switch (provenance) {
    case TopicProvenance::confessional:
        return QStringLiteral("Confessional proof-texts");
    case TopicProvenance::citation:
        return QStringLiteral("Cited by the Reformers");
    case TopicProvenance::inferred:
        break;
    }
    return QStringLiteral("AI-suggested");
}

// Ranks confessional links above citations and citations above inferred ones, with the lowest
// weight as the fallback.
double provenanceWeight(TopicProvenance provenance)
{
    switch (provenance) {
    case TopicProvenance::confessional:
        return 1.0;
    case TopicProvenance::citation:
        return 0.7;
    case TopicProvenance::inferred:
        break;
    }
    return 0.3;
}

// Accepts any text: "l", an empty code and unknown codes all count as inferred, so new codes in an
// asset do no harm but rank lowest.
TopicProvenance provenanceOfCode(const QString &code)
{
    if (code == QLatin1String("c")) {
        return TopicProvenance::confessional;
    }
    if (code == QLatin1String("r")) {
        return TopicProvenance::citation;
    }
    return TopicProvenance::inferred;
}

// Created on first use and alive until the program ends, so the reference can be held.
const BookCommentary &BookCommentary::empty()
{
    static const BookCommentary value;
    return value;
}

BookInsightsIndex::BookInsightsIndex(Links topics, BookCommentary commentary)
    : m_topics(std::move(topics))
    , m_commentary(std::move(commentary))
{ }

// Takes the first that applies: a load already in the table, the test loader, or a new load of the
// asset. The id is taken by value because the coroutine may outlive the caller's string.
Task<BookInsightsIndex::Ptr> BookInsightsIndex::load(QString bookId)
{
    InsightsLoads &r = insightsLoads();
    std::optional<SharedFuture<Ptr>> loading;
    if (const auto found = r.loads.constFind(bookId); found != r.loads.constEnd()) {
        loading = found.value();
    } else if (r.loader) {
        // What a test loader yields stays in the table even if it is empty, since only
        // runInsightsLoad drops entries.
        loading = share(r.loader(bookId));
        r.loads.insert(bookId, *loading);
    } else {
        // Entered before the load starts: a load that ends at once may drop it again.
        Promise<Ptr> promise;
        loading = promise.future();
        r.loads.insert(bookId, *loading);
        fireAndForget(
            runInsightsLoad(bookId, r.deps.value_or(BookInsightsIndexDeps{}), promise), QStringLiteral("BookInsightsIndex: load"));
    }
    // A future of its own, so the wait goes on undisturbed when the table entry is dropped or the
    // table is cleared.
    const SharedFuture<Ptr> shared = *loading;
    co_return co_await shared;
}

// Throws when the text is not JSON, which sends the load online, but skips malformed parts inside
// valid JSON. For example {"topics": {"3": {"16": [["faith", "c"]]}}} gives verse 16 of chapter 3
// one link to "faith" with code "c". It does not touch the table of loads, so it can run in the
// background.
BookInsightsIndex::Parsed BookInsightsIndex::parse(const QString &text)
{
    const Json root = parseJson(text);
    Parsed parsed;
    // Valid JSON that is no object gives an empty result without throwing, so the load keeps it.
    if (!root.is_object()) {
        parsed.commentary = BookCommentary::empty();
        return parsed;
    }
    const Json &topics = JsonRead::memberOrNull(root, "topics");
    if (topics.is_object()) {
        for (const auto &[chapterKey, verses] : topics.items()) {
            const std::optional<int> chapter = insightsKey(chapterKey);
            if (!chapter || !verses.is_object()) {
                continue;
            }
            QMap<int, QList<VerseTopicLink>> &row = parsed.topics[*chapter];
            for (const auto &[verseKey, entries] : verses.items()) {
                const std::optional<int> verse = insightsKey(verseKey);
                if (!verse || !entries.is_array()) {
                    continue;
                }
                // Kept even when every entry is skipped: the verse still counts as indexed.
                QList<VerseTopicLink> &links = row[*verse];
                for (const Json &entry : entries) {
                    // An entry is a pair of topic id and provenance code. Shorter ones are skipped
                    // and extra elements ignored.
                    if (entry.is_array() && entry.size() >= 2) {
                        links.append(VerseTopicLink{insightsElementText(entry.at(0)), insightsElementText(entry.at(1))});
                    }
                }
            }
            // A chapter such as {"3": {"x": []}} has no usable verse key, so it is taken out again
            // and does not count as indexed.
            if (row.isEmpty()) {
                parsed.topics.remove(*chapter);
            }
        }
    }
    parsed.commentary = parseInsightsCommentary(JsonRead::memberOrNull(root, "commentary"));
    return parsed;
}

void BookInsightsIndex::setDepsForTesting(std::optional<BookInsightsIndexDeps> deps)
{
    insightsLoads().deps = std::move(deps);
    // Without this, books loaded earlier would still be answered from the old dependencies. A load
    // still running finishes for its waiters but does not return to the table.
    insightsLoads().loads.clear();
}

void BookInsightsIndex::setLoaderForTesting(Loader loader)
{
    insightsLoads().loader = std::move(loader);
    insightsLoads().loads.clear();
}

// An empty list has two meanings: the verse is not indexed, or it is indexed without links. verses
// tells them apart, as it lists only indexed ones.
QList<VerseTopicLink> BookInsightsIndex::linksFor(int chapter, int verse) const
{
    const auto verses = m_topics.constFind(chapter);
    if (verses == m_topics.constEnd()) {
        return {};
    }
    return verses->value(verse);
}

// Lists the indexed verses, including those without links, by chapter and then verse, because the
// maps are sorted by key. Chapter 3 with verses 16 and 2 gives 3:2 and then 3:16. An unknown
// chapter gives an empty list.
QList<InsightsVerse> BookInsightsIndex::verses(std::optional<int> chapter) const
{
    QList<InsightsVerse> out;
    const auto each = [&out](int number, const QMap<int, QList<VerseTopicLink>> &verses) {
        for (auto it = verses.constKeyValueBegin(); it != verses.constKeyValueEnd(); ++it) {
            out.append(InsightsVerse{number, it->first});
        }
    };
    if (chapter) {
        const auto found = m_topics.constFind(*chapter);
        if (found != m_topics.constEnd()) {
            each(*chapter, *found);
        }
        return out;
    }
    for (auto it = m_topics.constKeyValueBegin(); it != m_topics.constKeyValueEnd(); ++it) {
        each(it->first, it->second);
    }
    return out;
}
