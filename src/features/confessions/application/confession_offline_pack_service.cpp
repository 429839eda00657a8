#include "features/confessions/application/confession_offline_pack_service.h"

#include "features/confessions/application/confession_audio_download_service.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"

namespace {

const QString kOfflinePackTag = QStringLiteral("[ConfessionOfflinePack] ");

} // namespace

ConfessionOfflinePackService &ConfessionOfflinePackService::instance()
{
    static ConfessionOfflinePackService service;
    return service;
}

ConfessionOfflinePackService::ConfessionOfflinePackService()
    : ConfessionOfflinePackService(ConfessionOfflinePackDeps{})
{ }

ConfessionOfflinePackService::ConfessionOfflinePackService(ConfessionOfflinePackDeps deps)
    : m_deps(deps)
    , m_clock(deps.clock ? *deps.clock : Clock::system())
{ }

ConfessionOfflinePackService::~ConfessionOfflinePackService() = default;

ConfessionStorageService &ConfessionOfflinePackService::storage() const
{
    return m_deps.storage ? *m_deps.storage : ConfessionStorageService::instance();
}

ConfessionLibraryService &ConfessionOfflinePackService::library() const
{
    return m_deps.library ? *m_deps.library : ConfessionLibraryService::instance();
}

ConfessionCatalogService &ConfessionOfflinePackService::catalog() const
{
    return m_deps.catalog ? *m_deps.catalog : ConfessionCatalogService::instance();
}

ConfessionAudioDownloadService &ConfessionOfflinePackService::audio() const
{
    return m_deps.audio ? *m_deps.audio : ConfessionAudioDownloadService::instance();
}

bool ConfessionOfflinePackService::isTextInstalled(const QString &documentId) const
{
    return storage().getEntry(documentId).has_value();
}

bool ConfessionOfflinePackService::isTextOffline(const QString &documentId) const
{
    return ConfessionLibraryService::bundledEntryById(documentId).has_value() || isTextInstalled(documentId);
}

Task<> ConfessionOfflinePackService::downloadTextOnly(ConfessionCatalogEntry entry)
{
    const QString id = entry.id;
    auto installing = storage().downloadAndInstall(std::move(entry));
    co_await installing;
    library().invalidateDocument(id);
}

Task<bool> ConfessionOfflinePackService::ensureTextInstalled(QString documentId, std::optional<ConfessionCatalogEntry> entry)
{
    if (isTextOffline(documentId)) {
        co_return true;
    }
    try {
        if (!entry) {
            auto fetching = catalog().fetchEntry(documentId);
            entry = co_await fetching;
        }
        if (!entry) {
            co_return false;
        }
        auto installing = downloadTextOnly(std::move(*entry));
        co_await installing;
        co_return true;
    } catch (const std::exception &error) {
        debugPrint(kOfflinePackTag + QStringLiteral("text of %1 not installed: %2").arg(documentId, errorMessage(error)));
        co_return false;
    }
}

Task<bool> ConfessionOfflinePackService::downloadAudioOnly(
    QString documentId, std::function<void(double)> onProgress, std::optional<ConfessionCatalogEntry> entry)
{
    auto ensuring = ensureTextInstalled(documentId, std::move(entry));
    if (!co_await ensuring) {
        co_return false;
    }
    try {
        auto loading = library().loadDocument(documentId);
        ConfessionDocument document = co_await loading;
        const qint64 startedAtMs = m_clock.nowMs();
        auto downloading = audio().download(std::move(document), startedAtMs, std::move(onProgress));
        const std::optional<DownloadedConfessionAudio> record = co_await downloading;
        co_return record.has_value();
    } catch (const std::exception &error) {
        debugPrint(kOfflinePackTag + QStringLiteral("narration of %1 not downloaded: %2").arg(documentId, errorMessage(error)));
        co_return false;
    }
}

Task<> ConfessionOfflinePackService::removeText(QString documentId)
{
    if (!isTextInstalled(documentId)) {
        co_return;
    }
    auto removing = storage().uninstall(documentId);
    co_await removing;
    library().invalidateDocument(documentId);
}

Task<> ConfessionOfflinePackService::removeAudio(QString documentId)
{
    auto deleting = audio().deleteDownload(std::move(documentId));
    co_await deleting;
}
