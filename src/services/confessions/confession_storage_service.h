#pragma once

#include "models/confession_document.h"
#include "services/confessions/confession_manifest_entry.h"
#include "services/downloads/installed_content.h"
#include "services/downloads/installed_store_links.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class Clock;
class LibrarySyncService;
class PreferenceStore;
struct ConfessionCatalogEntry;

struct ConfessionStorageDeps
{
    PreferenceStore *prefs = nullptr; // the app's store, looked up at each use
    LibrarySyncService *librarySync = nullptr;
    const Clock *clock = nullptr;
};

// The confession documents installed from the catalogue: their manifest under
// "confession_manifest" (device-wide, sorted by title), their files below the documents
// folder ("confessions/<kind>s/<id>/index.json", so a liturgy lies in "liturgys") and the
// installed documents already read, with the manifest's metadata applied. Every install
// and uninstall is saved, then notified (`changed`), then mirrored to the account's
// installed library as content type "confession" without waiting. Installing or removing
// leaves the document loader's cache alone: the caller invalidates the document there.
class ConfessionStorageService : public QObject, private InstalledStoreLinks
{
    Q_OBJECT

public:
    static inline const QString kManifestKey = QStringLiteral("confession_manifest");
    static inline const QString kFolderMarker = QStringLiteral("confessions");
    static inline const QString kContentType = QStringLiteral("confession");
    static inline const QString kDataFileName = QStringLiteral("index.json");

    static ConfessionStorageService &instance();
    ConfessionStorageService();
    explicit ConfessionStorageService(ConfessionStorageDeps deps, QObject *parent = nullptr);

    // Reads the stored manifest, moves its paths onto the current documents folder and
    // drops the installs whose data file is gone, saving when either changed it. Notifies
    // nobody. A stored text that is not a list of valid entries throws and leaves the
    // manifest empty for the run, the text as it was (a copy is kept under
    // "confession_manifest_damaged_v<n>").
    Task<> initialize();

    QList<ConfessionManifestEntry> manifest() const { return m_manifest; }
    std::optional<ConfessionManifestEntry> getEntry(const QString &id) const;

    // The installed document with the manifest's metadata, kept for the run once read;
    // nullopt when the id is not installed or its file cannot be read or decoded (not
    // kept: the next call reads again). Concurrent calls share one read.
    Task<std::optional<ConfessionDocument>> loadInstalledDocument(QString id);

    // Fetches the entry's data file (gunzipped when its URL ends in ".gz", any case) to
    // "index.json" in the document's folder and installs it. Progress runs over the
    // Content-Length and ends with 1.0 (the only report when the length is unknown). An id
    // or kind that is not one plain folder name fails before anything is written; a
    // failed download leaves the manifest and any earlier file as they were.
    Task<> downloadAndInstall(ConfessionCatalogEntry entry, std::function<void(double)> onProgress = {});
    // Adds the entry or replaces the one of its id, keeping the list sorted by title; the
    // document of that id is read again next time.
    Task<> install(ConfessionManifestEntry entry);
    // Deletes the data file and its folder (errors ignored) and the entry. An unknown id
    // changes nothing and notifies nobody.
    Task<> uninstall(QString id);

Q_SIGNALS:
    void changed();

private:
    void save();
    void pruneMissingInstalls();
    Task<std::optional<ConfessionDocument>> readInstalled(ConfessionManifestEntry entry);

    ConfessionStorageDeps m_deps;
    QList<ConfessionManifestEntry> m_manifest;
    InstalledDocumentCache<std::optional<ConfessionDocument>> m_documents;
};
