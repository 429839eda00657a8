/*
 * Pins the shape of the whole recipe catalogue, so that an edit to a row that breaks the common
 * pattern, or shifts a total, shows up. One pass over the recipes checks the rules that hold row
 * by row and collects tallies on the way. The tallies are then compared with fixed totals for
 * moods, terrains, captions and places. Last, the motifs grouped by kind are compared with a table
 * of where each kind may stand. A deliberate change to the catalogue therefore needs the matching
 * numbers here changed too.
 */
#include "features/living_scene/application/recipe_catalogue.h"
#include "features/living_scene/application/recipes/recipe_lists.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

// The pattern every row of the catalogue follows: how many motifs, at which beats, in which
// moods and terrains, where each kind stands and with which named arguments.

namespace {

using ShapeKind = MotifKind;

// Joins the ten lists into one, law and history books first and epistle chapters last. The results
// for beats 5 and 7 and for tints are compared as ordered lists, so this order matters to them.
std::vector<std::shared_ptr<const SceneRecipe>> shapeRecipes()
{
    std::vector<std::shared_ptr<const SceneRecipe>> all;
    for (const RecipeList *list : {&kBookRecipesLawHistory(), &kBookRecipesWisdomProphets(), &kBookRecipesNt(), &kChapterRecipesLaw(),
             &kChapterRecipesHistory(), &kChapterRecipesWisdom(), &kChapterRecipesProphets(), &kChapterRecipesMatthew(),
             &kChapterRecipesGospels(), &kChapterRecipesEpistles()}) {
        // Copies shared pointers, not recipes: the motifs stay where the lists hold them.
        all.insert(all.end(), list->begin(), list->end());
    }
    return all;
}

// Where a kind is placed across the catalogue. `moreX` and `moreY` say that values beyond
// those listed occur. A named argument's listed values are the values other than its
// default, unless the default is listed too: then they are every value the kind takes.
struct ShapePlacement
{
    ShapeKind kind;
    // How many motifs of this kind the catalogue holds, over all recipes.
    int uses;
    std::set<int> beats;
    std::set<double> xs;
    // When false, the x values listed are the complete set; when true, they must occur but others
    // may too.
    bool moreX;
    std::set<double> ys;
    bool moreY;
    // The named arguments default to empty sets. For n, empty says that each motif of the kind
    // keeps the default of 1; for s the default is 1.0 and for v it is 0.
    std::set<int> n = {};
    std::set<double> s = {};
    std::set<int> v = {};
};

// Collects the distinct values of one motif field, chosen by member pointer so that n, s and v
// share this code. The listed set decides how defaults are treated. For trees n lists 2 and 3, so
// motifs with n 1 are passed over; for columns it lists 1 to 5, so those with n 1 are counted in.
template<typename Value>
std::set<Value> shapeValuesOf(const std::vector<const Motif *> &motifs, Value Motif::*field, Value fallback, const std::set<Value> &listed)
{
    std::set<Value> values;
    const bool withDefault = listed.contains(fallback);
    for (const Motif *motif : motifs) {
        if (withDefault || motif->*field != fallback) {
            values.insert(motif->*field);
        }
    }
    return values;
}

} // namespace

