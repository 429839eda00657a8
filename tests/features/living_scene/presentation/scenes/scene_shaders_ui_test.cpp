/*
 * Checks the gradients that the recipe and region shaders derive from their palettes, comparing
 * colours, stops and geometry without painting anything. The sky and the warm glow depend on the
 * plain background colour, so usePlain makes them change, and skyBuilds shows whether a rebuild
 * really took place. Land colours depend on the palettes and, for recipes, on whether the mood is
 * night. Gradients are handed out by reference, and several tests compare addresses to show that
 * repeated calls return the same object.
 */
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_palettes.h"
#include "features/living_scene/presentation/scenes/recipe_shaders.h"
#include "features/living_scene/presentation/scenes/region_shaders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Clamping comes first so that the rounded result fits a byte: 0.5 becomes 127.5 and rounds to
// 128, and anything above 1 gives 255.
std::uint8_t sceneShadersByte(double channel)
{
    return std::uint8_t(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
}

// The night land colour written out: saturation 0.7, then 42 % of the way to (0, 0, 0.03).
Color sceneShadersNight(Color c)
{
    // Saturation has to come before the mix. The mix keeps 0.58 of each channel and adds 0.42 ×
    // 0.03 = 0.0126 to blue, so a grey of 200 becomes 116, 116, 119.
    const Color s = saturate(c, 0.7);
    return Color{
        sceneShadersByte(s.r / 255.0 * 0.58), sceneShadersByte(s.g / 255.0 * 0.58), sceneShadersByte(s.b / 255.0 * 0.58 + 0.0126), 255};
}

} // namespace

TEST(RecipeShaders, SkyFollowsTheBackgroundOnlyWhenItChanges)
{
    const MoodPalette &day = moodPalette(SkyMood::day);
    RecipeShaders shaders(day, terrainPalette(Terrain::hills));
    const std::vector<Color> unchanged{
        kDefaultScenePlain, kDefaultScenePlain, day.skyStops[0], day.skyStops[1], day.skyStops[2], day.horizon};
    EXPECT_EQ(shaders.sky().colors(), unchanged) << "the default background keeps the sky stops";
    EXPECT_EQ(shaders.sky().stops(), (std::vector<double>{0, 0.4, 0.56, 0.66, 0.76, 1}));
    EXPECT_EQ(shaders.warm().colors().back(), kDefaultScenePlain.withOpacity(0));
    EXPECT_EQ(shaders.warm().center(), QPointF(day.sunX, 630));
    EXPECT_EQ(shaders.warm().radius(), day.warmRadius);

    // Later counts are taken relative to this one, so the test doesn't depend on how many builds
    // came before.
    const int builds = shaders.skyBuilds();
    const LinearSpec *sky = &shaders.sky();
    shaders.usePlain(kDefaultScenePlain);
    EXPECT_EQ(shaders.skyBuilds(), builds) << "the current plain rebuilds nothing";
    // A gradient has a key other than -1 once it has been built. The pointer is used only here,
    // before the plain changes and the sky is made anew.
    sky->build(1.0);
    EXPECT_NE(sky->builtKey(), -1);

    const Color dark = Color::rgb(0x1B1D22);
    shaders.usePlain(dark);
    EXPECT_EQ(shaders.skyBuilds(), builds + 1);
    const std::vector<Color> &colours = shaders.sky().colors();
    EXPECT_EQ(colours[0], dark);
    EXPECT_EQ(colours[1], dark);
    EXPECT_EQ(colours[5], day.horizon) << "the horizon stays";
    for (std::size_t i = 0; i < 3; ++i) {
        const Color stop = day.skyStops[i];
        // Each stop moves towards the new plain by its own fraction, measured between the stop and
        // the horizon colour, so the three don't shift alike.
        EXPECT_EQ(colours[2 + i], shiftPlain(stop, dark, plainFraction(stop, day.horizon))) << i;
    }
    EXPECT_EQ(shaders.warm().colors()[2], dark.withOpacity(0)) << "the glow fades into the new plain";
    shaders.usePlain(dark);
    // Setting the plain that is already in use costs no build, for a custom colour as for the
    // default one.
    EXPECT_EQ(shaders.skyBuilds(), builds + 1);
}

