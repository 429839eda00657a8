#pragma once

// The enumerations every living scene, painter and caller shares. Painters compare them by
// identity; where an order matters it is the declaration order: the layers paint bottom
// to top, `MotifKind` is the order of the motif painter dispatch and of the recipe
// catalogue, and `Region` orders the region captions.

enum class SceneKind { eden, region, exodusSea, psalmPasture, jonahStorm, revelationRiver, recipe };

// Also the order in which the layers are painted, bottom to top.
enum class SceneLayer { back, landA, glow, landB, front };

enum class ScenePulseKind { correct, wrong };

enum class SceneTone { light, dark };

enum class SkyMood { dawn, day, golden, dusk, night, storm, glory };

enum class Terrain {
    dunes,
    hills,
    pasture,
    wilderness,
    valley,
    field,
    garden,
    shore,
    lake,
    mountains,
    cityWall,
    ruins,
    temple,
    riverPlain
};

enum class Region { law, history, wisdom, prophets, minorProphets, gospelsAndActs, epistles, revelation };

// What a terrain builds on its land besides the ridges (`mountains` draws nothing of its own).
enum class TerrainStructure { none, wall, ruins, temple, sea, lake, mountains };

enum class MotifLayer { sky, ground, near, weather };

enum class MotifKind {
    fire,
    smoke,
    cloudPillar,
    rainbow,
    ark,
    boat,
    tree,
    palm,
    flock,
    birds,
    dove,
    ravens,
    star,
    stars,
    moon,
    rain,
    hail,
    manna,
    lightning,
    tower,
    tents,
    wall,
    river,
    ladder,
    lamp,
    lampstand,
    scroll,
    columns,
    altar,
    cross,
    tomb,
    well,
    wheat,
    vine,
    lions,
    fish,
    locusts,
    wind,
    glory,
    mountain,
    city,
    throne,
    potter,
    grapes,
    harp,
    embers,
    seedlings,
    flowers,
    serpent,
    hiding,
    flamingSword,
};

inline constexpr int kMotifKindCount = int(MotifKind::flamingSword) + 1;

// The value's name as declared ("minorProphets", "flamingSword"): the form in which a
// spec id names its region and logs name a motif. Empty for a value outside the enum.
const char *sceneEnumName(SceneKind value);
const char *sceneEnumName(SceneLayer value);
const char *sceneEnumName(ScenePulseKind value);
const char *sceneEnumName(SceneTone value);
const char *sceneEnumName(SkyMood value);
const char *sceneEnumName(Terrain value);
const char *sceneEnumName(Region value);
const char *sceneEnumName(TerrainStructure value);
const char *sceneEnumName(MotifLayer value);
const char *sceneEnumName(MotifKind value);
