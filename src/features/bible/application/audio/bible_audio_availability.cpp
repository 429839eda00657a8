/*
 * Caches its answers as shared futures, so that callers who ask at the same time wait on one piece
 * of work. A question passes from translationHasAudio to settleHasAudio, which decides whether the
 * answer stays cached, and on to computeHasAudio, which asks the sources. One generation number
 * guards both caches: clear() raises it, and work begun under an older number still answers its
 * callers but no longer removes anything from the caches.
 */
#include "features/bible/application/audio/bible_audio_availability.h"

#include "services/bible_audio/api_bible_audio_service.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/connectivity/connectivity_store.h"

BibleAudioAvailability::BibleAudioAvailability(Deps deps, QObject *parent)
    : QObject(parent)
    , m_deps(deps)
{
    if (!m_deps.catalog) {
        m_deps.catalog = &BibleAudioCatalogService::instance();
    }
    if (!m_deps.storage) {
        m_deps.storage = &BibleAudioStorageService::instance();
    }
    if (!m_deps.online) {
        m_deps.online = &ApiBibleAudioService::instance();
    }
    connect(m_deps.storage, &BibleAudioStorageService::changed, this, &BibleAudioAvailability::clear);
    if (m_deps.connectivity) {
        m_wasOnline = m_deps.connectivity->online();
        connect(m_deps.connectivity, &ConnectivityStore::changed, this, [this] {
            // Only the step from offline to online clears; losing the connection, or a
            // notification without a change, leaves the kept answers in place.
            const bool online = m_deps.connectivity->online();
            const bool cameBack = online && !m_wasOnline;
            m_wasOnline = online;
            if (cameBack) {
                clear();
            }
        });
    }
}

BibleAudioAvailability::~BibleAudioAvailability() = default;

void BibleAudioAvailability::clear()
{
    // The number rises before the caches are emptied and the signal goes out last, so a listener
    // that asks again from its slot starts new work instead of finding an old answer.
    ++m_generation;
    m_catalog.reset();
    m_hasAudio.clear();
    Q_EMIT changed();
}

// The generation is the one in which the read began. If clear() ran during the wait, m_catalog may
// hold a newer read, which a late failure must not drop.
Task<BibleAudioCatalogService::CatalogRead> BibleAudioAvailability::loadCatalog(quint64 generation)
{
    QPointer<BibleAudioAvailability> self(this);
    auto reading = m_deps.catalog->readCatalog();
    BibleAudioCatalogService::CatalogRead read = co_await reading;
    // A read that failed is answered to its callers but not kept.
    if (self && !read.complete && self->m_generation == generation) {
        self->m_catalog.reset();
    }
    co_return read;
}

SharedFuture<BibleAudioCatalogService::CatalogRead> BibleAudioAvailability::catalogRead()
{
    if (!m_catalog) {
        const quint64 generation = m_generation;
        auto future = share(loadCatalog(generation));
        // A read that finished at once and failed must not be kept either.
        if (!(future.isReady() && !future.hasError() && !future.state()->value->complete)) {
            m_catalog = future;
        }
        return future;
    }
    return *m_catalog;
}

Task<QList<BibleAudioCatalogEntry>> BibleAudioAvailability::catalog()
{
    const auto future = catalogRead();
    const BibleAudioCatalogService::CatalogRead read = co_await future;
    co_return read.entries;
}

Task<std::optional<BibleAudioCatalogEntry>> BibleAudioAvailability::downloadableFor(QString translationId)
{
    const auto future = catalogRead();
    const BibleAudioCatalogService::CatalogRead read = co_await future;
    co_return BibleAudioCatalogService::entryFor(read.entries, translationId);
}

Task<BibleAudioAvailability::Answer> BibleAudioAvailability::computeHasAudio(QString translationId)
{
    QPointer<BibleAudioAvailability> self(this);
    if (m_deps.storage->hasAnyInstalled(translationId)) {
        co_return Answer{true, true};
    }
    Answer answer;
    const auto future = catalogRead();
    const BibleAudioCatalogService::CatalogRead read = co_await future;
    if (BibleAudioCatalogService::entryFor(read.entries, translationId)) {
        co_return Answer{true, true};
    }
    // A "no" drawn from an incomplete catalogue is marked as not to be kept, and the mark stays
    // even when the online service then answers.
    answer.keep = read.complete;
    if (!self) {
        co_return answer;
    }
    const auto bibleId = ApiBibleAudioService::onlineAudioBibleIdFor(translationId);
    if (!bibleId) {
        co_return answer;
    }
    auto asking = m_deps.online->hasAudio(*bibleId);
    answer.value = co_await asking;
    co_return answer;
}

Task<bool> BibleAudioAvailability::settleHasAudio(QString translationId, quint64 generation)
{
    QPointer<BibleAudioAvailability> self(this);
    Answer answer;
    try {
        auto computing = computeHasAudio(translationId);
        answer = co_await computing;
    } catch (...) {
        // An error counts as no audio for this call only; it is not kept, so a later question
        // tries again.
        answer = Answer{false, false};
    }
    if (self && !answer.keep && self->m_generation == generation) {
        self->m_hasAudio.remove(translationId);
    }
    co_return answer.value;
}

Task<bool> BibleAudioAvailability::translationHasAudio(QString translationId)
{
    auto cached = m_hasAudio.constFind(translationId);
    if (cached == m_hasAudio.constEnd()) {
        auto future = share(settleHasAudio(translationId, m_generation));
        // Work that finished at once has already passed the removal in settleHasAudio, so
        // inserting it now could keep an answer meant to be dropped.
        if (!future.isReady()) {
            m_hasAudio.insert(translationId, future);
        }
        co_return co_await future;
    }
    // A copy of the future, because clear() may empty the hash while this call waits.
    const SharedFuture<bool> future = *cached;
    co_return co_await future;
}
