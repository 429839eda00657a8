/*
 * Supplies fourteen chapter recipes from a list that is built once and then only read. Here an id
 * is the book name, a dot and the chapter number, as in "romans.8", without the "book:" prefix
 * that the whole-book lists use. The two forms can't collide, so a chapter and its book can each
 * have a recipe.
 */
#include "features/living_scene/application/recipes/recipe_lists.h"

// The chapters of the letters and of Revelation that have a picture of their own.

const RecipeList &kChapterRecipesEpistles()
{
    using K = MotifKind;
    using M = SkyMood;
    using T = Terrain;
    // No entry here has the night or storm mood, so in RecipeTargets::of the mood never holds back
    // the ambient birds; whether arriving(6) is empty decides that instead. The six Revelation
    // entries all use the glory mood. Options in braces are designated initialisers, and C++ wants
    // them in the order the fields are declared: Ephesians 6 writes .s before .v, and the reverse
    // order would be ill-formed. An option left out takes the field's default.
    static const RecipeList recipes = sharedRecipes({
        r("romans.8", M::dawn, T::garden, "More than conquerors.", "the hills",
            {m(K::flowers, 2, 215, 800), m(K::tree, 3, 110, 790, {.v = 3}), m(K::glory, 4, 215, 560, {.s = 0.6}), m(K::dove, 6, 215, 700)}),
        r("1-corinthians.13", M::golden, T::cityWall, "Now abideth faith, hope, charity.", "the city",
            {m(K::lamp, 2, 110, 795, {.s = 0.9}), m(K::glory, 3, 215, 560), m(K::city, 4, 215, 640, {.n = 5}), m(K::birds, 6, 215, 700)}),
        r("1-corinthians.15", M::glory, T::hills, "Death is swallowed up in victory.", "the field",
            {m(K::wheat, 2, 215, 805, {.n = 18}), m(K::tomb, 3, 110, 800, {.v = 1}), m(K::glory, 4, 215, 600, {.s = 0.6}),
                m(K::star, 6, 320, 360)}),
        r("ephesians.6", M::day, T::cityWall, "The whole armour of God.", "the watch",
            {m(K::wall, 2, 215, 700, {.s = 0.6, .v = 1}), m(K::fire, 3, 110, 790, {.s = 0.55}), m(K::lamp, 4, 330, 790),
                m(K::birds, 6, 215, 700)}),
        r("hebrews.11", M::dusk, T::wilderness, "A city which hath foundations.", "the tents",
            {m(K::tents, 2, 100, 805, {.n = 3}), m(K::altar, 3, 330, 790, {.s = 0.8}), m(K::ark, 4, 320, 690, {.s = 0.7}),
                m(K::stars, 6, 215, 400)}),
        r("hebrews.12", M::glory, T::mountains, "So great a cloud of witnesses.", "the mount",
            {m(K::city, 2, 330, 600, {.n = 9}), m(K::fire, 3, 215, 700, {.s = 1.1}), m(K::glory, 4, 215, 600, {.s = 1.1}),
                m(K::birds, 6, 215, 700)}),
        r("james.1", M::day, T::field, "Every good gift and every perfect gift is from above.", "the field",
            {m(K::flowers, 2, 110, 800), m(K::wind, 3, 215, 700), m(K::lamp, 4, 330, 795), m(K::birds, 6, 215, 700)}),
        r("1-peter.2", M::dawn, T::temple, "Ye are a chosen generation.", "the house",
            {m(K::columns, 2, 215, 790, {.n = 5}), m(K::flock, 3, 110, 795, {.n = 4}), m(K::lamp, 4, 330, 795), m(K::birds, 6, 215, 700)}),
        r("revelation.1", M::glory, T::shore, "I am Alpha and Omega.", "the isle",
            {m(K::lampstand, 2, 215, 795, {.s = 1.3}), m(K::glory, 3, 215, 560, {.s = 0.7}), m(K::fire, 4, 330, 790),
                m(K::star, 6, 110, 380)}),
        r("revelation.4", M::glory, T::temple, "A door was opened in heaven.", "the throne",
            {m(K::throne, 2, 215, 760, {.s = 1.1}), m(K::rainbow, 3, 215, 640, {.s = 0.8}), m(K::glory, 4, 215, 600, {.s = 0.8}),
                m(K::lamp, 6, 330, 790, {.s = 1.3})}),
        r("revelation.5", M::glory, T::temple, "Worthy is the Lamb.", "the throne",
            {m(K::scroll, 2, 215, 800, {.s = 1.3}), m(K::throne, 3, 215, 720, {.s = 0.8}), m(K::harp, 4, 330, 795),
                m(K::birds, 6, 215, 700)}),
        r("revelation.7", M::glory, T::cityWall, "God shall wipe away all tears from their eyes.", "the multitude",
            {m(K::palm, 2, 215, 700, {.n = 3}), m(K::wind, 3, 215, 700), m(K::river, 4, 330, 654), m(K::birds, 6, 215, 700)}),
        r("revelation.19", M::glory, T::cityWall, "Alleluia: for the Lord God omnipotent reigneth.", "the heavens",
            {m(K::harp, 2, 110, 795), m(K::lightning, 3, 112, 612), m(K::glory, 4, 215, 600, {.s = 0.6}),
                m(K::fire, 6, 215, 700, {.s = 0.8})}),
        r("revelation.21", M::glory, T::cityWall, "Behold, I make all things new.", "the holy city",
            {m(K::city, 2, 215, 616, {.n = 12}), m(K::glory, 3, 215, 640), m(K::stars, 4, 215, 400), m(K::dove, 6, 215, 700)}),
    });
    // Returns the one shared list by const reference, so a caller can read the recipes but can't
    // add or change one through it.
    return recipes;
}
