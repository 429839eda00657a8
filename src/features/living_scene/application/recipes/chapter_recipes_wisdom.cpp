/*
 * Offers twenty chapter recipes from Job, Psalms, Proverbs, Ecclesiastes and the Song of Solomon,
 * built together on the first call and shared from then on. All of the list is created at once, so
 * the first caller pays for every entry even if it needs just one. Night and storm moods appear in
 * seven entries, Job 38 and Psalm 46 as storm, and Psalms 8, 91, 121 and 139 and Proverbs 31 as
 * night, and these never show the ambient birds of RecipeTargets::of.
 */
#include "features/living_scene/application/recipes/recipe_lists.h"

// The chapters of the wisdom books that have a picture of their own.

const RecipeList &kChapterRecipesWisdom()
{
    using K = MotifKind;
    using M = SkyMood;
    using T = Terrain;
    // Psalm 8 shows the difference between the two sorts of birds. Its mood is night, so the birds
    // target in RecipeTargets::of stays 0, yet it also lists K::birds as a motif, and a motif gets
    // its arrival from its beat without regard to the mood. No entry here repeats a motif kind.
    // The psalms are in numeric order, so "psalms.19" stands before "psalms.100", although it
    // would come after it when sorted as text; a new chapter belongs at its number to keep this
    // order.
    static const RecipeList recipes = sharedRecipes({
        r("job.1", M::day, T::pasture, "The LORD gave, and the LORD hath taken away.", "the land",
            {m(K::flock, 2, 110, 800, {.n = 7}), m(K::lightning, 3, 112, 612), m(K::wind, 4, 215, 700), m(K::birds, 6, 215, 700)}),
        r("job.38", M::storm, T::mountains, "Where wast thou?", "the whirlwind",
            {m(K::wind, 2, 215, 700), m(K::lightning, 3, 112, 612), m(K::stars, 4, 215, 400), m(K::rain, 6, 215, 700)}),
        r("job.42", M::golden, T::pasture, "The LORD blessed the latter end of Job.", "the pasture",
            {m(K::flock, 2, 215, 800, {.n = 7}), m(K::tents, 3, 330, 805, {.n = 4}), m(K::altar, 4, 110, 790), m(K::birds, 6, 215, 700)}),
        r("psalms.1", M::day, T::riverPlain, "Like a tree planted by the rivers of water.", "the river",
            {m(K::river, 2, 215, 654), m(K::tree, 3, 110, 700, {.n = 2, .v = 2}), m(K::scroll, 4, 100, 800), m(K::birds, 6, 215, 700)}),
        r("psalms.8", M::night, T::shore, "The moon and the stars.", "the heavens",
            {m(K::stars, 2, 215, 400), m(K::birds, 3, 215, 700, {.n = 2}), m(K::glory, 4, 215, 600, {.s = 0.7}), m(K::moon, 6, 320, 400)}),
        r("psalms.19", M::dawn, T::hills, "The heavens declare the glory of God.", "the heavens",
            {m(K::tents, 2, 330, 800, {.n = 2, .s = 0.7}), m(K::scroll, 3, 110, 795), m(K::glory, 4, 215, 560, {.s = 0.6}),
                m(K::birds, 6, 215, 700)}),
        r("psalms.42", M::dusk, T::mountains, "As the hart panteth after the water brooks.", "the river",
            {m(K::river, 2, 330, 654), m(K::tree, 3, 110, 790, {.v = 3}), m(K::moon, 4, 320, 420), m(K::stars, 6, 215, 400)}),
        r("psalms.46", M::storm, T::mountains, "Be still, and know that I am God.", "the river",
            {m(K::river, 2, 215, 654), m(K::lightning, 3, 112, 612), m(K::wind, 4, 215, 700), m(K::fire, 6, 215, 795)}),
        r("psalms.90", M::dusk, T::dunes, "From everlasting to everlasting, thou art God.", "the hills",
            {m(K::flowers, 2, 110, 800), m(K::wheat, 3, 215, 800, {.n = 14}), m(K::lamp, 4, 330, 790, {.s = 0.9}),
                m(K::stars, 6, 215, 400)}),
        r("psalms.91", M::night, T::hills, "Under his wings shalt thou trust.", "the secret place",
            {m(K::tents, 2, 215, 805, {.n = 2}), m(K::lamp, 3, 215, 795), m(K::lions, 4, 215, 800, {.s = 0.7}), m(K::moon, 6, 320, 400)}),
        r("psalms.100", M::day, T::pasture, "Make a joyful noise unto the LORD.", "the gates",
            {m(K::flock, 2, 215, 800, {.n = 6}), m(K::harp, 3, 320, 795), m(K::columns, 4, 100, 760, {.n = 2}), m(K::birds, 6, 215, 700)}),
        r("psalms.104", M::dawn, T::mountains, "The trees of the LORD are full of sap.", "the hills",
            {m(K::river, 2, 120, 654), m(K::tree, 3, 330, 790, {.n = 3, .v = 4}), m(K::moon, 4, 320, 420), m(K::birds, 6, 215, 700)}),
        r("psalms.121", M::night, T::mountains, "I will lift up mine eyes unto the hills.", "the hills",
            {m(K::tents, 2, 215, 800, {.n = 2, .s = 0.7}), m(K::star, 3, 110, 360), m(K::tree, 4, 110, 795, {.v = 1}),
                m(K::moon, 6, 320, 400)}),
        r("psalms.137", M::dusk, T::riverPlain, "By the rivers of Babylon.", "the rivers",
            {m(K::river, 2, 215, 654), m(K::tree, 3, 110, 790, {.v = 5}), m(K::harp, 4, 120, 790), m(K::stars, 6, 215, 400)}),
        r("psalms.139", M::night, T::shore, "The darkness and the light are both alike to thee.", "the darkness",
            {m(K::lamp, 2, 215, 795, {.s = 0.9}), m(K::star, 3, 320, 360), m(K::boat, 4, 330, 690), m(K::moon, 6, 320, 420)}),
        r("psalms.150", M::glory, T::temple, "Let every thing that hath breath praise the LORD.", "the sanctuary",
            {m(K::harp, 2, 120, 795), m(K::columns, 3, 215, 760, {.n = 3, .s = 1.3}), m(K::glory, 4, 215, 600, {.s = 0.7}),
                m(K::birds, 6, 215, 700)}),
        r("proverbs.31", M::night, T::field, "Her price is far above rubies.", "the house",
            {m(K::lamp, 2, 330, 795), m(K::wheat, 3, 110, 800, {.n = 16}), m(K::tree, 4, 330, 800, {.s = 1.3, .v = 4}),
                m(K::embers, 6, 215, 700)}),
        r("ecclesiastes.3", M::golden, T::field, "To every thing there is a season.", "the field",
            {m(K::wheat, 2, 215, 805, {.n = 24}), m(K::flowers, 3, 110, 800), m(K::tree, 4, 330, 795, {.v = 2}), m(K::birds, 6, 215, 700)}),
        r("ecclesiastes.12", M::dusk, T::hills, "Remember now thy Creator.", "the street",
            {m(K::well, 2, 330, 795, {.s = 1.2}), m(K::moon, 3, 320, 400), m(K::tree, 4, 110, 795, {.v = 3}), m(K::stars, 6, 215, 400)}),
        r("song-of-solomon.2", M::dawn, T::garden, "The flowers appear on the earth.", "the garden",
            {m(K::flowers, 2, 215, 800), m(K::tree, 3, 330, 795, {.v = 3}), m(K::vine, 4, 110, 790, {.s = 1.2}), m(K::dove, 6, 215, 700)}),
    });
    // Each call returns the same object, so two callers comparing addresses see one list, and a
    // pointer to an entry stays good while the program runs, since the const list is never
    // resized.
    return recipes;
}
