// The controller's comparison with other editions: the counts of the translation chips
// and the verses only other editions match.

#include "features/bible/application/bible_search/bible_search_controller.h"

#include "constants/bible_translations.h"
#include "utils/debounced_call.h"

#include <utility>

QList<BibleSearchEditionCount> BibleSearchController::initialCounts() const
{
    QStringList ids;
    // Adding the id when the list already holds it would give two entries for one edition, and
    // setCount() updates only the first it finds.
    if (!BibleSearchEditions::countEditions().contains(m_translationId)) {
        ids.append(m_translationId);
    }
    ids.append(BibleSearchEditions::countEditions());
    QList<BibleSearchEditionCount> counts;
    for (const QString &id : ids) {
        if (!translationById(id)) {
            continue;
        }
        BibleSearchCount count = BibleSearchCount::loading();
        switch (bibleSearchModeFor(id, m_env.isDownloaded)) {
        case BibleSearchMode::needsDownload:
            count = BibleSearchCount::unavailable();
            break;
        case BibleSearchMode::online:
            // An offline start marks the edition unavailable, and scheduleOnlineCounts(), which
            // picks loading entries only, then passes it by.
            count = m_env.isOnline() ? BibleSearchCount::loading() : BibleSearchCount::unavailable();
            break;
        case BibleSearchMode::local:
            break;
        }
        counts.append(BibleSearchEditionCount{id, count});
    }
    return counts;
}

std::optional<BibleSearchCount> BibleSearchController::countOf(const QString &translationId) const
{
    for (const BibleSearchEditionCount &entry : m_counts) {
        if (entry.translationId == translationId) {
            return entry.count;
        }
    }
    return std::nullopt;
}

// An id without an entry is ignored, which covers translations that initialCounts() left out
// because the table does not know them.
void BibleSearchController::setCount(const QString &translationId, BibleSearchCount count)
{
    for (BibleSearchEditionCount &entry : m_counts) {
        if (entry.translationId == translationId) {
            entry.count = count;
            return;
        }
    }
}

bool BibleSearchController::availableLocally(const QString &translationId) const
{
    const BibleTranslation *entry = translationById(translationId);
    // An edition with an online id is counted by request and never through its index. A
    // downloadable one needs isDownloaded to confirm it; without that callback it does not
    // qualify.
    return entry && !entry->onlineBibleId && (!entry->downloadable || (m_env.isDownloaded && m_env.isDownloaded(translationId)));
}

// Settles the searched translation's own count first, then arms the timer for online editions and
// walks through those on the device, notifying after each so that the counts appear one by one.
Task<> BibleSearchController::compare(int generation)
{
    const std::shared_ptr<bool> alive = m_alive;
    const BibleSearchMode searchMode = mode();
    // The count uses the raw hits: with 40 hits of which 12 pass the filters, the edition shows 40
    // while total() gives 12.
    if (searchMode == BibleSearchMode::local && m_localHits) {
        // An index without verses is a text that is not on this device: nothing was
        // searched, so there is no count.
        setCount(m_translationId,
            m_localIndex && m_localIndex->verseCount() == 0 ? BibleSearchCount::unavailable()
                                                            : BibleSearchCount::known(int(m_localHits->hits.size())));
    } else if (searchMode == BibleSearchMode::online && m_scope == BibleSearchScope::all && !m_bookFilter && m_total) {
        // The service's total covers only the requested range, so a total for one testament or
        // book would not compare with the other editions' whole-Bible counts.
        setCount(m_translationId, BibleSearchCount::known(*m_total));
    }
    // Otherwise the own entry keeps what it had, such as the whole-Bible count of the
    // same query when only a filter changed.
    recomputeAlsoMatches();
    notify();
    // Armed before the loop below, so slow index builds do not hold back the online counts.
    scheduleOnlineCounts(generation);

    // One edition after another: each may have to build its index.
    QStringList ids;
    // The ids are copied because setCount() may detach m_counts, or a new run replace it, while
    // this loop is under way; iterators into the list would not survive that.
    for (const BibleSearchEditionCount &entry : m_counts) {
        ids.append(entry.translationId);
    }
    for (const QString &id : ids) {
        const std::optional<BibleSearchCount> count = countOf(id);
        // Entries that are already known are skipped, so a run that kept its counts does not
        // search those editions again.
        if (id == m_translationId || !count || count->state != BibleSearchCountState::loading || !availableLocally(id)) {
            continue;
        }
        SharedFuture<BibleSearchIndexPtr> loading = m_env.loadIndex(id);
        const BibleSearchIndexPtr index = co_await loading;
        // Past this check m_query is still the query this run began with, so the count below
        // belongs to the right text.
        if (!*alive || generation != m_generation) {
            co_return;
        }
        setCount(id,
            index && index->verseCount() > 0 ? BibleSearchCount::known(int(index->search(m_query)->hits.size()))
                                             : BibleSearchCount::unavailable());
        recomputeAlsoMatches();
        notify();
    }
}

