/*
 * Maps enum values to their declared names through one constant table per enum, indexed by the
 * value itself. The overloads pick the table by argument type and leave the lookup and its range
 * check to one template. Tables and enums are tied by position alone, so a value inserted or moved
 * in an enum needs the same change in its table. Names are not unique across enums: "glory" is
 * both a sky mood and a motif.
 */
#include "features/living_scene/application/scene_enums.h"

#include <array>
#include <cstddef>

namespace {

template<typename Enum, std::size_t N>
const char *sceneEnumNameIn(const std::array<const char *, N> &names, Enum value)
{
    // A negative value wraps to a huge index here, so the single upper bound below rejects it as
    // well.
    const auto index = std::size_t(value);
    // The pointers lead to string literals, so callers may keep them and must not free them.
    return index < N ? names[index] : "";
}

constexpr std::array<const char *, 7> kSceneKindNames{
    "eden", "region", "exodusSea", "psalmPasture", "jonahStorm", "revelationRiver", "recipe"};
constexpr std::array<const char *, 5> kSceneLayerNames{"back", "landA", "glow", "landB", "front"};
constexpr std::array<const char *, 2> kScenePulseKindNames{"correct", "wrong"};
constexpr std::array<const char *, 2> kSceneToneNames{"light", "dark"};
constexpr std::array<const char *, 7> kSkyMoodNames{"dawn", "day", "golden", "dusk", "night", "storm", "glory"};
constexpr std::array<const char *, 14> kTerrainNames{"dunes", "hills", "pasture", "wilderness", "valley", "field", "garden", "shore",
    "lake", "mountains", "cityWall", "ruins", "temple", "riverPlain"};
// Position is the key: `Region::minorProphets` has value 4 and finds the fifth name.
constexpr std::array<const char *, 8> kRegionNames{
    "law", "history", "wisdom", "prophets", "minorProphets", "gospelsAndActs", "epistles", "revelation"};
constexpr std::array<const char *, 7> kTerrainStructureNames{"none", "wall", "ruins", "temple", "sea", "lake", "mountains"};
constexpr std::array<const char *, 4> kMotifLayerNames{"sky", "ground", "near", "weather"};
// The size comes from the enum's last value, `flamingSword`. Too many names fail to compile, but
// too few leave null pointers at the end that still pass the range check, so a new motif needs its
// name here at the same position.
constexpr std::array<const char *, kMotifKindCount> kMotifKindNames{"fire", "smoke", "cloudPillar", "rainbow", "ark", "boat", "tree",
    "palm", "flock", "birds", "dove", "ravens", "star", "stars", "moon", "rain", "hail", "manna", "lightning", "tower", "tents", "wall",
    "river", "ladder", "lamp", "lampstand", "scroll", "columns", "altar", "cross", "tomb", "well", "wheat", "vine", "lions", "fish",
    "locusts", "wind", "glory", "mountain", "city", "throne", "potter", "grapes", "harp", "embers", "seedlings", "flowers", "serpent",
    "hiding", "flamingSword"};

} // namespace

const char *sceneEnumName(SceneKind value)
{
    return sceneEnumNameIn(kSceneKindNames, value);
}
const char *sceneEnumName(SceneLayer value)
{
    return sceneEnumNameIn(kSceneLayerNames, value);
}
const char *sceneEnumName(ScenePulseKind value)
{
    return sceneEnumNameIn(kScenePulseKindNames, value);
}
const char *sceneEnumName(SceneTone value)
{
    return sceneEnumNameIn(kSceneToneNames, value);
}
const char *sceneEnumName(SkyMood value)
{
    return sceneEnumNameIn(kSkyMoodNames, value);
}
const char *sceneEnumName(Terrain value)
{
    return sceneEnumNameIn(kTerrainNames, value);
}
const char *sceneEnumName(Region value)
{
    return sceneEnumNameIn(kRegionNames, value);
}
const char *sceneEnumName(TerrainStructure value)
{
    return sceneEnumNameIn(kTerrainStructureNames, value);
}
const char *sceneEnumName(MotifLayer value)
{
    return sceneEnumNameIn(kMotifLayerNames, value);
}
const char *sceneEnumName(MotifKind value)
{
    return sceneEnumNameIn(kMotifKindNames, value);
}
