// Occurrences, the Strong's index, the Strong's aggregates and word statistics of
// WordStudyService.

#include "services/word_study/word_study_service.h"

#include "constants/bible_translations.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "utils/background.h"
#include "utils/json.h"
#include "utils/json_table.h"

#include <algorithm>

namespace {

// Sort key for testaments, compared without regard to case: "OT" 0, "AP" 1, "NT" 2. Any other
// label sorts last.
int testamentRank(const QString &testament)
{
    const QString upper = testament.toUpper();
    if (upper == QLatin1String("OT")) {
        return 0;
    }
    if (upper == QLatin1String("AP")) {
        return 1;
    }
    if (upper == QLatin1String("NT")) {
        return 2;
    }
    return 3;
}

QString aggregatesPath(const QString &sourceId)
{
    return QStringLiteral("assets/word_study/strong_index_") + sourceId + QStringLiteral(".json");
}

// A number of the aggregates asset as an integer, fractions cut off; anything else
// makes the whole file unusable.
int aggregateNumber(const JsonTable &value)
{
    if (!value.is_number()) {
        throw FormatError(QStringLiteral("aggregate value is not a number"));
    }
    // The conversion cuts towards zero: 12.9 becomes 12.
    return value.is_number_float() ? int(value.get<double>()) : int(value.get<qint64>());
}

// The fallback covers a missing key only. A key that is present with a null or a string still
// throws.
int aggregateNumberOr(const JsonTable &object, const char *key, int fallback)
{
    const auto found = object.find(key);
    return found == object.end() ? fallback : aggregateNumber(*found);
}

} // namespace

// ---- Book metadata and order ----

Task<WordStudyService::BookMetaMap> WordStudyService::loadBookMetaMap(QString sourceId)
{
    const auto cached = m_bookMeta.constFind(sourceId);
    if (cached != m_bookMeta.constEnd()) {
        co_return BookMetaMap(cached.value());
    }
    BibleJsonService &text = m_deps.text ? *m_deps.text : BibleJsonService::instance();
    auto loading = text.loadBibleData(sourceId);
    co_await loading;
    BookMetaMap map;
    for (const BibleBookMeta &book : text.getBibleIndex(sourceId).books) {
        map.insert(book.id, BookMeta{book.name, book.testament, book.order});
    }
    // Tested after the await, because another call for the same source may have stored its map in
    // the meantime. Each source must stand in the order list once, since lessInCanon walks that
    // list.
    if (!m_bookMeta.contains(sourceId)) {
        m_bookMetaOrder.append(sourceId);
    }
    m_bookMeta.insert(sourceId, map);
    co_return map;
}

Task<QStringList> WordStudyService::bookIdsInCanonOrder(QString sourceId)
{
    auto listing = loadSourceBookAssetMap(sourceId);
    const SourceBookMap books = co_await listing;
    auto loading = loadBookMetaMap(sourceId);
    const BookMetaMap meta = co_await loading;
    QStringList known;
    // Books without metadata are dropped, which also means that the comparator below finds both of
    // its ids in `meta`.
    for (const QString &bookId : books.books) {
        if (meta.contains(bookId)) {
            known.append(bookId);
        }
    }
    // Testament first, then the order within the source's index. Books that tie keep the order of
    // the asset listing.
    std::stable_sort(known.begin(), known.end(), [&meta](const QString &a, const QString &b) {
        const BookMeta &ma = meta[a];
        const BookMeta &mb = meta[b];
        const int ra = testamentRank(ma.testament);
        const int rb = testamentRank(mb.testament);
        return ra != rb ? ra < rb : ma.order < mb.order;
    });
    co_return known;
}

