/*
 * Checks the scene recipe catalogue from the outside: which recipe a book and chapter resolve to,
 * which keys the ten source lists hold and in what order, and how lists are folded into lookup
 * maps. Small helpers flatten the lists into keys, so whole lists can be compared with literal
 * text. A separate table restates selected recipes by hand and is compared field by field with the
 * maps. Book recipes carry keys such as "book:exodus" but are filed under the bare book id, while
 * chapter recipes are filed under their full key, and most checks here depend on that difference.
 * Adding, removing or reordering a recipe therefore means changing the expected lists and counts
 * too.
 */
#include "features/living_scene/application/recipe_catalogue.h"
#include "features/living_scene/application/recipes/recipe_lists.h"
#include "services/assets/asset_source.h"
#include "services/bible_canon.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

using CatalogueKind = MotifKind;

// Flattens the three book lists and seven chapter lists into one vector, so that counts and
// duplicates are judged across the catalogue rather than within a single list or map. A map could
// not show a duplicate, since a repeated key would simply replace the earlier entry. A new list
// has to be added here as well, or its recipes escape the uniqueness check.
std::vector<std::shared_ptr<const SceneRecipe>> catalogueAll()
{
    std::vector<std::shared_ptr<const SceneRecipe>> all;
    // Taking the address of each call's result compiles because the accessors return references to
    // lists that exist elsewhere. The loop therefore copies shared pointers, not recipes.
    for (const RecipeList *list : {&kBookRecipesLawHistory(), &kBookRecipesWisdomProphets(), &kBookRecipesNt(), &kChapterRecipesLaw(),
             &kChapterRecipesHistory(), &kChapterRecipesWisdom(), &kChapterRecipesProphets(), &kChapterRecipesMatthew(),
             &kChapterRecipesGospels(), &kChapterRecipesEpistles()}) {
        all.insert(all.end(), list->begin(), list->end());
    }
    return all;
}

// Keeps the order of the list, so comparing the result with another QStringList checks sequence as
// well as membership.
QStringList catalogueKeys(const RecipeList &list)
{
    QStringList keys;
    for (const auto &recipe : list) {
        keys.append(recipe->key);
    }
    return keys;
}

// Splits on each single space and keeps empty parts, which is Qt's default. A doubled space would
// produce an empty key. Adjacent literals are joined before the call, so each continued line must
// end in a space: without it, "genesis.19 " followed by "genesis.22" would become one key,
// "genesis.19genesis.22".
QStringList catalogueSplit(const char *keys)
{
    return QString::fromUtf8(keys).split(QLatin1Char(' '));
}

// A motif as the given rows write it: kind, beat, x, y and the named arguments.
struct CatalogueMotif
{
    CatalogueKind kind;
    int beat;
    double x;
    double y;
    // Rows that leave this out expect the defaults of MotifArgs, and those defaults are still
    // compared. Named arguments must follow the order in which MotifArgs declares its members, as
    // C++20 requires.
    MotifArgs args = {};
};

// One expected recipe, written out independently of the catalogue so that an accidental edit to
// either side shows as a difference.
struct CatalogueRow
{
    // The "book:" prefix decides which map the row is looked up in, so it has to be written
    // exactly as in the recipe's own key.
    const char *key;
    SkyMood mood;
    Terrain terrain;
    const char *caption;
    const char *place;
    // Order matters: the motif at index i is compared with the recipe's motif at index i.
    std::vector<CatalogueMotif> motifs;
};

} // namespace

