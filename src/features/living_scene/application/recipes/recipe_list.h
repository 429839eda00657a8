#pragma once

#include "features/living_scene/application/scene_recipe.h"

#include <memory>
#include <vector>

// A list of the catalogue's recipes, each shared by every spec drawn from it.
using RecipeList = std::vector<std::shared_ptr<const SceneRecipe>>;

// The rows of a list as the catalogue keeps them.
RecipeList sharedRecipes(std::vector<SceneRecipe> rows);
