/*
 * Answers a document id from memory, an installed copy, a built-in text or a download. load looks
 * in m_documents, then in m_inFlight, and otherwise starts loadAndKeep, which runs loadUncached
 * and records the outcome. A built-in text answered before the catalogue was read is noted in
 * m_pendingRefresh, and refreshFromCatalog then updates its metadata or replaces it. invalidate
 * raises the id's number in m_generations, and work begun under an older number no longer writes
 * to m_documents. The maps have no lock, so calls belong on one thread.
 */
#include "services/confessions/confession_document_loader.h"

#include "services/assets/asset_source.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_document_codec.h"
#include "services/confessions/confession_metadata.h"
#include "services/confessions/confession_storage_service.h"
#include "services/downloads/binary_download_client.h"
#include "services/preferences/preference_store.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

// A dependency left null falls back to its singleton. The references are bound once, so whatever
// is passed in must outlive the loader.
ConfessionDocumentLoader::ConfessionDocumentLoader(BundledLookup bundledEntry, ConfessionDocumentLoaderDeps deps)
    : m_bundledEntry(std::move(bundledEntry))
    , m_catalog(deps.catalog ? *deps.catalog : ConfessionCatalogService::instance())
    , m_storage(deps.storage ? *deps.storage : ConfessionStorageService::instance())
    , m_assets(deps.assets ? *deps.assets : AssetSource::instance())
    , m_prefs(deps.prefs)
{ }

ConfessionDocumentLoader::~ConfessionDocumentLoader() = default;

// Resolved at each use and not in the constructor, so the preference singleton is first touched
// when the stale list is.
PreferenceStore &ConfessionDocumentLoader::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

Task<ConfessionDocument> ConfessionDocumentLoader::load(QString documentId)
{
    if (const auto cached = m_documents.constFind(documentId); cached != m_documents.constEnd()) {
        co_return *cached;
    }
    if (const auto running = m_inFlight.constFind(documentId); running != m_inFlight.constEnd()) {
        // A copy, because loadAndKeep removes the map's entry while callers are still waiting on
        // it.
        const SharedFuture<ConfessionDocument> joined = *running;
        co_return co_await joined;
    }
    const SharedFuture<ConfessionDocument> loading = share(loadAndKeep(documentId));
    // A load that ended before it was recorded has already kept or forgotten itself.
    if (!loading.isReady()) {
        // A finished load recorded here would not be removed again, and a failed one would be
        // handed to each later caller.
        m_inFlight.insert(documentId, loading);
    }
    co_return co_await loading;
}

