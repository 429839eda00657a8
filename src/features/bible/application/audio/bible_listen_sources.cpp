/*
 * Turns a chapter into a list the player can take: files on disk if there are some, otherwise at
 * most one stream address. The stream search asks the catalogue first and falls back to the online
 * service when there is no usable entry or a step fails. Nothing is remembered between calls, so
 * each one looks at the disk again.
 */
#include "features/bible/application/audio/bible_listen_sources.h"

#include "services/bible_audio/api_bible_audio_service.h"
#include "services/bible_audio/bible_audio_catalog.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/downloads/binary_download_client.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"

Task<QStringList> BibleListenSources::resolve(QString bookId, int chapter, QString translationId, bool advance)
{
    auto resolving = resolve(std::move(bookId), chapter, std::move(translationId), advance, Deps{});
    co_return co_await resolving;
}

Task<QStringList> BibleListenSources::resolve(QString bookId, int chapter, QString translationId, bool advance, Deps deps)
{
    if (!BibleAudioStorageService::acceptsIds(translationId, bookId) || chapter < 1) {
        co_return QStringList();
    }
    const QStringList paths = BibleAudioStorageService::chapterPathsFrom(translationId, bookId, chapter);
    if (!paths.isEmpty()) {
        // With chapters 3, 4 and 5 on disk and 3 asked for, advance gives three paths, otherwise
        // only the first.
        co_return advance ? paths : QStringList{paths.first()};
    }
    auto finding = streamUrl(bookId, chapter, translationId, deps);
    const std::optional<QString> url = co_await finding;
    co_return url ? QStringList{*url} : QStringList();
}

Task<std::optional<QString>> BibleListenSources::streamUrl(QString bookId, int chapter, QString translationId, Deps deps)
{
    try {
        const BibleAudioCatalogService &catalog = deps.catalog ? *deps.catalog : BibleAudioCatalogService::instance();
        auto fetching = catalog.fetchCatalog();
        const QList<BibleAudioCatalogEntry> entries = co_await fetching;
        if (const auto entry = BibleAudioCatalogService::entryFor(entries, translationId)) {
            if (entry->isLicensed) {
                LicensedBibleAudioService &licensed = deps.licensed ? *deps.licensed : LicensedBibleAudioService::instance();
                auto asking = licensed.chapterUrl(translationId, bookId, chapter);
                // A null answer is final and does not lead to the online service; a failure does,
                // since it is caught below.
                co_return co_await asking;
            }
            if (const auto url = entry->chapterUrl(bookId, chapter)) {
                // The entry only yields an address, so the file is probed before the player gets
                // it.
                auto probing = BinaryDownloadClient::exists(QUrl(*url));
                if (co_await probing) {
                    co_return *url;
                }
            }
        }
    } catch (...) { }
    // Outside the try block, so a failure of the online service reaches the caller.
    const auto bibleId = ApiBibleAudioService::onlineAudioBibleIdFor(translationId);
    if (!bibleId) {
        co_return std::nullopt;
    }
    ApiBibleAudioService &online = deps.online ? *deps.online : ApiBibleAudioService::instance();
    auto asking = online.chapterStreamUrl(bookId, chapter, *bibleId);
    co_return co_await asking;
}