// Orders by testament, book, chapter and verse. The book order comes from metadata that is already
// cached, so a caller has to load the source's metadata before it sorts; the occurrence loaders do
// this before their sort.
bool WordStudyService::lessInCanon(const WordStudyOccurrence &a, const WordStudyOccurrence &b) const
{
    const int ra = testamentRank(a.testament);
    const int rb = testamentRank(b.testament);
    if (ra != rb) {
        return ra < rb;
    }
    if (a.bookId != b.bookId) {
        const auto orderOf = [this](const QString &bookId) {
            // Sources are tried in the order in which they were first loaded, and the first that
            // knows the book decides, whichever source the occurrence came from.
            for (const QString &source : m_bookMetaOrder) {
                const auto meta = m_bookMeta.constFind(source);
                if (meta != m_bookMeta.constEnd()) {
                    const auto book = meta->constFind(bookId);
                    if (book != meta->constEnd()) {
                        return book->order;
                    }
                }
            }
            // Places a book that no loaded source knows behind those with a smaller order. Two
            // such books tie and are then compared by chapter and verse.
            return 1000;
        };
        const int oa = orderOf(a.bookId);
        const int ob = orderOf(b.bookId);
        if (oa != ob) {
            return oa < ob;
        }
    }
    if (a.chapter != b.chapter) {
        return a.chapter < b.chapter;
    }
    return a.verse < b.verse;
}

std::optional<WordStudyOccurrence> WordStudyService::occurrenceOf(
    const QString &bookId, const BookMeta &meta, const ParsedUsfmVerse &verse, const Matcher &matcher) const
{
    // Gathers the whole verse into at most one occurrence, however many of its words match.
    QStringList renderings;
    bool matched = false;
    for (const UsfmWordToken &token : verse.tokens) {
        if (!matcher.matches(token)) {
            continue;
        }
        // Set before the rendering is examined: a verse still counts when the matching word has
        // nothing left after its edges are stripped.
        matched = true;
        const QString rendering = UsfmSource::stripEdgePunctuation(token.surface);
        // The comparison is case-sensitive, so "Love" and "love" are both kept here;
        // buildRenderingStats folds them together later.
        if (!rendering.isEmpty() && !renderings.contains(rendering)) {
            renderings.append(rendering);
        }
    }
    if (!matched) {
        return std::nullopt;
    }
    std::sort(renderings.begin(), renderings.end());
    // The values follow the field order of WordStudyOccurrence. Several neighbours are strings, so
    // a field moved there would still compile and end up in the wrong place.
    return WordStudyOccurrence{bookId, meta.name, verse.chapter, verse.verse, cleanDisplayText(verse.text), meta.testament, renderings};
}

// ---- All occurrences ----

Task<QList<WordStudyOccurrence>> WordStudyService::loadAllOccurrences(QString sourceId, Matcher matcher)
{
    auto listing = loadSourceBookAssetMap(sourceId);
    const SourceBookMap books = co_await listing;
    auto loading = loadBookMetaMap(sourceId);
    const BookMetaMap meta = co_await loading;
    QStringList known;
    // Runs parallel to `known`: position i in both lists is the same book. All the parses are
    // requested before the first is awaited, so they can overlap.
    QList<SharedFuture<ParsedUsfmFile>> parses;
    for (const QString &bookId : books.books) {
        if (meta.contains(bookId)) {
            known.append(bookId);
            parses.append(share(loadParsedUsfm(books.pathByBook.value(bookId))));
        }
    }
    QList<WordStudyOccurrence> occurrences;
    for (qsizetype i = 0; i < known.size(); ++i) {
        const ParsedUsfmFile file = co_await parses.at(i);
        const BookMeta &book = meta[known.at(i)];
        for (const ParsedUsfmVerse &verse : *file) {
            if (std::optional<WordStudyOccurrence> occurrence = occurrenceOf(known.at(i), book, verse, matcher)) {
                occurrences.append(std::move(*occurrence));
            }
        }
    }
    // The files were read in listing order, which need not be canon order.
    std::stable_sort(occurrences.begin(), occurrences.end(), [this](const auto &a, const auto &b) { return lessInCanon(a, b); });
    co_return occurrences;
}