TEST(RecipeCatalogue, AChapterTakesItsOwnRecipeElseItsBooks)
{
    struct Case
    {
        const char *book;
        int chapter;
        const char *key;
    };
    // Covers a chapter with its own recipe, chapters that fall back to the book, and ids that
    // match nothing. The values 0 and -12 are not real chapters, yet they still yield the book's
    // recipe. In particular, -12 must not reach "exodus.12", which would happen if the sign were
    // dropped.
    const Case cases[] = {
        {"exodus", 12, "exodus.12"},
        {"exodus", 11, "book:exodus"},
        {"psalms", 23, "book:psalms"},
        {"jonah", 1, "book:jonah"},
        {"jonah", 2, "jonah.2"},
        {"jonah", 4, "jonah.4"},
        {"exodus", 0, "book:exodus"},
        {"exodus", -12, "book:exodus"},
        {"song-of-solomon", 2, "song-of-solomon.2"},
        {"1-corinthians", 13, "1-corinthians.13"},
        {"3-john", 1, "book:3-john"},
        {"tobit", 1, ""},
        {"Exodus", 12, ""},
    };
    for (const Case &c : cases) {
        const auto recipe = recipeForChapter(QString::fromUtf8(c.book), c.chapter);
        // No recipe comes back as a null pointer, so the key is read only when there is one. The
        // streamed book and chapter identify the failing case, as the loop shares one assertion.
        EXPECT_EQ(recipe ? recipe->key : QString(), QString::fromUtf8(c.key)) << c.book << " " << c.chapter;
    }
    // The map's recipe is the list's own, shared rather than copied.
    EXPECT_EQ(recipeForChapter(QStringLiteral("exodus"), 12).get(), kChapterRecipes().value(QStringLiteral("exodus.12")).get());
}

