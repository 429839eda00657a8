#pragma once

#include "features/living_scene/application/recipe_timeline.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_spec.h"
#include "features/living_scene/presentation/scenes/recipe_shaders.h"
#include "features/living_scene/presentation/scenes/sky_painters.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

#include <memory>

// The living scene of a chapter or book with a recipe: three ridges under the recipe's
// sky, on which its motifs arrive one beat after another as the round advances; missed
// beats are washed out. Day moods show a sun and rays, night and storm moods breathing
// glow, stars and a warm horizon band.
class RecipeScene final : public TimelineScene<RecipeTimeline>
{
public:
    // A recipe scene: its description must carry the recipe.
    explicit RecipeScene(const SceneSpec &spec);

    void paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintLandA(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintGlow(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintLandB(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintFront(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;

    const SceneRecipe &recipe() const { return *m_recipe; }
    const RecipeShaders &shaders() const { return m_shaders; }

private:
    MotifScene motifScene() const;
    void paintMotifLayer(QPainter &painter, const RecipeValues &values, const SceneFrame &frame, MotifLayer layer) const;

    std::shared_ptr<const SceneRecipe> m_recipe;
    FadedColors m_faded{0.12};
    FadedColors m_glowFaded{0.5};
    // `usePlain` follows the frame's background from the const back layer.
    mutable RecipeShaders m_shaders;
    // The sky (and a day's warm glow) of the last frames, copied while they stand still.
    mutable SkyPicture m_skyPicture;
};

// The painting steps of a recipe scene, each in design units on a painter the caller has
// moved there. `faded` is the scene's washed-out colours, used where a value says so.
// `skyPicture`, when given, keeps the sky and a day's warm glow between frames.
void paintRecipeBack(QPainter &painter, const RecipeShaders &shaders, const RecipeValues &values, const SceneFrame &frame,
    const FadedColors &faded, SkyPicture *skyPicture = nullptr);
void paintRecipeLandA(
    QPainter &painter, const RecipeShaders &shaders, const RecipeValues &values, const SceneFrame &frame, const FadedColors &faded);
void paintRecipeLandB(
    QPainter &painter, const RecipeShaders &shaders, const RecipeValues &values, const SceneFrame &frame, const FadedColors &faded);
void paintRecipeFront(
    QPainter &painter, const RecipeShaders &shaders, const RecipeValues &values, const SceneFrame &frame, const FadedColors &faded);
