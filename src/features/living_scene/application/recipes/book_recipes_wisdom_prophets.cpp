/*
 * Holds the recipes for twenty-two books as plain data, built when the function is first called
 * and shared by all later calls. An entry chooses its surroundings through a SkyMood and a
 * Terrain, and what stands in them through a list of motifs. The mood also has an effect outside
 * the drawing data: RecipeTargets::of keeps the ambient birds at 0 for night and storm. Here that
 * covers Job, Joel and Nahum, which are storm, and Daniel, Zephaniah and Zechariah, which are
 * night.
 */
#include "features/living_scene/application/recipes/recipe_lists.h"

// The book recipes of the wisdom books and the prophets, Job to Malachi.

const RecipeList &kBookRecipesWisdomProphets()
{
    using K = MotifKind;
    using M = SkyMood;
    using T = Terrain;
    // Two enums share the name glory, and Ezekiel uses both: M::glory is its sky mood, while
    // K::glory is a motif it lists twice, so the alias in front decides the meaning. Nahum
    // likewise lists the same lightning, 112 and 612, under 2 and again under 6. These repeats are
    // separate motifs with their own index, so removing one shifts the index of those after it.
    // The lines for Isaiah and Obadiah contain a typographic apostrophe, which is not ASCII: the
    // file must keep its encoding, and a search with a plain apostrophe won't find those texts.
    static const RecipeList recipes = sharedRecipes({
        r("book:job", M::storm, T::wilderness, "Out of the whirlwind.", "the storm",
            {m(K::wind, 2, 215, 700), m(K::lightning, 3, 112, 612), m(K::rain, 4, 215, 700), m(K::star, 6, 300, 380)}),
        r("book:psalms", M::dawn, T::pasture, "Praise ye the LORD.", "the pasture",
            {m(K::flock, 2, 215, 800, {.n = 5}), m(K::harp, 3, 120, 795), m(K::river, 4, 330, 654), m(K::birds, 6, 215, 700, {.n = 4})}),
        r("book:proverbs", M::day, T::cityWall, "Wisdom crieth without.", "the gate",
            {m(K::city, 2, 330, 640, {.n = 5}), m(K::well, 3, 330, 790, {.s = 1.1}), m(K::tree, 4, 215, 790, {.v = 1}),
                m(K::birds, 6, 215, 700)}),
        r("book:ecclesiastes", M::dusk, T::hills, "Vanity of vanities.", "the hills",
            {m(K::wind, 2, 215, 700), m(K::tree, 3, 110, 790, {.v = 2}), m(K::river, 4, 330, 654), m(K::wheat, 6, 215, 805, {.n = 16})}),
        r("book:song-of-solomon", M::dawn, T::garden, "My beloved is mine.", "the garden",
            {m(K::vine, 2, 110, 790, {.s = 1.2}), m(K::dove, 3, 215, 700), m(K::tree, 4, 330, 795, {.v = 3}), m(K::flowers, 6, 215, 800)}),
        r("book:isaiah", M::dawn, T::mountains, "The mountain of the LORD’s house.", "the mount",
            {m(K::glory, 2, 215, 560, {.s = 0.8}), m(K::tree, 3, 110, 790, {.v = 1}), m(K::well, 4, 215, 795, {.s = 1.2}),
                m(K::birds, 6, 215, 700)}),
        r("book:jeremiah", M::dusk, T::cityWall, "Is there no balm in Gilead?", "the city",
            {m(K::potter, 2, 215, 795, {.s = 1.2}), m(K::scroll, 3, 330, 800), m(K::fire, 4, 110, 790, {.s = 0.7}),
                m(K::stars, 6, 215, 400)}),
        r("book:lamentations", M::dusk, T::ruins, "The city sits solitary.", "the ruins",
            {m(K::wall, 2, 215, 720, {.v = 2}), m(K::smoke, 3, 330, 736), m(K::city, 4, 110, 600, {.n = 3}), m(K::embers, 6, 215, 700)}),
        r("book:ezekiel", M::glory, T::temple, "The glory of the LORD came into the house.", "the house",
            {m(K::river, 2, 215, 654), m(K::glory, 3, 215, 640, {.s = 0.8}), m(K::columns, 4, 330, 740, {.n = 3}),
                m(K::glory, 6, 215, 640)}),
        r("book:daniel", M::night, T::cityWall, "The God of heaven.", "the palace",
            {m(K::lions, 2, 320, 800, {.s = 0.7}), m(K::star, 3, 320, 360), m(K::scroll, 4, 110, 800), m(K::moon, 6, 320, 400)}),
        r("book:hosea", M::dawn, T::field, "Come, and let us return unto the LORD.", "the fields",
            {m(K::wheat, 2, 215, 805, {.n = 18}), m(K::wind, 3, 215, 700), m(K::flowers, 4, 110, 800), m(K::birds, 6, 215, 700)}),
        r("book:joel", M::storm, T::field, "The day of the LORD cometh.", "the fields",
            {m(K::locusts, 2, 215, 700), m(K::wheat, 3, 110, 805, {.n = 14}), m(K::rain, 4, 215, 700, {.s = 0.5}),
                m(K::wind, 6, 215, 700)}),
        r("book:amos", M::dusk, T::field, "Let judgment run down as waters.", "the fields",
            {m(K::flock, 2, 100, 800, {.n = 4}), m(K::wheat, 3, 215, 805, {.n = 16}), m(K::river, 4, 330, 654), m(K::stars, 6, 215, 400)}),
        r("book:obadiah", M::dusk, T::mountains, "The kingdom shall be the LORD’s.", "the mount",
            {m(K::city, 2, 215, 616, {.n = 5}), m(K::fire, 3, 110, 790, {.s = 0.7}), m(K::smoke, 4, 120, 660), m(K::stars, 6, 215, 400)}),
        r("book:jonah", M::day, T::shore, "Salvation is of the LORD.", "the sea",
            {m(K::boat, 2, 300, 700, {.s = 0.8}), m(K::fish, 3, 120, 705, {.s = 0.4}), m(K::wind, 4, 215, 700), m(K::birds, 6, 215, 700)}),
        r("book:micah", M::dawn, T::shore, "What doth the LORD require of thee?", "the hills",
            {m(K::city, 2, 110, 640, {.n = 5}), m(K::rain, 3, 215, 700), m(K::altar, 4, 330, 790, {.s = 0.8}), m(K::birds, 6, 215, 700)}),
        r("book:nahum", M::storm, T::cityWall, "The LORD hath his way in the whirlwind.", "the city",
            {m(K::lightning, 2, 112, 612), m(K::wind, 3, 215, 700), m(K::smoke, 4, 330, 736), m(K::lightning, 6, 112, 612)}),
        r("book:habakkuk", M::dusk, T::hills, "The just shall live by his faith.", "the watchtower",
            {m(K::scroll, 2, 110, 800), m(K::tree, 3, 330, 790, {.v = 2}), m(K::city, 4, 330, 640, {.n = 6}), m(K::stars, 6, 215, 400)}),
        r("book:zephaniah", M::night, T::cityWall, "He will rejoice over thee with joy.", "the city",
            {m(K::moon, 2, 320, 400), m(K::lamp, 3, 110, 795), m(K::smoke, 4, 330, 736), m(K::embers, 6, 215, 700)}),
        r("book:haggai", M::day, T::ruins, "Consider your ways.", "the ruins",
            {m(K::glory, 2, 215, 600, {.s = 0.6}), m(K::wheat, 3, 110, 805, {.n = 14}), m(K::hail, 4, 215, 700), m(K::birds, 6, 215, 700)}),
        r("book:zechariah", M::night, T::cityWall, "Thy King cometh unto thee.", "the city",
            {m(K::lampstand, 2, 120, 795, {.s = 1.3}), m(K::river, 3, 215, 654), m(K::wall, 4, 215, 700, {.v = 1}),
                m(K::moon, 6, 320, 420)}),
        r("book:malachi", M::dawn, T::temple, "I am the LORD, I change not.", "the temple",
            {m(K::altar, 2, 215, 790), m(K::fire, 3, 215, 795, {.s = 0.5}), m(K::scroll, 4, 330, 800), m(K::birds, 6, 215, 700)}),
    });
    // The language guarantees that a local static is initialised once, even when several threads
    // make the first call together. After that a call only returns the reference, so asking for
    // the list repeatedly doesn't build the recipes again.
    return recipes;
}
