#pragma once

#include "features/atlas/application/atlas_data.h"
#include "features/atlas/application/atlas_land.h"
#include "features/atlas/application/atlas_relief.h"
#include "utils/async.h"

#include <QString>

#include <memory>
#include <optional>

class AssetSource;

struct AtlasAssetsDeps
{
    // The app's asset source when null.
    AssetSource *assets = nullptr;
    // Turns relief tiles into pictures; the one the app installed when empty.
    AtlasTileDecoder decodeTile = {};
};

// The atlas's three built-in files, each read and decoded at most once per run. Each
// future is started by its first caller and kept for the run whatever it yields: a file
// that is missing or does not decode yields null, now and for the rest of the run, with
// nothing logged and nothing partly loaded. The values are never changed afterwards (the
// relief's decoded tiles aside). UI loop only.
class AtlasAssets
{
public:
    static inline const QString kDataAsset = QStringLiteral("assets/insights/atlas.json");
    static inline const QString kLandAsset = QStringLiteral("assets/insights/atlas_land.json");
    static inline const QString kReliefAsset = QStringLiteral("assets/insights/atlas_relief.bin");

    AtlasAssets();
    explicit AtlasAssets(AtlasAssetsDeps deps);
    AtlasAssets(const AtlasAssets &) = delete;
    AtlasAssets &operator=(const AtlasAssets &) = delete;

    // The app's holder, made on first use.
    static AtlasAssets &instance();
    // The tile decoder of the app's holder and of every holder made without one; the app
    // installs its picture decoder before any atlas view is built.
    static void installAppTileDecoder(AtlasTileDecoder decoder);

    // The JSON is parsed on a worker once it is large; the records are built on the UI loop.
    SharedFuture<std::shared_ptr<const AtlasData>> data();
    SharedFuture<std::shared_ptr<const AtlasLand>> land();
    SharedFuture<std::shared_ptr<AtlasRelief>> relief();

private:
    AssetSource &assets() const;

    AtlasAssetsDeps m_deps;
    std::optional<SharedFuture<std::shared_ptr<const AtlasData>>> m_data;
    std::optional<SharedFuture<std::shared_ptr<const AtlasLand>>> m_land;
    std::optional<SharedFuture<std::shared_ptr<AtlasRelief>>> m_relief;
};