TEST(RecipeShaders, NightDarkensTheLandAndDriesItFromTheDarkenedColours)
{
    const MoodPalette &night = moodPalette(SkyMood::night);
    // The expected colours below hold only for a night palette, and its night plain is
    // dereferenced further down.
    ASSERT_TRUE(night.isNight());
    const TerrainPalette &terrain = terrainPalette(Terrain::pasture);
    const RecipeShaders shaders(night, terrain);
    const FadedColors dry(0.45);
    // The ridges and gradients are references into the shaders, which must outlive the cases; the
    // terrain colours are copied.
    struct Case
    {
        const char *name;
        const Ridge &ridge;
        const LinearSpec &wetSpec;
        const LinearSpec &drySpec;
        std::array<Color, 2> colours;
    };
    const Case cases[] = {
        {"far", shaders.far(), shaders.farWet(), shaders.farDry(), terrain.far},
        {"mid", shaders.mid(), shaders.midWet(), shaders.midDry(), terrain.mid},
        {"near", shaders.near(), shaders.nearWet(), shaders.nearDry(), terrain.near},
    };
    for (const Case &c : cases) {
        const std::vector<Color> wet{sceneShadersNight(c.colours[0]), sceneShadersNight(c.colours[1])};
        EXPECT_EQ(c.ridge.wet, wet) << c.name;
        // The dry colours start from the darkened wet ones, not from the terrain's, so the 0.45
        // saturation comes on top of the night treatment.
        EXPECT_EQ(c.ridge.dry, (std::vector<Color>{saturate(wet[0], 0.45), saturate(wet[1], 0.45)})) << c.name;
        EXPECT_EQ(c.wetSpec.colors(), c.ridge.wet) << c.name;
        EXPECT_EQ(c.drySpec.colors(), c.ridge.dry) << c.name;
        // The gradient spans the band's own range, not its path's.
        EXPECT_EQ(c.wetSpec.start(), QPointF(0, c.ridge.top)) << c.name;
        EXPECT_EQ(c.wetSpec.end(), QPointF(0, c.ridge.bottom)) << c.name;
    }
    EXPECT_EQ(shaders.far().top, 600);
    EXPECT_EQ(shaders.near().bottom, 932);
    EXPECT_EQ(shaders.plain(), *night.nightPlain) << "a night sky starts from its own plain";
    EXPECT_EQ(shaders.sky().colors()[2], night.skyStops[0]) << "on its own plain the stops are unchanged";
    // At night the overlays are weaker than elsewhere: haze has opacity 0.3 here against 0.55 in
    // the golden mood.
    EXPECT_EQ(shaders.warm().colors()[0], night.warmCore.withOpacity(0.42));
    EXPECT_EQ(shaders.haze().colors()[1], night.haze.withOpacity(0.3));
    EXPECT_EQ(shaders.mist()[0].colors()[0], Color::rgb(0xFFFFFF).withOpacity(0.25));

    // A day palette keeps the terrain's colours for the wet land.
    const RecipeShaders day(moodPalette(SkyMood::day), terrain);
    EXPECT_EQ(day.near().wet, (std::vector<Color>{terrain.near[0], terrain.near[1]}));
    EXPECT_EQ(day.near().dry, dry.all(day.near().wet));
    EXPECT_EQ(day.near().path, nearRidge().path);
    EXPECT_EQ(day.near().leftY, 782);
}