Task<QList<WordStudyOccurrence>> WordStudyService::loadOccurrencesByStrong(QString sourceId, QString strongNumber)
{
    if (strongNumber.isEmpty()) {
        co_return QList<WordStudyOccurrence>();
    }
    // The key is "<source>:<number>", as in "kjv:G0025". loadFirstOccurrences builds the same key
    // to look into this cache, so the two must stay alike.
    const QString key = sourceId + QLatin1Char(':') + strongNumber;
    const auto cached = m_occurrencesByStrong.constFind(key);
    if (cached != m_occurrencesByStrong.constEnd()) {
        co_return QList<WordStudyOccurrence>(cached.value());
    }
    auto building = ensureStrongIndexBuilt(sourceId);
    // Holding this pointer keeps the parsed files alive, and with them the verses that the entries
    // point to.
    const StrongIndexPtr index = co_await building;
    auto loading = loadBookMetaMap(sourceId);
    const BookMetaMap meta = co_await loading;
    const Matcher matcher{true, strongNumber};
    QList<WordStudyOccurrence> occurrences;
    // A number that the index lacks gives an empty list; that empty result is cached below like
    // any other.
    for (const StrongIndexEntry &entry : index->entries.value(strongNumber)) {
        const QString &bookId = index->books.at(entry.book);
        const auto book = meta.constFind(bookId);
        if (book == meta.constEnd()) {
            continue;
        }
        // The index records only where a number occurs. Matching the verse again collects the
        // surfaces and display text.
        if (std::optional<WordStudyOccurrence> occurrence = occurrenceOf(bookId, *book, *entry.verse, matcher)) {
            occurrences.append(std::move(*occurrence));
        }
    }
    std::stable_sort(occurrences.begin(), occurrences.end(), [this](const auto &a, const auto &b) { return lessInCanon(a, b); });
    m_occurrencesByStrong.insert(key, occurrences);
    co_return occurrences;
}

// Finds the verses of a word by its form, for results without a Strong's number. The word must
// already be normalised, since it is compared with the tokens' normalised forms. There is no index
// for this, so the first search goes through the books of the source; later ones come from the
// cache.
Task<QList<WordStudyOccurrence>> WordStudyService::loadOccurrencesByLiteral(QString normalizedWord, QString sourceId)
{
    if (normalizedWord.isEmpty()) {
        co_return QList<WordStudyOccurrence>();
    }
    const QString key = sourceId + QLatin1Char(':') + normalizedWord;
    const auto cached = m_occurrencesByWord.constFind(key);
    if (cached != m_occurrencesByWord.constEnd()) {
        co_return QList<WordStudyOccurrence>(cached.value());
    }
    auto searching = loadAllOccurrences(sourceId, Matcher{false, normalizedWord});
    const QList<WordStudyOccurrence> occurrences = co_await searching;
    // Reached only when the search succeeded: an exception leaves the cache untouched, and the
    // next call searches again.
    m_occurrencesByWord.insert(key, occurrences);
    co_return occurrences;
}

// ---- The Strong's index ----

Task<WordStudyService::StrongIndexPtr> WordStudyService::ensureStrongIndexBuilt(QString sourceId)
{
    // Three cases follow: the index is finished, a build is under way that this call can join, or
    // a new build has to start.
    const auto built = m_strongIndexes.constFind(sourceId);
    if (built != m_strongIndexes.constEnd()) {
        co_return StrongIndexPtr(built.value());
    }
    auto inFlight = m_strongIndexBuilds.constFind(sourceId);
    if (inFlight == m_strongIndexBuilds.constEnd()) {
        SharedFuture<StrongIndexPtr> build = share(buildStrongIndex(sourceId));
        // A build that is ready at once has already run its own removal from the in-flight map.
        // Inserting it now would leave an entry behind that nothing removes, and after a failure
        // later calls would keep receiving the old error.
        if (build.isReady()) {
            co_return co_await build;
        }
        inFlight = m_strongIndexBuilds.insert(sourceId, build);
    }
    // A copy, not a reference into the map: the build removes its entry before the waiting calls
    // resume.
    const SharedFuture<StrongIndexPtr> waiting = inFlight.value();
    co_return co_await waiting;
}

