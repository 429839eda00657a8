/*
 * Joins the recipe lists into two hash maps and answers lookups from them, trying the chapter map
 * before the book map. The builders gather the lists and hand them to the two `Of` functions,
 * which do the keying. Maps hold shared pointers, so a recipe is shared and not copied.
 */
#include "features/living_scene/application/recipe_catalogue.h"

#include "features/living_scene/application/recipes/recipe_lists.h"

const RecipeMap &kBookRecipes()
{
    static const RecipeMap recipes = buildBookRecipeMap();
    return recipes;
}

const RecipeMap &kChapterRecipes()
{
    static const RecipeMap recipes = buildChapterRecipeMap();
    return recipes;
}

std::shared_ptr<const SceneRecipe> recipeForChapter(const QString &bookId, int chapter)
{
    const RecipeMap &chapters = kChapterRecipes();
    // "exodus" and 12 give the key "exodus.12".
    const auto own = chapters.constFind(bookId + QLatin1Char('.') + QString::number(chapter));
    if (own != chapters.constEnd()) {
        return own.value();
    }
    // An unknown book id gives a null pointer, which callers must expect.
    return kBookRecipes().value(bookId);
}

RecipeMap buildBookRecipeMap()
{
    return bookRecipeMapOf({&kBookRecipesLawHistory(), &kBookRecipesWisdomProphets(), &kBookRecipesNt()});
}

RecipeMap buildChapterRecipeMap()
{
    return chapterRecipeMapOf({&kChapterRecipesLaw(), &kChapterRecipesHistory(), &kChapterRecipesWisdom(), &kChapterRecipesProphets(),
        &kChapterRecipesMatthew(), &kChapterRecipesGospels(), &kChapterRecipesEpistles()});
}

RecipeMap bookRecipeMapOf(const std::vector<const RecipeList *> &lists)
{
    RecipeMap map;
    map.reserve(66);
    for (const RecipeList *list : lists) {
        for (const auto &recipe : *list) {
            // Both "book:exodus" and "exodus.12" end up under "exodus", the first by dropping five
            // characters.
            map.insert(recipe->isBook() ? recipe->key.mid(5) : recipe->key.section(QLatin1Char('.'), 0, 0), recipe);
        }
    }
    return map;
}

RecipeMap chapterRecipeMapOf(const std::vector<const RecipeList *> &lists)
{
    RecipeMap map;
    map.reserve(145);
    for (const RecipeList *list : lists) {
        for (const auto &recipe : *list) {
            map.insert(recipe->key, recipe);
        }
    }
    return map;
}
