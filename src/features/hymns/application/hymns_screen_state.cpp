/*
 * Holds the hymns home's state and wires it to its services. `start` begins the loads and connects
 * the stores, whose changes either load the library again or just notify. Filter changes pass
 * through `filterChanged`, which returns the list to its first page; they and the other changes
 * end in `notify`, which drops the cached list before it emits `changed`.
 */
#include "features/hymns/application/hymns_screen_state.h"

#include "features/hymns/application/hymns_screen_rules.h"
#include "services/connectivity/connectivity_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/hymns/recent_hymns_store.h"
#include "services/topics/topic_associations_service.h"
#include "utils/async.h"

HymnsScreenState::HymnsScreenState(HymnsScreenDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(deps)
    , m_scheduler(deps.scheduler ? *deps.scheduler : Scheduler::system())
{
    // Services left out are filled in here, so later code uses these pointers unchecked.
    // Connectivity gets no default: when null, the library loads as if offline.
    if (!m_deps.hymns) {
        m_deps.hymns = &HymnDataService::instance();
    }
    if (!m_deps.storage) {
        m_deps.storage = &HymnStorageService::instance();
    }
    if (!m_deps.recent) {
        m_deps.recent = &RecentHymnsStore::instance();
    }
    if (!m_deps.topics) {
        m_deps.topics = &TopicAssociationsService::instance();
    }
    // The paging's callback is `notify`, so a paging change reaches the view by the same signal as
    // the others.
    m_paging = std::make_unique<ScrollPaging>(m_scheduler, kHymnsScreenPaging, [this] { notify(); });
}

HymnsScreenState::~HymnsScreenState()
{
    // Drops a search still waiting for its delay.
    m_scheduler.cancel(m_searchDebounce);
}

void HymnsScreenState::start()
{
    // A second call returns here; it would otherwise connect the listeners again and repeat the
    // loads.
    if (std::exchange(m_started, true)) {
        return;
    }
    startLibraryLoad();
    connect(m_deps.storage, &HymnStorageService::changed, this, &HymnsScreenState::startLibraryLoad);
    connect(m_deps.recent, &RecentIdsStore::changed, this, &HymnsScreenState::notify);
    fireAndForget(m_deps.recent->initialize(), QStringLiteral("[Hymns] recent hymns"));
    if (m_deps.connectivity) {
        // The store tells only changes of its online flag: nothing else starts a load.
        connect(m_deps.connectivity, &ConnectivityStore::changed, this, &HymnsScreenState::startLibraryLoad);
    }
    fireAndForget(loadHymnTopics(), QStringLiteral("[Hymns] topics"));
}

void HymnsScreenState::notify()
{
    // Must come before the signal: a listener that calls `passing` while handling it would
    // otherwise get the old list.
    m_passing.reset();
    Q_EMIT changed();
}

void HymnsScreenState::filterChanged()
{
    // Paging is reset before the signal, so the view rebuilds with the narrowed list already at
    // its first page.
    m_paging->reset();
    notify();
}

void HymnsScreenState::selectTopic(const QString &topicId)
{
    m_filter.selectTopic(topicId);
    filterChanged();
}

void HymnsScreenState::clearTopic()
{
    m_filter.clearTopic();
    filterChanged();
}

void HymnsScreenState::toggleTradition(const QString &tradition)
{
    m_filter.toggleTradition(tradition);
    filterChanged();
}

void HymnsScreenState::toggleKind(HymnKind kind)
{
    m_filter.toggleKind(kind);
    filterChanged();
}

void HymnsScreenState::clearFilters()
{
    m_filter.clearFilters();
    filterChanged();
}

bool HymnsScreenState::explores() const
{
    return hymnsScreenExplores(m_searchFocused, m_searchPending, m_filter);
}

// Filters on first use after a `notify` and then reuses the result. The returned reference lasts
// only until the next `notify`, so callers that need the list longer must copy it. Until a library
// is loaded the list is empty.
const QList<Hymn> &HymnsScreenState::passing() const
{
    if (!m_passing) {
        m_passing = m_body == Body::loaded ? m_filter.passingHymns(m_library.hymns, m_index) : QList<Hymn>();
    }
    return *m_passing;
}

HymnsExploreData HymnsScreenState::exploreData() const
{
    // Built anew on each call, unlike `passing`, so a caller should keep the result while it
    // draws.
    return buildHymnsExploreData(m_library, m_index, m_filter.hymnTopicIds, m_deps.recent->ids(), m_deps.clock);
}

void HymnsScreenState::onScroll(double offset, double maxExtent)
{
    m_paging->onScroll(ScrollPaging::ScrollPosition{offset, maxExtent});
}
