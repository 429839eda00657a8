#pragma once

#include "services/asset_packs/asset_pack.h"

#include <QString>

#include <optional>

class AssetPackStore;

// What the asset pack progress card shows, for one pack or (without one) for every
// required pack.
struct AssetPackCardState
{
    bool visible = false;
    bool downloading = false;
    bool failed = false;
    QString title;
    // While downloading: none for a bar without a known value (progress exactly 0).
    std::optional<double> progress;
    // While downloading: "46% — you can keep reading while this finishes.".
    QString progressText;
    // Otherwise: the failure text or the caller's explanation.
    QString body;
    // "Try again" or "Download".
    QString buttonLabel;
};

// The progress as a whole percentage clamped to 0..100, then the sentence.
QString assetPackPercentText(double progress);

AssetPackCardState assetPackCardState(const AssetPackStore &store, const std::optional<AssetPack> &pack, const QString &explanation);
