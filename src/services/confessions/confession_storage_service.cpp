#include "services/confessions/confession_storage_service.h"

#include "features/confessions/domain/confession_document_codec.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/confessions/confession_catalog_entry.h"
#include "services/confessions/confession_metadata.h"
#include "services/downloads/content_storage_root.h"
#include "services/downloads/stored_manifest.h"
#include "services/preferences/preference_store.h"
#include "services/sync/library_sync_service.h"
#include "shared/state/per_user_json_store.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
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
    , m_deps(deps)
{ }

PreferenceStore &ConfessionStorageService::prefs() const
{
    return m_deps.prefs ? *m_deps.prefs : PreferenceStore::instance();
}

LibrarySyncService &ConfessionStorageService::librarySync() const
{
    return m_deps.librarySync ? *m_deps.librarySync : LibrarySyncService::instance();
}

std::optional<ConfessionManifestEntry> ConfessionStorageService::getEntry(const QString &id) const
{
    for (const ConfessionManifestEntry &entry : m_manifest) {
        if (entry.id == id) {
            return entry;
        }
    }
    return std::nullopt;
}

void ConfessionStorageService::save()
{
    Json list = Json::array();
    for (const ConfessionManifestEntry &entry : std::as_const(m_manifest)) {
        list.push_back(entry.toJson());
    }
    prefs().setString(kManifestKey, toJsonString(list));
}

void ConfessionStorageService::forget(const QString &id)
{
    m_documents.remove(id);
    m_inFlight.remove(id);
}

QCoro::Task<> ConfessionStorageService::initialize()
{
    m_manifest.clear();
    auto reading = readStoredManifestList(&prefs(), kManifestKey, kFolderMarker, QStringLiteral("ConfessionStorage"));
    const std::optional<StoredManifestList> stored = co_await reading;
    if (!stored) {
        co_return;
    }
    m_manifest = decodeStoredManifestEntries<ConfessionManifestEntry>(prefs(), kManifestKey, QStringLiteral("ConfessionStorage"), stored->list);
    if (stored->rebased) {
        save();
    }
    pruneMissingInstalls();
}

void ConfessionStorageService::pruneMissingInstalls()
{
    QList<ConfessionManifestEntry> kept;
    for (const ConfessionManifestEntry &entry : std::as_const(m_manifest)) {
        if (QFileInfo::exists(entry.dataPath)) {
            kept.append(entry);
        } else {
            forget(entry.id);
        }
    }
    if (kept.size() != m_manifest.size()) {
        m_manifest = std::move(kept);
        save();
    }
}

QCoro::Task<std::optional<ConfessionDocument>> ConfessionStorageService::loadInstalledDocument(QString id)
{
    const std::optional<ConfessionManifestEntry> entry = getEntry(id);
    if (!entry) {
        co_return std::nullopt;
    }
    if (const auto cached = m_documents.constFind(id); cached != m_documents.constEnd()) {
        co_return std::optional<ConfessionDocument>(*cached);
    }
    if (const auto running = m_inFlight.constFind(id); running != m_inFlight.constEnd()) {
        const SharedFuture<std::optional<ConfessionDocument>> joined = *running;
        co_return co_await joined;
    }
    const SharedFuture<std::optional<ConfessionDocument>> started = share(readInstalled(*entry));
    m_inFlight.insert(id, started);
    const std::optional<ConfessionDocument> document = co_await started;
    // An install or uninstall while it read replaced this read: its result is stale.
    if (const auto current = m_inFlight.constFind(id); current != m_inFlight.constEnd() && current->state() == started.state()) {
        m_inFlight.remove(id);
        if (document) {
            m_documents.insert(id, *document);
        }
    }
    co_return document;
}

QCoro::Task<std::optional<ConfessionDocument>> ConfessionStorageService::readInstalled(ConfessionManifestEntry entry)
{
    try {
        QByteArray bytes;
        if (!FileWrites::readAll(entry.dataPath, &bytes)) {
            throw StateError(QStringLiteral("Cannot read %1").arg(entry.dataPath));
        }
        // The download is stored as it came: a malformed UTF-8 sequence reads as U+FFFD.
        auto decoding = decodeConfessionDocumentBytes(bytes, false);
        const ConfessionDocument document = co_await decoding;
        co_return document.copyWith(applyManifestMeta(document.meta, entry));
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ConfessionStorage] %1 unreadable: %2").arg(entry.id, errorMessage(error)));
        co_return std::nullopt;
    }
}

QCoro::Task<> ConfessionStorageService::downloadAndInstall(ConfessionCatalogEntry entry, std::function<void(double)> onProgress)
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
    const QString folder = *documents + QLatin1Char('/') + kFolderMarker + QLatin1Char('/') + entry.kind + QStringLiteral("s/") + entry.id;
    if (!QDir().mkpath(folder)) {
        throw StateError(QStringLiteral("Cannot create %1").arg(folder));
    }
    const QString dataPath = folder + QLatin1Char('/') + kDataFileName;

    // The fetch reports over the Content-Length (and 1.0 at the end of a gzip file); the
    // install always ends on 1.0, once.
    auto lastReported = std::make_shared<double>(-1.0);
    std::function<void(double)> reporting;
    if (onProgress) {
        reporting = [onProgress, lastReported](double fraction) {
            *lastReported = fraction;
            onProgress(fraction);
        };
    }
    auto storing = storeCatalogFile(QUrl(entry.dataUrl), dataPath, reporting);
    co_await storing;
    if (onProgress && *lastReported != 1.0) {
        onProgress(1.0);
    }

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
    installed.fileSizeBytes = QFileInfo(dataPath).size();
    auto installing = install(installed);
    co_await installing;
}

QCoro::Task<> ConfessionStorageService::install(ConfessionManifestEntry entry)
{
    QList<ConfessionManifestEntry> next;
    for (const ConfessionManifestEntry &existing : std::as_const(m_manifest)) {
        if (existing.id != entry.id) {
            next.append(existing);
        }
    }
    next.append(entry);
    std::stable_sort(
        next.begin(), next.end(), [](const ConfessionManifestEntry &a, const ConfessionManifestEntry &b) { return a.title < b.title; });
    m_manifest = std::move(next);
    forget(entry.id);
    save();
    Q_EMIT changed();
    fireAndForget(librarySync().recordInstall(kContentType, entry.id), QStringLiteral("[ConfessionStorage] mirror"));
    co_return;
}

QCoro::Task<> ConfessionStorageService::uninstall(QString id)
{
    const std::optional<ConfessionManifestEntry> entry = getEntry(id);
    if (!entry) {
        co_return;
    }
    // Deletion errors do not keep the entry: it goes in any case.
    if (QFileInfo::exists(entry->dataPath)) {
        QFile::remove(entry->dataPath);
    }
    const QString folder = QFileInfo(entry->dataPath).absolutePath();
    if (QFileInfo::exists(folder)) {
        QDir(folder).removeRecursively();
    }
    QList<ConfessionManifestEntry> next;
    for (const ConfessionManifestEntry &existing : std::as_const(m_manifest)) {
        if (existing.id != id) {
            next.append(existing);
        }
    }
    m_manifest = std::move(next);
    forget(id);
    save();
    Q_EMIT changed();
    fireAndForget(librarySync().recordUninstall(kContentType, id), QStringLiteral("[ConfessionStorage] mirror"));
}