TEST(RecipeShaders, LazyGradientsAreBuiltOnce)
{
    const MoodPalette &day = moodPalette(SkyMood::golden);
    const RecipeShaders shaders(day, terrainPalette(Terrain::hills));
    const RadialSpec *halo = &shaders.halo();
    const RadialSpec *disc = &shaders.disc();
    const LinearSpec *haze = &shaders.haze();
    const std::vector<RadialSpec> *mist = &shaders.mist();
    // A second call must return the same address. For the mist that is the address of the whole
    // vector.
    EXPECT_EQ(&shaders.halo(), halo);
    EXPECT_EQ(&shaders.disc(), disc);
    EXPECT_EQ(&shaders.haze(), haze);
    EXPECT_EQ(&shaders.mist(), mist);
    EXPECT_EQ(halo->center(), QPointF(day.sunX, 650));
    EXPECT_EQ(halo->radius(), day.haloRadius);
    // 36.3 is 1.1 times 33. The centre checked next lies 3.3 above the halo's, which is at 650.
    EXPECT_EQ(disc->radius(), 36.3) << "the disc's gradient reaches past its circle of 33";
    EXPECT_EQ(disc->center(), QPointF(day.sunX, 646.7));
    EXPECT_EQ(haze->colors()[1], day.haze.withOpacity(0.55));
    // Ends the test on a shorter list, since the element at index 1 is read next.
    ASSERT_EQ(mist->size(), 4u);
    EXPECT_EQ((*mist)[1].matrix().value()[12], 300);
    EXPECT_EQ((*mist)[1].matrix().value()[5], 18);
    EXPECT_EQ(shaders.rays().colors()[0], Color::rgb(0xFFF7E2).withOpacity(0.6));
    EXPECT_EQ(shaders.horizonGlow().stops(), (std::vector<double>{0, 0.55, 1}));
}

TEST(RegionShaders, ShiftTheSkyBySkyMidFractionsAndStayByDay)
{
    const RegionPalette &palette = regionPalette(Region::prophets);
    RegionShaders shaders(palette);
    EXPECT_EQ(shaders.skyBuilds(), 0) << "sky and glow wait for their first use";
    const std::vector<Color> unchanged{
        kDefaultScenePlain, kDefaultScenePlain, palette.skyStops[0], palette.skyStops[1], palette.skyStops[2], palette.horizon};
    EXPECT_EQ(shaders.plain(), kDefaultScenePlain);
    EXPECT_EQ(shaders.sky().colors(), unchanged);
    // Reading the sky is what triggers the first build, and the unchanged plain set next must not
    // cause another.
    EXPECT_EQ(shaders.skyBuilds(), 1);
    shaders.usePlain(kDefaultScenePlain);
    EXPECT_EQ(shaders.skyBuilds(), 1);

    const Color plain = Color::rgb(0xFAF7F0);
    shaders.usePlain(plain);
    EXPECT_EQ(shaders.skyBuilds(), 2);
    // Here the fractions come from the palette itself, one for each of the three middle stops.
    const std::vector<double> fractions = palette.skyMidFractions();
    const std::vector<Color> &colours = shaders.sky().colors();
    EXPECT_EQ(colours[0], plain);
    EXPECT_EQ(colours[1], plain);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(colours[2 + i], shiftPlain(palette.skyStops[i], plain, fractions[i])) << i;
    }
    EXPECT_EQ(shaders.warm().colors()[2], plain.withOpacity(0));
    EXPECT_EQ(shaders.warm().colors()[0], palette.warmCore.withOpacity(0.95));

    const FadedColors dry(0.45);
    EXPECT_EQ(shaders.mid().wet, (std::vector<Color>{palette.mid[0], palette.mid[1]}));
    EXPECT_EQ(shaders.mid().dry, dry.all(shaders.mid().wet));
    EXPECT_EQ(shaders.midDry().colors(), shaders.mid().dry);
    EXPECT_EQ(shaders.mist()[3].colors()[0], Color::rgb(0xFFFFFF).withOpacity(0.9)) << "day mist, made at construction";
    EXPECT_EQ(shaders.haze().colors()[1], palette.haze.withOpacity(0.55));
    EXPECT_EQ(&shaders.halo(), &shaders.halo());
    EXPECT_EQ(shaders.halo().radius(), palette.haloRadius);

    // Plains changed before the first use are taken up at it.
    RegionShaders early(palette);
    // Before any gradient exists this only records the colour. The first read then builds straight
    // from it and matches the shaders that were switched afterwards.
    early.usePlain(plain);
    EXPECT_EQ(early.skyBuilds(), 0);
    EXPECT_EQ(early.sky().colors(), colours);
}
