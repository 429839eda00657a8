/*
 * Drives a search from typed text to a paged list of hits. run() clears the last results, parses
 * the text and either settles on a plain status or starts a coroutine for the device or the online
 * service. A run that is still current ends in finishRun(), which announces the outcome and, when
 * it is ready, starts the comparison with other editions. A device search keeps its raw hits, so a
 * filter change works on them again, while online it sends a new request. m_generation ties each
 * coroutine to the run that started it.
 */
#include "features/bible/application/bible_search/bible_search_controller.h"

#include "constants/bible_translations.h"
#include "constants/usfm_codes.h"
#include "utils/debounced_call.h"
#include "utils/scheduler.h"

namespace {

Scheduler &searchControllerScheduler(const BibleSearchEnvironment &environment)
{
    return environment.scheduler ? *environment.scheduler : Scheduler::system();
}

} // namespace

std::optional<QString> bibleSearchScopeTestament(BibleSearchScope scope)
{
    switch (scope) {
    case BibleSearchScope::oldTestament:
        return QStringLiteral("OT");
    case BibleSearchScope::newTestament:
        return QStringLiteral("NT");
    case BibleSearchScope::all:
        break;
    }
    return std::nullopt;
}

int BibleSearchScopeCounts::of(BibleSearchScope scope) const
{
    switch (scope) {
    case BibleSearchScope::oldTestament:
        return oldTestament;
    case BibleSearchScope::newTestament:
        return newTestament;
    case BibleSearchScope::all:
        break;
    }
    return all;
}

BibleSearchController::BibleSearchController(BibleSearchEnvironment environment, const QString &translationId, QObject *parent)
    : QObject(parent)
    , m_env(std::move(environment))
    , m_translationId(translationId.toLower())
    , m_query(BibleSearchQuery::parse(QString()))
{
    // The timers take their delays from m_env and initialCounts() reads m_env and m_translationId,
    // so all of this relies on the initializer list having run.
    Scheduler &scheduler = searchControllerScheduler(m_env);
    m_localDebounce = std::make_unique<DebouncedCall>(scheduler, m_env.localDebounce, [this] { run(false); });
    m_onlineDebounce = std::make_unique<DebouncedCall>(scheduler, m_env.onlineDebounce, [this] { run(false); });
    m_countTimer = std::make_unique<DebouncedCall>(scheduler, m_env.countDelay, [this] { startOnlineCounts(); });
    m_counts = initialCounts();
    if (mode() == BibleSearchMode::local && m_env.loadIndex) {
        // Warms the index so that the first search finds it built; nobody waits here.
        m_env.loadIndex(m_translationId);
    }
}

// Each coroutine holds its own copy of the pointer, so the flag outlives the controller and can be
// read on resuming before any member is touched.
BibleSearchController::~BibleSearchController()
{
    *m_alive = false;
}

BibleSearchMode BibleSearchController::mode() const
{
    return bibleSearchModeFor(m_translationId, m_env.isDownloaded);
}

