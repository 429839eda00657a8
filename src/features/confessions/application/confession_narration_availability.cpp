#include "features/confessions/application/confession_narration_availability.h"

#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/downloaded_confession_audio_store.h"
#include "utils/errors.h"
#include "utils/log.h"

Task<bool> confessionNarrationAvailable(QString documentId, ConfessionNarrationSources sources)
{
    DownloadedConfessionAudioStore &downloads = sources.downloads ? *sources.downloads : DownloadedConfessionAudioStore::instance();
    if (downloads.entryFor(documentId)) {
        co_return true;
    }
    ConfessionCatalogService &catalog = sources.catalog ? *sources.catalog : ConfessionCatalogService::instance();
    try {
        auto fetching = catalog.fetchEntry(documentId);
        const std::optional<ConfessionCatalogEntry> entry = co_await fetching;
        co_return entry && entry->audioSizeBytes.value_or(1) != 0;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ConfessionNarration] catalogue unread, narration of %1 assumed: %2").arg(documentId, errorMessage(error)));
    }
    co_return true;
}
