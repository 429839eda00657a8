#pragma once

#include "models/confession_document.h"
#include "services/confessions/confession_library_entry.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AssetSource;
class ConfessionCatalogService;
class ConfessionStorageService;
class PreferenceStore;
struct ConfessionCatalogEntry;

struct ConfessionDocumentLoaderDeps
{
    ConfessionCatalogService *catalog = nullptr; // default: ConfessionCatalogService::instance()
    ConfessionStorageService *storage = nullptr; // default: ConfessionStorageService::instance()
    AssetSource *assets = nullptr; // default: AssetSource::instance()
    PreferenceStore *prefs = nullptr; // the app's store, looked up at each use
};

// Turns a document id into its document, from the installed copy when there is one, else
// the built-in copy or the catalogue's, whichever is newer. A built-in document the
// catalogue has not outdated is answered at once, without waiting for the network, when
// the catalogue has not been read yet in this run; the catalogue is read afterwards and
// the cached copy brought up to it (a newer version downloaded in its place, else its
// metadata). Which built-in documents the catalogue has outdated is remembered across runs
// under "confession_bundled_stale_v1" (device-wide, sorted), so that those wait for the
// catalogue next time. Loaded documents stay cached for the run; concurrent loads of one
// id share one read and decode; a failed load is not remembered.
class ConfessionDocumentLoader
{
public:
    static inline const QString kStaleKey = QStringLiteral("confession_bundled_stale_v1");

    // The built-in entry of an id whose copy can be read, or nullopt.
    using BundledLookup = std::function<std::optional<ConfessionLibraryEntry>(const QString &id)>;

    ConfessionDocumentLoader(BundledLookup bundledEntry, ConfessionDocumentLoaderDeps deps);
    ~ConfessionDocumentLoader();

    // Fails with StateError "Unknown confession document: <id>" when the document is not
    // installed, not built in, and not in the catalogue or its download fails; with the
    // read or decode error of a built-in copy that cannot be read.
    Task<ConfessionDocument> load(QString documentId);
    // The document once loaded in this run, without loading.
    std::optional<ConfessionDocument> cachedDocument(const QString &documentId) const;
    // Forgets the document and any load or refresh of it under way, so the next load reads
    // it again (after an install, an update or a removal).
    void invalidate(const QString &documentId);

private:
    Task<ConfessionDocument> loadAndKeep(QString documentId);
    Task<ConfessionDocument> loadUncached(QString documentId);
    Task<ConfessionDocument> loadBundled(ConfessionLibraryEntry entry, std::optional<ConfessionCatalogEntry> remote);
    Task<ConfessionDocument> loadRemote(ConfessionCatalogEntry entry);
    Task<std::optional<ConfessionCatalogEntry>> remoteEntry(QString documentId);
    Task<> refreshFromCatalog(QString documentId, quint64 generation);
    QSet<QString> staleIds() const;
    void markStale(const QString &documentId);
    PreferenceStore &prefs() const;

    BundledLookup m_bundledEntry;
    ConfessionCatalogService &m_catalog;
    ConfessionStorageService &m_storage;
    AssetSource &m_assets;
    PreferenceStore *m_prefs;
    QSet<QString> m_pendingRefresh;
    QHash<QString, ConfessionDocument> m_documents;
    QHash<QString, SharedFuture<ConfessionDocument>> m_inFlight;
    // Counts the invalidations of each id: a load or refresh that started before one keeps
    // its result to itself.
    QHash<QString, quint64> m_generations;
    // Lets a detached refresh see that the loader is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
