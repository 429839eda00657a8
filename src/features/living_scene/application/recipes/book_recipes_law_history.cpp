/*
 * Builds one fixed list of scene recipes on the first call and hands out the same list on every
 * later call. Each entry pairs a "book:" id with a sky mood, a terrain, two texts and a list of
 * motifs. The three aliases live inside the function, so their short names don't reach other code
 * that includes the same header. Nothing changes the list after it is built: it is const, and
 * callers get a const reference.
 */
#include "features/living_scene/application/recipes/recipe_lists.h"

// The book recipes of the Law and the histories, Genesis to Esther.

const RecipeList &kBookRecipesLawHistory()
{
    using K = MotifKind;
    using M = SkyMood;
    using T = Terrain;
    // The entries follow the order of the books in the Bible, not the alphabet, so the ids can't
    // be searched as sorted text. In every entry the first number after the motif kind runs 2, 3,
    // 4, 6. A kind may occur twice in one entry: Ruth has wheat with .n = 20 and again with .n =
    // 14. RecipeTimeline tells motifs apart by their position in the list, not by kind, so such a
    // pair keeps separate arrivals and missed flags.
    static const RecipeList recipes = sharedRecipes({
        r("book:genesis", M::dusk, T::wilderness, "The promise stands.", "the camp",
            {m(K::tents, 2, 215, 800, {.n = 3}), m(K::well, 3, 330, 795), m(K::flock, 4, 110, 800, {.n = 4}), m(K::stars, 6, 215, 400)}),
        r("book:exodus", M::day, T::dunes, "Out of Egypt.", "the wilderness",
            {m(K::cloudPillar, 2, 215, 720, {.s = 1.2, .v = 1}), m(K::wind, 3, 215, 700), m(K::mountain, 4, 215, 640, {.v = 1}),
                m(K::birds, 6, 215, 700)}),
        r("book:leviticus", M::night, T::temple, "Be ye holy.", "the tabernacle",
            {m(K::altar, 2, 215, 790), m(K::fire, 3, 215, 795, {.s = 0.7}), m(K::smoke, 4, 215, 700), m(K::embers, 6, 215, 700)}),
        r("book:numbers", M::day, T::wilderness, "The LORD bless thee, and keep thee.", "the camp",
            {m(K::tents, 2, 100, 805, {.n = 7}), m(K::cloudPillar, 3, 215, 720, {.s = 1.2}), m(K::well, 4, 330, 795),
                m(K::birds, 6, 215, 700)}),
        r("book:deuteronomy", M::golden, T::mountains, "Therefore choose life.", "the plains",
            {m(K::cloudPillar, 2, 130, 720), m(K::scroll, 3, 110, 800), m(K::river, 4, 330, 654), m(K::birds, 6, 215, 700)}),
        r("book:joshua", M::dawn, T::valley, "Be strong and of a good courage.", "the land",
            {m(K::river, 2, 215, 654), m(K::scroll, 3, 100, 800), m(K::smoke, 4, 120, 660), m(K::birds, 6, 215, 700)}),
        r("book:judges", M::dusk, T::valley, "There was no king in Israel.", "the hills",
            {m(K::altar, 2, 215, 790), m(K::star, 3, 110, 380), m(K::lamp, 4, 330, 795), m(K::stars, 6, 215, 400)}),
        r("book:ruth", M::golden, T::field, "Whither thou goest, I will go.", "the fields",
            {m(K::wheat, 2, 215, 805, {.n = 20}), m(K::well, 3, 215, 790), m(K::wheat, 4, 110, 800, {.n = 14}), m(K::birds, 6, 215, 700)}),
        r("book:1-samuel", M::day, T::hills, "The LORD looketh on the heart.", "the hills",
            {m(K::flock, 2, 110, 800, {.n = 5}), m(K::harp, 3, 330, 795), m(K::lamp, 4, 215, 795), m(K::birds, 6, 215, 700)}),
        r("book:2-samuel", M::golden, T::cityWall, "The city of David.", "the city",
            {m(K::city, 2, 215, 616, {.n = 8}), m(K::harp, 3, 120, 795), m(K::well, 4, 340, 795), m(K::birds, 6, 215, 700)}),
        r("book:1-kings", M::day, T::temple, "The house of the LORD.", "the temple",
            {m(K::columns, 2, 215, 760, {.n = 4}), m(K::altar, 3, 330, 790), m(K::smoke, 4, 330, 736), m(K::birds, 6, 215, 700)}),
        r("book:2-kings", M::dusk, T::ruins, "So Judah was carried away.", "the city",
            {m(K::smoke, 2, 215, 760), m(K::fire, 3, 215, 700, {.s = 1.1}), m(K::wall, 4, 215, 720, {.v = 2}), m(K::embers, 6, 215, 700)}),
        r("book:1-chronicles", M::dawn, T::cityWall, "Give thanks unto the LORD.", "the tabernacle",
            {m(K::harp, 2, 120, 795), m(K::well, 3, 340, 790), m(K::altar, 4, 330, 790), m(K::birds, 6, 215, 700)}),
        r("book:2-chronicles", M::day, T::temple, "The glory of the LORD filled the house.", "the temple",
            {m(K::lampstand, 2, 120, 790, {.s = 1.2}), m(K::altar, 3, 215, 790, {.s = 1.2}), m(K::glory, 4, 215, 600, {.s = 0.8}),
                m(K::birds, 6, 215, 700)}),
        r("book:ezra", M::dawn, T::ruins, "The hand of our God was upon us.", "the ruins",
            {m(K::river, 2, 100, 654), m(K::altar, 3, 330, 790), m(K::scroll, 4, 110, 800), m(K::birds, 6, 215, 700)}),
        r("book:nehemiah", M::day, T::cityWall, "So the wall was finished.", "the wall",
            {m(K::wall, 2, 215, 720, {.v = 1}), m(K::cloudPillar, 3, 330, 700), m(K::scroll, 4, 110, 800), m(K::birds, 6, 215, 700)}),
        r("book:esther", M::night, T::cityWall, "The Jews had light, and gladness.", "the palace",
            {m(K::city, 2, 330, 616, {.n = 6}), m(K::scroll, 3, 110, 795), m(K::lamp, 4, 330, 790), m(K::moon, 6, 320, 400)}),
    });
    // The reference stays valid until the program's static objects are destroyed, because the list
    // is a function-local static. Callers can keep it without copying the list.
    return recipes;
}