TEST(RecipeCatalogue, KeysAreTheCanonsBooksAndTheListedChapters)
{
    const auto all = catalogueAll();
    // The total is 66 books plus 145 chapters. The same two numbers are checked on the maps below,
    // so a recipe lost to a key clash while building a map would show up there.
    ASSERT_EQ(all.size(), 211u);
    QStringList keys;
    for (const auto &recipe : all) {
        keys.append(recipe->key);
    }
    // removeDuplicates edits the list in place and returns how many entries it removed, so it runs
    // on a temporary copy and 0 means every key is unique.
    EXPECT_EQ(QStringList(keys).removeDuplicates(), 0);

    EXPECT_EQ(kBookRecipes().size(), 66);
    EXPECT_EQ(kChapterRecipes().size(), 145);
    for (auto it = kBookRecipes().cbegin(); it != kBookRecipes().cend(); ++it) {
        // The map key is the bare id, such as "ruth", while the recipe itself still says
        // "book:ruth".
        EXPECT_EQ(QStringLiteral("book:") + it.key(), it.value()->key);
        EXPECT_TRUE(it.value()->isBook());
    }
    for (auto it = kChapterRecipes().cbegin(); it != kChapterRecipes().cend(); ++it) {
        EXPECT_EQ(it.key(), it.value()->key);
        EXPECT_FALSE(it.value()->isBook());
    }

    // These comparisons fix the order within each list too. The seven lists hold 29, 21, 20, 27,
    // 11, 23 and 14 keys, which add up to the 145 chapters above.
    EXPECT_EQ(catalogueKeys(kChapterRecipesLaw()),
        catalogueSplit("genesis.1 genesis.3 genesis.6 genesis.7 genesis.8 genesis.9 genesis.11 genesis.12 genesis.15 genesis.19 "
                       "genesis.22 genesis.28 genesis.37 genesis.41 exodus.3 exodus.7 exodus.10 exodus.12 exodus.13 exodus.16 "
                       "exodus.17 exodus.19 exodus.20 exodus.25 exodus.32 exodus.40 numbers.13 numbers.21 deuteronomy.34"));
    EXPECT_EQ(catalogueKeys(kChapterRecipesHistory()),
        catalogueSplit("joshua.3 joshua.6 joshua.10 judges.6 judges.7 judges.16 ruth.2 1-samuel.3 1-samuel.17 2-samuel.6 1-kings.6 "
                       "1-kings.8 1-kings.17 1-kings.18 1-kings.19 2-kings.2 2-kings.6 ezra.3 nehemiah.2 nehemiah.8 esther.4"));
    EXPECT_EQ(catalogueKeys(kChapterRecipesWisdom()),
        catalogueSplit("job.1 job.38 job.42 psalms.1 psalms.8 psalms.19 psalms.42 psalms.46 psalms.90 psalms.91 psalms.100 "
                       "psalms.104 psalms.121 psalms.137 psalms.139 psalms.150 proverbs.31 ecclesiastes.3 ecclesiastes.12 "
                       "song-of-solomon.2"));
    EXPECT_EQ(catalogueKeys(kChapterRecipesProphets()),
        catalogueSplit("isaiah.6 isaiah.9 isaiah.11 isaiah.40 isaiah.53 isaiah.60 jeremiah.1 jeremiah.18 jeremiah.31 "
                       "lamentations.3 ezekiel.1 ezekiel.37 ezekiel.47 daniel.3 daniel.5 daniel.6 hosea.14 joel.2 amos.9 jonah.2 "
                       "jonah.3 jonah.4 micah.4 micah.5 habakkuk.3 zechariah.4 malachi.4"));
    EXPECT_EQ(catalogueKeys(kChapterRecipesMatthew()),
        catalogueSplit("matthew.2 matthew.5 matthew.6 matthew.8 matthew.13 matthew.14 matthew.17 matthew.24 matthew.26 matthew.27 "
                       "matthew.28"));
    EXPECT_EQ(catalogueKeys(kChapterRecipesGospels()),
        catalogueSplit("mark.4 mark.6 luke.2 luke.15 luke.24 john.1 john.2 john.4 john.6 john.8 john.10 john.11 john.15 john.19 "
                       "john.20 john.21 acts.1 acts.2 acts.9 acts.12 acts.16 acts.27 acts.28"));
    EXPECT_EQ(catalogueKeys(kChapterRecipesEpistles()),
        catalogueSplit("romans.8 1-corinthians.13 1-corinthians.15 ephesians.6 hebrews.11 hebrews.12 james.1 1-peter.2 "
                       "revelation.1 revelation.4 revelation.5 revelation.7 revelation.19 revelation.21"));
    // 17, 22 and 27 make up the 66 books. Their order is checked against the canon at the end of
    // this test.
    EXPECT_EQ(kBookRecipesLawHistory().size(), 17u);
    EXPECT_EQ(kBookRecipesWisdomProphets().size(), 22u);
    EXPECT_EQ(kBookRecipesNt().size(), 27u);

    // The hand-made chapters have no recipe of their own.
    for (const char *handMade : {"genesis.2", "exodus.14", "psalms.23", "revelation.22", "jonah.1"}) {
        // With no entry here, a lookup for one of these chapters gets its book's recipe, as the
        // psalms 23 and jonah 1 cases of the first test show.
        EXPECT_FALSE(kChapterRecipes().contains(QString::fromUtf8(handMade))) << handMade;
    }

    // The book lists follow the generated canon, book for book.
    if (!TestSupport::generatedAssetExists(BibleCanon::kAssetPath)) {
        // Skipping leaves the test function at once, which is why the canon comparison comes last:
        // the checks above have already run, and their failures still count.
        GTEST_SKIP() << "the build generated no canon";
    }
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    BibleCanon canon({&assets});
    QStringList canonIds;
    for (const CanonBook &book : TestSupport::runTask(canon.books())) {
        // The prefix is added because the recipes' own keys carry it and the canon's ids do not.
        canonIds.append(QStringLiteral("book:") + book.id);
    }
    ASSERT_EQ(canonIds.size(), 66);
    // The three lists are joined in this sequence to give one run from the first book to the last.
    // A book moved across a list boundary still passes here if the overall order holds, but it
    // changes the sizes checked above.
    EXPECT_EQ(
        catalogueKeys(kBookRecipesLawHistory()) + catalogueKeys(kBookRecipesWisdomProphets()) + catalogueKeys(kBookRecipesNt()), canonIds);
}

