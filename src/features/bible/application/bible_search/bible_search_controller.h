#pragma once

#include "features/bible/application/bible_search/bible_search_counts.h"
#include "features/bible/application/bible_search/bible_search_environment.h"
#include "features/bible/application/bible_search/bible_search_index.h"
#include "features/bible/application/bible_search/bible_search_mode.h"
#include "features/bible/application/bible_search/bible_search_query.h"
#include "features/bible/application/bible_search/bible_search_reference.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class DebouncedCall;

enum class BibleSearchScope { all, oldTestament, newTestament };

// "OT" or "NT", the testament a scope keeps; none for the whole Bible.
std::optional<QString> bibleSearchScopeTestament(BibleSearchScope scope);

enum class BibleSearchStatus { idle, loading, ready, error, offline, needsDownload, referenceOnly };

// Hits per scope, before the scope and book filters.
struct BibleSearchScopeCounts
{
    int all = 0;
    int oldTestament = 0;
    int newTestament = 0;

    int of(BibleSearchScope scope) const;
    bool operator==(const BibleSearchScopeCounts &) const = default;
};

// One book of a search on the device, with its hits in the current scope and phrase
// filter (not the book filter).
struct BibleSearchBookCount
{
    QString bookId;
    QString bookName;
    int count = 0;

    bool operator==(const BibleSearchBookCount &) const = default;
};

// The state behind one Bible search box: the typed text runs a debounced search of one
// translation, on the device through its search index or online through the text
// service, filtered by testament, book and exact phrase and shown 15 hits at a time; the
// counts of the same query in the other editions and the verses only they match come
// beside it. Everything outside comes through the environment. UI thread only.
//
// Each run takes a new generation; every asynchronous step writes only while its run is
// still the current one (an online count checks the query instead). changed() follows
// every visible change, never after dispose(); steps that finish after dispose() or
// destruction touch nothing they should not.
class BibleSearchController : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 15;

    // Starts building the index of a translation searched on the device, without waiting.
    BibleSearchController(BibleSearchEnvironment environment, const QString &translationId, QObject *parent = nullptr);
    ~BibleSearchController() override;

    // Typing: the search runs 150 ms after the last change (450 ms online); a blank text
    // runs at once and clears the results.
    void setQuery(const QString &text);
    // Enter, or a suggestion put into the box: runs at once.
    void submit(const QString &text);
    // The same text again, keeping the edition counts (the device came back online).
    void retry();
    // Another translation, in any case: clears the book and phrase filters and searches
    // again with fresh edition counts. Nothing for the translation already searched.
    void setTranslation(const QString &translationId);
    // Clears the book filter. On the device the hits are filtered again; online (or
    // before a search on the device) the search runs again, keeping the counts.
    void setScope(BibleSearchScope scope);
    // Filters by the book, or clears the filter when it is the book already filtered.
    void toggleBook(const QString &bookId);
    void togglePhraseOnly();
    // The next 15 hits, when there are more and the search is ready. A failed online
    // page sets loadMoreFailed() and keeps the hits.
    Task<> loadMore();
    // Stops the timers and notifies nobody any more.
    void dispose();

    const QString &translationId() const { return m_translationId; }
    BibleSearchMode mode() const;
    const QString &queryText() const { return m_queryText; }
    const BibleSearchQuery &query() const { return m_query; }
    BibleSearchScope scope() const { return m_scope; }
    const std::optional<QString> &bookFilter() const { return m_bookFilter; }
    bool phraseOnly() const { return m_phraseOnly; }
    BibleSearchStatus status() const { return m_status; }
    const std::optional<BibleSearchReference> &reference() const { return m_reference; }
    // The hits shown so far.
    QList<BibleSearchHit> hits() const { return m_hits; }
    // On the device: the hits left after every filter; online: the service's total.
    std::optional<int> total() const { return m_total; }
    bool loadingMore() const { return m_loadingMore; }
    bool loadMoreFailed() const { return m_loadMoreFailed; }
    bool hasMore() const;
    // After a search on the device only.
    const std::optional<BibleSearchScopeCounts> &scopeCounts() const { return m_scopeCounts; }
    // After a search on the device: every book of the index in order, books without hits
    // included.
    std::optional<QList<BibleSearchBookCount>> perBook() const;
    // The phrase matches of the search on the device; 0 without one.
    int phraseCount() const;
    // The verses of the index searched on the device; none without one.
    std::optional<int> versesSearched() const;
    // How long the scan on the device took; none without one.
    std::optional<std::chrono::microseconds> elapsed() const;
    // The searched translation first when it is not a count edition, then the count
    // editions in order; ids the translation table does not know have no entry.
    QList<BibleSearchEditionCount> counts() const { return m_counts; }
    std::optional<BibleSearchCount> countOf(const QString &translationId) const;
    QList<BibleSearchAlsoMatch> alsoMatches() const { return m_alsoMatches; }
    bool isDisposed() const { return m_disposed; }

Q_SIGNALS:
    void changed();

private:
    void notify();
    void cancelDebounce();
    void refilter();
    void run(bool keepCounts);
    void finishRun(int generation);
    Task<> runLocal(int generation);
    Task<> runOnline(int generation);
    SharedFuture<std::optional<ApiBibleSearchPage>> fetchOnlinePage(int offset) const;
    std::optional<QString> onlineRange() const;
    void appendOnlinePage(const ApiBibleSearchPage &page);
    void applyLocalFilters();
    void appendLocalPage();

    // The comparison with the other editions (bible_search_controller_counts.cpp).
    QList<BibleSearchEditionCount> initialCounts() const;
    void setCount(const QString &translationId, BibleSearchCount count);
    bool availableLocally(const QString &translationId) const;
    Task<> compare(int generation);
    void scheduleOnlineCounts(int generation);
    void startOnlineCounts();
    Task<> countOnline(QString translationId);
    void recomputeAlsoMatches();

    BibleSearchEnvironment m_env;
    QString m_translationId;
    QString m_queryText;
    BibleSearchQuery m_query;
    BibleSearchScope m_scope = BibleSearchScope::all;
    std::optional<QString> m_bookFilter;
    bool m_phraseOnly = false;
    BibleSearchStatus m_status = BibleSearchStatus::idle;
    std::optional<BibleSearchReference> m_reference;
    QList<BibleSearchHit> m_hits;
    std::optional<int> m_total;
    bool m_loadingMore = false;
    bool m_loadMoreFailed = false;
    BibleSearchIndexPtr m_localIndex;
    std::shared_ptr<const BibleLocalHits> m_localHits;
    std::vector<int> m_filtered;
    std::optional<std::vector<int>> m_perBook;
    std::optional<BibleSearchScopeCounts> m_scopeCounts;
    int m_onlineOffset = 0;
    bool m_onlineExhausted = false;
    QList<BibleSearchEditionCount> m_counts;
    QList<BibleSearchAlsoMatch> m_alsoMatches;
    int m_generation = 0;
    std::unique_ptr<DebouncedCall> m_localDebounce;
    std::unique_ptr<DebouncedCall> m_onlineDebounce;
    std::unique_ptr<DebouncedCall> m_countTimer;
    // What the count timer counts when it fires, and for which run.
    QStringList m_pendingOnlineCounts;
    int m_pendingCountGeneration = 0;
    bool m_disposed = false;
    // False once the controller is gone: steps that resume later stop there.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
