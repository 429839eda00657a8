/*
 * Serves the insights data as shared futures, most of them kept in maps by string key and filled
 * by a task on the first ask. Snippet, commentary and witness keys carry their arguments as text,
 * which the tasks parse back. The frequency, ranking, topic graph and landscape services are built
 * in the constructor and call back into the book index and term scan providers, so one load of a
 * book serves them all. Tasks and callbacks hold a pointer to this object, which must outlive
 * their work.
 */
#include "features/insights/application/insights_providers.h"

#include "features/insights/application/edition_witnesses_service.h"
#include "features/insights/domain/insights_topics.h"
#include "services/bible/bible_text_source.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/study/bible_study_store.h"
#include "utils/errors.h"

#include <QSet>
#include <QStringList>

namespace {

// Splits key parts apart again, so an id containing this character would shift the parts after it.
constexpr QLatin1Char kInsightsKeySeparator('|');

// Calls make only when the key is new, and puts its future in the map at once, so asks that come
// while the work is running join it. Nothing is removed here: a finished result, an empty one
// included, is handed out again for the same key.
template<typename T>
SharedFuture<T> insightsEntry(QHash<QString, SharedFuture<T>> &entries, const QString &key, const std::function<Task<T>()> &make)
{
    auto found = entries.constFind(key);
    if (found == entries.constEnd()) {
        found = entries.insert(key, share(make()));
    }
    return found.value();
}

// Accepts a whole integer only: "12" gives 12, while "" and "3a" give none. Zero and negative
// numbers pass, as no range is checked.
std::optional<int> insightsKeyNumber(const QString &part)
{
    bool ok = false;
    const int value = part.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Turns a shared future back into a Task, the type the services' callbacks return. The future is
// taken by value so that the coroutine keeps its own copy while it waits.
template<typename T>
Task<T> insightsAwaited(SharedFuture<T> future)
{
    co_return co_await future;
}

// Kept apart from the scope's own text: a measure or rank and a seed key in front.
QString insightsScopeKey(const InsightsScope &scope)
{
    // A whole-book scope keeps the separator with nothing after it, so it can't be confused with a
    // chapter: the book id is followed by "|" alone, or by "|3" for chapter 3.
    return scope.bookId + kInsightsKeySeparator + (scope.chapter ? QString::number(*scope.chapter) : QString());
}

Task<QList<CanonBook>> insightsCanonBooks(BibleCanon *canon)
{
    auto loading = canon->books();
    co_return co_await loading;
}

} // namespace

InsightsProviders::InsightsProviders(InsightsProvidersDeps deps)
    : m_deps(std::move(deps))
{
    if (!m_deps.canon) {
        m_deps.canon = &BibleCanon::instance();
    }
    if (!m_deps.text) {
        m_deps.text = &BibleTextSource::app();
    }
    if (!m_deps.catalog) {
        m_deps.catalog = &CommentaryCatalogService::instance();
    }
    if (!m_deps.loadIndex) {
        m_deps.loadIndex = &BookInsightsIndex::load;
    }
    if (!m_deps.witnesses) {
        m_deps.witnesses = &EditionWitnessesService::instance();
    }
    if (!m_deps.styles) {
        m_deps.styles = &BookStyleLoads::instance();
    }
    if (!m_deps.loadScan) {
        m_deps.loadScan = &BookTermScan::loaded;
    }
    // The services load through the caching providers rather than through m_deps, so they share
    // scans and indexes with direct callers. This has to follow the defaults above, because the
    // lemma and lexicon functions are copied into the ranking service here.
    const auto scans = [this](QString bookId) { return insightsAwaited(bookTermScanProvider(bookId)); };
    m_frequency = std::make_unique<TermFrequencyService>(
        TermFrequencyDeps{scans, [this](QString bookId) { return insightsAwaited(bookIndex(bookId)); }});
    m_ranking = std::make_unique<TopTermsService>(TopTermsDeps{scans, m_deps.loadLemmas, m_deps.lookupLexicon});
    m_topicGraph = std::make_unique<TopicGraphService>([this](QString bookId) { return insightsAwaited(bookIndex(bookId)); });
    m_landscape = std::make_unique<VerseLandscapeService>([this](QString bookId) { return insightsAwaited(bookIndex(bookId)); });
}

// Deleting the services through their unique pointers needs their complete types, which are known
// here.
InsightsProviders::~InsightsProviders() = default;

SharedFuture<QString> InsightsProviders::bookName(const QString &bookId)
{
    return insightsEntry<QString>(m_bookNames, bookId, [this, bookId] { return bookNameTask(bookId); });
}

Task<QString> InsightsProviders::bookNameTask(QString bookId)
{
    // Before the canon has loaded nameOf answers the bare id.
    auto loading = m_deps.canon->books();
    co_await loading;
    co_return m_deps.canon->nameOf(bookId);
}

SharedFuture<BookInsightsIndex::Ptr> InsightsProviders::bookIndex(const QString &bookId)
{
    return insightsEntry<BookInsightsIndex::Ptr>(m_indexes, bookId, [this, bookId] { return m_deps.loadIndex(bookId); });
}

SharedFuture<QList<CanonBook>> InsightsProviders::canonBooks()
{
    if (!m_canonBooks) {
        m_canonBooks = share(insightsCanonBooks(m_deps.canon));
    }
    return *m_canonBooks;
}

// The order of the parts is a contract with snippetTask, which reads them by position.
QString InsightsProviders::verseSnippetKey(const QString &bookId, int chapter, int verse, const QString &translationId)
{
    return QStringList{bookId, QString::number(chapter), QString::number(verse), translationId}.join(kInsightsKeySeparator);
}

SharedFuture<QString> InsightsProviders::verseSnippet(const QString &key)
{
    return insightsEntry<QString>(m_snippets, key, [this, key] { return snippetTask(key); });
}

// Never reports an error for a malformed key or a failed read: both give an empty string. The
// cache then keeps that string, so asking again with the same key doesn't retry the read.
Task<QString> InsightsProviders::snippetTask(QString key)
{
    const QStringList parts = key.split(kInsightsKeySeparator);
    // Parts beyond the fourth are ignored, whereas the commentary and witness keys must have their
    // exact number of parts.
    if (parts.size() < 4) {
        co_return QString();
    }
    const std::optional<int> chapter = insightsKeyNumber(parts.at(1));
    const std::optional<int> verse = insightsKeyNumber(parts.at(2));
    if (!chapter || !verse) {
        co_return QString();
    }
    try {
        auto reading = m_deps.text->getVerse(parts.at(0), *chapter, *verse, parts.at(3));
        co_return co_await reading;
    } catch (const std::exception &) {
        // A verse that cannot be read shows no text.
    }
    co_return QString();
}

QString InsightsProviders::verseCommentaryKey(const QString &bookId, int chapter, int verse)
{
    return QStringList{bookId, QString::number(chapter), QString::number(verse)}.join(kInsightsKeySeparator);
}

SharedFuture<QList<CommentaryVoice>> InsightsProviders::verseCommentary(const QString &key)
{
    // A supplied loader replaces the built-in task entirely and receives the key unparsed, so the
    // key checks in commentaryTask don't apply to it.
    return insightsEntry<QList<CommentaryVoice>>(
        m_commentary, key, [this, key] { return m_deps.loadVerseCommentary ? m_deps.loadVerseCommentary(key) : commentaryTask(key); });
}

Task<QList<CommentaryVoice>> InsightsProviders::commentaryTask(QString key)
{
    const QStringList parts = key.split(kInsightsKeySeparator);
    const std::optional<int> chapter = parts.size() == 3 ? insightsKeyNumber(parts.at(1)) : std::nullopt;
    const std::optional<int> verse = parts.size() == 3 ? insightsKeyNumber(parts.at(2)) : std::nullopt;
    if (!chapter || !verse) {
        // Unlike a snippet, a bad key fails loudly here, so it can't pass for a verse without
        // commentary.
        throw ArgumentError(QStringLiteral("Invalid verse commentary key: ") + key);
    }
    const QString bookId = parts.at(0);
    auto loading = m_deps.canon->books();
    // Waited for only so that nameOf can give the real name, by which both the study store and the
    // catalog are searched.
    co_await loading;
    const QString bookName = m_deps.canon->nameOf(bookId);
    // The reader's stored entries go in first and the catalog's are appended, so grouping sees
    // them in that order.
    QList<CommentaryEntry> entries = m_deps.study->getCommentariesForVerse(bookName, *chapter, *verse);
    auto looking = m_deps.catalog->catalogCommentariesForVerse(bookName, bookId, *chapter, *verse);
    entries.append(co_await looking);
    co_return groupCommentaryVoices(entries);
}

SharedFuture<EditionWitnesses> InsightsProviders::editionWitnessesProvider(const QString &key)
{
    return insightsEntry<EditionWitnesses>(m_witnesses, key, [this, key] { return witnessesTask(key); });
}

Task<EditionWitnesses> InsightsProviders::witnessesTask(QString key)
{
    const QStringList parts = key.split(kInsightsKeySeparator);
    const std::optional<int> chapter = parts.size() == 4 ? insightsKeyNumber(parts.at(1)) : std::nullopt;
    QList<int> verses;
    bool versesRead = parts.size() == 4;
    if (versesRead) {
        // "16,17" gives verses 16 and 17, in the order written and with repeats kept. An empty
        // list or a gap such as "1,,3" leaves an empty part, which is no number, and the whole key
        // is refused.
        for (const QString &part : parts.at(2).split(QLatin1Char(','))) {
            const std::optional<int> verse = insightsKeyNumber(part);
            if (!verse) {
                versesRead = false;
                break;
            }
            verses.append(*verse);
        }
    }
    if (!chapter || !versesRead) {
        throw FormatError(QStringLiteral("Invalid edition witnesses key: ") + key);
    }
    auto comparing = m_deps.witnesses->compare(parts.at(0), *chapter, parts.at(3), verses);
    co_return co_await comparing;
}

SharedFuture<BookTermScan::Ptr> InsightsProviders::bookTermScanProvider(const QString &bookId)
{
    return insightsEntry<BookTermScan::Ptr>(m_scans, bookId, [this, bookId] { return m_deps.loadScan(bookId); });
}

SharedFuture<FrequencySeries> InsightsProviders::termFrequencyProvider(
    InsightsMeasure measure, const InsightsScope &scope, const FrequencySeed &seed)
{
    // Measure 0 for chapter 3 gives "0|", the book id, "|3|" and the seed's key. For the whole
    // book the chapter part is empty, so the two stay distinct.
    const QString key
        = QString::number(int(measure)) + kInsightsKeySeparator + insightsScopeKey(scope) + kInsightsKeySeparator + seed.key();
    return insightsEntry<FrequencySeries>(
        m_series, key, [this, measure, scope, seed] { return m_frequency->series(measure, scope, seed); });
}

SharedFuture<QList<TopTerm>> InsightsProviders::topTermsProvider(InsightsRank rank, const InsightsScope &scope)
{
    const QString key = QString::number(int(rank)) + kInsightsKeySeparator + insightsScopeKey(scope);
    return insightsEntry<QList<TopTerm>>(m_topTerms, key, [this, rank, scope] { return m_ranking->rank(rank, scope); });
}

SharedFuture<QList<FrequencySeed>> InsightsProviders::defaultFrequencySeedsProvider(const InsightsScope &scope)
{
    return insightsEntry<QList<FrequencySeed>>(m_seeds, insightsScopeKey(scope), [this, scope] { return seedsTask(scope); });
}

// Goes through topTermsProvider, so the seeds and a list of distinctive terms for the same scope
// share one ranking.
Task<QList<FrequencySeed>> InsightsProviders::seedsTask(InsightsScope scope)
{
    const SharedFuture<QList<TopTerm>> ranking = topTermsProvider(InsightsRank::distinctive, scope);
    const QList<TopTerm> terms = co_await ranking;
    QList<FrequencySeed> seeds;
    // Takes the first seven terms in rank order; mid copes with a shorter list, and an empty
    // ranking gives no seeds.
    for (const TopTerm &term : terms.mid(0, 7)) {
        seeds.append(FrequencySeed{term.strong, std::nullopt, term.gloss});
    }
    co_return seeds;
}

SharedFuture<std::optional<StyleIndex::Ptr>> InsightsProviders::styleIndexProvider()
{
    // Passed straight on, with no map of its own here; the same holds for a single book's style
    // below.
    return m_deps.styles->index();
}

SharedFuture<std::optional<BookStyle::Ptr>> InsightsProviders::bookStyleProvider(const QString &bookId)
{
    return m_deps.styles->book(bookId);
}

SharedFuture<TopicGraph> InsightsProviders::topicGraphProvider(const InsightsScope &scope)
{
    // Topic labels are looked up when the build asks for them, not when the graph is requested.
    // The key holds only the scope, so changing the topics later doesn't start a new build.
    return insightsEntry<TopicGraph>(m_topicGraphs, insightsScopeKey(scope),
        [this, scope] { return m_topicGraph->build([this](const QString &topicId) { return topicLabel(topicId); }, scope); });
}

SharedFuture<CommentaryAffinity> InsightsProviders::commentaryAffinityProvider(const InsightsScope &scope)
{
    return insightsEntry<CommentaryAffinity>(m_affinities, insightsScopeKey(scope), [this, scope] { return affinityTask(scope); });
}

Task<CommentaryAffinity> InsightsProviders::affinityTask(InsightsScope scope)
{
    const SharedFuture<BookInsightsIndex::Ptr> loading = bookIndex(scope.bookId);
    const BookInsightsIndex::Ptr index = co_await loading;
    // A book without an index is built from empty commentary, so the caller still gets a result.
    co_return CommentaryAffinityService::instance().build(index ? index->commentary() : BookCommentary::empty(), scope);
}

SharedFuture<VerseLandscape> InsightsProviders::verseLandscapeProvider(const InsightsScope &scope, const QString &translationId)
{
    // The translation is part of the key because its verse counts decide which verses the
    // landscape may contain.
    return insightsEntry<VerseLandscape>(m_landscapes, insightsScopeKey(scope) + kInsightsKeySeparator + translationId,
        [this, scope, translationId] { return landscapeTask(scope, translationId); });
}

// Gathers what the ranking needs before building: the book's name for the study store, and the
// translation's verse counts. Both callbacks capture copies instead of this task's locals, so they
// remain valid wherever the build keeps them. The study store itself is captured as a pointer.
Task<VerseLandscape> InsightsProviders::landscapeTask(InsightsScope scope, QString translationId)
{
    BibleStudyStore *study = m_deps.study;
    auto loadingCanon = m_deps.canon->books();
    const QList<CanonBook> canon = co_await loadingCanon;
    // Stays empty if the canon has no such book, and the local count is then 0 for every verse.
    std::optional<QString> bookName;
    for (const CanonBook &book : canon) {
        if (book.id == scope.bookId) {
            bookName = book.name;
            break;
        }
    }
    QList<int> verseCounts;
    try {
        auto counting = m_deps.text->getChapterVerseCounts(scope.bookId, translationId);
        verseCounts = co_await counting;
    } catch (const std::exception &) {
        // Unknown counts drop nothing.
        verseCounts.clear();
    }
    VerseLandscapeRanking::VerseCount localCount = [study, bookName](int chapter, int verse) {
        if (!study || !bookName) {
            return 0;
        }
        // Counts distinct authors, not entries: three entries by two authors give 2.
        QSet<QString> authors;
        for (const CommentaryEntry &entry : study->getCommentariesForVerse(*bookName, chapter, verse)) {
            authors.insert(entry.author);
        }
        return int(authors.size());
    };
    VerseLandscapeRanking::VerseCheck verseExists;
    // The check is left unset when there are no counts, since an empty list would otherwise reject
    // every verse.
    if (!verseCounts.isEmpty()) {
        verseExists = [verseCounts](int chapter, int verse) {
            // Counts are indexed from chapter 1 at position 0. With counts 31 and 25, 2:25 exists,
            // while 2:26 and 3:1 don't. The chapter is tested first, which keeps the index in
            // range.
            return chapter >= 1 && chapter <= verseCounts.size() && verse >= 1 && verse <= verseCounts.at(chapter - 1);
        };
    }
    auto building = m_landscape->build(std::move(localCount), scope, std::move(verseExists));
    co_return co_await building;
}

CommentatorDirectoryProvider &InsightsProviders::commentatorDirectory()
{
    // A supplied provider takes precedence over the shared one, and start is called on every ask,
    // before the provider is handed out.
    CommentatorDirectoryProvider &provider = m_deps.commentators ? *m_deps.commentators : commentatorDirectoryProvider();
    provider.start();
    return provider;
}

QString InsightsProviders::topicLabel(const QString &topicId) const
{
    return topicLabelFrom(studyTopics(), topicId);
}

QList<Topic> InsightsProviders::studyTopics() const
{
    // Reads the current snapshot each time, so labels follow the store. Without a store the list
    // is empty, and topicLabelFrom works from the id alone.
    return m_deps.study ? m_deps.study->currentSnapshot().topics : QList<Topic>();
}
