#pragma once

#include "models/letters/letter_collection_entries.h"
#include "services/downloads/installed_content.h"
#include "services/downloads/installed_store_links.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class DownloadedLetterAudioStore;
class LibrarySyncService;
class PreferenceStore;

// A decoded collection document, shared by its readers.
using LetterCollectionDocument = std::shared_ptr<const Json>;

struct LetterStorageDeps
{
    PreferenceStore *prefs = nullptr; // the app's store, looked up at each use
    LibrarySyncService *librarySync = nullptr;
    DownloadedLetterAudioStore *letterAudio = nullptr; // whose records an uninstall removes
};

// The letter collections installed on the device: their manifest under
// "letter_collection_manifest" (device-wide, sorted by author), their files below the
// documents folder's "letters/<id>/" (".keep", "index.compact.json", "portrait.png") and
// their documents, decoded on demand and kept until the collection changes. Every install
// and uninstall is saved, then notified (`changed`), then mirrored to the account's
// installed library as content type "letter" without waiting.
class LetterStorageService : public QObject, private InstalledStoreLinks
{
    Q_OBJECT

public:
    static inline const QString kManifestKey = QStringLiteral("letter_collection_manifest");
    static inline const QString kFolderMarker = QStringLiteral("letters");
    static inline const QString kContentType = QStringLiteral("letter");
    static inline const QString kDataFileName = QStringLiteral("index.compact.json");

    static LetterStorageService &instance();
    LetterStorageService();
    explicit LetterStorageService(LetterStorageDeps deps, QObject *parent = nullptr);

    // Reads the stored manifest, moves its paths onto the current documents folder and
    // drops the installs whose data file is gone, saving once when either changed it.
    // Notifies nobody. A stored text that is not a list of valid entries throws and leaves
    // the manifest empty for the run (a copy is kept under
    // "letter_collection_manifest_damaged_v<n>").
    Task<> initialize();

    QList<LetterCollectionManifestEntry> manifest() const { return m_manifest; }
    std::optional<LetterCollectionManifestEntry> getEntry(const QString &id) const;

    // Adds the entry or replaces the one of its id, keeping the list sorted by author; the
    // document of that id is read again next time.
    Task<> install(LetterCollectionManifestEntry entry);
    // Deletes the narration of the collection's letters, its document and its folder
    // (errors ignored), then its entry. An unknown id changes nothing and notifies nobody.
    Task<> uninstall(QString id);

    // The decoded document of an installed collection, or null when it is not installed or
    // cannot be read (not kept: the next call reads again). Concurrent calls for one id
    // share one read.
    Task<LetterCollectionDocument> loadInstalledCollection(QString id);

    // Gives the catalogue's portrait URL to each installed collection that has no portrait
    // path; saves and notifies only when that changed one.
    Task<> adoptCatalogPortraits(QList<LetterCollectionCatalogEntry> catalog);

Q_SIGNALS:
    void changed();

private:
    void save();
    Task<LetterCollectionDocument> readDocument(LetterCollectionManifestEntry entry);

    LetterStorageDeps m_deps;
    QList<LetterCollectionManifestEntry> m_manifest;
    InstalledDocumentCache<LetterCollectionDocument> m_documents;
};
