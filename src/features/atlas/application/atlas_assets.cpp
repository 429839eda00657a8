/*
 * Loads the atlas's data, land outlines and relief on first request and hands later callers the
 * same shared future. data() and land() go through one JSON loader, while relief() parses bytes
 * and takes a tile decoder along. The loaders turn exceptions into a null result, so a waiting
 * view tests for null instead of catching.
 */
#include "features/atlas/application/atlas_assets.h"

#include "services/assets/asset_source.h"
#include "utils/json_decode.h"

namespace {

// A function-local static is built at its first use, so installing a decoder does not depend on
// the initialisation order of other statics.
AtlasTileDecoder &appAtlasTileDecoder()
{
    static AtlasTileDecoder decoder;
    return decoder;
}

// Reads and decodes one JSON file of the atlas; any failure is null.
template<typename T>
Task<std::shared_ptr<const T>> atlasLoadJson(AssetSource *assets, QString path)
{
    std::shared_ptr<const T> value;
    try {
        auto read = assets->loadString(path);
        QString text = co_await read;
        auto decode = decodeJsonMap(std::move(text));
        const Json object = co_await decode;
        value = std::make_shared<const T>(T::fromJson(object));
    } catch (...) {
        // Null is the whole answer: the views say the map is not there.
        value.reset();
    }
    co_return value;
}

Task<std::shared_ptr<AtlasRelief>> atlasLoadRelief(AssetSource *assets, QString path, AtlasTileDecoder decoder)
{
    std::shared_ptr<AtlasRelief> relief;
    try {
        // Nothing is awaited here: the file is read and parsed in one go on the thread that runs
        // the task.
        relief = AtlasRelief::parse(assets->loadBytesSync(path), std::move(decoder));
    } catch (...) {
        // The map then draws without terrain.
        relief.reset();
    }
    co_return relief;
}

} // namespace

AtlasAssets::AtlasAssets()
    : AtlasAssets(AtlasAssetsDeps{})
{ }

AtlasAssets::AtlasAssets(AtlasAssetsDeps deps)
    : m_deps(std::move(deps))
{ }

AtlasAssets &AtlasAssets::instance()
{
    static AtlasAssets assets;
    return assets;
}

void AtlasAssets::installAppTileDecoder(AtlasTileDecoder decoder)
{
    appAtlasTileDecoder() = std::move(decoder);
}

AssetSource &AtlasAssets::assets() const
{
    return m_deps.assets ? *m_deps.assets : AssetSource::instance();
}

SharedFuture<std::shared_ptr<const AtlasData>> AtlasAssets::data()
{
    // The future is stored before it has a result, so a second call during loading joins the first
    // read.
    if (!m_data) {
        m_data = share(atlasLoadJson<AtlasData>(&assets(), kDataAsset));
    }
    return *m_data;
}

SharedFuture<std::shared_ptr<const AtlasLand>> AtlasAssets::land()
{
    if (!m_land) {
        m_land = share(atlasLoadJson<AtlasLand>(&assets(), kLandAsset));
    }
    return *m_land;
}

SharedFuture<std::shared_ptr<AtlasRelief>> AtlasAssets::relief()
{
    if (!m_relief) {
        // The installed decoder is copied at the first relief() call, not at construction.
        // Installing another one later does not change a relief already requested.
        AtlasTileDecoder decoder = m_deps.decodeTile ? m_deps.decodeTile : appAtlasTileDecoder();
        m_relief = share(atlasLoadRelief(&assets(), kReliefAsset, std::move(decoder)));
    }
    return *m_relief;
}