Task<WordStudyService::StrongIndexPtr> WordStudyService::buildStrongIndex(QString sourceId)
{
    // The service may be destroyed while this coroutine is suspended. The shared flag outlives it
    // and is tested before the two index maps are written further down.
    const std::shared_ptr<bool> alive = m_alive;
    auto index = std::make_shared<StrongIndex>();
    // The exception is kept for a moment so that the in-flight entry is removed on failure as well
    // as on success. It is then rethrown to the waiting calls. A failed build is not remembered,
    // so a later call starts afresh.
    std::exception_ptr failure;
    try {
        auto listing = loadSourceBookAssetMap(sourceId);
        const SourceBookMap books = co_await listing;
        auto loading = loadBookMetaMap(sourceId);
        const BookMetaMap meta = co_await loading;
        QList<SharedFuture<ParsedUsfmFile>> parses;
        for (const QString &bookId : books.books) {
            if (meta.contains(bookId)) {
                // `books` and `files` are filled in the same order, because an entry names its
                // book by position and that position must fit both.
                index->books.append(bookId);
                parses.append(share(loadParsedUsfm(books.pathByBook.value(bookId))));
            }
        }
        for (const SharedFuture<ParsedUsfmFile> &parse : parses) {
            // The index keeps the files themselves, since its entries hold plain pointers to
            // verses inside them.
            index->files.append(co_await parse);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        m_strongIndexBuilds.remove(sourceId);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    // From here to the insert nothing suspends, so no other call on this thread can find both maps
    // empty and start a second build.
    QSet<QString> seen;
    for (qsizetype book = 0; book < index->books.size(); ++book) {
        for (const ParsedUsfmVerse &verse : *index->files.at(book)) {
            seen.clear();
            for (const UsfmWordToken &token : verse.tokens) {
                // A number that occurs twice in a verse gives one entry. The length of a number's
                // list is therefore its count of verses, which produceCountsByBook relies on.
                if (!token.strong.isEmpty() && !seen.contains(token.strong)) {
                    seen.insert(token.strong);
                    index->entries[token.strong].append(StrongIndexEntry{book, &verse});
                }
            }
        }
    }
    StrongIndexPtr finished = std::move(index);
    if (*alive) {
        m_strongIndexes.insert(sourceId, finished);
    }
    co_return finished;
}

// ---- The Strong's aggregates ----

Task<WordStudyService::AggregatesPtr> WordStudyService::ensureStrongAggregatesLoaded(QString sourceId)
{
    // Gives a null pointer, not an exception, when the asset cannot be used; callers have to test
    // for it.
    const auto loaded = m_aggregates.constFind(sourceId);
    if (loaded != m_aggregates.constEnd()) {
        co_return AggregatesPtr(loaded.value());
    }
    // Unlike a failed index build, a failed load is remembered: later calls get null without
    // reading the asset again.
    if (m_failedAggregates.contains(sourceId)) {
        co_return AggregatesPtr();
    }
    auto inFlight = m_aggregateLoads.constFind(sourceId);
    if (inFlight == m_aggregateLoads.constEnd()) {
        SharedFuture<AggregatesPtr> load = share(loadStrongAggregatesAsset(sourceId));
        // As with the index, a load that is ready at once has already cleared its in-flight entry,
        // and inserting it now would leave it there for good.
        if (load.isReady()) {
            co_return co_await load;
        }
        inFlight = m_aggregateLoads.insert(sourceId, load);
    }
    const SharedFuture<AggregatesPtr> waiting = inFlight.value();
    co_return co_await waiting;
}

Task<WordStudyService::AggregatesPtr> WordStudyService::loadStrongAggregatesAsset(QString sourceId)
{
    // Built-in only: the asset reflects the built-in source files, not a pack's.
    const AssetSource *assets = m_deps.assets ? m_deps.assets : &AssetSource::instance();
    const std::shared_ptr<bool> alive = m_alive;
    const QString path = aggregatesPath(sourceId);
    // Runs off the calling thread, so it captures the asset source and the path but not the
    // service. The asset source has to outlive the work.
    std::function<AggregatesPtr()> decode = [assets, path]() -> AggregatesPtr {
        const std::optional<QByteArray> bytes = assets->read(path);
        if (!bytes) {
            throw StateError(QStringLiteral("Unable to load asset: ") + path);
        }
        const JsonTable file = parseJsonTable(*bytes);
        auto map = std::make_shared<QHash<QString, StrongAggregates>>();
        const auto strongs = file.find("strongs");
        // A file without "strongs" counts as loaded and empty; one where it has the wrong type
        // throws and is recorded as failed.
        if (strongs == file.end()) {
            return map;
        }
        if (!strongs->is_object()) {
            throw FormatError(QStringLiteral("\"strongs\" is not an object"));
        }
        map->reserve(qsizetype(strongs->size()));
        for (const auto &[number, value] : strongs->items()) {
            if (!value.is_object()) {
                throw FormatError(QStringLiteral("aggregate entry is not an object"));
            }
            StrongAggregates aggregates;
            aggregates.total = aggregateNumberOr(value, "t", 0);
            // Left unset when missing, not zero, so that enrichWithOccurrences can tell "unknown"
            // from "none". With "t" 12 and "v" 10 it shows 10; with "t" alone it shows 12.
            if (const auto verses = value.find("v"); verses != value.end()) {
                aggregates.verses = aggregateNumber(*verses);
            }
            aggregates.ot = aggregateNumberOr(value, "o", 0);
            aggregates.nt = aggregateNumberOr(value, "n", 0);
            if (const auto renderings = value.find("r"); renderings != value.end()) {
                if (!renderings->is_array()) {
                    throw FormatError(QStringLiteral("\"r\" is not an array"));
                }
                for (const JsonTable &item : *renderings) {
                    // One malformed pair throws out of the whole decoding, so no partly filled
                    // table is ever handed out.
                    if (!item.is_array() || item.size() != 2 || !item[0].is_string()) {
                        throw FormatError(QStringLiteral("rendering is not a [text, count] pair"));
                    }
                    aggregates.renderings.append(WordRenderingStat{qs(item[0].get<std::string>()), aggregateNumber(item[1])});
                }
            }
            map->insert(QString::fromStdString(number), std::move(aggregates));
        }
        return map;
    };
    AggregatesPtr aggregates;
    try {
        auto decoding = runInBackground(std::move(decode));
        aggregates = co_await decoding;
    } catch (const std::exception &) {
        aggregates = nullptr;
    }
    // The in-flight entry goes and the outcome is stored without a suspension between them, so a
    // new call finds one or the other.
    if (*alive) {
        m_aggregateLoads.remove(sourceId);
        if (aggregates) {
            m_aggregates.insert(sourceId, aggregates);
        } else {
            m_failedAggregates.insert(sourceId);
        }
    }
    co_return aggregates;
}

// ---- Public operations ----

Task<QList<WordStudyOccurrence>> WordStudyService::loadFirstOccurrences(WordStudyResult result, int limit)
{
    if (result.normalizedWord.isEmpty() || limit < 1) {
        co_return QList<WordStudyOccurrence>();
    }
    const Matcher matcher
        = result.hasStrongNumber ? Matcher{true, result.strongNumber.value_or(QString())} : Matcher{false, result.normalizedWord};
    // A result may claim to have a Strong's number without carrying one. It then gives nothing
    // instead of searching by word form.
    if (matcher.value.isEmpty()) {
        co_return QList<WordStudyOccurrence>();
    }
    const QString key = result.sourceId + QLatin1Char(':') + matcher.value;
    const QHash<QString, QList<WordStudyOccurrence>> &full = matcher.byStrong ? m_occurrencesByStrong : m_occurrencesByWord;
    const auto cached = full.constFind(key);
    // When the complete list is cached, its first `limit` entries are the answer, because the
    // loaders store it in canon order.
    if (cached != full.constEnd()) {
        co_return cached->mid(0, limit);
    }
    auto ordering = bookIdsInCanonOrder(result.sourceId);
    const QStringList books = co_await ordering;
    auto listing = loadSourceBookAssetMap(result.sourceId);
    const SourceBookMap paths = co_await listing;
    auto loading = loadBookMetaMap(result.sourceId);
    const BookMetaMap meta = co_await loading;
    QList<WordStudyOccurrence> occurrences;
    // Files are parsed one after another in canon order, so no sort is needed and the books after
    // the last wanted hit are not parsed for this call. The partial list is not cached: the caches
    // hold complete lists.
    for (const QString &bookId : books) {
        auto parsing = loadParsedUsfm(paths.pathByBook.value(bookId));
        const ParsedUsfmFile file = co_await parsing;
        const BookMeta &book = meta[bookId];
        for (const ParsedUsfmVerse &verse : *file) {
            if (std::optional<WordStudyOccurrence> occurrence = occurrenceOf(bookId, book, verse, matcher)) {
                occurrences.append(std::move(*occurrence));
                if (occurrences.size() >= limit) {
                    co_return occurrences;
                }
            }
        }
    }
    co_return occurrences;
}

// Adds the verse list to a result whose totals may already be known, as enrichWithOccurrences
// leaves it after using the aggregates. Figures that are present are kept; the total and the
// renderings are derived from the list when they are missing. The testament counts are passed on
// as they came.
Task<WordStudyResult> WordStudyService::ensureFullOccurrences(WordStudyResult result)
{
    if (result.normalizedWord.isEmpty()) {
        co_return result;
    }
    auto searching = result.hasStrongNumber ? loadOccurrencesByStrong(result.sourceId, result.strongNumber.value_or(QString()))
                                            : loadOccurrencesByLiteral(result.normalizedWord, result.sourceId);
    const QList<WordStudyOccurrence> occurrences = co_await searching;
    // Finding nothing leaves the result as it was, including a total set earlier.
    if (occurrences.isEmpty()) {
        co_return result;
    }
    WordStudyResult full = result;
    full.occurrences = occurrences;
    if (full.totalOccurrences < 1) {
        full.totalOccurrences = int(occurrences.size());
    }
    if (full.renderings.isEmpty()) {
        full.renderings = buildRenderingStats(occurrences);
    }
    full.bookCounts = std::nullopt;
    co_return full;
}

// Fills in the figures of a result in one of three ways: the Latin step for the Vulgate, the
// aggregates for a number they hold, or a search of the text. The aggregates path reads no verses
// and leaves the occurrence list empty, which loadFirstOccurrences and ensureFullOccurrences can
// supply later.
Task<WordStudyResult> WordStudyService::enrichWithOccurrences(WordStudyResult result)
{
    if (result.normalizedWord.isEmpty()) {
        co_return result;
    }
    if (result.sourceId == QLatin1String("vulgate")) {
        auto latinStep = enrichLatinOccurrences(std::move(result));
        co_return co_await latinStep;
    }
    const QString strong = result.strongNumber.value_or(QString());
    if (result.hasStrongNumber && !strong.isEmpty()) {
        auto loading = ensureStrongAggregatesLoaded(result.sourceId);
        const AggregatesPtr aggregates = co_await loading;
        if (aggregates) {
            const auto found = aggregates->constFind(strong);
            if (found != aggregates->constEnd()) {
                WordStudyResult full = result;
                // Counts verses where the asset gives them, while renderedWords below counts
                // tagged words. A verse with the word twice adds one to the first and two to the
                // second.
                full.totalOccurrences = found->verses.value_or(found->total);
                full.renderings = found->renderings;
                full.renderedWords = found->total;
                full.testamentCounts = {{QStringLiteral("OT"), found->ot}, {QStringLiteral("NT"), found->nt}};
                full.occurrences.clear();
                full.bookCounts = std::nullopt;
                co_return full;
            }
        }
    }
    // Reached for word-form results, and for numbers when the aggregates are unusable or do not
    // list them. An empty number gives an empty list and so a total of zero.
    auto searching = result.hasStrongNumber ? loadOccurrencesByStrong(result.sourceId, strong)
                                            : loadOccurrencesByLiteral(result.normalizedWord, result.sourceId);
    const QList<WordStudyOccurrence> occurrences = co_await searching;
    WordStudyResult full = result;
    full.totalOccurrences = int(occurrences.size());
    full.renderings = buildRenderingStats(occurrences);
    full.testamentCounts = buildTestamentCounts(occurrences);
    full.occurrences = occurrences;
    full.bookCounts = std::nullopt;
    co_return full;
}

ValueStream<QHash<QString, int>> WordStudyService::streamOccurrenceCountsByBook(WordStudyResult result)
{
    StreamSink<QHash<QString, int>> sink;
    ValueStream<QHash<QString, int>> stream = sink.stream();
    const QString strong = result.strongNumber.value_or(QString());
    // The stream is closed without a value, so a listener sees it end rather than wait.
    if (!result.hasStrongNumber || strong.isEmpty()) {
        sink.close();
        return stream;
    }
    // The caller gets the stream at once, while the producer keeps its own handle on the sink and
    // goes on filling it.
    fireAndForget(produceCountsByBook(sink, result.sourceId, strong), QStringLiteral("WordStudyService.streamOccurrenceCountsByBook"));
    return stream;
}

Task<> WordStudyService::produceCountsByBook(StreamSink<QHash<QString, int>> sink, QString sourceId, QString strongNumber)
{
    const auto built = m_strongIndexes.constFind(sourceId);
    if (built != m_strongIndexes.constEnd()) {
        const StrongIndexPtr index = built.value();
        const auto entries = index->entries.constFind(strongNumber);
        if (entries != index->entries.constEnd()) {
            QHash<QString, int> counts;
            for (const StrongIndexEntry &entry : *entries) {
                // Each entry stands for one verse, so counting entries gives verses per book. With
                // a finished index the listener gets a single, complete map.
                ++counts[index->books.at(entry.book)];
            }
            sink.add(counts);
            sink.close();
            co_return;
        }
    }
    const std::shared_ptr<bool> alive = m_alive;
    try {
        auto ordering = bookIdsInCanonOrder(sourceId);
        const QStringList books = co_await ordering;
        auto listing = loadSourceBookAssetMap(sourceId);
        const SourceBookMap paths = co_await listing;
        QHash<QString, int> counts;
        for (const QString &bookId : books) {
            // Tested before each book, so after a cancellation or the end of the service no
            // further file is requested. The break leads to the normal close below.
            if (!*alive || sink.isCancelled()) {
                break;
            }
            auto parsing = loadParsedUsfm(paths.pathByBook.value(bookId));
            const ParsedUsfmFile file = co_await parsing;
            int count = 0;
            for (const ParsedUsfmVerse &verse : *file) {
                // Adds one for a verse however many of its words carry the number, in agreement
                // with the index path above.
                count += std::any_of(verse.tokens.cbegin(), verse.tokens.cend(),
                             [&strongNumber](const UsfmWordToken &token) { return token.strong == strongNumber; })
                    ? 1
                    : 0;
            }
            if (count > 0) {
                counts.insert(bookId, count);
                // Sends the counts gathered so far, not just the new book: genesis 3 first, then
                // genesis 3 with exodus 2. A listener can replace its map each time. Books without
                // a match send nothing.
                sink.add(counts);
                // Gives the event loop a turn, so that listeners can react between books.
                co_await nextEventLoopTurn();
            }
        }
    } catch (...) {
        // No caller awaits this task for its result, so an error reaches the listener through the
        // stream.
        sink.fail(std::current_exception());
        co_return;
    }
    sink.close();
}

Task<QList<WordRenderingStat>> WordStudyService::renderingsForStrong(QString strongNumber, QString translationId)
{
    auto loading = ensureStrongAggregatesLoaded(resolveWordStudySource(translationId));
    const AggregatesPtr aggregates = co_await loading;
    if (!aggregates) {
        co_return QList<WordRenderingStat>();
    }
    // A number the table lacks yields a default entry, hence an empty list, the same answer as for
    // a missing table.
    co_return aggregates->value(strongNumber).renderings;
}

Task<int> WordStudyService::renderingTotalForStrong(QString strongNumber, QString translationId)
{
    auto loading = ensureStrongAggregatesLoaded(resolveWordStudySource(translationId));
    const AggregatesPtr aggregates = co_await loading;
    if (!aggregates) {
        co_return 0;
    }
    // Counts tagged words, not verses, as renderedWords does in a full result. Zero stands both
    // for an unknown number and for aggregates that could not be loaded.
    const int total = aggregates->value(strongNumber).total;
    co_return total;
}

Task<QSet<QString>> WordStudyService::versesForRendering(QString rendering, QString strongNumber, QString translationId)
{
    auto searching = loadOccurrencesByStrong(resolveWordStudySource(translationId), strongNumber);
    const QList<WordStudyOccurrence> occurrences = co_await searching;
    // Case is folded on both sides because the statistics hand out lower-case renderings, while
    // occurrences keep the surfaces as written.
    const QString wanted = rendering.toLower();
    QSet<QString> verses;
    for (const WordStudyOccurrence &occurrence : occurrences) {
        for (const QString &candidate : occurrence.renderings) {
            if (candidate.toLower() == wanted) {
                // Keys read "<book>:<chapter>:<verse>", for example "john:3:16".
                verses.insert(occurrence.bookId + QLatin1Char(':') + QString::number(occurrence.chapter) + QLatin1Char(':')
                    + QString::number(occurrence.verse));
                break;
            }
        }
    }
    co_return verses;
}

// ---- Statistics ----

QList<WordRenderingStat> WordStudyService::buildRenderingStats(const QList<WordStudyOccurrence> &occurrences)
{
    int total = 0;
    // Maps a lower-case rendering to its position in `stats`. A position stays valid when the list
    // grows, which a pointer to an element would not.
    QHash<QString, qsizetype> slot;
    QList<WordRenderingStat> stats;
    for (const WordStudyOccurrence &occurrence : occurrences) {
        // An occurrence lists each surface once, so a word that stands twice in a verse with the
        // same spelling adds one here.
        for (const QString &rendering : occurrence.renderings) {
            if (normalizeWord(rendering).isEmpty()) {
                continue;
            }
            ++total;
            const QString key = rendering.toLower();
            const auto found = slot.constFind(key);
            if (found == slot.constEnd()) {
                slot.insert(key, stats.size());
                stats.append(WordRenderingStat{key, 1});
            } else {
                ++stats[found.value()].count;
            }
        }
    }
    if (total == 0 || stats.isEmpty()) {
        return {};
    }
    // Equal counts keep the order in which the renderings first appeared.
    std::stable_sort(stats.begin(), stats.end(), [](const WordRenderingStat &a, const WordRenderingStat &b) { return a.count > b.count; });
    // Cut after sorting, so the eight most frequent remain; a shorter list is returned whole.
    return stats.mid(0, 8);
}

QMap<QString, int> WordStudyService::buildTestamentCounts(const QList<WordStudyOccurrence> &occurrences)
{
    // Starts with both keys at zero, so callers find "OT" and "NT" even without occurrences.
    // Verses of other testaments, "AP" among them, are not counted, and the two figures may add up
    // to less than the list's length.
    QMap<QString, int> counts = WordStudyResult::defaultTestamentCounts();
    for (const WordStudyOccurrence &occurrence : occurrences) {
        const QString testament = occurrence.testament.toUpper();
        if (testament == QLatin1String("OT") || testament == QLatin1String("NT")) {
            ++counts[testament];
        }
    }
    return counts;
}
