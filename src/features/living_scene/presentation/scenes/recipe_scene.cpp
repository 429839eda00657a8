/*
 * Splits a recipe's picture into five layers, each of which casts the shared values to
 * RecipeValues, opens a layer scope and calls the free painting steps or the motif painter. The
 * back layer also moves the shared shaders to the frame's background, which affects only the sky
 * and warm glow it then paints. Motifs are slotted between the land and sky steps by their
 * MotifLayer, so what covers what depends on the order of calls within and between layers. The
 * free steps hold no state and work without a RecipeScene.
 */
#include "features/living_scene/presentation/scenes/recipe_scene.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/application/scene_palettes.h"
#include "features/living_scene/presentation/scenes/land_painters.h"
#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"
#include "features/living_scene/presentation/scenes/scene_layer_scope.h"
#include "features/living_scene/presentation/scenes/sky_painters.h"
#include "features/living_scene/presentation/scenes/story/storm_weather.h"

#include <QPainter>
#include <QtGlobal>

namespace {

// Turns a faded flag into the optional colours the painters take, null meaning the normal ones.
// The pointer refers to the caller's object and must not outlive it.
const FadedColors *recipeFadedWhen(bool flag, const FadedColors &faded)
{
    return flag ? &faded : nullptr;
}

std::shared_ptr<const SceneRecipe> recipeOf(const SceneSpec &spec)
{
    // A recipe spec always carries its recipe; anything else is a caller's mistake.
    Q_ASSERT(spec.recipe);
    // The assert is gone in builds without debug checks, yet the constructor dereferences the
    // recipe at once, so it must not be null.
    return spec.recipe;
}

// Lays the wet ridge over the dry one at the strength of values.green, so the dry one has to come
// first. Only the wet ridge can be washed out.
void paintRecipeRidgePair(QPainter &painter, const SceneFrame &frame, const Ridge &ridge, const LinearSpec &dry, const LinearSpec &wet,
    const RecipeValues &values, const FadedColors &faded)
{
    paintRidge(painter, frame, ridge, dry);
    paintRidge(painter, frame, ridge, wet, values.green, recipeFadedWhen(values.greenFaded, faded));
}

} // namespace

// The initialisers depend on order: the base builds the timeline from the recipe, m_recipe is
// taken from that timeline, and m_shaders reads m_recipe. Keep m_recipe declared before m_shaders.
RecipeScene::RecipeScene(const SceneSpec &spec)
    : TimelineScene(recipeOf(spec))
    , m_recipe(m_timeline.recipe())
    , m_shaders(moodPalette(m_recipe->mood), terrainPalette(m_recipe->terrain))
{ }

MotifScene RecipeScene::motifScene() const
{
    // Carries pointers to this scene's own faded colours, so the result is for use during the
    // paint call, not for keeping.
    return MotifScene{.motifs = m_recipe->motifs, .faded = &m_faded, .glowFaded = &m_glowFaded, .dark = m_shaders.isNight()};
}

void RecipeScene::paintMotifLayer(QPainter &painter, const RecipeValues &values, const SceneFrame &frame, MotifLayer layer) const
{
    paintMotifs(painter, motifScene(), values.motifValues(), frame, layer);
}

void RecipeScene::paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const auto &v = valuesAs<RecipeValues>(values);
    // The sky and warm glow blend into whatever is behind the scene.
    m_shaders.usePlain(frame.background);
    // Opened after usePlain, which only rebuilds gradients and draws nothing.
    const SceneLayerScope layer(painter, frame);
    paintRecipeBack(painter, m_shaders, v, frame, m_faded, &m_skyPicture);
    paintMotifLayer(painter, v, frame, MotifLayer::sky);
}

void RecipeScene::paintLandA(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const auto &v = valuesAs<RecipeValues>(values);
    const SceneLayerScope layer(painter, frame);
    paintRecipeLandA(painter, m_shaders, v, frame, m_faded);
}

void RecipeScene::paintGlow(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    // This layer holds the ground motifs; the warm glow belongs to paintBack.
    const auto &v = valuesAs<RecipeValues>(values);
    const SceneLayerScope layer(painter, frame);
    paintMotifLayer(painter, v, frame, MotifLayer::ground);
}

void RecipeScene::paintLandB(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const auto &v = valuesAs<RecipeValues>(values);
    const SceneLayerScope layer(painter, frame);
    paintRecipeLandB(painter, m_shaders, v, frame, m_faded);
}

void RecipeScene::paintFront(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const auto &v = valuesAs<RecipeValues>(values);
    const SceneLayerScope layer(painter, frame);
    // Near motifs go under the mist, motes and birds, while weather motifs go over them all.
    paintMotifLayer(painter, v, frame, MotifLayer::near);
    paintRecipeFront(painter, m_shaders, v, frame, m_faded);
    paintMotifLayer(painter, v, frame, MotifLayer::weather);
}

