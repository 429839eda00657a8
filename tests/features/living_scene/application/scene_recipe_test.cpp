/*
 * Tests how a recipe turns its mood and motifs into the eight labels of its beats, and how recipes
 * are built and queried. Label 0 comes from the mood; labels 1 to 7 come from the first motif at
 * that beat, or from a default that depends on whether the mood is dark. Recipes come either from
 * the catalogue or from the short builders m and r, whose defaults have a test of their own. The
 * label texts are written in one string with bars between them, so a case reads as the whole
 * sequence.
 */
#include "features/living_scene/application/recipe_catalogue.h"
#include "features/living_scene/application/scene_recipe.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using RecipeKind = MotifKind;

// The bar is the separator because labels may contain commas, as in "Mist thins, motes turn gold".
// Decoding as UTF-8 keeps the curly apostrophe of "The potter’s wheel".
QStringList recipeLabels(const char *labels)
{
    return QString::fromUtf8(labels).split(QLatin1Char('|'));
}

} // namespace

TEST(SceneRecipe, BeatLabelsNameTheMoodThenEachBeatsFirstMotif)
{
    const auto genesis = recipeForChapter(QStringLiteral("genesis"), 50);
    ASSERT_TRUE(genesis);
    // Chapter 50 is served by the whole book's recipe here. The labels expected below belong to
    // that recipe, so the test stops if a chapter recipe takes its place.
    ASSERT_EQ(genesis->key, QStringLiteral("book:genesis"));
    EXPECT_EQ(genesis->beatLabels(),
        recipeLabels("Evening comes|Light rises|The camp|The well|The flock|Mist thins, motes turn gold|"
                     "The stars|Light rays"));

    // A copy is changed, leaving the catalogue's shared recipe alone. With the motifs unchanged,
    // only labels 0, 1, 5 and 7 differ afterwards: they had no motif and came from the mood or its
    // defaults.
    SceneRecipe night = *genesis;
    night.mood = SkyMood::night;
    EXPECT_EQ(night.beatLabels(), recipeLabels("Night|The moon rises|The camp|The well|The flock|Fireflies|The stars|The first light"));

    struct Case
    {
        SkyMood mood;
        std::vector<Motif> motifs;
        const char *labels;
    };
    // In the golden case dove and ravens both sit at beat 4 and the dove, listed first, gives the
    // label. Seedlings replace "Light rises" at beat 1, while fire at 0 and hail at 8 leave no
    // trace.
    const Case cases[] = {
        {SkyMood::dawn, {},
            "Before dawn|Light rises|The land takes colour|The land takes colour|The land takes colour|Mist thins, motes turn gold|"
            "Birds cross|Light rays"},
        {SkyMood::storm, {},
            "A storm|The moon rises|The land takes colour|The land takes colour|The land takes colour|Fireflies|The stars brighten|"
            "The first light"},
        // Only night and storm take the dark base labels; glory takes the light ones.
        {SkyMood::glory, {m(RecipeKind::potter, 3, 215, 795)},
            "Light on the land|Light rises|The land takes colour|The potter\u2019s wheel|The land takes colour|"
            "Mist thins, motes turn gold|Birds cross|Light rays"},
        // The first of two motifs at a beat names it; beats 0 and 8 name nothing.
        {SkyMood::golden,
            {m(RecipeKind::dove, 4, 215, 700), m(RecipeKind::ravens, 4, 215, 700), m(RecipeKind::seedlings, 1, 215, 800),
                m(RecipeKind::fire, 0, 215, 700), m(RecipeKind::hail, 8, 215, 700), m(RecipeKind::flamingSword, 7, 344, 692)},
            "Late light|Green things spring|The land takes colour|The land takes colour|The dove returns|"
            "Mist thins, motes turn gold|Birds cross|The flaming sword"},
        {SkyMood::day, {m(RecipeKind::hiding, 2, 96, 800), m(RecipeKind::wheat, 5, 215, 805), m(RecipeKind::glory, 6, 215, 640)},
            "Dry land, mist|Light rises|They hid among the trees|The land takes colour|The land takes colour|The harvest|Glory|"
            "Light rays"},
    };
    for (const Case &c : cases) {
        const SceneRecipe recipe = r("test.1", c.mood, Terrain::hills, "A test.", "the test", c.motifs);
        EXPECT_EQ(recipe.beatLabels(), recipeLabels(c.labels)) << sceneEnumName(c.mood);
    }
}

