/*
 * Moves each row into its own shared, read-only recipe, keeping the order of the rows.
 */
#include "features/living_scene/application/recipes/recipe_list.h"

#include <utility>

RecipeList sharedRecipes(std::vector<SceneRecipe> rows)
{
    RecipeList list;
    list.reserve(rows.size());
    for (SceneRecipe &row : rows) {
        list.push_back(std::make_shared<const SceneRecipe>(std::move(row)));
    }
    return list;
}
