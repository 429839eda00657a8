/*
 * Pins the number and the printed name of the enumerators in the scene enums. One template helper
 * takes a list of values paired with names and treats the position in the list as the expected
 * number, so each test is a table in declaration order. The helper then asks for the name of the
 * value just past the table, which ties the table's length to the enum's. Other tests in this
 * directory loop over casted integers up to a last enumerator or a count, and those loops depend
 * on the order fixed here.
 */
#include "features/living_scene/application/scene_enums.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Each value with its name, in the order they must be declared.
template<typename Enum>
void expectSceneEnumOrder(const std::vector<std::pair<Enum, const char *>> &values)
{
    // The index is the expected value, so swapping two enumerators fails at both places. For
    // Terrain, dunes must be 0 and riverPlain, fourteenth in its list, must be 13.
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(std::size_t(values[i].first), i) << values[i].second;
        // Both sides are turned into text before comparing; a bare pointer comparison would test
        // addresses instead of characters.
        EXPECT_EQ(std::string(sceneEnumName(values[i].first)), values[i].second);
    }
    // Catches a named enumerator appended without extending the table. SceneTone lists two values,
    // so Enum(2) must give an empty name.
    EXPECT_EQ(std::string(sceneEnumName(Enum(values.size()))), "") << "a value past the last";
}

} // namespace

// A new enumerator has to be added to its list at the same position as in the enum, with the exact
// spelling that sceneEnumName returns, since scene ids such as "region:gospelsAndActs" use that
// spelling too.
TEST(SceneEnums, AreDeclaredInTheirOrder)
{
    expectSceneEnumOrder<SceneKind>({{SceneKind::eden, "eden"}, {SceneKind::region, "region"}, {SceneKind::exodusSea, "exodusSea"},
        {SceneKind::psalmPasture, "psalmPasture"}, {SceneKind::jonahStorm, "jonahStorm"}, {SceneKind::revelationRiver, "revelationRiver"},
        {SceneKind::recipe, "recipe"}});
    expectSceneEnumOrder<SceneLayer>({{SceneLayer::back, "back"}, {SceneLayer::landA, "landA"}, {SceneLayer::glow, "glow"},
        {SceneLayer::landB, "landB"}, {SceneLayer::front, "front"}});
    expectSceneEnumOrder<ScenePulseKind>({{ScenePulseKind::correct, "correct"}, {ScenePulseKind::wrong, "wrong"}});
    expectSceneEnumOrder<SceneTone>({{SceneTone::light, "light"}, {SceneTone::dark, "dark"}});
    expectSceneEnumOrder<SkyMood>({{SkyMood::dawn, "dawn"}, {SkyMood::day, "day"}, {SkyMood::golden, "golden"}, {SkyMood::dusk, "dusk"},
        {SkyMood::night, "night"}, {SkyMood::storm, "storm"}, {SkyMood::glory, "glory"}});
    expectSceneEnumOrder<Terrain>({{Terrain::dunes, "dunes"}, {Terrain::hills, "hills"}, {Terrain::pasture, "pasture"},
        {Terrain::wilderness, "wilderness"}, {Terrain::valley, "valley"}, {Terrain::field, "field"}, {Terrain::garden, "garden"},
        {Terrain::shore, "shore"}, {Terrain::lake, "lake"}, {Terrain::mountains, "mountains"}, {Terrain::cityWall, "cityWall"},
        {Terrain::ruins, "ruins"}, {Terrain::temple, "temple"}, {Terrain::riverPlain, "riverPlain"}});
    expectSceneEnumOrder<Region>({{Region::law, "law"}, {Region::history, "history"}, {Region::wisdom, "wisdom"},
        {Region::prophets, "prophets"}, {Region::minorProphets, "minorProphets"}, {Region::gospelsAndActs, "gospelsAndActs"},
        {Region::epistles, "epistles"}, {Region::revelation, "revelation"}});
    expectSceneEnumOrder<TerrainStructure>({{TerrainStructure::none, "none"}, {TerrainStructure::wall, "wall"},
        {TerrainStructure::ruins, "ruins"}, {TerrainStructure::temple, "temple"}, {TerrainStructure::sea, "sea"},
        {TerrainStructure::lake, "lake"}, {TerrainStructure::mountains, "mountains"}});
    expectSceneEnumOrder<MotifLayer>(
        {{MotifLayer::sky, "sky"}, {MotifLayer::ground, "ground"}, {MotifLayer::near, "near"}, {MotifLayer::weather, "weather"}});
}

TEST(SceneEnums, MotifKindsKeepTheDispatchOrder)
{
    using M = MotifKind;
    const std::vector<std::pair<M, const char *>> kinds{{M::fire, "fire"}, {M::smoke, "smoke"}, {M::cloudPillar, "cloudPillar"},
        {M::rainbow, "rainbow"}, {M::ark, "ark"}, {M::boat, "boat"}, {M::tree, "tree"}, {M::palm, "palm"}, {M::flock, "flock"},
        {M::birds, "birds"}, {M::dove, "dove"}, {M::ravens, "ravens"}, {M::star, "star"}, {M::stars, "stars"}, {M::moon, "moon"},
        {M::rain, "rain"}, {M::hail, "hail"}, {M::manna, "manna"}, {M::lightning, "lightning"}, {M::tower, "tower"}, {M::tents, "tents"},
        {M::wall, "wall"}, {M::river, "river"}, {M::ladder, "ladder"}, {M::lamp, "lamp"}, {M::lampstand, "lampstand"},
        {M::scroll, "scroll"}, {M::columns, "columns"}, {M::altar, "altar"}, {M::cross, "cross"}, {M::tomb, "tomb"}, {M::well, "well"},
        {M::wheat, "wheat"}, {M::vine, "vine"}, {M::lions, "lions"}, {M::fish, "fish"}, {M::locusts, "locusts"}, {M::wind, "wind"},
        {M::glory, "glory"}, {M::mountain, "mountain"}, {M::city, "city"}, {M::throne, "throne"}, {M::potter, "potter"},
        {M::grapes, "grapes"}, {M::harp, "harp"}, {M::embers, "embers"}, {M::seedlings, "seedlings"}, {M::flowers, "flowers"},
        {M::serpent, "serpent"}, {M::hiding, "hiding"}, {M::flamingSword, "flamingSword"}};
    // The list and the constant are each held to 51, so neither can drift alone. kMotifKindCount
    // also bounds the loop that checks motif labels, where a smaller number would leave the last
    // kinds untested.
    EXPECT_EQ(kinds.size(), 51u);
    EXPECT_EQ(kMotifKindCount, 51);
    expectSceneEnumOrder<MotifKind>(kinds);
}
