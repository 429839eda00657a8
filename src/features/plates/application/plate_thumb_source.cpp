/*
 * Picks the place a thumbnail is read from, checking the path segments first, then the installed
 * pack, then the public address. An empty result means that there is nothing to request.
 */
#include "features/plates/application/plate_thumb_source.h"

#include "config/build_config.h"
#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"

#include <QUrl>

bool plateThumbIsSafe(const PlateEntry &plate)
{
    return AssetSource::isSafeSegment(plate.source) && AssetSource::isSafeSegment(plate.sourceId);
}

QString plateThumbSource(const PlateEntry &plate, const AssetPackDownloader *downloader)
{
    if (!plateThumbIsSafe(plate)) {
        return {};
    }
    const QString asset = plate.thumbAsset();
    if (const std::optional<QString> file = AssetPacks::installedFile(asset)) {
        return *file;
    }
    const AssetPackDownloader &packs = downloader ? *downloader : AssetPackDownloader::instance();
    // The pack's folder address, then the asset path encoded as path segments.
    const QString folder = packs.publicUrl(*packById(QStringLiteral("plates")), QString());
    if (!BuildConfig::isBackendUrlConfigured(folder)) {
        // No backend: nothing to ask, the placeholder stays.
        return {};
    }
    QUrl url(folder);
    // Decoded mode takes the asset path literally, so a "?" or "#" in it stays part of the path.
    // The encoded output then turns a space into "%20".
    url.setPath(url.path(QUrl::FullyDecoded) + asset, QUrl::DecodedMode);
    return url.toString(QUrl::FullyEncoded);
}