void BibleSearchController::scheduleOnlineCounts(int generation)
{
    m_countTimer->cancel();
    QStringList ids;
    for (const BibleSearchEditionCount &entry : m_counts) {
        const BibleTranslation *translation = translationById(entry.translationId);
        // The searched translation is left out because its own search supplies the count.
        if (entry.translationId != m_translationId && entry.count.state == BibleSearchCountState::loading && translation
            && translation->onlineBibleId) {
            ids.append(entry.translationId);
        }
    }
    if (ids.isEmpty()) {
        return;
    }
    // Two characters are enough for runOnline() to search, but not for this: a text of length 2
    // gets results while these editions turn unavailable, and from length 3 they are requested.
    if (m_query.unquoted().size() >= 3) {
        m_pendingOnlineCounts = ids;
        m_pendingCountGeneration = generation;
        m_countTimer->trigger();
        return;
    }
    // Too short a text to be worth a request per edition.
    for (const QString &id : ids) {
        setCount(id, BibleSearchCount::unavailable());
    }
    notify();
}

void BibleSearchController::startOnlineCounts()
{
    // The ids were gathered for one run; if run 5 has begun since run 4 stored them, they are not
    // requested.
    if (m_pendingCountGeneration != m_generation) {
        return;
    }
    // Taking the list out leaves nothing to be counted twice, and the loop keeps its own copy even
    // if a handler of changed() starts another run that stores new ids.
    const QStringList ids = std::exchange(m_pendingOnlineCounts, {});
    for (const QString &id : ids) {
        fireAndForget(countOnline(id), QStringLiteral("BibleSearchController"));
    }
}

// The id is taken by value because the coroutine still needs it after the wait, when the caller's
// string may be gone.
Task<> BibleSearchController::countOnline(QString translationId)
{
    const std::shared_ptr<bool> alive = m_alive;
    const BibleTranslation *entry = translationById(translationId);
    if (!entry || !entry->onlineBibleId || m_status != BibleSearchStatus::ready || m_query.unquoted().size() < 2 || !m_env.countOnline) {
        co_return;
    }
    if (!m_env.isOnline()) {
        setCount(translationId, BibleSearchCount::unavailable());
        notify();
        co_return;
    }
    // Taken before the wait, since run() replaces m_query while the request is out.
    const QString key = m_query.key();
    setCount(translationId, BibleSearchCount::loading());
    notify();
    SharedFuture<std::optional<int>> counting = m_env.countOnline(*entry->onlineBibleId, m_query.onlineText());
    const std::optional<int> total = co_await counting;
    // The query, not the run: a count of the same query survives a change of scope.
    if (!*alive || m_query.key() != key) {
        co_return;
    }
    // A failed request ends as unavailable, so the entry does not stay loading.
    setCount(translationId, total ? BibleSearchCount::known(*total) : BibleSearchCount::unavailable());
    notify();
}

void BibleSearchController::recomputeAlsoMatches()
{
    m_alsoMatches.clear();
    // The verses are worked out only once all hits are shown: with 40 hits and 15 on screen the
    // list stays empty, and loadMore() calls this again after each page. A total above the limit
    // leaves it empty for good.
    if (m_status != BibleSearchStatus::ready || hasMore() || m_total.value_or(0) > BibleSearchEditions::kAlsoMatchHitLimit) {
        return;
    }
    BibleSearchAlsoMatchInput input;
    input.translationId = m_translationId;
    input.query = m_query;
    // The current filters go along, so the comparison has the same testament and book as the shown
    // hits.
    input.testament = bibleSearchScopeTestament(m_scope);
    input.bookId = m_bookFilter;
    input.peekIndex = m_env.peekIndex;
    if (mode() == BibleSearchMode::local) {
        if (!m_localIndex) {
            return;
        }
        input.ownIndex = m_localIndex;
        // Tags are built from the index keys, as m_filtered holds only positions; an online search
        // has no index and takes them from the hits themselves.
        for (const int position : m_filtered) {
            const qint32 key = m_localIndex->verseKeys()[size_t(position)];
            input.shown.insert(BibleSearchEditions::verseTag(m_localIndex->books().at(BibleSearchIndex::bookOrdinalOf(key)).id,
                BibleSearchIndex::chapterOf(key), BibleSearchIndex::verseOf(key)));
        }
    } else {
        for (const BibleSearchHit &hit : m_hits) {
            input.shown.insert(BibleSearchEditions::verseTag(hit.bookId, hit.chapter, hit.verse));
        }
    }
    m_alsoMatches = computeBibleSearchAlsoMatches(input);
}