Task<ConfessionDocument> ConfessionDocumentLoader::loadAndKeep(QString documentId)
{
    // Taken before the first wait and compared after it. An id never invalidated reads as 0; if
    // invalidate runs meanwhile, the number is 1 and this load keeps nothing.
    const quint64 generation = m_generations.value(documentId);
    ConfessionDocument document;
    std::exception_ptr failure;
    try {
        auto loading = loadUncached(documentId);
        document = co_await loading;
    } catch (...) {
        failure = std::current_exception();
    }
    // After an invalidation the result goes to this load's callers only.
    if (m_generations.value(documentId) == generation) {
        // Removed only under the same generation: after an invalidation the entry may belong to a
        // newer load of this id, which must not be forgotten.
        m_inFlight.remove(documentId);
        if (!failure) {
            // Stored before the refresh starts, since refreshFromCatalog gives up when the id is
            // not cached.
            m_documents.insert(documentId, document);
            if (m_pendingRefresh.remove(documentId)) {
                fireAndForget(refreshFromCatalog(documentId, generation), QStringLiteral("[ConfessionLoader] refresh"));
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return document;
}

// An installed copy wins outright, with no comparison of versions. After it the choice is between
// the built-in text and the catalogue's file: built-in 2 against catalogue 3 downloads, while 2
// against 2, or no catalogue entry, reads the built-in one.
Task<ConfessionDocument> ConfessionDocumentLoader::loadUncached(QString documentId)
{
    auto installedRead = m_storage.loadInstalledDocument(documentId);
    const std::optional<ConfessionDocument> installed = co_await installedRead;
    if (installed) {
        co_return *installed;
    }
    const std::optional<ConfessionLibraryEntry> bundled = m_bundledEntry(documentId);
    // Before the catalogue is read, a built-in copy it has not outdated is answered at once
    // and checked against the catalogue afterwards. Without a backend the known catalogue
    // is empty, not unknown, and the versions are compared below without a request.
    if (bundled && !m_catalog.knownCatalog() && !staleIds().contains(documentId)) {
        // Only a note: loadAndKeep acts on it once the text is cached, because a refresh begun
        // here could find nothing to update.
        m_pendingRefresh.insert(documentId);
        auto reading = loadBundled(*bundled, std::nullopt);
        co_return co_await reading;
    }
    auto asking = remoteEntry(documentId);
    const std::optional<ConfessionCatalogEntry> remote = co_await asking;
    if (!bundled || (remote && remote->version > bundled->version)) {
        std::optional<ConfessionDocument> downloaded;
        if (remote) {
            // A failed download is not yet an error, as an older built-in text can still answer
            // below.
            try {
                auto fetching = loadRemote(*remote);
                downloaded = co_await fetching;
            } catch (const std::exception &error) {
                debugPrint(QStringLiteral("[ConfessionLoader] %1 not downloaded: %2").arg(documentId, errorMessage(error)));
            }
        }
        if (downloaded) {
            co_return *downloaded;
        }
        if (!bundled) {
            // Also reached when the catalogue has the id but its file could not be fetched or
            // decoded; the cause is then in the log only.
            throw StateError(QStringLiteral("Unknown confession document: ") + documentId);
        }
    }
    auto reading = loadBundled(*bundled, remote);
    co_return co_await reading;
}

Task<ConfessionDocument> ConfessionDocumentLoader::loadBundled(ConfessionLibraryEntry entry, std::optional<ConfessionCatalogEntry> remote)
{
    auto reading = m_assets.loadString(entry.assetPath);
    QString text = co_await reading;
    auto decoding = decodeConfessionDocument(std::move(text));
    const ConfessionDocument document = co_await decoding;
    // The catalogue step works on the result of the built-in step, so the order of the two
    // matters.
    ConfessionMeta meta = applyBundledMeta(entry.id, document.meta);
    if (remote) {
        meta = applyCatalogMeta(meta, *remote);
    }
    co_return document.copyWith(meta);
}

Task<ConfessionDocument> ConfessionDocumentLoader::loadRemote(ConfessionCatalogEntry entry)
{
    // Kept in memory only: an installed copy is the storage's to make.
    auto reading = BinaryDownloadClient::readBytes(QUrl(entry.dataUrl));
    QByteArray bytes = co_await reading;
    // The end of the whole address is tested, so dataUrl must itself end in ".gz", with no query
    // after it, for the bytes to be unpacked.
    const bool gzipped = entry.dataUrl.toLower().endsWith(QStringLiteral(".gz"));
    auto decoding = decodeConfessionDocumentBytes(std::move(bytes), gzipped);
    const ConfessionDocument document = co_await decoding;
    co_return document.copyWith(applyCatalogMeta(document.meta, entry));
}

// Turns a failed catalogue read into nullopt, so callers cannot tell it from a catalogue without
// this id; in both cases they make do with the copy at hand.
Task<std::optional<ConfessionCatalogEntry>> ConfessionDocumentLoader::remoteEntry(QString documentId)
{
    try {
        auto asking = m_catalog.fetchEntry(documentId);
        std::optional<ConfessionCatalogEntry> entry = co_await asking;
        co_return entry;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ConfessionLoader] catalogue unavailable: %1").arg(errorMessage(error)));
    }
    co_return std::nullopt;
}

Task<> ConfessionDocumentLoader::refreshFromCatalog(QString documentId, quint64 generation)
{
    // Nobody awaits this task, so it may outlive the loader. The weak pointer lives in the
    // coroutine's own frame and can still be asked when the members are gone.
    const std::weak_ptr<bool> alive = m_alive;
    auto asking = remoteEntry(documentId);
    const std::optional<ConfessionCatalogEntry> remote = co_await asking;
    // The order matters: with the loader gone, the short circuit keeps m_generations from being
    // read.
    if (alive.expired() || m_generations.value(documentId) != generation) {
        co_return;
    }
    const std::optional<ConfessionDocument> cached = cachedDocument(documentId);
    if (!remote || !cached) {
        co_return;
    }
    const std::optional<ConfessionLibraryEntry> bundled = m_bundledEntry(documentId);
    if (bundled && remote->version <= bundled->version) {
        // The built-in text is current, so the cached body stays and only its metadata takes the
        // catalogue's values.
        m_documents.insert(documentId, cached->copyWith(applyCatalogMeta(cached->meta, *remote)));
        co_return;
    }
    // Outdated: from now on every run waits for the catalogue before answering this id.
    markStale(documentId);
    std::optional<ConfessionDocument> downloaded;
    // If this fails, the older text stays cached; the mark written beforehand makes the next run
    // ask the catalogue first.
    try {
        auto fetching = loadRemote(*remote);
        downloaded = co_await fetching;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ConfessionLoader] %1 not refreshed: %2").arg(documentId, errorMessage(error)));
    }
    // Checked again because the download was a further wait, in which the loader may have gone or
    // the id been invalidated.
    if (downloaded && !alive.expired() && m_generations.value(documentId) == generation) {
        m_documents.insert(documentId, *downloaded);
    }
}

std::optional<ConfessionDocument> ConfessionDocumentLoader::cachedDocument(const QString &documentId) const
{
    if (const auto cached = m_documents.constFind(documentId); cached != m_documents.constEnd()) {
        return *cached;
    }
    return std::nullopt;
}

void ConfessionDocumentLoader::invalidate(const QString &documentId)
{
    m_documents.remove(documentId);
    m_inFlight.remove(documentId);
    m_pendingRefresh.remove(documentId);
    // Removing the entries is not enough, as a running load or refresh would put its result back
    // at the end; the raised number prevents that. Callers already waiting still receive their
    // document.
    ++m_generations[documentId];
}

// An unreadable list counts as empty, so a load goes on: at worst an outdated built-in text is
// answered first and refreshed afterwards.
QSet<QString> ConfessionDocumentLoader::staleIds() const
{
    try {
        const std::optional<QStringList> stored = prefs().getStringList(kStaleKey);
        if (stored) {
            return QSet<QString>(stored->cbegin(), stored->cend());
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ConfessionLoader] stale list unreadable: %1").arg(errorMessage(error)));
    }
    return {};
}

void ConfessionDocumentLoader::markStale(const QString &documentId)
{
    try {
        QSet<QString> stale = staleIds();
        if (stale.contains(documentId)) {
            return;
        }
        stale.insert(documentId);
        QStringList sorted(stale.cbegin(), stale.cend());
        // A QSet has no dependable order; sorting makes the same ids give the same stored list.
        std::sort(sorted.begin(), sorted.end());
        prefs().setStringList(kStaleKey, sorted);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ConfessionLoader] stale list not written: %1").arg(errorMessage(error)));
    }
}