void paintRecipeBack(QPainter &painter, const RecipeShaders &shaders, const RecipeValues &values, const SceneFrame &frame,
    const FadedColors &faded, SkyPicture *skyPicture)
{
    const MoodPalette &mood = shaders.mood();
    const FadedColors *lightFaded = recipeFadedWhen(values.lightFaded, faded);
    if (!shaders.isNight()) {
        // Runs from 0.16 with no light to 0.92 at full light; light 0.5 gives 0.54.
        const double warmOpacity = 0.76 * values.light + 0.16;
        if (skyPicture) {
            // With a picture, sky and warm glow are kept together as one. The other branch paints
            // the same two in the same order, so a change to one branch belongs in both.
            skyPicture->paint(painter, frame, shaders.sky(), &shaders.warm(), lightFaded, warmOpacity);
        } else {
            paintSky(painter, frame, shaders.sky());
            paintWarmGlow(painter, frame, shaders.warm(), lightFaded, warmOpacity);
        }
        paintRays(painter, frame, shaders.rays(), recipeFadedWhen(values.raysFaded, faded), values.rays, mood.sunX);
        // The sun climbs from 18 below its rest to 60 above it as the light comes.
        paintSun(painter, frame, shaders.disc(), lightFaded, shaders.halo(), 0.45 * values.light + 0.55, 18 - 78 * values.light,
            SunPlacement{.centerX = mood.sunX, .haloRadius = mood.haloRadius, .withDisc = mood.sunDisc});
        // Day ends here: the stars, breathing glow and horizon band below are for night moods
        // only.
        return;
    }
    // The night glow breathes on every frame: only the sky is kept.
    if (skyPicture) {
        skyPicture->paint(painter, frame, shaders.sky());
    } else {
        paintSky(painter, frame, shaders.sky());
    }
    // A still frame uses 0.875, halfway between 0.75 and 1, so the glow rests at its middle
    // strength. At light 0 that gives 0.35 × 0.875, about 0.31.
    const double breath = frame.animate ? 0.75 + 0.25 * bounce(frame.time, 8) : 0.875;
    paintWarmGlow(painter, frame, shaders.warm(), lightFaded, (0.65 * values.light + 0.35) * breath);
    paintStoryStars(painter, frame, 0.5 * values.light + 0.5);
    // At night values.rays drives the horizon band instead of sun rays, and at zero the gradient
    // is not even built.
    if (values.rays > 0) {
        const SceneTransform &t = frame.transform;
        // Undoes the frame's shift and scale to find the left edge in design units: dx 50 at scale
        // 2 gives -25. The band thus reaches past the 0..430 design width.
        const double left = -t.dx / t.scale;
        const double right = 430 + t.extendRight();
        // The band's 560 and 660 match the ends of the horizon glow gradient in RecipeShaders;
        // move them together.
        painter.fillRect(QRectF(QPointF(left, 560), QPointF(right, 660)),
            shaders.horizonGlow().build(values.rays, recipeFadedWhen(values.raysFaded, faded)));
    }
}

void paintRecipeLandA(
    QPainter &painter, const RecipeShaders &shaders, const RecipeValues &values, const SceneFrame &frame, const FadedColors &faded)
{
    // Painted from far to near: the structure stands before the far ridge, the haze veils both,
    // and the mid ridge then covers their feet.
    paintRecipeRidgePair(painter, frame, shaders.far(), shaders.farDry(), shaders.farWet(), values, faded);
    if (shaders.terrain().structure != TerrainStructure::none) {
        paintTerrainStructure(painter, shaders, frame);
    }
    paintHaze(painter, frame, shaders.haze());
    paintRecipeRidgePair(painter, frame, shaders.mid(), shaders.midDry(), shaders.midWet(), values, faded);
}

void paintRecipeLandB(
    QPainter &painter, const RecipeShaders &shaders, const RecipeValues &values, const SceneFrame &frame, const FadedColors &faded)
{
    paintRecipeRidgePair(painter, frame, shaders.near(), shaders.nearDry(), shaders.nearWet(), values, faded);
}

void paintRecipeFront(
    QPainter &painter, const RecipeShaders &shaders, const RecipeValues &values, const SceneFrame &frame, const FadedColors &faded)
{
    paintMistBands(painter, frame, shaders.mist(), values.mist);
    // Night moods show the motes at full strength whatever the beat values say.
    paintMotes(painter, frame, shaders.isNight() ? 1 : values.motes);
    paintBirds(painter, frame, recipeFadedWhen(values.birdsFaded, faded), values.birds);
}