TEST(SceneRecipe, EveryMotifKindHasItsLabel)
{
    EXPECT_EQ(motifKindLabel(MotifKind::fire), QStringLiteral("Fire kindles"));
    EXPECT_EQ(motifKindLabel(MotifKind::tents), QStringLiteral("The camp"));
    EXPECT_EQ(motifKindLabel(MotifKind::wheat), QStringLiteral("The harvest"));
    EXPECT_EQ(motifKindLabel(MotifKind::fish), QStringLiteral("The great fish"));
    EXPECT_EQ(motifKindLabel(MotifKind::potter), QString::fromUtf16(u"The potter\u2019s wheel"));
    EXPECT_EQ(motifKindLabel(MotifKind::seedlings), QStringLiteral("Green things spring"));
    EXPECT_EQ(motifKindLabel(MotifKind::flamingSword), QStringLiteral("The flaming sword"));
    QStringList labels;
    // Relies on the motif kinds being numbered from 0 without gaps up to kMotifKindCount.
    for (int kind = 0; kind < kMotifKindCount; ++kind) {
        const QString label = motifKindLabel(MotifKind(kind));
        EXPECT_FALSE(label.isEmpty()) << sceneEnumName(MotifKind(kind));
        labels.append(label);
    }
    // Removing duplicates must leave the size unchanged; two kinds sharing a label would make it
    // smaller.
    labels.removeDuplicates();
    EXPECT_EQ(labels.size(), kMotifKindCount);
}

// Optional values are given by name, so a call can set just one of them and keep the other
// defaults: n is 1, s is 1.0, v is 0 and the tint is absent.
TEST(SceneRecipe, BuildersKeepTheDefaultsOfArgumentsNotGiven)
{
    const Motif plain = m(MotifKind::tents, 3, 215, 805);
    EXPECT_EQ(plain.kind, MotifKind::tents);
    EXPECT_EQ(plain.beat, 3);
    EXPECT_EQ(plain.x, 215);
    EXPECT_EQ(plain.y, 805);
    EXPECT_EQ(plain.n, 1);
    EXPECT_EQ(plain.s, 1.0);
    EXPECT_EQ(plain.v, 0);
    EXPECT_FALSE(plain.tint.has_value());

    const Motif counted = m(MotifKind::flock, 4, 110, 800, {.n = 6});
    EXPECT_EQ(counted.n, 6);
    EXPECT_EQ(counted.s, 1.0);
    EXPECT_EQ(counted.v, 0);
    EXPECT_FALSE(counted.tint.has_value());

    // Designated initializers must follow the declaration order of the members, so n, s, tint and
    // v have to stay in this order in the struct.
    const Motif full = m(MotifKind::river, 2, 215, 654, {.n = 2, .s = 0.5, .tint = Color::argb(0xFF9B3A32), .v = 3});
    EXPECT_EQ(full.n, 2);
    EXPECT_EQ(full.s, 0.5);
    EXPECT_EQ(full.v, 3);
    // Comparing an optional with a colour is false when the optional is empty, so this also proves
    // that the tint was set.
    EXPECT_EQ(full.tint, Color::argb(0xFF9B3A32));

    const SceneRecipe recipe = r("exodus.12", SkyMood::night, Terrain::dunes, "The LORD passed over.", "the night", {plain, counted});
    EXPECT_EQ(recipe.key, QStringLiteral("exodus.12"));
    EXPECT_EQ(recipe.mood, SkyMood::night);
    EXPECT_EQ(recipe.terrain, Terrain::dunes);
    EXPECT_EQ(recipe.caption, QStringLiteral("The LORD passed over."));
    EXPECT_EQ(recipe.place, QStringLiteral("the night"));
    EXPECT_EQ(recipe.motifs.size(), 2u);
}

TEST(SceneRecipe, BookKeysAndArrivingMotifs)
{
    EXPECT_FALSE(r("genesis.1", SkyMood::dawn, Terrain::garden, "", "", {}).isBook());
    EXPECT_TRUE(r("book:genesis", SkyMood::dusk, Terrain::wilderness, "", "", {}).isBook());
    // The colon belongs to the prefix: "books:" begins with "book" but does not mark a book
    // recipe.
    EXPECT_FALSE(r("books:genesis", SkyMood::dusk, Terrain::wilderness, "", "", {}).isBook());

    // The beats are 2, 3, 4, 4 and 7, which leaves one beat before the first motif and gaps
    // between later ones for the empty results.
    const SceneRecipe recipe = r("test.2", SkyMood::day, Terrain::hills, "", "",
        {m(MotifKind::tents, 2, 215, 805), m(MotifKind::well, 3, 330, 795), m(MotifKind::flock, 4, 110, 800),
            m(MotifKind::lamp, 4, 330, 795), m(MotifKind::fire, 7, 215, 700)});
    EXPECT_TRUE(recipe.arriving(6).empty());
    EXPECT_TRUE(recipe.arriving(1).empty());
    std::vector<MotifKind> atFour;
    for (const Motif &motif : recipe.arriving(4)) {
        atFour.push_back(motif.kind);
    }
    // Motifs of the same beat come back in recipe order. Since the first one names the beat,
    // changing this order would change labels.
    EXPECT_EQ(atFour, (std::vector<MotifKind>{MotifKind::flock, MotifKind::lamp}));
    // std::ranges::distance counts the elements without needing the returned range to have a size
    // member.
    EXPECT_EQ(std::ranges::distance(recipe.arriving(7)), 1);
}