void BibleSearchController::notify()
{
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

void BibleSearchController::cancelDebounce()
{
    m_localDebounce->cancel();
    m_onlineDebounce->cancel();
}

// Only m_queryText changes at once; m_query and the shown hits stay those of the last run until
// the timer fires.
void BibleSearchController::setQuery(const QString &text)
{
    m_queryText = text;
    // Both timers are cancelled, not just the one about to start, because the mode may have
    // changed since the last keystroke and the other timer could still be waiting.
    cancelDebounce();
    if (text.trimmed().isEmpty()) {
        run(false);
        return;
    }
    (mode() == BibleSearchMode::online ? m_onlineDebounce : m_localDebounce)->trigger();
}

void BibleSearchController::submit(const QString &text)
{
    m_queryText = text;
    cancelDebounce();
    run(false);
}

void BibleSearchController::retry()
{
    run(true);
}

void BibleSearchController::setTranslation(const QString &translationId)
{
    // Ids are compared in lower case, so the same id in capitals counts as no change.
    const QString id = translationId.toLower();
    if (id == m_translationId) {
        return;
    }
    m_translationId = id;
    // The scope is kept: a reader limited to the New Testament stays there in the next
    // translation.
    m_bookFilter.reset();
    m_phraseOnly = false;
    cancelDebounce();
    run(false);
}

void BibleSearchController::setScope(BibleSearchScope scope)
{
    if (scope == m_scope) {
        return;
    }
    m_scope = scope;
    m_bookFilter.reset();
    refilter();
}

void BibleSearchController::toggleBook(const QString &bookId)
{
    if (m_bookFilter == bookId) {
        m_bookFilter.reset();
    } else {
        m_bookFilter = bookId;
    }
    refilter();
}

void BibleSearchController::togglePhraseOnly()
{
    m_phraseOnly = !m_phraseOnly;
    refilter();
}

// A search already under way is not stopped. It may still update the members, but notify() stays
// silent from here on.
void BibleSearchController::dispose()
{
    m_disposed = true;
    cancelDebounce();
    m_countTimer->cancel();
    disconnect(this, &BibleSearchController::changed, nullptr, nullptr);
}

void BibleSearchController::refilter()
{
    // m_localHits is empty while an index loads, after a failed load and when the text was a
    // passage reference; a filter change then starts a new run.
    if (mode() == BibleSearchMode::local && m_localHits) {
        applyLocalFilters();
        recomputeAlsoMatches();
        notify();
    } else if (!m_query.isEmpty()) {
        // An online search fetches its first page again for the new range.
        run(true);
    } else {
        // With no query there is nothing to filter, but the changed scope or book still has to
        // reach the view.
        notify();
    }
}

void BibleSearchController::run(bool keepCounts)
{
    // Raising the number first makes every coroutine of an earlier run stale before its results
    // are cleared, so none of them can write into this run.
    const int generation = ++m_generation;
    m_countTimer->cancel();
    m_query = BibleSearchQuery::parse(m_queryText);
    m_hits.clear();
    m_total.reset();
    m_localIndex.reset();
    m_localHits.reset();
    m_perBook.reset();
    m_scopeCounts.reset();
    m_filtered.clear();
    m_alsoMatches.clear();
    // A page request of the previous run returns without touching this flag, so it has to be
    // cleared here or loadMore() would stay blocked.
    m_loadingMore = false;
    m_loadMoreFailed = false;
    if (!keepCounts) {
        m_counts = initialCounts();
    }
    m_reference = m_query.isEmpty() || !m_env.parseReference ? std::nullopt : m_env.parseReference(m_queryText, m_translationId);

    // A reference to a whole book does not stop the search: only one with bookOnly unset ends in
    // referenceOnly.
    if (m_query.isEmpty()) {
        m_status = BibleSearchStatus::idle;
    } else if (m_reference && !m_reference->bookOnly) {
        // The view offers to open the passage instead.
        m_status = BibleSearchStatus::referenceOnly;
    } else {
        switch (mode()) {
        case BibleSearchMode::needsDownload:
            m_status = BibleSearchStatus::needsDownload;
            break;
        case BibleSearchMode::online:
            // The coroutines call finishRun() themselves once their status is settled, hence the
            // return instead of a break.
            fireAndForget(runOnline(generation), QStringLiteral("BibleSearchController"));
            return;
        case BibleSearchMode::local:
            fireAndForget(runLocal(generation), QStringLiteral("BibleSearchController"));
            return;
        }
    }
    // Reached with idle, referenceOnly or needsDownload only, so finishRun() notifies here but
    // starts no comparison.
    finishRun(generation);
}

void BibleSearchController::finishRun(int generation)
{
    if (generation != m_generation) {
        return;
    }
    notify();
    if (m_status == BibleSearchStatus::ready) {
        fireAndForget(compare(generation), QStringLiteral("BibleSearchController"));
    }
}

Task<> BibleSearchController::runLocal(int generation)
{
    const std::shared_ptr<bool> alive = m_alive;
    m_status = BibleSearchStatus::loading;
    notify();
    SharedFuture<BibleSearchIndexPtr> loading = m_env.loadIndex(m_translationId);
    BibleSearchIndexPtr index = co_await loading;
    // The controller may be gone or a newer run may have begun during the wait. The flag is tested
    // first, since m_generation can only be read while the object exists.
    if (!*alive || generation != m_generation) {
        co_return;
    }
    if (!index) {
        m_status = BibleSearchStatus::error;
    } else {
        m_localIndex = std::move(index);
        // The scan ignores scope, book and phrase filter; applyLocalFilters() narrows its result,
        // which lets refilter() skip a second scan.
        m_localHits = m_localIndex->search(m_query);
        applyLocalFilters();
        m_status = BibleSearchStatus::ready;
    }
    finishRun(generation);
}

Task<> BibleSearchController::runOnline(int generation)
{
    const std::shared_ptr<bool> alive = m_alive;
    if (!m_env.isOnline()) {
        m_status = BibleSearchStatus::offline;
        finishRun(generation);
        co_return;
    }
    // A single character is not sent to the service. The status goes back to idle, with the
    // results already cleared by run().
    if (m_query.unquoted().size() < 2) {
        m_status = BibleSearchStatus::idle;
        finishRun(generation);
        co_return;
    }
    m_status = BibleSearchStatus::loading;
    m_onlineOffset = 0;
    m_onlineExhausted = false;
    notify();
    SharedFuture<std::optional<ApiBibleSearchPage>> fetch = fetchOnlinePage(0);
    const std::optional<ApiBibleSearchPage> page = co_await fetch;
    if (!*alive || generation != m_generation) {
        co_return;
    }
    if (!page) {
        // The connection is checked again because it may have dropped during the request; a
        // missing page then shows as offline and not as an error.
        m_status = m_env.isOnline() ? BibleSearchStatus::error : BibleSearchStatus::offline;
    } else {
        // Only the first page sets the total; later pages leave it alone, so hasMore() measures
        // against one fixed number for the whole run.
        m_total = page->total;
        appendOnlinePage(*page);
        m_status = BibleSearchStatus::ready;
    }
    finishRun(generation);
}

SharedFuture<std::optional<ApiBibleSearchPage>> BibleSearchController::fetchOnlinePage(int offset) const
{
    const BibleTranslation *entry = translationById(m_translationId);
    // A translation that cannot be searched online yields a future already resolved to nothing,
    // which callers handle like a failed request.
    if (!entry || !entry->onlineBibleId || !m_env.searchOnline) {
        Promise<std::optional<ApiBibleSearchPage>> none;
        none.setValue(std::nullopt);
        return none.future();
    }
    return m_env.searchOnline(*entry->onlineBibleId, m_query.onlineText(), offset, onlineRange());
}

std::optional<QString> BibleSearchController::onlineRange() const
{
    // The book is narrower than any testament, so it decides the range alone when it is set.
    if (m_bookFilter) {
        return usfmCodeForBookId(*m_bookFilter);
    }
    switch (m_scope) {
    case BibleSearchScope::newTestament:
        return QStringLiteral("MAT-REV");
    case BibleSearchScope::oldTestament:
        return QStringLiteral("GEN-MAL");
    case BibleSearchScope::all:
        break;
    }
    return std::nullopt;
}

void BibleSearchController::appendOnlinePage(const ApiBibleSearchPage &page)
{
    // The offset moves a page on whatever came back; an empty page ends the list.
    m_onlineOffset += kPageSize;
    if (page.verses.isEmpty()) {
        m_onlineExhausted = true;
    }
    for (const ApiBibleSearchVerse &verse : page.verses) {
        const QString name = m_env.bookName ? m_env.bookName(verse.bookId, m_translationId) : verse.bookId;
        m_hits.append(BibleSearchHit{verse.bookId, name, verse.chapter, verse.verse, verse.text, false});
    }
}

// Rebuilds the shown list from the raw hits in one pass, starting again at the first page. With 4
// Old and 6 New Testament hits and the New Testament scope, scopeCounts holds 10, 4 and 6, perBook
// adds up to 6, and m_total is 6 until a book filter lowers it.
void BibleSearchController::applyLocalFilters()
{
    // For a quoted query, or one without a phrase, the toggle changes nothing and the full hit
    // list is used.
    const bool phraseFilter = m_phraseOnly && !m_query.quoted() && m_query.phrase().has_value();
    const std::vector<int> &candidates = phraseFilter ? m_localHits->phraseHits : m_localHits->hits;
    const QList<BibleSearchBook> &books = m_localIndex->books();
    const std::vector<qint32> &keys = m_localIndex->verseKeys();

    // Testaments per ordinal once, not a string comparison per hit.
    std::vector<char> newTestament(size_t(books.size()));
    for (qsizetype ordinal = 0; ordinal < books.size(); ++ordinal) {
        newTestament[size_t(ordinal)] = books.at(ordinal).testament == QLatin1String("NT");
    }
    BibleSearchScopeCounts scopeCounts;
    std::vector<int> perBook(size_t(books.size()), 0);
    std::vector<int> inScope;
    inScope.reserve(candidates.size());
    for (const int position : candidates) {
        const int ordinal = BibleSearchIndex::bookOrdinalOf(keys[size_t(position)]);
        const bool isNew = newTestament[size_t(ordinal)];
        const bool isOld = books.at(ordinal).testament == QLatin1String("OT");
        scopeCounts.all += 1;
        scopeCounts.newTestament += isNew ? 1 : 0;
        scopeCounts.oldTestament += isOld ? 1 : 0;
        if (m_scope == BibleSearchScope::all || (m_scope == BibleSearchScope::newTestament && isNew)
            || (m_scope == BibleSearchScope::oldTestament && isOld)) {
            // The book counts grow only for hits in scope, while the scope counts above take every
            // candidate, so each scope can show its number whichever one is chosen.
            inScope.push_back(position);
            perBook[size_t(ordinal)] += 1;
        }
    }

    std::optional<int> filterOrdinal;
    if (m_bookFilter) {
        for (qsizetype ordinal = 0; ordinal < books.size(); ++ordinal) {
            if (books.at(ordinal).id == *m_bookFilter) {
                filterOrdinal = int(ordinal);
                break;
            }
        }
        // The empty optional must be tested first, because the second test uses its value as an
        // index.
        if (!filterOrdinal || perBook[size_t(*filterOrdinal)] == 0) {
            // A book without hits in the scope shows every in-scope book again.
            m_bookFilter.reset();
            filterOrdinal.reset();
        }
    }
    if (filterOrdinal) {
        m_filtered.clear();
        for (const int position : inScope) {
            if (BibleSearchIndex::bookOrdinalOf(keys[size_t(position)]) == *filterOrdinal) {
                m_filtered.push_back(position);
            }
        }
    } else {
        m_filtered = std::move(inScope);
    }
    // perBook is stored before the book filter has any effect on it, so the other books keep their
    // counts while one is selected.
    m_scopeCounts = scopeCounts;
    m_perBook = std::move(perBook);
    m_total = int(m_filtered.size());
    m_hits.clear();
    appendLocalPage();
}

// The number of hits already shown serves as the read position, so m_hits has to be cleared when
// m_filtered is rebuilt. If every position yields a hit, 40 positions arrive as 15, 15 and 10.
void BibleSearchController::appendLocalPage()
{
    const size_t start = size_t(m_hits.size());
    for (size_t i = start; i < m_filtered.size() && i < start + size_t(kPageSize); ++i) {
        const int position = m_filtered[i];
        if (auto hit = m_localIndex->hitAt(position, m_localHits->isPhraseHit(position))) {
            m_hits.append(std::move(*hit));
        }
    }
}

Task<> BibleSearchController::loadMore()
{
    // A second call during a request would fetch the same offset again and append its verses
    // twice.
    if (m_loadingMore || !hasMore() || m_status != BibleSearchStatus::ready) {
        co_return;
    }
    if (mode() != BibleSearchMode::online) {
        appendLocalPage();
        recomputeAlsoMatches();
        notify();
        co_return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    const int generation = m_generation;
    m_loadingMore = true;
    m_loadMoreFailed = false;
    notify();
    SharedFuture<std::optional<ApiBibleSearchPage>> fetch = fetchOnlinePage(m_onlineOffset);
    const std::optional<ApiBibleSearchPage> page = co_await fetch;
    // A newer run has already reset m_loadingMore, so this step leaves without clearing a flag
    // that may now belong to another request.
    if (!*alive || generation != m_generation) {
        co_return;
    }
    m_loadingMore = false;
    if (!page) {
        // The offset has not moved, so the next call asks for the same page again.
        m_loadMoreFailed = true;
    } else {
        appendOnlinePage(*page);
        recomputeAlsoMatches();
    }
    notify();
}

bool BibleSearchController::hasMore() const
{
    if (mode() == BibleSearchMode::online) {
        // With a total of 40 the offset goes 15, 30, 45 and the list ends after the third page.
        // The exhausted flag ends it earlier when the service sends an empty page before its total
        // is reached.
        return !m_onlineExhausted && m_onlineOffset < m_total.value_or(0);
    }
    return size_t(m_hits.size()) < m_filtered.size();
}

std::optional<QList<BibleSearchBookCount>> BibleSearchController::perBook() const
{
    // Online runs leave both members empty, since run() clears them and only a device search fills
    // them.
    if (!m_perBook || !m_localIndex) {
        return std::nullopt;
    }
    QList<BibleSearchBookCount> books;
    const QList<BibleSearchBook> &indexBooks = m_localIndex->books();
    books.reserve(indexBooks.size());
    for (qsizetype ordinal = 0; ordinal < indexBooks.size(); ++ordinal) {
        books.append(BibleSearchBookCount{indexBooks.at(ordinal).id, indexBooks.at(ordinal).name, (*m_perBook)[size_t(ordinal)]});
    }
    return books;
}

int BibleSearchController::phraseCount() const
{
    return m_localHits ? int(m_localHits->phraseHits.size()) : 0;
}

std::optional<int> BibleSearchController::versesSearched() const
{
    return m_localIndex ? std::optional<int>(m_localIndex->verseCount()) : std::nullopt;
}

std::optional<std::chrono::microseconds> BibleSearchController::elapsed() const
{
    return m_localHits ? std::optional<std::chrono::microseconds>(m_localHits->elapsed) : std::nullopt;
}
