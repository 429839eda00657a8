#pragma once

#include "features/living_scene/application/recipes/recipe_list.h"
#include "features/living_scene/application/scene_recipe.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

// The content of every recipe scene: one recipe for each of the 66 books and 145 for the
// chapters that have a picture of their own. The lists and maps are built once, on first
// use, and shared for the rest of the run by every spec that points to one of their
// recipes.

using RecipeMap = QHash<QString, std::shared_ptr<const SceneRecipe>>;

// Book id ("exodus") to the book's recipe.
const RecipeMap &kBookRecipes();
// Chapter key ("exodus.12") to the chapter's recipe.
const RecipeMap &kChapterRecipes();

// The chapter's own recipe, else its book's, else none. Chapter keys are written without
// leading zeros; a chapter without a recipe of its own (0 and below included) takes the
// book's.
std::shared_ptr<const SceneRecipe> recipeForChapter(const QString &bookId, int chapter);

// The two maps as they are built on first use, made afresh on every call: the book lists
// joined in canon order and the chapter lists joined.
RecipeMap buildBookRecipeMap();
RecipeMap buildChapterRecipeMap();

// The map builds over any lists, in order, a later recipe replacing an earlier one with the
// same map key. A book map keys a book recipe by its key without "book:", any other by the
// part of its key before the first full stop; a chapter map keys each by its own key.
RecipeMap bookRecipeMapOf(const std::vector<const RecipeList *> &lists);
RecipeMap chapterRecipeMapOf(const std::vector<const RecipeList *> &lists);