TEST(RecipeCatalogueShape, EveryRowFollowsThePattern)
{
    // Must stay alive for the whole test, because byKind below stores raw pointers to motifs
    // inside these recipes.
    const auto all = shapeRecipes();
    // Stops at once on a wrong total, since the tallies below would all be off.
    ASSERT_EQ(all.size(), 211u);

    std::map<QString, int> motifCounts;
    std::map<SkyMood, int> moods;
    std::map<Terrain, int> terrains;
    // Counts the motif at beat 6 by the mood of its recipe and its kind.
    std::map<std::pair<SkyMood, ShapeKind>, int> sixthByMood;
    std::map<ShapeKind, std::vector<const Motif *>> byKind;
    std::vector<QString> atFive;
    std::vector<QString> atSeven;
    std::vector<QString> tinted;
    int fullStops = 0;
    int questions = 0;
    std::set<QString> places;
    for (const auto &recipe : all) {
        const QString &key = recipe->key;
        const std::string keyText = key.toStdString();
        motifCounts[key] = int(recipe->motifs.size());
        ++moods[recipe->mood];
        ++terrains[recipe->terrain];
        std::map<int, int> beats;
        // Beats are compared with the one before, and equal neighbours pass this check; the counts
        // per beat below are what rule out doubles at beats 2 and 6.
        int previousBeat = 0;
        for (const Motif &motif : recipe->motifs) {
            ++beats[motif.beat];
            EXPECT_GE(motif.beat, previousBeat) << keyText << ": motifs in beat order";
            previousBeat = motif.beat;
            byKind[motif.kind].push_back(&motif);
            if (motif.beat == 6) {
                ++sixthByMood[{recipe->mood, motif.kind}];
            }
            if (motif.beat == 5) {
                atFive.push_back(key + QLatin1Char(' ') + QLatin1String(sceneEnumName(motif.kind)));
            }
            if (motif.beat == 7) {
                atSeven.push_back(key + QLatin1Char(' ') + QLatin1String(sceneEnumName(motif.kind)));
            }
            if (motif.tint) {
                tinted.push_back(key + QLatin1Char(' ') + QLatin1String(sceneEnumName(motif.kind)));
                // One colour is allowed for a tint; the list compared further down says which
                // motif has it.
                EXPECT_EQ(*motif.tint, Color::argb(0xFF9B3A32));
            }
        }
        // Looking up a beat that no motif has gives 0, so a missing beat fails as a count and
        // needs no separate test.
        EXPECT_EQ(beats[2], 1) << keyText;
        EXPECT_EQ(beats[6], 1) << keyText;
        // Beats 3 and 4 hold one motif each, apart from three recipes that leave one of them out.
        // joshua.6 makes up for its missing beat 3 with a motif at beat 7 and still has four.
        EXPECT_EQ(beats[3], key == QLatin1String("joshua.6") ? 0 : 1) << keyText;
        EXPECT_EQ(beats[4], key == QLatin1String("genesis.28") || key == QLatin1String("jonah.2") ? 0 : 1) << keyText;
        EXPECT_EQ(beats[1], 0) << keyText;
        // These two recipes close one beat later than the rest, at 7.
        const bool endsAtSeven = key == QLatin1String("joshua.6") || key == QLatin1String("ezekiel.1");
        EXPECT_EQ(recipe->motifs.back().beat, endsAtSeven ? 7 : 6) << keyText;

        // The comparison yields true or false, which adds 1 or 0.
        fullStops += recipe->caption.endsWith(QLatin1Char('.'));
        questions += recipe->caption.endsWith(QLatin1Char('?'));
        // A straight apostrophe is ruled out in the caption and the place.
        EXPECT_FALSE(recipe->caption.contains(QLatin1Char('\''))) << keyText;
        EXPECT_FALSE(recipe->place.contains(QLatin1Char('\''))) << keyText;
        // Bethlehem is the one place that is a bare name; the others begin with "the".
        if (key == QLatin1String("micah.5")) {
            EXPECT_EQ(recipe->place, QStringLiteral("Bethlehem"));
        } else {
            EXPECT_TRUE(recipe->place.startsWith(QLatin1String("the "))) << keyText << ": " << recipe->place.toStdString();
        }
        places.insert(recipe->place);
    }

    // Motif counts: four, but five in two rows and three in two.
    for (const auto &[key, count] : motifCounts) {
        // The usual four are beats 2, 3, 4 and 6. genesis.1 adds beat 5 and ezekiel.1 adds beat 7,
        // while genesis.28 and jonah.2 lack beat 4.
        const int expected = key == QLatin1String("genesis.1") || key == QLatin1String("ezekiel.1") ? 5
            : key == QLatin1String("genesis.28") || key == QLatin1String("jonah.2")                 ? 3
                                                                                                    : 4;
        EXPECT_EQ(count, expected) << key.toStdString();
    }
    EXPECT_EQ(atFive, std::vector<QString>{QStringLiteral("genesis.1 birds")});
    EXPECT_EQ(atSeven, (std::vector<QString>{QStringLiteral("joshua.6 fire"), QStringLiteral("ezekiel.1 rainbow")}));
    EXPECT_EQ(tinted, std::vector<QString>{QStringLiteral("exodus.7 river")});

    // Whole maps are compared, so a mood missing from this list fails as well. The counts add up
    // to the 211 recipes, as do the terrain counts below.
    EXPECT_EQ(moods,
        (std::map<SkyMood, int>{{SkyMood::day, 49}, {SkyMood::dawn, 39}, {SkyMood::night, 34}, {SkyMood::dusk, 31}, {SkyMood::storm, 20},
            {SkyMood::golden, 19}, {SkyMood::glory, 19}}));
    EXPECT_EQ(terrains,
        (std::map<Terrain, int>{{Terrain::cityWall, 36}, {Terrain::mountains, 26}, {Terrain::hills, 25}, {Terrain::temple, 17},
            {Terrain::field, 17}, {Terrain::shore, 17}, {Terrain::dunes, 13}, {Terrain::riverPlain, 10}, {Terrain::pasture, 10},
            {Terrain::wilderness, 9}, {Terrain::garden, 9}, {Terrain::lake, 8}, {Terrain::valley, 7}, {Terrain::ruins, 7}}));

    // The beat-6 motif follows the mood.
    const std::vector<std::tuple<SkyMood, ShapeKind, int>> sixth{
        {SkyMood::dawn, ShapeKind::birds, 24},
        {SkyMood::day, ShapeKind::birds, 42},
        {SkyMood::golden, ShapeKind::birds, 17},
        {SkyMood::dusk, ShapeKind::stars, 20},
        {SkyMood::dusk, ShapeKind::embers, 7},
        {SkyMood::night, ShapeKind::moon, 18},
        {SkyMood::night, ShapeKind::embers, 12},
        {SkyMood::night, ShapeKind::star, 3},
        {SkyMood::night, ShapeKind::manna, 1},
        {SkyMood::storm, ShapeKind::wind, 4},
        {SkyMood::storm, ShapeKind::embers, 3},
        {SkyMood::storm, ShapeKind::rain, 3},
        {SkyMood::glory, ShapeKind::glory, 7},
        {SkyMood::glory, ShapeKind::birds, 6},
    };
    // The list need not cover every pair: dawn has 39 recipes and 24 of them are pinned here,
    // while the four night rows account for all 34.
    for (const auto &[mood, kind, count] : sixth) {
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((sixthByMood[{mood, kind}]), count) << sceneEnumName(mood) << " " << sceneEnumName(kind);
    }

    // 205 and 6 make 211, so each caption ends in a full stop or a question mark.
    EXPECT_EQ(fullStops, 205);
    EXPECT_EQ(questions, 6);
    EXPECT_EQ(places.size(), 81u);

    using K = ShapeKind;
    // The columns are kind, uses, beats, x values, whether more x occur, y values, whether more y
    // occur, then n, s and v. The uses add up to 844, which agrees with the motif counts above:
    // 207 recipes of 4, two of 5 and two of 3. Beat 7 shows up for fire and rainbow and beat 5 for
    // birds, again as above. Seedlings stand in the enum but in no recipe, hence the row of zero
    // and empty sets.
    const std::vector<ShapePlacement> placements{
        {K::fire, 36, {2, 3, 4, 6, 7}, {215, 320, 330, 110}, true, {795, 700, 800, 790}, true, {},
            {0.5, 0.55, 0.6, 0.7, 0.8, 0.9, 1.1, 1.2, 1.3, 1.5}, {1, 2}},
        {K::smoke, 22, {2, 3, 4, 6}, {215, 330, 120, 110}, false, {700, 736, 660, 760}, true},
        {K::cloudPillar, 10, {2, 3, 4, 6}, {215, 130, 320, 330}, false, {720, 700}, false, {}, {1.2, 1.3}, {1}},
        {K::rainbow, 3, {2, 3, 7}, {215}, false, {640}, false, {}, {0.8}},
        {K::ark, 4, {2, 4}, {215, 320}, false, {700, 604, 690}, false, {}, {0.6, 0.7}},
        {K::boat, 16, {2, 3, 4}, {250, 300, 330, 320}, false, {700, 690}, false, {}, {0.8}, {1}},
        {K::tree, 47, {2, 3, 4, 6}, {110, 330, 215, 320}, true, {700, 790, 800, 795}, false, {2, 3}, {1.2, 1.3}, {1, 2, 3, 4, 5}},
        {K::palm, 4, {2, 4}, {330, 120, 215}, false, {700}, false, {3}},
        {K::flock, 30, {2, 3, 4, 6}, {110, 215, 300, 100}, true, {800, 795}, false, {3, 4, 5, 6, 7}},
        {K::birds, 92, {3, 4, 5, 6}, {215}, false, {700}, false, {2, 4, 6}, {1.6}},
        {K::dove, 13, {3, 4, 6}, {215}, false, {700}, false},
        {K::ravens, 2, {3, 4}, {215}, false, {700}, false},
        {K::star, 15, {2, 3, 4, 6}, {300, 320, 110, 215}, false, {380, 360}, false, {}, {1.3}},
        {K::stars, 25, {2, 4, 6}, {215}, false, {400}, false},
        {K::moon, 27, {2, 3, 4, 6}, {320}, false, {400, 420}, false},
        {K::rain, 11, {3, 4, 6}, {215}, false, {700}, false, {}, {0.5, 1}},
        {K::hail, 2, {3, 4}, {215}, false, {700}, false},
        {K::manna, 2, {2, 6}, {215}, false, {700}, false},
        {K::lightning, 17, {2, 3, 4, 6}, {112}, false, {612}, false},
        {K::tower, 1, {2}, {215}, false, {720}, false},
        {K::tents, 29, {2, 3, 4, 6}, {215, 330, 100, 320}, true, {805, 800}, false, {2, 3, 4, 5, 7}, {0.7, 1.6, 1.8, 2, 2.2}},
        {K::wall, 12, {2, 3, 4}, {215}, false, {720, 700}, false, {}, {0.6}, {1, 2}},
        {K::river, 30, {2, 3, 4}, {215, 100, 120, 330}, true, {654}, false},
        {K::ladder, 1, {2}, {100}, false, {800}, false},
        {K::lamp, 40, {2, 3, 4, 6}, {215, 330, 110, 300}, true, {795, 800, 790, 700}, false, {}, {0.9, 1.2, 1.3, 1.4}},
        {K::lampstand, 12, {2, 3, 4}, {215, 330, 110, 120}, false, {795, 790}, false, {}, {1.2, 1.3}},
        {K::scroll, 32, {2, 3, 4}, {110, 330, 215, 100}, true, {800, 795}, false, {}, {1.3}},
        {K::columns, 14, {2, 3, 4}, {215, 330, 100, 110}, false, {760, 740, 790}, false, {1, 2, 3, 4, 5}, {0.7, 1.3, 1.4}},
        {K::altar, 27, {2, 3, 4, 6}, {215, 330, 100, 110}, true, {790, 770, 800, 760}, true, {}, {0.8, 1.2}},
        {K::cross, 2, {2}, {215}, false, {780}, false, {}, {}, {1}},
        {K::tomb, 7, {2, 3, 4}, {110, 215}, false, {800}, false, {}, {1.1}, {1}},
        {K::well, 12, {2, 3, 4}, {330, 215, 340}, false, {795, 790}, false, {}, {1.1, 1.2}},
        {K::wheat, 27, {2, 3, 4, 6}, {215, 110}, false, {805, 800}, false, {14, 16, 18, 20, 24, 30, 34}},
        {K::vine, 13, {2, 3, 4, 6}, {110, 215, 330, 120}, false, {790, 800}, false, {}, {1.2, 1.3}},
        {K::lions, 4, {2, 4}, {215, 320}, false, {800}, false, {}, {0.7, 1.1}, {1}},
        {K::fish, 7, {2, 3, 4}, {120, 330, 300, 215}, true, {700, 705}, false, {}, {0.35, 0.4, 0.45, 0.5, 1.2}},
        {K::locusts, 3, {2, 3}, {215}, false, {700}, false},
        {K::wind, 35, {2, 3, 4, 6}, {215}, false, {700}, false},
        {K::glory, 40, {2, 3, 4, 6}, {215}, false, {640, 600, 560}, false, {}, {0.6, 0.7, 0.8, 1.1}},
        {K::mountain, 4, {2, 4}, {215}, false, {640, 636}, false, {}, {}, {1}},
        {K::city, 50, {2, 3, 4, 6}, {330, 215, 110, 100}, true, {640, 616, 600}, false, {3, 5, 6, 7, 8, 9, 10, 12}},
        {K::throne, 4, {2, 3, 4}, {215}, false, {720, 760}, false, {}, {0.8, 1.1}},
        {K::potter, 2, {2}, {215}, false, {795}, false, {}, {1.2}},
        {K::grapes, 3, {2, 3, 4}, {330, 215, 110}, false, {800}, false, {}, {0.8, 1.1}},
        {K::harp, 12, {2, 3, 4}, {120, 330, 110, 320}, false, {795, 790}, false},
        {K::embers, 23, {6}, {215}, false, {700}, false},
        {K::seedlings, 0, {}, {}, false, {}, false},
        {K::flowers, 17, {2, 3, 4, 6}, {215, 110}, false, {800}, false},
        {K::serpent, 1, {3}, {215}, false, {700}, false, {}, {1.2}},
        {K::hiding, 1, {4}, {96}, false, {800}, false},
        {K::flamingSword, 1, {6}, {344}, false, {692}, false, {}, {1.2}},
    };
    // A kind added to the enum without a row here stops the test before the table is read.
    ASSERT_EQ(placements.size(), std::size_t(kMotifKindCount));
    for (const ShapePlacement &place : placements) {
        const char *name = sceneEnumName(place.kind);
        // For a kind that no recipe uses, this lookup creates an empty list, so the seedlings row
        // passes through the same checks as the rest.
        const std::vector<const Motif *> &motifs = byKind[place.kind];
        EXPECT_EQ(int(motifs.size()), place.uses) << name;
        std::set<int> beats;
        std::set<double> xs;
        std::set<double> ys;
        for (const Motif *motif : motifs) {
            beats.insert(motif->beat);
            xs.insert(motif->x);
            ys.insert(motif->y);
        }
        // Beats have no flag for further values: the listed set must match exactly.
        EXPECT_EQ(beats, place.beats) << name;
        // First half of the placement check: a listed value that no motif uses any more fails by
        // name.
        for (double x : place.xs) {
            EXPECT_TRUE(xs.contains(x)) << name << " x " << x;
        }
        for (double y : place.ys) {
            EXPECT_TRUE(ys.contains(y)) << name << " y " << y;
        }
        // Second half: without the flag, a value that is not listed fails too. For tents, x may go
        // beyond the four listed values, but y must be 805 or 800.
        if (!place.moreX) {
            EXPECT_EQ(xs, place.xs) << name;
        }
        if (!place.moreY) {
            EXPECT_EQ(ys, place.ys) << name;
        }
        // The third argument is the default of the field: 1 for n, 1.0 for s, 0 for v. If one of
        // these changes in Motif, it must change here, or plain motifs would be taken for ones
        // with an explicit value.
        EXPECT_EQ(shapeValuesOf(motifs, &Motif::n, 1, place.n), place.n) << name << " n";
        EXPECT_EQ(shapeValuesOf(motifs, &Motif::s, 1.0, place.s), place.s) << name << " s";
        EXPECT_EQ(shapeValuesOf(motifs, &Motif::v, 0, place.v), place.v) << name << " v";
    }
}
