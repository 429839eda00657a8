// The hymns home's library: which one it loads, which load it shows, and the hymn topics.

#include "features/hymns/application/hymns_screen_state.h"

#include "services/connectivity/connectivity_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/topics/topic_associations_service.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

void HymnsScreenState::startLibraryLoad()
{
    // The body waits again until this load answers; an older one answering later is dropped.
    m_body = Body::waiting;
    notify();
    fireAndForget(loadLibrary(), QStringLiteral("[Hymns] library"));
}

Task<> HymnsScreenState::loadLibrary()
{
    QPointer<HymnsScreenState> self(this);
    const int load = ++m_loads;
    const bool online = m_deps.connectivity && m_deps.connectivity->online();
    m_lastLoadOnline = online;
    HymnDataService *hymns = m_deps.hymns;
    std::optional<HymnLibrary> library;
    try {
        auto loading = online ? hymns->loadCatalog() : hymns->load();
        library = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[Hymns] the hymn library did not load: %1").arg(errorMessage(error)));
    }
    if (!self || load != self->m_loads) {
        co_return;
    }
    if (!library) {
        self->m_body = Body::failed;
        self->m_library = HymnLibrary{};
        self->m_index = HymnIndex{};
    } else {
        self->m_library = std::move(*library);
        self->m_index = HymnIndex::from(self->m_library);
        self->m_body = self->m_library.hymns.isEmpty() ? Body::noHymnals : Body::loaded;
    }
    self->notify();
}

Task<> HymnsScreenState::loadHymnTopics()
{
    QPointer<HymnsScreenState> self(this);
    TopicAssociationsService *topics = m_deps.topics;
    try {
        auto loading = topics->ensureLoaded();
        co_await loading;
    } catch (const std::exception &error) {
        // Without the associations the topic chips, tallies and filter work on an empty map
        // for the screen's life.
        debugPrint(QStringLiteral("[Hymns] hymn topics unavailable: %1").arg(errorMessage(error)));
        co_return;
    }
    if (!self) {
        co_return;
    }
    self->m_filter.hymnTopicIds = topics->hymnTopicIds().value_or(QHash<QString, QStringList>());
    self->notify();
}
