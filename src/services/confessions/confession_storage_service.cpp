/*
 * Keeps a list of installed confession documents in memory and in step with the preference store
 * and the files on disk. initialize fills the list from the stored text, and the other methods
 * work on that list, so it has to run before lookups can find earlier installs. downloadAndInstall
 * writes the data file first and then hands a finished entry to install; uninstall goes the other
 * way. Documents are read on demand through a cache keyed by id, so code that replaces or drops an
 * entry must also forget its id there. install and uninstall share one order: list, cache, save,
 * signal, mirror.
 */
#include "services/confessions/confession_storage_service.h"

#include "services/commentary/commentary_catalog_service.h"
#include "services/confessions/confession_catalog_entry.h"
#include "services/confessions/confession_document_codec.h"
#include "services/confessions/confession_metadata.h"
#include "services/downloads/content_storage_root.h"
#include "services/downloads/stored_manifest.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/sync/library_sync_service.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/log.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

ConfessionStorageService &ConfessionStorageService::instance()
{
    static ConfessionStorageService service;
    return service;
}

ConfessionStorageService::ConfessionStorageService()
    : ConfessionStorageService(ConfessionStorageDeps{})
{ }

ConfessionStorageService::ConfessionStorageService(ConfessionStorageDeps deps, QObject *parent)
    : QObject(parent)
    , InstalledStoreLinks(deps.prefs, deps.librarySync)
    , m_deps(deps)
{ }

std::optional<ConfessionManifestEntry> ConfessionStorageService::getEntry(const QString &id) const
{
    // The result is a copy, so a coroutine can hold it across a co_await while m_manifest is being
    // replaced.
    return manifestEntryById(m_manifest, id);
}

void ConfessionStorageService::save()
{
    // The whole list is written under one key each time, so m_manifest must already be in its
    // final state when this is called.
    prefs().setString(kManifestKey, toJsonString(manifestJson(m_manifest)));
}

Task<> ConfessionStorageService::initialize()
{
    // Cleared before anything can throw or return early, so a failed or empty read cannot leave
    // entries of a previous run of this method behind.
    m_manifest.clear();
    auto reading = readStoredManifestList(&prefs(), kManifestKey, kFolderMarker, QStringLiteral("ConfessionStorage"));
    const std::optional<StoredManifestList> stored = co_await reading;
    if (!stored) {
        co_return;
    }
    // If decoding throws, the save below is not reached and the stored text is not overwritten
    // with an empty list.
    m_manifest
        = decodeStoredManifestEntries<ConfessionManifestEntry>(prefs(), kManifestKey, QStringLiteral("ConfessionStorage"), stored->list);
    if (stored->rebased) {
        save();
    }
    // Must follow the rebasing: with paths still pointing at an old documents folder, installs
    // that are present would look missing and be dropped.
    pruneMissingInstalls();
}

void ConfessionStorageService::pruneMissingInstalls()
{
    QList<ConfessionManifestEntry> kept;
    for (const ConfessionManifestEntry &entry : std::as_const(m_manifest)) {
        if (QFileInfo::exists(entry.dataPath)) {
            kept.append(entry);
        } else {
            m_documents.forget(entry.id);
        }
    }
    // kept is a subset of the manifest, so equal sizes mean that nothing was dropped. With three
    // entries and one file gone, 2 != 3 and the shorter list is saved; otherwise no write happens.
    if (kept.size() != m_manifest.size()) {
        m_manifest = std::move(kept);
        save();
    }
}

Task<std::optional<ConfessionDocument>> ConfessionStorageService::loadInstalledDocument(QString id)
{
    const std::optional<ConfessionManifestEntry> entry = getEntry(id);
    if (!entry) {
        co_return std::nullopt;
    }
    // The entry is captured by value because the read may still run after m_manifest has changed.
    // The lambda is not a coroutine itself: it passes a copy to readInstalled, whose frame then
    // owns it, so the lambda may be destroyed while the read is suspended.
    std::function<Task<std::optional<ConfessionDocument>>()> read = [this, entry = *entry] { return readInstalled(entry); };
    auto loading = m_documents.load(id, std::move(read));
    co_return co_await loading;
}

Task<std::optional<ConfessionDocument>> ConfessionStorageService::readInstalled(ConfessionManifestEntry entry)
{
    try {
        QByteArray bytes;
        if (!FileWrites::readAll(entry.dataPath, &bytes)) {
            // Thrown so that a read failure takes the same path as a decoding failure: one log
            // line and nullopt.
            throw StateError(QStringLiteral("Cannot read %1").arg(entry.dataPath));
        }
        // The download is stored as it came: a malformed UTF-8 sequence reads as U+FFFD.
        auto decoding = decodeConfessionDocumentBytes(bytes, false);
        const ConfessionDocument document = co_await decoding;
        // The manifest's metadata is laid over what the file says about itself, so the document
        // agrees with its list entry.
        co_return document.copyWith(applyManifestMeta(document.meta, entry));
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ConfessionStorage] %1 unreadable: %2").arg(entry.id, errorMessage(error)));
        co_return std::nullopt;
    }
}