TEST(RecipeCatalogue, BuildingTheMapsLetsALaterKeyReplaceAnEarlierOne)
{
    // Built again from the same lists, the maps hold the same shared recipes.
    const RecipeMap books = buildBookRecipeMap();
    const RecipeMap chapters = buildChapterRecipeMap();
    EXPECT_EQ(books.size(), 66);
    EXPECT_EQ(chapters.size(), 145);
    // Compares addresses, so a rebuilt map that held equal copies would fail.
    EXPECT_EQ(books.value(QStringLiteral("job")).get(), kBookRecipes().value(QStringLiteral("job")).get());
    EXPECT_EQ(chapters.value(QStringLiteral("acts.2")).get(), kChapterRecipes().value(QStringLiteral("acts.2")).get());

    // Both lists use the same two keys with different captions, so the surviving caption tells
    // which entry was written last.
    const RecipeList first = sharedRecipes({r("book:ruth", SkyMood::golden, Terrain::field, "First.", "the fields", {}),
        r("ruth.2", SkyMood::golden, Terrain::field, "A chapter.", "the field", {})});
    const RecipeList second = sharedRecipes({r("book:ruth", SkyMood::dawn, Terrain::field, "Second.", "the fields", {}),
        r("ruth.2", SkyMood::day, Terrain::field, "Again.", "the field", {})});
    const RecipeMap bookMap = bookRecipeMapOf({&first, &second});
    // A chapter's recipe in a book list lands under the book id, after the book's own.
    EXPECT_EQ(bookMap.size(), 1);
    // All four entries fall under "ruth", because the chapter number is dropped too. They are
    // written in the order "First.", "A chapter.", "Second.", "Again.", and the last one stays.
    EXPECT_EQ(bookMap.value(QStringLiteral("ruth"))->caption, QStringLiteral("Again."));
    const RecipeMap chapterMap = chapterRecipeMapOf({&first, &second});
    // The chapter map files by the whole key, so "book:ruth" and "ruth.2" stay apart and each
    // keeps its entry from the second list.
    EXPECT_EQ(chapterMap.size(), 2);
    EXPECT_EQ(chapterMap.value(QStringLiteral("book:ruth"))->caption, QStringLiteral("Second."));
    EXPECT_EQ(chapterMap.value(QStringLiteral("ruth.2"))->caption, QStringLiteral("Again."));
}

