/*
 * Walks the palettes of the moods, terrains and regions and checks what they share and which ones
 * are exceptions. Each loop casts an integer to the enum and stops at the last enumerator, so the
 * enum order is a precondition. Exceptions are collected in sets and compared after the loop,
 * which reports a palette that joins a group wrongly as well as one that is missing from it. The
 * sky fractions of a region are recomputed through plainFraction, which links the palettes to the
 * colour code.
 */
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_palettes.h"

#include <gtest/gtest.h>

#include <set>

TEST(ScenePalettes, EveryMoodHasItsLight)
{
    std::set<SkyMood> night, wide, noDisc;
    // The bound is inclusive and names the last mood; one appended after glory would be skipped
    // until the bound is moved.
    for (int i = 0; i <= int(SkyMood::glory); ++i) {
        const auto mood = SkyMood(i);
        const MoodPalette &palette = moodPalette(mood);
        for (const Color stop : palette.skyStops) {
            EXPECT_TRUE(stop.isOpaque()) << sceneEnumName(mood);
        }
        if (palette.isNight()) {
            night.insert(mood);
        }
        // The two radii go together. A mood with 150 but not 380 lands in the else branch and
        // fails there, so a mixed pair cannot pass.
        if (palette.haloRadius == 150 && palette.warmRadius == 380) {
            wide.insert(mood);
        } else {
            EXPECT_EQ(palette.haloRadius, 118) << sceneEnumName(mood);
            EXPECT_EQ(palette.warmRadius, 330) << sceneEnumName(mood);
        }
        if (!palette.sunDisc) {
            noDisc.insert(mood);
        }
    }
    EXPECT_EQ(night, (std::set<SkyMood>{SkyMood::night, SkyMood::storm}));
    EXPECT_EQ(wide, (std::set<SkyMood>{SkyMood::glory}));
    EXPECT_EQ(noDisc, (std::set<SkyMood>{SkyMood::glory, SkyMood::night, SkyMood::storm}));
    EXPECT_EQ(moodPalette(SkyMood::night).nightPlain, Color::rgb(0x0A121E));
    EXPECT_EQ(moodPalette(SkyMood::storm).nightPlain, Color::rgb(0x11181F));
    EXPECT_EQ(moodPalette(SkyMood::golden).sunX, 318);
    EXPECT_EQ(moodPalette(SkyMood::dusk).sunX, 112);
    EXPECT_EQ(moodPalette(SkyMood::dawn).skyStops[0], Color::rgb(0xF3E9E3));
}

TEST(ScenePalettes, EveryTerrainHasItsRidgesAndStructure)
{
    std::set<Terrain> built;
    for (int i = 0; i <= int(Terrain::riverPlain); ++i) {
        const auto terrain = Terrain(i);
        const TerrainPalette &palette = terrainPalette(terrain);
        // The three ridges are copied into a temporary list for the loop. Both colours of each
        // ridge must be opaque.
        for (const auto &ridge : {palette.far, palette.mid, palette.near}) {
            EXPECT_TRUE(ridge[0].isOpaque() && ridge[1].isOpaque()) << sceneEnumName(terrain);
        }
        if (palette.structure != TerrainStructure::none) {
            built.insert(terrain);
        }
    }
    EXPECT_EQ(
        built, (std::set<Terrain>{Terrain::shore, Terrain::lake, Terrain::mountains, Terrain::cityWall, Terrain::ruins, Terrain::temple}));
    EXPECT_EQ(terrainPalette(Terrain::shore).structure, TerrainStructure::sea);
    EXPECT_EQ(terrainPalette(Terrain::cityWall).structure, TerrainStructure::wall);
    EXPECT_EQ(terrainPalette(Terrain::riverPlain).near[1], Color::rgb(0x768C5E));
}

TEST(ScenePalettes, EveryRegionHasOneAndItsSkyFractions)
{
    std::set<Region> wide, noDisc;
    for (int i = 0; i <= int(Region::revelation); ++i) {
        const auto region = Region(i);
        const RegionPalette &palette = regionPalette(region);
        // Each palette names its own region, so an entry stored in the wrong place is noticed
        // here.
        EXPECT_EQ(palette.region, region) << sceneEnumName(region);
        if (palette.haloRadius == 150 && palette.warmRadius == 380) {
            wide.insert(region);
        }
        if (!palette.sunDisc) {
            noDisc.insert(region);
        }
        const std::vector<double> fractions = palette.skyMidFractions();
        // Stops the test before the loop below indexes a shorter vector.
        ASSERT_EQ(fractions.size(), 3u);
        for (std::size_t s = 0; s < 3; ++s) {
            // Exact equality is intended: both sides should come from the same calculation on the
            // same colours, so no rounding difference is allowed for. The range checks then
            // confirm the clamping, 0 for the starting plain and 1 for the horizon.
            EXPECT_EQ(fractions[s], plainFraction(palette.skyStops[s], palette.horizon)) << sceneEnumName(region) << " stop " << s;
            EXPECT_GE(fractions[s], 0);
            EXPECT_LE(fractions[s], 1);
        }
    }
    EXPECT_EQ(wide, (std::set<Region>{Region::revelation}));
    EXPECT_EQ(noDisc, (std::set<Region>{Region::revelation}));
    EXPECT_EQ(regionPalette(Region::wisdom).sunX, 318);

    // The law's sky darkens towards its horizon, stop by stop.
    const std::vector<double> law = regionPalette(Region::law).skyMidFractions();
    // Strict comparison also rejects two neighbouring stops with equal fractions.
    EXPECT_LT(law[0], law[1]);
    EXPECT_LT(law[1], law[2]);
}