Task<> ConfessionStorageService::downloadAndInstall(ConfessionCatalogEntry entry, std::function<void(double)> onProgress)
{
    // Both become folder names: text from the backend must not lead the files elsewhere.
    for (const QString &name : {entry.id, entry.kind}) {
        if (!CommentaryCatalogDetail::isPlainFolderName(name)) {
            throw ArgumentError(QStringLiteral("Invalid confession folder name: \"%1\"").arg(name));
        }
    }
    auto asking = currentDocumentsDir();
    const std::optional<QString> documents = co_await asking;
    if (!documents) {
        throw StateError(QStringLiteral("No documents folder to install confessions in"));
    }
    // kFolderMarker must stay the marker that initialize passes to readStoredManifestList, which
    // uses it to move stored paths. Kind "creed" and id "nicene" give
    // "<documents>/confessions/creeds/nicene".
    const QString folder = *documents + QLatin1Char('/') + kFolderMarker + QLatin1Char('/') + entry.kind + QStringLiteral("s/") + entry.id;
    // mkpath also succeeds when the folder exists, so installing an id again passes here.
    if (!QDir().mkpath(folder)) {
        throw StateError(QStringLiteral("Cannot create %1").arg(folder));
    }
    const QString dataPath = folder + QLatin1Char('/') + kDataFileName;

    // The fetch reports over the Content-Length (and 1.0 at the end of a gzip file); the
    // install always ends on 1.0, once.
    auto lastReported = std::make_shared<double>(-1.0);
    // Stays empty when the caller wants no progress.
    std::function<void(double)> reporting;
    if (onProgress) {
        // The callback and this coroutine share lastReported through the pointer, so the check
        // after the download sees the last fraction sent.
        reporting = [onProgress, lastReported](double fraction) {
            *lastReported = fraction;
            onProgress(fraction);
        };
    }
    auto storing = storeCatalogFile(QUrl(entry.dataUrl), dataPath, reporting);
    co_await storing;
    // Reports ending at 0.97 get a closing 1.0, and so does a download that reported nothing
    // (still -1.0); one that already ended on 1.0 gets no second.
    if (onProgress && *lastReported != 1.0) {
        onProgress(1.0);
    }

    // Reached only after the file is stored: a failed download throws above, so the manifest does
    // not gain an entry without its data.
    ConfessionManifestEntry installed;
    installed.id = entry.id;
    installed.title = entry.title;
    installed.abbreviation = entry.abbreviation;
    installed.kind = entry.kind;
    installed.tradition = entry.tradition;
    installed.period = entry.period;
    installed.source = entry.source;
    installed.sourceUrl = entry.sourceUrl;
    installed.description = entry.description;
    installed.dataPath = dataPath;
    installed.installedAt = (m_deps.clock ? *m_deps.clock : Clock::system()).nowMs();
    installed.version = entry.version;
    // Measured on the stored file, so for a gzip download this is the unpacked size, not the
    // number of bytes transferred.
    installed.fileSizeBytes = QFileInfo(dataPath).size();
    auto installing = install(installed);
    co_await installing;
}

Task<> ConfessionStorageService::install(ConfessionManifestEntry entry)
{
    m_manifest = manifestWith(
        m_manifest, entry, [](const ConfessionManifestEntry &a, const ConfessionManifestEntry &b) { return a.title < b.title; });
    // Forgotten before the signal, so a listener that reloads the document at once does not get
    // the one cached before this install.
    m_documents.forget(entry.id);
    save();
    Q_EMIT changed();
    // Not awaited: the install is complete locally and does not depend on the account's library
    // answering.
    fireAndForget(librarySync().recordInstall(kContentType, entry.id), QStringLiteral("[ConfessionStorage] mirror"));
    // Without this statement the function would contain no coroutine keyword and could not produce
    // its Task.
    co_return;
}

Task<> ConfessionStorageService::uninstall(QString id)
{
    // This copy keeps the data path available after the entry has left the manifest.
    const std::optional<ConfessionManifestEntry> entry = getEntry(id);
    if (!entry) {
        co_return;
    }
    // Deletion errors do not keep the entry: it goes in any case.
    removeInstalledFiles(entry->dataPath);
    m_manifest = manifestWithout(m_manifest, id);
    m_documents.forget(id);
    save();
    Q_EMIT changed();
    fireAndForget(librarySync().recordUninstall(kContentType, id), QStringLiteral("[ConfessionStorage] mirror"));
}
