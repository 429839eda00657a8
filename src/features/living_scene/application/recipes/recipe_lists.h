#pragma once

#include "features/living_scene/application/recipes/recipe_list.h"

// The ten lists of the catalogue, each in its own file, in the order they are joined.

const RecipeList &kBookRecipesLawHistory();
const RecipeList &kBookRecipesWisdomProphets();
const RecipeList &kBookRecipesNt();

const RecipeList &kChapterRecipesLaw();
const RecipeList &kChapterRecipesHistory();
const RecipeList &kChapterRecipesWisdom();
const RecipeList &kChapterRecipesProphets();
const RecipeList &kChapterRecipesMatthew();
const RecipeList &kChapterRecipesGospels();
const RecipeList &kChapterRecipesEpistles();
