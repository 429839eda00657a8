/*
 * Gives eleven chapters their recipes through a list made on the first call and reused from then
 * on. More than half have a dark mood: chapters 2, 14 and 26 are night, and 8, 24 and 27 are
 * storm. For those RecipeTargets::of leaves the ambient birds at 0 whatever the beat.
 */
#include "features/living_scene/application/recipes/recipe_lists.h"

// The chapters of Matthew that have a picture of their own.

const RecipeList &kChapterRecipesMatthew()
{
    using K = MotifKind;
    using M = SkyMood;
    using T = Terrain;
    // Matthew 8 lists the same wind twice, under 3 and under 6 with equal numbers, and Matthew 17
    // has glory under 4 and 6. They are not merged by kind in RecipeTimeline, which keeps one
    // timed value per list position. Matthew 26 combines .n = 2 with .v = 4 for its tree and skips
    // .s, which designated initialisers allow as long as the order is kept.
    static const RecipeList recipes = sharedRecipes({
        r("matthew.2", M::night, T::dunes, "We have seen his star in the east.", "the house",
            {m(K::city, 2, 330, 640, {.n = 5}), m(K::tents, 3, 100, 805, {.n = 2}), m(K::lamp, 4, 110, 795, {.s = 0.9}),
                m(K::star, 6, 215, 380, {.s = 1.3})}),
        r("matthew.5", M::day, T::mountains, "Blessed are the meek.", "the mount",
            {m(K::city, 2, 330, 600, {.n = 6}), m(K::lampstand, 3, 110, 790, {.s = 1.2}), m(K::rain, 4, 215, 700),
                m(K::birds, 6, 215, 700)}),
        r("matthew.6", M::day, T::field, "Consider the lilies of the field.", "the field",
            {m(K::wheat, 2, 110, 800, {.n = 14}), m(K::lamp, 3, 330, 795), m(K::tree, 4, 330, 790, {.v = 2}), m(K::flowers, 6, 215, 800)}),
        r("matthew.8", M::storm, T::lake, "There was a great calm.", "the sea",
            {m(K::boat, 2, 300, 690, {.s = 0.8}), m(K::wind, 3, 215, 700), m(K::lightning, 4, 112, 612), m(K::wind, 6, 215, 700)}),
        r("matthew.13", M::day, T::shore, "Some an hundredfold.", "the field",
            {m(K::boat, 2, 330, 700), m(K::wheat, 3, 215, 805, {.n = 30}), m(K::tree, 4, 110, 790, {.v = 1}), m(K::birds, 6, 215, 700)}),
        r("matthew.14", M::night, T::lake, "Be of good cheer; it is I.", "the sea",
            {m(K::boat, 2, 250, 690, {.s = 0.8}), m(K::fish, 3, 120, 705, {.s = 0.35}), m(K::wind, 4, 215, 700), m(K::moon, 6, 320, 400)}),
        r("matthew.17", M::glory, T::mountains, "His face did shine as the sun.", "the mount",
            {m(K::mountain, 2, 215, 640, {.v = 1}), m(K::tents, 3, 330, 805, {.n = 3, .s = 0.7}), m(K::glory, 4, 215, 560, {.s = 1.1}),
                m(K::glory, 6, 215, 640)}),
        r("matthew.24", M::storm, T::cityWall, "Watch therefore.", "the temple",
            {m(K::columns, 2, 215, 760, {.n = 3, .s = 1.4}), m(K::tree, 3, 330, 790, {.v = 2}), m(K::lightning, 4, 112, 612),
                m(K::glory, 6, 215, 640)}),
        r("matthew.26", M::night, T::garden, "Watch with me.", "the garden",
            {m(K::tree, 2, 215, 795, {.n = 2, .v = 4}), m(K::grapes, 3, 110, 800, {.s = 0.8}), m(K::lamp, 4, 330, 795, {.s = 0.9}),
                m(K::moon, 6, 320, 400)}),
        r("matthew.27", M::storm, T::hills, "Truly this was the Son of God.", "the hill",
            {m(K::cross, 2, 215, 780, {.v = 1}), m(K::lightning, 3, 112, 612), m(K::wind, 4, 215, 700), m(K::smoke, 6, 215, 700)}),
        r("matthew.28", M::dawn, T::garden, "He is not here: for he is risen.", "the sepulchre",
            {m(K::tomb, 2, 215, 800, {.s = 1.1, .v = 1}), m(K::glory, 3, 215, 600, {.s = 0.6}), m(K::flowers, 4, 110, 800),
                m(K::birds, 6, 215, 700)}),
    });
    // The list outlives each call because it is static; returning a reference to an ordinary local
    // here would leave it dangling.
    return recipes;
}
