#pragma once

#include "features/hymns/domain/hymn_explore_rules.h"
#include "features/hymns/domain/hymn_filters.h"
#include "features/hymns/domain/hymn_index.h"
#include "models/hymns/hymn_library.h"
#include "shared/state/scroll_paging.h"
#include "utils/scheduler.h"
#include "utils/task.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class Clock;
class ConnectivityStore;
class HymnDataService;
class HymnStorageService;
class RecentHymnsStore;
class TopicAssociationsService;

// What the hymns home reads; left out, each is the app's own.
struct HymnsScreenDeps
{
    HymnDataService *hymns = nullptr;
    HymnStorageService *storage = nullptr;
    ConnectivityStore *connectivity = nullptr;
    RecentHymnsStore *recent = nullptr;
    TopicAssociationsService *topics = nullptr;
    Scheduler *scheduler = nullptr;
    const Clock *clock = nullptr;
};

// The hymns home without its widgets: which library it shows (the catalogue merged with
// the installed hymnals online, the installed ones offline, loaded again when either the
// connection or the installed hymnals change; only the newest load counts), the search
// with its 500 ms wait, the kinds, tradition and topic, the list's paging and the explore
// band's data. Every change ends in `changed`, which the view answers with one rebuild;
// nothing it waits for reaches it once it is gone.
class HymnsScreenState : public QObject
{
    Q_OBJECT

public:
    enum class Body {
        waiting,
        // The load failed, or gave no library.
        failed,
        // A library without hymns.
        noHymnals,
        loaded,
    };

    explicit HymnsScreenState(HymnsScreenDeps deps = {}, QObject *parent = nullptr);
    ~HymnsScreenState() override;

    // The start-up steps in order: the library load, the storage listener, the recent
    // hymns' listener and their reading, the connectivity listener, the topic load.
    void start();

    // The library load and its listeners (hymns_screen_library.cpp).
    Body body() const { return m_body; }
    const HymnLibrary &library() const { return m_library; }
    const HymnIndex &index() const { return m_index; }
    // Loads started so far, and whether the last one read the catalogue (online).
    int libraryLoads() const { return m_loads; }
    bool lastLoadOnline() const { return m_lastLoadOnline; }
    const QHash<QString, QStringList> &hymnTopicIds() const { return m_filter.hymnTopicIds; }
    QStringList topicIdsFor(const Hymn &hymn) const { return m_filter.hymnTopicIds.value(hymn.id); }
    QStringList traditionsFor(const Hymn &hymn) const { return m_index.traditionsFor(hymn.id); }

    // What narrows the list, and the changes of it (each back to the first page).
    const HymnFilterState &filter() const { return m_filter; }
    void selectTopic(const QString &topicId);
    void clearTopic();
    void toggleTradition(const QString &tradition);
    void toggleKind(HymnKind kind);
    void clearFilters();

    // The search field (hymns_screen_search.cpp): every edit of its text and every change
    // of its focus.
    void onSearchTextChanged(const QString &text);
    void onSearchFocusChanged(bool focused);
    bool searchPending() const { return m_searchPending; }
    bool searchFocused() const { return m_searchFocused; }

    // Whether the band shows instead of the list.
    bool explores() const;
    // The hymns that pass the search, kinds, tradition and topic, by title.
    const QList<Hymn> &passing() const;
    // The band's data for the current library and recent hymns.
    HymnsExploreData exploreData() const;

    // The list's paging: 25 rows, 25 more 350 ms after a scroll within 200 px of the end
    // (of the band as well).
    ScrollPaging &paging() { return *m_paging; }
    const ScrollPaging &paging() const { return *m_paging; }
    // Every change of the one scroll view's position.
    void onScroll(double offset, double maxExtent);

Q_SIGNALS:
    void changed();

private:
    Task<> loadLibrary();
    Task<> loadHymnTopics();
    void startLibraryLoad();
    void filterChanged();
    void applyQuery(const QString &query);
    void notify();

    HymnsScreenDeps m_deps;
    Scheduler &m_scheduler;
    std::unique_ptr<ScrollPaging> m_paging;
    Body m_body = Body::waiting;
    HymnLibrary m_library;
    HymnIndex m_index;
    int m_loads = 0;
    bool m_lastLoadOnline = false;
    HymnFilterState m_filter;
    bool m_searchPending = false;
    bool m_searchFocused = false;
    Scheduler::TimerId m_searchDebounce = 0;
    mutable std::optional<QList<Hymn>> m_passing;
    bool m_started = false;
};
