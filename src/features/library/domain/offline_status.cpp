/*
 * Snapshots of the asset pack store are turned into the short texts that tell whether the lexicon
 * and the illustrations work offline. Each "of" reads the store once into a plain status, and the
 * value and subtitle functions then use that status without touching the store. A snapshot does
 * not follow later changes, so it has to be taken again when the store changes. The summary
 * functions pair the texts with the action to run on opening.
 */
#include "features/library/domain/offline_status.h"

#include "services/bible/reference_format.h"
#include "shared/state/asset_pack_store.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kPlatesPackId = QStringLiteral("plates");

QString offlinePercentValue(double progress)
{
    return QString::number(offlinePercent(progress)) + QLatin1Char('%');
}

} // namespace

const QList<AssetPack> &lexiconPacks()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<AssetPack> packs = [] {
        QList<AssetPack> found;
        for (const char *id : {"tagged-corpus", "lexicon-indexes", "lexicon-definitions", "word-study-sources"}) {
            // An id without a pack is passed over, so the list can be shorter than the ids and
            // totals must come from its size.
            if (std::optional<AssetPack> pack = packById(QString::fromLatin1(id))) {
                found.append(*pack);
            }
        }
        return found;
    }();
    return packs;
}

AssetPack illustrationsPack()
{
    // Without a known pack, one with just the id and a title stands in, so callers get a usable
    // pack either way.
    static const AssetPack pack = packById(kPlatesPackId).value_or(AssetPack{kPlatesPackId, QStringLiteral("Bible illustrations")});
    return pack;
}

int offlinePercent(double progress)
{
    // Clamped before rounding, so the result stays within 0 to 100: 0.125 gives 13 and 1.2 gives
    // 100.
    return int(std::lround(std::clamp(progress * 100.0, 0.0, 100.0)));
}

LexiconOfflineStatus LexiconOfflineStatus::of(const AssetPackStore &store)
{
    LexiconOfflineStatus status;
    for (const AssetPack &pack : lexiconPacks()) {
        // A bundled pack counts like an installed one, so each pack is either on the device or
        // missing, and the two together make up the full list.
        if (store.isInstalled(pack.id) || store.isBundled(pack.id)) {
            ++status.onDevice;
        } else {
            status.missingPacks.append(pack);
            // Failures are gathered from missing packs only; one failed pack is enough to set the
            // flag.
            status.failed = status.failed || store.didFail(pack.id);
        }
    }
    status.loaded = store.loaded();
    const std::optional<AssetPack> current = store.current();
    // The store may be busy with some other pack, so the current one is looked at too, and an
    // optional pack does not count as the lexicon's download.
    status.downloading = store.busy() && current && !current->optional;
    status.progress = store.progress();
    return status;
}

QString LexiconOfflineStatus::value() const
{
    // The order of the checks decides what shows: loading hides everything else, and a running
    // download hides the counts. With two of four packs present and nothing running, this ends at
    // "2 of 4".
    if (!loaded) {
        return QStringLiteral("\u2014");
    }
    if (downloading) {
        return offlinePercentValue(progress);
    }
    if (missingPacks.isEmpty()) {
        return QStringLiteral("Offline");
    }
    if (onDevice > 0) {
        return QString::number(onDevice) + QStringLiteral(" of ") + QString::number(lexiconPacks().size());
    }
    return QStringLiteral("Online");
}

QString LexiconOfflineStatus::subtitle() const
{
    if (!loaded) {
        return QStringLiteral("checking this device");
    }
    if (downloading) {
        return QStringLiteral("downloading for offline use");
    }
    if (missingPacks.isEmpty()) {
        return QStringLiteral("Greek & Hebrew on this device");
    }
    // Asked before the partial count, so a failed download offers the retry even when other packs
    // are present.
    if (failed) {
        return QStringLiteral("download didn't finish \u00b7 tap to retry");
    }
    if (onDevice > 0) {
        return QStringLiteral("data sets offline");
    }
    return QStringLiteral("not on this device yet");
}

qint64 LexiconOfflineStatus::missingBytes() const
{
    qint64 bytes = 0;
    for (const AssetPack &pack : missingPacks) {
        bytes += pack.approxBytes;
    }
    return bytes;
}

QString LexiconOfflineStatus::missingSize() const
{
    return formatDownloadSize(missingBytes());
}

IllustrationsOfflineStatus IllustrationsOfflineStatus::of(const AssetPackStore &store)
{
    IllustrationsOfflineStatus status;
    status.loaded = store.loaded();
    status.ready = store.isOfflineReady(kPlatesPackId);
    const std::optional<AssetPack> current = store.current();
    status.downloading = store.busy() && current && current->id == kPlatesPackId;
    status.progress = store.progress();
    // Ready rules out failed, and either of them rules out unpublished, so at most one of the
    // three is set.
    status.failed = !status.ready && store.didFail(kPlatesPackId);
    status.unpublished = !status.ready && !status.failed && store.isUnpublished(kPlatesPackId);
    return status;
}

QString IllustrationsOfflineStatus::value() const
{
    if (!loaded) {
        return QStringLiteral("\u2014");
    }
    if (downloading) {
        return offlinePercentValue(progress);
    }
    return ready ? QStringLiteral("Offline") : QStringLiteral("Online");
}

LibrarySummaryStatus lexiconSummaryStatus(const LexiconOfflineStatus &status, std::function<void()> onOpen)
{
    // The callback is taken by value and moved on, so the returned status owns it.
    return {status.value(), status.subtitle(), std::move(onOpen)};
}

LibrarySummaryStatus illustrationsSummaryStatus(const IllustrationsOfflineStatus &status, std::function<void()> onOpen)
{
    QString subtitle;
    if (!status.loaded) {
        subtitle = QStringLiteral("checking this device");
    } else if (status.downloading) {
        subtitle = QStringLiteral("downloading for offline use");
    } else if (status.ready) {
        subtitle = QStringLiteral("artwork on this device");
    } else if (status.failed) {
        subtitle = QStringLiteral("download didn't finish \u00b7 tap to retry");
    } else {
        // Reached when the artwork is simply not stored, and also when its pack is unpublished,
        // which gets no wording of its own.
        subtitle = QStringLiteral("streams while online");
    }
    return {status.value(), subtitle, std::move(onOpen)};
}
