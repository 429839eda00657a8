#pragma once

#include "features/living_scene/application/original_word.h"
#include "features/living_scene/application/scene_enums.h"
#include "features/living_scene/application/scene_recipe.h"
#include "utils/color.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Which living scene stands behind a trivia round, and in which tone. Made by the scene
// resolver only. No value equality: the view compares ids and builds a new scene when the
// id changes.
struct SceneSpec
{
    // "genesis.2" for a hand-made scene, the recipe's key for a recipe scene, the key and
    // "@night" for the night copy of a light recipe, "region:" and the region's name for a
    // plain region scene.
    QString id;
    SceneKind kind = SceneKind::region;
    Region region = Region::law;
    SceneTone tone = SceneTone::light;
    // Behind a dark scene; where there is none the view paints the app's background.
    std::optional<Color> background = {};
    QString caption;
    // The word of a hand-made scene; recipe and region scenes have none.
    std::optional<OriginalWord> keyword = {};
    // Eight labels, beat 0 to 7.
    QStringList beatLabels;
    // Set exactly for a recipe scene: the catalogue's own recipe, or a night copy made for
    // this spec.
    std::shared_ptr<const SceneRecipe> recipe = {};
};
