/*
 * Checks the rules that prepare a motif for painting: its layer, how far its colours fade when
 * missed, the final ink, and the strength of a keyframed pulse. The fade rules build on one
 * another: the kind decides whether it glows, that picks one of two faded palettes, and the ink
 * takes its colour from the palette before opacity and arrival dim it. The tests call these
 * functions directly and draw nothing.
 */
#include "features/living_scene/application/motif_frame.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/story_keyframes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

// x is fixed because the layer depends on kind and height alone.
Motif motifFrameMotif(MotifKind kind, double y)
{
    Motif motif;
    motif.kind = kind;
    motif.x = 215;
    motif.y = y;
    return motif;
}

} // namespace

TEST(MotifFrame, LayerOfFollowsKindThenHeight)
{
    struct Row
    {
        MotifKind kind;
        double y;
        MotifLayer layer;
    };
    // Sky and weather kinds keep their layer at any height, as glory and hail show at 900. The
    // other kinds are split at y 775: a fire at 775 is near, at 774.9 it is ground.
    const std::array<Row, 22> rows{{
        {MotifKind::fire, 775, MotifLayer::near},
        {MotifKind::fire, 774.9, MotifLayer::ground},
        {MotifKind::tents, 900, MotifLayer::near},
        {MotifKind::wheat, 600, MotifLayer::ground},
        {MotifKind::glory, 900, MotifLayer::sky},
        {MotifKind::mountain, 800, MotifLayer::sky},
        {MotifKind::star, 100, MotifLayer::sky},
        {MotifKind::stars, 880, MotifLayer::sky},
        {MotifKind::moon, 780, MotifLayer::sky},
        {MotifKind::rainbow, 780, MotifLayer::sky},
        {MotifKind::rain, 100, MotifLayer::weather},
        {MotifKind::hail, 900, MotifLayer::weather},
        {MotifKind::manna, 500, MotifLayer::weather},
        {MotifKind::locusts, 800, MotifLayer::weather},
        {MotifKind::lightning, 600, MotifLayer::weather},
        {MotifKind::wind, 600, MotifLayer::weather},
        {MotifKind::embers, 800, MotifLayer::weather},
        {MotifKind::birds, 300, MotifLayer::weather},
        {MotifKind::dove, 300, MotifLayer::weather},
        {MotifKind::ravens, 800, MotifLayer::weather},
        {MotifKind::smoke, 700, MotifLayer::ground},
        {MotifKind::serpent, 820, MotifLayer::near},
    }};
    for (const Row &row : rows) {
        EXPECT_EQ(layerOf(motifFrameMotif(row.kind, row.y)), row.layer) << sceneEnumName(row.kind) << " at " << row.y;
    }
}

TEST(MotifFrame, GlowingKindsKeepHalfTheirSaturationWhenMissed)
{
    constexpr std::array<MotifKind, 10> glowing{MotifKind::fire, MotifKind::flamingSword, MotifKind::lamp, MotifKind::lampstand,
        MotifKind::altar, MotifKind::cloudPillar, MotifKind::embers, MotifKind::star, MotifKind::glory, MotifKind::lightning};
    int count = 0;
    // Walks the whole enum, so a kind that starts or stops glowing without a change to the list
    // above fails here.
    for (int k = 0; k < kMotifKindCount; ++k) {
        const auto kind = MotifKind(k);
        const bool glows = std::find(glowing.begin(), glowing.end(), kind) != glowing.end();
        EXPECT_EQ(isGlowingKind(kind), glows) << sceneEnumName(kind);
        EXPECT_DOUBLE_EQ(motifFadeFactor(kind), glows ? 0.5 : 0.12) << sceneEnumName(kind);
        count += glows ? 1 : 0;
    }
    // Confirms that the ten listed kinds were all met during the walk, with none outside the
    // enum's range or listed twice.
    EXPECT_EQ(count, 10);

    // The scene holds pointers to these two palettes, so they must outlive it.
    const FadedColors faded(0.12);
    const FadedColors glowFaded(0.5);
    const std::array<Motif, 1> motifs{motifFrameMotif(MotifKind::fire, 800)};
    const MotifScene scene{motifs, &faded, &glowFaded, false};
    // A null palette means full colour. A missed fire takes the glowing palette, a missed serpent
    // the stronger fade.
    EXPECT_EQ(motifFadedColors(scene, MotifKind::fire, false), nullptr);
    EXPECT_EQ(motifFadedColors(scene, MotifKind::fire, true), &glowFaded);
    EXPECT_EQ(motifFadedColors(scene, MotifKind::serpent, true), &faded);
}

TEST(MotifFrame, InkFadesFirstThenDimsByOpacityTimesAlpha)
{
    const Color red = Color::argb(0xFFE8842E);
    const FadedColors faded(0.12);
    // Half arrived at opacity 0.5: a quarter of the alpha.
    EXPECT_EQ(motifInk(red, nullptr, 0.5, motifAlpha(0.5)), dim(red, 0.25));
    // An arrival of 1.03 is clamped to 1, so at full opacity the result is exactly the faded
    // colour.
    EXPECT_EQ(motifInk(red, &faded, 1, motifAlpha(1.03)), faded.of(red));
    EXPECT_EQ(motifInk(red, &faded, 0.8, 1).a, dim(faded.of(red), 0.8).a);
    EXPECT_EQ(motifInk(red, &faded, 0.8, 1), dim(faded.of(red), 0.8));
    // The overshoot never makes a colour more opaque; a negative arrival hides it.
    EXPECT_DOUBLE_EQ(motifAlpha(1.03), 1.0);
    EXPECT_DOUBLE_EQ(motifAlpha(-0.2), 0.0);
    EXPECT_EQ(motifInk(red, nullptr, 1, motifAlpha(-0.2)).a, 0);
}

TEST(MotifFrame, KeyframePulseInterpolatesBetweenItsKeys)
{
    // Positions rise from key to key, and the value between two neighbours is linear: 0.865 lies
    // halfway from 0 to 0.95 and gives 0.475, 0.89 lies halfway from 0 to 0.70 and gives 0.35.
    // Before the first key and after the last the result here is 0.
    constexpr std::array<PulseKey, 5> keys{{{0.86, 0}, {0.87, 0.95}, {0.88, 0}, {0.90, 0.70}, {0.91, 0}}};
    struct Row
    {
        double x;
        double value;
    };
    const std::array<Row, 9> rows{
        {{0.5, 0}, {0.86, 0}, {0.865, 0.475}, {0.87, 0.95}, {0.88, 0}, {0.89, 0.35}, {0.90, 0.70}, {0.91, 0}, {0.99, 0}}};
    for (const Row &row : rows) {
        EXPECT_NEAR(keyframePulse(keys, row.x), row.value, 1e-9) << row.x;
    }
    // Without keys there is nothing to interpolate, and the pulse is 0.
    EXPECT_DOUBLE_EQ(keyframePulse({}, 0.5), 0.0);
}
