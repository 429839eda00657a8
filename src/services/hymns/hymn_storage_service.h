#pragma once

#include "models/hymns/hymnal_entries.h"
#include "services/downloads/installed_content.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class HymnScoreCache;
class LibrarySyncService;
class PreferenceStore;

using HymnalDataPtr = std::shared_ptr<const Json>;

struct HymnStorageDeps
{
    PreferenceStore *prefs = nullptr; // the app's store, looked up at each use
    LibrarySyncService *librarySync = nullptr;
    HymnScoreCache *scores = nullptr;
};

// The hymnals installed on the device: their manifest under "hymnal_manifest"
// (device-wide, sorted by name), their files below the documents folder's "hymnals/<id>/"
// and their data files, decoded on demand and kept until the hymnal changes. Every
// install and uninstall is saved, then notified (`changed`), then mirrored to the
// account's installed library as content type "hymn" without waiting.
class HymnStorageService : public QObject
{
    Q_OBJECT

public:
    static inline const QString kManifestKey = QStringLiteral("hymnal_manifest");
    static inline const QString kFolderMarker = QStringLiteral("hymnals");
    static inline const QString kContentType = QStringLiteral("hymn");

    static HymnStorageService &instance();
    HymnStorageService();
    explicit HymnStorageService(HymnStorageDeps deps, QObject *parent = nullptr);

    // Reads the stored manifest, moves its paths onto the current documents folder and
    // drops the installs whose data file is gone, saving when either changed it. Notifies
    // nobody. A stored text that does not decode throws and leaves the manifest empty
    // (a copy is kept under "hymnal_manifest_damaged_v<n>").
    Task<> initialize();

    const QList<HymnalManifestEntry> &manifest() const { return m_manifest; }
    std::optional<HymnalManifestEntry> getEntry(const QString &id) const;

    // Adds the entry or replaces the one of its id, keeping the list sorted by name; the
    // data of that id is read again next time.
    Task<> install(HymnalManifestEntry entry);
    // Removes the cached scores of the hymnal's hymns, its files and its entry. An unknown
    // id changes nothing and notifies nobody.
    Task<> uninstall(QString id);

    // The decoded data file of an installed hymnal, or null when it is not installed or
    // cannot be read (a failure is not kept: the next call reads again). Concurrent calls
    // for one id share one read.
    Task<HymnalDataPtr> loadInstalledHymnal(QString id);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;
    void save();
    Task<HymnalDataPtr> readData(QString id);

    HymnStorageDeps m_deps;
    QList<HymnalManifestEntry> m_manifest;
    InstalledDocumentCache<HymnalDataPtr> m_data;
};
