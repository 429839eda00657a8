/*
 * Paints a region's scene in layers from RegionValues, with gradients made from the region's
 * palette when a layer first asks for them. The back layer also fits those gradients to the
 * frame's background before painting the sky. Sky, sun, ridges and birds each have their own faded
 * flag, and a null colour pointer means unfaded.
 */
#include "features/living_scene/presentation/scenes/region_scene.h"

#include "features/living_scene/presentation/scenes/land_painters.h"
#include "features/living_scene/presentation/scenes/scene_layer_scope.h"
#include "features/living_scene/presentation/scenes/sky_painters.h"

RegionScene::RegionScene(const SceneSpec &spec)
    : m_palette(regionPalette(spec.region))
{ }

const RegionShaders &RegionScene::shaders() const
{
    // Any layer may be the first to arrive here, so none needs another to have run before it;
    // later calls return the same object.
    if (!m_shaders) {
        m_shaders = std::make_unique<RegionShaders>(m_palette);
    }
    return *m_shaders;
}

void RegionScene::paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const auto &v = valuesAs<RegionValues>(values);
    // Called only so that m_shaders exists: the pointer is null until then, and the const
    // reference returned cannot be used for usePlain, which changes the object.
    shaders();
    m_shaders->usePlain(frame.background);
    const RegionShaders &s = *m_shaders;
    const SceneLayerScope layer(painter, frame);
    // The warm glow takes v.light as its opacity directly, where a recipe scene scales it first.
    m_skyPicture.paint(painter, frame, s.sky(), &s.warm(), v.lightFaded ? &m_faded : nullptr, v.light);
    paintRays(painter, frame, s.rays(), v.raysFaded ? &m_faded : nullptr, v.rays, m_palette.sunX);
    paintSun(painter, frame, s.disc(), v.sunFaded ? &m_faded : nullptr, s.halo(), v.sun, v.sunLift,
        SunPlacement{.centerX = m_palette.sunX, .haloRadius = m_palette.haloRadius, .withDisc = m_palette.sunDisc});
}

void RegionScene::paintLandA(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const auto &v = valuesAs<RegionValues>(values);
    const RegionShaders &s = shaders();
    const SceneLayerScope layer(painter, frame);
    // Each dry ridge is the base for its wet one, painted over it by the green value. The haze
    // lies between the ridges, so it veils the far one and leaves the mid one clear.
    paintRidge(painter, frame, s.far(), s.farDry());
    paintRidge(painter, frame, s.far(), s.farWet(), v.farGreen, v.farFaded ? &m_faded : nullptr);
    paintHaze(painter, frame, s.haze());
    paintRidge(painter, frame, s.mid(), s.midDry());
    paintRidge(painter, frame, s.mid(), s.midWet(), v.midGreen, v.midFaded ? &m_faded : nullptr);
}

void RegionScene::paintLandB(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const auto &v = valuesAs<RegionValues>(values);
    const RegionShaders &s = shaders();
    const SceneLayerScope layer(painter, frame);
    // The near ridge has a layer of its own, so that paintGlow can fall between it and the land
    // behind.
    paintRidge(painter, frame, s.near(), s.nearDry());
    paintRidge(painter, frame, s.near(), s.nearWet(), v.nearGreen, v.nearFaded ? &m_faded : nullptr);
}

void RegionScene::paintFront(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const auto &v = valuesAs<RegionValues>(values);
    const RegionShaders &s = shaders();
    const SceneLayerScope layer(painter, frame);
    // Mist goes first, so the motes and birds stay in front of it.
    paintMistBands(painter, frame, s.mist(), v.mist);
    paintMotes(painter, frame, v.motes);
    paintBirds(painter, frame, v.birdsFaded ? &m_faded : nullptr, v.birds);
}
