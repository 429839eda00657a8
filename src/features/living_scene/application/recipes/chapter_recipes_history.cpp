/*
 * Provides twenty-one chapter recipes as a list that is created on first use and stays the same
 * afterwards. The entries run in the order of the books, and by chapter within a book. Seven of
 * them have a mood that RecipeTargets::of counts as dark, which keeps the ambient birds away at
 * every beat: Joshua 10, Judges 7, 1 Samuel 3 and Nehemiah 2 by night, and 1 Kings 18 and 19 and 2
 * Kings 2 by storm. Motifs are not held back by the mood, since their arrivals are worked out from
 * the beat alone.
 */
#include "features/living_scene/application/recipes/recipe_lists.h"

// The chapters of the histories, Joshua to Esther, that have a picture of their own.

const RecipeList &kChapterRecipesHistory()
{
    using K = MotifKind;
    using M = SkyMood;
    using T = Terrain;
    // Joshua 6 breaks the pattern of the other entries: the first number after its motif kinds
    // runs 2, 4, 6, 7 instead of 2, 3, 4, 6. Judges 7 lists lamp twice, with .s = 1.2 and 1.3,
    // Ruth 2 lists wheat twice and 1 Kings 8 lists glory twice; each is a motif of its own with
    // its own index. Where options are combined, .n comes before .s and .s before .v, as in Judges
    // 16 and 2 Kings 2, because designated initialisers must follow the order of declaration.
    static const RecipeList recipes = sharedRecipes({
        r("joshua.3", M::dawn, T::riverPlain, "The waters stood and rose up upon an heap.", "the river",
            {m(K::river, 2, 215, 654), m(K::tents, 3, 330, 805, {.n = 5}), m(K::palm, 4, 120, 700, {.n = 3}), m(K::birds, 6, 215, 700)}),
        r("joshua.6", M::dawn, T::cityWall, "The walls fell down flat.", "the city",
            {m(K::tents, 2, 215, 805, {.n = 5}), m(K::wall, 4, 215, 720, {.v = 1}), m(K::smoke, 6, 215, 700),
                m(K::fire, 7, 215, 700, {.s = 0.9})}),
        r("joshua.10", M::night, T::hills, "Sun, stand thou still.", "the valley",
            {m(K::tents, 2, 330, 805, {.n = 3}), m(K::hail, 3, 215, 700), m(K::city, 4, 110, 640, {.n = 5}), m(K::moon, 6, 320, 400)}),
        r("judges.6", M::day, T::field, "Gideon threshed wheat.", "the winepress",
            {m(K::wheat, 2, 215, 805, {.n = 16}), m(K::tree, 3, 330, 790, {.v = 2}), m(K::fire, 4, 215, 795, {.s = 0.6}),
                m(K::altar, 6, 215, 790)}),
        r("judges.7", M::night, T::valley, "The sword of the LORD, and of Gideon.", "the valley",
            {m(K::tents, 2, 215, 800, {.n = 7}), m(K::lamp, 3, 110, 795, {.s = 1.2}), m(K::lamp, 4, 330, 795, {.s = 1.3}),
                m(K::moon, 6, 320, 400)}),
        r("judges.16", M::dusk, T::temple, "Let me die with the Philistines.", "the house",
            {m(K::columns, 2, 215, 760, {.n = 2, .s = 1.4}), m(K::city, 3, 330, 640, {.n = 6}), m(K::smoke, 4, 215, 700),
                m(K::embers, 6, 215, 700)}),
        r("ruth.2", M::golden, T::field, "She gleaned in the field.", "the field",
            {m(K::wheat, 2, 215, 805, {.n = 34}), m(K::wheat, 3, 110, 800, {.n = 18}), m(K::tree, 4, 330, 790, {.v = 2}),
                m(K::birds, 6, 215, 700)}),
        r("1-samuel.3", M::night, T::temple, "Speak; for thy servant heareth.", "the temple",
            {m(K::lamp, 2, 215, 795, {.s = 1.4}), m(K::columns, 3, 330, 740, {.n = 2}), m(K::altar, 4, 100, 770, {.s = 0.8}),
                m(K::moon, 6, 320, 400)}),
        r("1-samuel.17", M::day, T::valley, "The battle is the LORD’s.", "the valley",
            {m(K::tents, 2, 330, 805, {.n = 5, .s = 0.7}), m(K::river, 3, 120, 654), m(K::flock, 4, 100, 800, {.n = 4}),
                m(K::birds, 6, 215, 700)}),
        r("2-samuel.6", M::day, T::cityWall, "David danced before the LORD.", "the city",
            {m(K::harp, 2, 330, 795), m(K::city, 3, 215, 616, {.n = 8}), m(K::tents, 4, 110, 805, {.n = 2}), m(K::birds, 6, 215, 700)}),
        r("1-kings.6", M::golden, T::temple, "So Solomon built the house.", "the temple",
            {m(K::columns, 2, 215, 740, {.n = 4, .s = 1.3}), m(K::altar, 3, 110, 790), m(K::lampstand, 4, 330, 795),
                m(K::tree, 6, 330, 790, {.v = 4})}),
        r("1-kings.8", M::glory, T::temple, "The cloud filled the house of the LORD.", "the temple",
            {m(K::cloudPillar, 2, 215, 720, {.s = 1.3}), m(K::altar, 3, 330, 790, {.s = 1.2}), m(K::glory, 4, 215, 600, {.s = 1.1}),
                m(K::glory, 6, 215, 640)}),
        r("1-kings.17", M::dusk, T::valley, "The barrel of meal shall not waste.", "the brook",
            {m(K::river, 2, 110, 654), m(K::ravens, 3, 215, 700), m(K::city, 4, 330, 640, {.n = 3}), m(K::stars, 6, 215, 400)}),
        r("1-kings.18", M::storm, T::mountains, "The LORD, he is the God.", "the mount",
            {m(K::altar, 2, 215, 790, {.s = 1.2}), m(K::fire, 3, 215, 795, {.s = 1.3}), m(K::smoke, 4, 215, 700), m(K::rain, 6, 215, 700)}),
        r("1-kings.19", M::storm, T::mountains, "A still small voice.", "the cave",
            {m(K::tree, 2, 110, 790, {.v = 1}), m(K::wind, 3, 215, 700), m(K::fire, 4, 330, 700, {.s = 0.8}), m(K::embers, 6, 215, 700)}),
        r("2-kings.2", M::storm, T::riverPlain, "There appeared a chariot of fire.", "the whirlwind",
            {m(K::river, 2, 215, 654), m(K::fire, 3, 320, 700, {.s = 1.2, .v = 1}), m(K::wind, 4, 215, 700), m(K::lightning, 6, 112, 612)}),
        r("2-kings.6", M::day, T::mountains, "They that be with us are more than they that be with them.", "the mountain",
            {m(K::city, 2, 110, 640, {.n = 5}), m(K::fire, 3, 330, 700, {.s = 0.7}), m(K::river, 4, 120, 654), m(K::birds, 6, 215, 700)}),
        r("ezra.3", M::dawn, T::ruins, "The foundation of the house of the LORD was laid.", "the foundation",
            {m(K::altar, 2, 215, 790), m(K::harp, 3, 120, 795), m(K::columns, 4, 110, 760), m(K::birds, 6, 215, 700)}),
        r("nehemiah.2", M::night, T::ruins, "Let us rise up and build.", "the wall",
            {m(K::wall, 2, 215, 720, {.v = 2}), m(K::city, 3, 330, 600, {.n = 3}), m(K::lamp, 4, 110, 795, {.s = 0.9}),
                m(K::moon, 6, 320, 400)}),
        r("nehemiah.8", M::dawn, T::cityWall, "The joy of the LORD is your strength.", "the street",
            {m(K::scroll, 2, 215, 800, {.s = 1.3}), m(K::tents, 3, 330, 805, {.n = 4}), m(K::tree, 4, 110, 790, {.v = 4}),
                m(K::birds, 6, 215, 700)}),
        r("esther.4", M::dusk, T::cityWall, "For such a time as this?", "the gate",
            {m(K::city, 2, 330, 616, {.n = 7}), m(K::scroll, 3, 110, 800), m(K::lamp, 4, 110, 795), m(K::stars, 6, 215, 400)}),
    });
    // Chapters are in numeric order, which is not text order: "1-kings.6" stands before
    // "1-kings.17", but would sort after it as a string. Code that reads this list can't rely on
    // the ids being sorted for a binary search.
    return recipes;
}
