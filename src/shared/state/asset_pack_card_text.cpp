/*
 * Turns the state of the store into the flags and words of a download card, reading the store
 * without changing it. The checks run in a fixed order: nothing to show, then a running download,
 * then a failed one, and last the offer to download.
 */
#include "shared/state/asset_pack_card_text.h"

#include "shared/state/asset_pack_store.h"

#include <algorithm>
#include <cmath>

QString assetPackPercentText(double progress)
{
    // Rounds before it clamps, so 0.456 gives 46 and 1.2 gives 100.
    const int percent = std::clamp(int(std::lround(progress * 100.0)), 0, 100);
    return QString::number(percent) + QStringLiteral("% \u2014 you can keep reading while this finishes.");
}

AssetPackCardState assetPackCardState(const AssetPackStore &store, const std::optional<AssetPack> &pack, const QString &explanation)
{
    AssetPackCardState state;
    if (!store.loaded()) {
        return state;
    }
    if (pack ? store.isOfflineReady(pack->id) : store.complete()) {
        return state;
    }
    state.visible = true;
    state.downloading = store.busy();
    if (pack) {
        state.failed = store.didFail(pack->id);
    } else {
        // Without a pack, one failed required pack is enough to mark the whole card as failed.
        for (const AssetPack &missing : store.missing()) {
            state.failed = state.failed || store.didFail(missing.id);
        }
    }
    const QString ownName = pack ? pack->title : QStringLiteral("Reference data");
    if (state.downloading) {
        // The title names the pack the store fetches now, which can differ from the card's own.
        // The own name fills in while the store has no current pack, as when a download of
        // everything missing has just begun.
        const std::optional<AssetPack> current = store.current();
        state.title = QStringLiteral("Downloading ") + (current ? current->title : ownName) + QStringLiteral("\u2026");
        const double progress = store.progress();
        if (progress != 0.0) {
            state.progress = std::clamp(progress, 0.0, 1.0);
        }
        state.progressText = assetPackPercentText(progress);
        return state;
    }
    if (state.failed) {
        state.title = QStringLiteral("Couldn't finish the download");
        state.body = QStringLiteral("Check your connection and try again \u2014 everything else in the app keeps working without it.");
        state.buttonLabel = QStringLiteral("Try again");
    } else {
        state.title = ownName + QStringLiteral(" not downloaded yet");
        state.body = explanation;
        state.buttonLabel = QStringLiteral("Download");
    }
    return state;
}
