#include "services/downloads/library_recovery_service.h"

#include "services/confessions/confession_storage_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/storage/commentary_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/sync/library_sync_service.h"

LibraryRecoveryService &LibraryRecoveryService::instance()
{
    static LibraryRecoveryService service;
    return service;
}

LibraryRecoveryService::LibraryRecoveryService(LibrarySyncService *sync)
    : m_sync(sync)
{ }

QCoro::Task<int> LibraryRecoveryService::backfillInstalledToServer()
{
    LibrarySyncService &sync = m_sync ? *m_sync : LibrarySyncService::instance();
    auto fetching = sync.fetchInstalled();
    const QList<InstalledLibraryItem> remote = co_await fetching;
    int recorded = 0;
    for (const CommentaryManifestEntry &entry : CommentaryStorageService::instance().manifest()) {
        const InstalledLibraryItem item{CommentaryStorageService::kContentType, entry.id};
        if (remote.contains(item)) {
            continue;
        }
        auto recording = sync.recordInstall(item.contentType, item.itemId);
        co_await recording;
        ++recorded;
    }
    for (const HymnalManifestEntry &entry : HymnStorageService::instance().manifest()) {
        const InstalledLibraryItem item{HymnStorageService::kContentType, entry.id};
        if (remote.contains(item)) {
            continue;
        }
        auto recording = sync.recordInstall(item.contentType, item.itemId);
        co_await recording;
        ++recorded;
    }
    for (const LetterCollectionManifestEntry &entry : LetterStorageService::instance().manifest()) {
        const InstalledLibraryItem item{LetterStorageService::kContentType, entry.id};
        if (remote.contains(item)) {
            continue;
        }
        auto recording = sync.recordInstall(item.contentType, item.itemId);
        co_await recording;
        ++recorded;
    }
    for (const ConfessionManifestEntry &entry : ConfessionStorageService::instance().manifest()) {
        const InstalledLibraryItem item{ConfessionStorageService::kContentType, entry.id};
        if (remote.contains(item)) {
            continue;
        }
        auto recording = sync.recordInstall(item.contentType, item.itemId);
        co_await recording;
        ++recorded;
    }
    co_return recorded;
}
