/*
 * Holds the list of installed letter collections in memory and writes it back whole to the
 * preference store when it changes. The list is filled by initialize; install, uninstall and
 * adoptCatalogPortraits then edit it, save it and emit changed, in that order, so a listener finds
 * the new list both in memory and in the store. Documents are read through a cache keyed by id,
 * which install and uninstall clear for the id they touch.
 */
#include "services/letters/letter_storage_service.h"

#include "services/downloads/stored_manifest.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "services/letters/letter_collection_audio.h"
#include "services/preferences/preference_store.h"
#include "services/sync/library_sync_service.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/json_decode.h"
#include "utils/log.h"

#include <QFileInfo>

LetterStorageService &LetterStorageService::instance()
{
    static LetterStorageService service;
    return service;
}

LetterStorageService::LetterStorageService()
    : LetterStorageService(LetterStorageDeps{})
{ }

// The base takes the preference and sync links; of the kept m_deps only letterAudio is read here.
LetterStorageService::LetterStorageService(LetterStorageDeps deps, QObject *parent)
    : QObject(parent)
    , InstalledStoreLinks(deps.prefs, deps.librarySync)
    , m_deps(deps)
{ }

std::optional<LetterCollectionManifestEntry> LetterStorageService::getEntry(const QString &id) const
{
    return manifestEntryById(m_manifest, id);
}

void LetterStorageService::save()
{
    prefs().setString(kManifestKey, toJsonString(manifestJson(m_manifest)));
}

Task<> LetterStorageService::initialize()
{
    // Cleared before anything below can throw, so a second run does not append to the entries of
    // the first.
    m_manifest.clear();
    m_documents.clear();
    auto reading = readStoredManifestList(&prefs(), kManifestKey, kFolderMarker, QStringLiteral("LetterStorage"));
    const std::optional<StoredManifestList> stored = co_await reading;
    if (!stored) {
        co_return;
    }
    const QList<LetterCollectionManifestEntry> entries
        = decodeStoredManifestEntries<LetterCollectionManifestEntry>(prefs(), kManifestKey, QStringLiteral("LetterStorage"), stored->list);
    bool dropped = false;
    for (const LetterCollectionManifestEntry &entry : entries) {
        if (QFileInfo::exists(entry.dataPath)) {
            m_manifest.append(entry);
        } else {
            dropped = true;
        }
    }
    // A manifest that came through unchanged is not written back.
    if (dropped || stored->rebased) {
        save();
    }
}

Task<> LetterStorageService::install(LetterCollectionManifestEntry entry)
{
    // Copied first, because the entry is moved away in the next statement and the id is still
    // needed for the cache and the mirror.
    const QString id = entry.id;
    m_manifest = manifestWith(m_manifest, std::move(entry),
        [](const LetterCollectionManifestEntry &a, const LetterCollectionManifestEntry &b) { return a.author < b.author; });
    // An update keeps the id, so a document cached under it would belong to the replaced install.
    m_documents.forget(id);
    save();
    Q_EMIT changed();
    fireAndForget(librarySync().recordInstall(kContentType, id), QStringLiteral("[LetterStorage] mirror"));
    co_return;
}

Task<> LetterStorageService::uninstall(QString id)
{
    // This is a copy, so its path stays usable across the await below even if the list changes
    // meanwhile.
    const std::optional<LetterCollectionManifestEntry> entry = getEntry(id);
    if (!entry) {
        co_return;
    }
    // Deletion errors do not keep the entry: it goes in any case.
    if (QFileInfo::exists(entry->dataPath)) {
        // The narration goes before the files: this step works from dataPath, which
        // removeInstalledFiles then clears away.
        DownloadedLetterAudioStore &audio = m_deps.letterAudio ? *m_deps.letterAudio : DownloadedLetterAudioStore::instance();
        auto removingAudio = removeCollectionAudio(entry->dataPath, audio);
        co_await removingAudio;
    }
    removeInstalledFiles(entry->dataPath);
    m_manifest = manifestWithout(m_manifest, id);
    m_documents.forget(id);
    save();
    Q_EMIT changed();
    fireAndForget(librarySync().recordUninstall(kContentType, id), QStringLiteral("[LetterStorage] mirror"));
}

Task<LetterCollectionDocument> LetterStorageService::loadInstalledCollection(QString id)
{
    const std::optional<LetterCollectionManifestEntry> entry = getEntry(id);
    if (!entry) {
        co_return LetterCollectionDocument();
    }
    // The closure holds its own copy of the entry, so the read does not depend on the manifest
    // staying as it is.
    std::function<Task<LetterCollectionDocument>()> read = [this, entry = *entry] { return readDocument(entry); };
    auto loading = m_documents.load(id, std::move(read));
    co_return co_await loading;
}

Task<LetterCollectionDocument> LetterStorageService::readDocument(LetterCollectionManifestEntry entry)
{
    try {
        QByteArray bytes;
        if (!FileWrites::readAll(entry.dataPath, &bytes)) {
            // Thrown to the handler below, so a file that cannot be read and a text that cannot be
            // decoded end alike: logged, with a null document.
            throw StateError(QStringLiteral("Cannot read %1").arg(entry.dataPath));
        }
        auto decoding = decodeJsonMap(QString::fromUtf8(bytes));
        Json document = co_await decoding;
        co_return std::make_shared<const Json>(std::move(document));
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LetterStorage] %1 unreadable: %2").arg(entry.id, errorMessage(error)));
        co_return LetterCollectionDocument();
    }
}

Task<> LetterStorageService::adoptCatalogPortraits(QList<LetterCollectionCatalogEntry> catalog)
{
    // Missing and empty URLs stay out, so they can neither count as a change nor set an empty
    // path. For a repeated id the later catalogue entry wins.
    QHash<QString, QString> portraits;
    for (const LetterCollectionCatalogEntry &entry : catalog) {
        if (entry.portraitUrl && !entry.portraitUrl->isEmpty()) {
            portraits.insert(entry.id, *entry.portraitUrl);
        }
    }
    bool changedAny = false;
    for (LetterCollectionManifestEntry &entry : m_manifest) {
        const auto portrait = portraits.constFind(entry.id);
        if (portrait != portraits.constEnd() && (!entry.portraitPath || entry.portraitPath->isEmpty())) {
            entry.portraitPath = *portrait;
            changedAny = true;
        }
    }
    if (changedAny) {
        save();
        Q_EMIT changed();
    }
    co_return;
}
