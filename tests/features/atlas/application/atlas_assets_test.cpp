/*
 * Runs AtlasAssets over an in-memory asset source and checks that each asset's read is shared: a
 * second request gets the same future state, and the source is read once. Helpers build a valid
 * data file and wait for a future to settle. One test follows good files through to a decoded
 * relief tile; the other feeds absent or malformed files and expects a null result that stays
 * null, even once a good file appears.
 */
#include "features/atlas/application/atlas_assets.h"
#include "features/atlas/application/atlas_relief_fixture.h"
#include "services/assets/asset_source.h"
#include "test_support.h"
#include "utils/json_decode.h"

#include <gtest/gtest.h>

namespace {

QByteArray atlasAssetsText(const Json &value)
{
    return QByteArray::fromStdString(value.dump());
}

// The one chapter row names entity 0 at verse 1, so `entities` must be at least 1 for the file to
// be valid.
Json atlasAssetsData(int entities)
{
    Json list = Json::array();
    for (int i = 0; i < entities; ++i) {
        list.push_back(Json{{"i", "place-" + std::to_string(i)}, {"n", "Place " + std::to_string(i)}, {"la", 31.5}, {"lo", 35.1},
            {"s", "A town named in the test so that the file grows past the size parsed on a worker."}});
    }
    return Json{{"entities", list}, {"chapters", Json{{"acts 13", Json::array({Json::array({0, 1})})}}}};
}

// Expects a value, not an error: a file that fails to load must still settle normally, with null
// as its result.
template<typename T>
T atlasAssetsSettled(const SharedFuture<T> &future)
{
    EXPECT_TRUE(TestSupport::waitUntilReady(future, std::chrono::seconds(10)));
    EXPECT_FALSE(future.hasError());
    return TestSupport::resultOf(future);
}

} // namespace

TEST(AtlasAssetsTest, LoadsEachFileOnceAndKeepsTheFuture)
{
    FakeAssetSource assets;
    // Large enough that the JSON is parsed on a worker.
    const QByteArray big = atlasAssetsText(atlasAssetsData(1500));
    // Stops the test if the text is too short, since the worker path would then go untested.
    ASSERT_GE(big.size(), kBackgroundDecodeThreshold);
    assets.add(AtlasAssets::kDataAsset, big);
    assets.add(AtlasAssets::kLandAsset, atlasAssetsText(Json{{"land", Json::array({Json::array({34, 31, 35, 32})})}}));
    AtlasFixtureDecoder decoder;
    // With two columns, cell (1, 1) has key 1 * 2 + 1 = 3. It spans longitude 35 to 36 and
    // latitude 31 to 32, which is why the box asked for below picks this tile.
    assets.add(AtlasAssets::kReliefAsset,
        atlasReliefFile(Json{{"west", 34}, {"north", 33}, {"tile", 1}, {"ppd", 64}, {"cols", 2}, {"rows", 2}}, {{1, 1, "tile"}}));
    AtlasAssets atlas(AtlasAssetsDeps{&assets, decoder.decoder()});

    const auto data = atlas.data();
    EXPECT_EQ(atlas.data().state(), data.state());
    const auto loaded = atlasAssetsSettled(data);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->entities().size(), 1500);
    EXPECT_EQ(atlasAssetsSettled(atlas.data()), loaded);

    const auto land = atlasAssetsSettled(atlas.land());
    ASSERT_NE(land, nullptr);
    EXPECT_EQ(land->land.size(), 1);

    const auto relief = atlasAssetsSettled(atlas.relief());
    ASSERT_NE(relief, nullptr);
    EXPECT_EQ(atlasAssetsSettled(atlas.relief()), relief);
    TestSupport::runTask(relief->load(relief->keysIn(35.1, 31.1, 35.9, 31.9)));
    EXPECT_EQ(decoder.started, QList<QByteArray>{"tile"});
    EXPECT_TRUE(relief->hasImage(3));

    EXPECT_EQ(assets.readCount(AtlasAssets::kDataAsset), 1);
    EXPECT_EQ(assets.readCount(AtlasAssets::kLandAsset), 1);
    EXPECT_EQ(assets.readCount(AtlasAssets::kReliefAsset), 1);
}

TEST(AtlasAssetsTest, AFailedFileIsNullForTheRestOfTheRun)
{
    struct Case
    {
        const char *name;
        std::optional<QByteArray> data;
        std::optional<QByteArray> land;
        std::optional<QByteArray> relief;
    };
    // A case sets all three files or none, because only `data` is checked before the others are
    // dereferenced. The relief bytes contain NULs, so their length of 10 is given explicitly: four
    // of tag, four of header length and two of JSON.
    const Case cases[] = {
        {"missing", std::nullopt, std::nullopt, std::nullopt},
        {"not JSON", QByteArray("{\"entities\": ["), QByteArray("nope"), QByteArray("ATR1")},
        {"not an object", QByteArray("[]"), QByteArray("[1]"), QByteArray("ATRX\x02\x00\x00\x00{}", 10)},
        {"a bad key", atlasAssetsText(Json{{"entities", Json::array()}, {"chapters", Json{{"acts 1", Json::array({Json::array({0})})}}}}),
            atlasAssetsText(Json{{"lakes", Json::array({Json::array({"x"})})}}), QByteArray("ATR1\x02\x00\x00\x00{}", 10)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeAssetSource assets;
        if (c.data) {
            assets.add(AtlasAssets::kDataAsset, *c.data);
            assets.add(AtlasAssets::kLandAsset, *c.land);
            assets.add(AtlasAssets::kReliefAsset, *c.relief);
        }
        AtlasAssets atlas(AtlasAssetsDeps{&assets});
        const auto data = atlas.data();
        EXPECT_EQ(atlasAssetsSettled(data), nullptr);
        EXPECT_EQ(atlasAssetsSettled(atlas.land()), nullptr);
        EXPECT_EQ(atlasAssetsSettled(atlas.relief()), nullptr);

        // A file that turns up later is not read again.
        assets.add(AtlasAssets::kDataAsset, atlasAssetsText(atlasAssetsData(2)));
        EXPECT_EQ(atlas.data().state(), data.state());
        EXPECT_EQ(TestSupport::resultOf(atlas.data()), nullptr);
        // At most one, so the missing case passes whether or not the source counts a failed read.
        EXPECT_LE(assets.readCount(AtlasAssets::kDataAsset), 1);
    }
}
