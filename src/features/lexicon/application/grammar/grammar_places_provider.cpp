#include "features/lexicon/application/grammar/grammar_places_provider.h"

#include "features/lexicon/application/grammar/grammar_places.h"
#include "shared/state/asset_pack_generation.h"
#include "utils/async.h"

#include <QPointer>

GrammarPlacesProvider::GrammarPlacesProvider(GrammarPlacesProviderDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    if (!m_deps.load) {
        m_deps.load = [] { return GrammarPlacesStore::instance().load(); };
    }
    // Queued: the store hears of the same change and drops an empty index first, whatever
    // order the listeners were connected in; asked before that, it would answer the stale
    // empty index again.
    connect(
        m_deps.generation, &AssetPackGeneration::changed, this,
        [this] {
            if (m_started) {
                runGuarded([this] { refresh(); }, QStringLiteral("GrammarPlacesProvider"));
            }
        },
        Qt::QueuedConnection);
}

GrammarPlacesProvider::~GrammarPlacesProvider() = default;

std::shared_ptr<const GrammarPlaces> GrammarPlacesProvider::value()
{
    if (!m_started) {
        refresh();
    }
    return m_value;
}

void GrammarPlacesProvider::refresh()
{
    m_started = true;
    const int request = ++m_request;
    m_loading = true;
    fireAndForget(loadInto(request));
    // A load that answered at once (an index already held) has set the value: no gap.
    if (m_loading && request == m_request && m_value) {
        m_value.reset();
        Q_EMIT changed();
    }
}

Task<> GrammarPlacesProvider::loadInto(int request)
{
    const QPointer<GrammarPlacesProvider> self(this);
    auto loading = m_deps.load();
    std::shared_ptr<const GrammarPlaces> places = co_await loading;
    // A later request supersedes this one.
    if (!self || request != m_request) {
        co_return;
    }
    m_loading = false;
    m_value = std::move(places);
    Q_EMIT changed();
}