TEST(RecipeCatalogue, TheGivenRowsStandFieldForField)
{
    using K = CatalogueKind;
    using M = SkyMood;
    using T = Terrain;
    const std::vector<CatalogueRow> given{
        {"book:genesis", M::dusk, T::wilderness, "The promise stands.", "the camp",
            {{K::tents, 2, 215, 800, {.n = 3}}, {K::well, 3, 330, 795}, {K::flock, 4, 110, 800, {.n = 4}}, {K::stars, 6, 215, 400}}},
        {"book:job", M::storm, T::wilderness, "Out of the whirlwind.", "the storm",
            {{K::wind, 2, 215, 700}, {K::lightning, 3, 112, 612}, {K::rain, 4, 215, 700}, {K::star, 6, 300, 380}}},
        {"book:luke", M::night, T::pasture, "Good tidings of great joy.", "the fields",
            {{K::flock, 2, 215, 800, {.n = 6}}, {K::glory, 3, 215, 560, {.s = 0.8}}, {K::city, 4, 330, 640, {.n = 6}},
                {K::embers, 6, 215, 700}}},
        {"genesis.1", M::dawn, T::garden, "It was very good.", "the world",
            {{K::river, 2, 250, 654}, {K::tree, 3, 120, 700, {.n = 3, .v = 5}}, {K::moon, 4, 320, 400}, {K::birds, 5, 215, 700},
                {K::flock, 6, 300, 800, {.n = 4}}}},
        {"genesis.3", M::dusk, T::garden, "East of the garden.", "the garden",
            {{K::tree, 2, 215, 700, {.s = 1.2, .v = 5}}, {K::serpent, 3, 215, 700, {.s = 1.2}}, {K::hiding, 4, 96, 800},
                {K::flamingSword, 6, 344, 692, {.s = 1.2}}}},
        {"genesis.28", M::night, T::wilderness, "The gate of heaven.", "the ladder",
            {{K::ladder, 2, 100, 800}, {K::altar, 3, 320, 800, {.s = 0.8}}, {K::star, 6, 320, 360}}},
        {"exodus.7", M::day, T::riverPlain, "The river turned to blood.", "the river",
            {{K::river, 2, 215, 654, {.tint = Color::argb(0xFF9B3A32)}}, {K::columns, 3, 330, 740, {.n = 3}},
                {K::city, 4, 100, 640, {.n = 7}}, {K::birds, 6, 215, 700}}},
        {"exodus.12", M::night, T::dunes, "The LORD passed over.", "the night",
            {{K::lamp, 2, 215, 795}, {K::tents, 3, 215, 805, {.n = 4}}, {K::flock, 4, 110, 800, {.n = 3}}, {K::moon, 6, 320, 420}}},
        {"joshua.6", M::dawn, T::cityWall, "The walls fell down flat.", "the city",
            {{K::tents, 2, 215, 805, {.n = 5}}, {K::wall, 4, 215, 720, {.v = 1}}, {K::smoke, 6, 215, 700},
                {K::fire, 7, 215, 700, {.s = 0.9}}}},
        {"daniel.6", M::night, T::cityWall, "The lions\u2019 mouths shut.", "the den",
            {{K::lions, 2, 215, 800, {.s = 1.1, .v = 1}}, {K::lamp, 3, 100, 795}, {K::city, 4, 330, 616, {.n = 7}},
                {K::moon, 6, 320, 400}}},
        {"ezekiel.1", M::storm, T::riverPlain, "The likeness of the glory.", "the river",
            {{K::river, 2, 215, 654}, {K::wind, 3, 215, 700}, {K::fire, 4, 215, 640, {.s = 1.5}}, {K::glory, 6, 215, 640},
                {K::rainbow, 7, 215, 640}}},
        {"jonah.2", M::night, T::shore, "Out of the belly of the deep.", "the deep",
            {{K::fish, 2, 215, 700, {.s = 1.2}}, {K::moon, 3, 320, 400}, {K::embers, 6, 215, 700}}},
        {"acts.2", M::day, T::cityWall, "Filled with the Holy Ghost.", "the city",
            {{K::wind, 2, 215, 700}, {K::fire, 3, 215, 700, {.s = 0.8}}, {K::fire, 4, 110, 720, {.s = 0.6}},
                {K::city, 6, 330, 616, {.n = 8}}}},
        {"revelation.21", M::glory, T::cityWall, "Behold, I make all things new.", "the holy city",
            {{K::city, 2, 215, 616, {.n = 12}}, {K::glory, 3, 215, 640}, {K::stars, 4, 215, 400}, {K::dove, 6, 215, 700}}},
    };
    for (const CatalogueRow &row : given) {
        const QString key = QString::fromUtf8(row.key);
        // mid(5) cuts off the five characters of "book:", turning "book:luke" into the map key
        // "luke". A missing key yields a null pointer, which the next assertion stops on before
        // anything is read through it.
        const auto recipe = key.startsWith(QLatin1String("book:")) ? kBookRecipes().value(key.mid(5)) : kChapterRecipes().value(key);
        ASSERT_TRUE(recipe) << row.key;
        EXPECT_EQ(recipe->key, key);
        EXPECT_EQ(recipe->mood, row.mood) << row.key;
        EXPECT_EQ(recipe->terrain, row.terrain) << row.key;
        EXPECT_EQ(recipe->caption, QString::fromUtf8(row.caption)) << row.key;
        EXPECT_EQ(recipe->place, QString::fromUtf8(row.place)) << row.key;
        // This has to be an ASSERT, because the loop below indexes the recipe's motifs by the
        // expected count and would run past the end of a shorter vector.
        ASSERT_EQ(recipe->motifs.size(), row.motifs.size()) << row.key;
        for (std::size_t i = 0; i < row.motifs.size(); ++i) {
            const Motif &motif = recipe->motifs[i];
            const CatalogueMotif &want = row.motifs[i];
            EXPECT_EQ(motif.kind, want.kind) << row.key << " #" << i;
            EXPECT_EQ(motif.beat, want.beat) << row.key << " #" << i;
            // Exact equality on doubles holds as long as the recipe stores the written coordinate
            // without arithmetic; 215 must come back as 215.
            EXPECT_EQ(motif.x, want.x) << row.key << " #" << i;
            EXPECT_EQ(motif.y, want.y) << row.key << " #" << i;
            EXPECT_EQ(motif.n, want.args.n) << row.key << " #" << i;
            EXPECT_EQ(motif.s, want.args.s) << row.key << " #" << i;
            EXPECT_EQ(motif.v, want.args.v) << row.key << " #" << i;
            // The river of exodus.7 is the one motif in the table with a tint. The others expect
            // the default, so a stray colour on them fails as well.
            EXPECT_EQ(motif.tint, want.args.tint) << row.key << " #" << i;
        }
    }
}
