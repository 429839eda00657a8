/*
 * Checks which scene a book and chapter get in the light and in the dark theme. The resolver tries
 * a hand-made scene first, then a recipe for the chapter or its book, then, in the light theme, a
 * plain scene for the book's region. A light recipe asked for in the dark is copied with the mood
 * set to night and gets its own id. Recipes and regions depend on the list of book ids given to
 * the resolver, whereas hand-made scenes answer without it. Most tests use a list written out
 * here; the last one loads the generated canon and visits its chapters.
 */
#include "features/living_scene/application/recipe_catalogue.h"
#include "features/living_scene/application/scene_palettes.h"
#include "features/living_scene/application/scene_resolver.h"
#include "services/bible_canon.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The canon's 66 ids in canonical order, written out so that the resolver is tested
// without the generated canon.
QStringList resolverCanonIds()
{
    // The position of an id is its place in the canon, so the order matters as much as the
    // spelling. Each piece but the last ends in a space, because adjacent literals are joined
    // directly and two ids would otherwise run together.
    return QStringLiteral(
        "genesis exodus leviticus numbers deuteronomy joshua judges ruth 1-samuel 2-samuel 1-kings 2-kings 1-chronicles 2-chronicles "
        "ezra nehemiah esther job psalms proverbs ecclesiastes song-of-solomon isaiah jeremiah lamentations ezekiel daniel hosea joel "
        "amos obadiah jonah micah nahum habakkuk zephaniah haggai zechariah malachi matthew mark luke john acts romans 1-corinthians "
        "2-corinthians galatians ephesians philippians colossians 1-thessalonians 2-thessalonians 1-timothy 2-timothy titus philemon "
        "hebrews james 1-peter 2-peter 1-john 2-john 3-john jude revelation")
        .split(QLatin1Char(' '));
}

// Makes a missing background comparable as text. The hex form has no leading sign, so expected
// values are written like "0A121E".
QString resolverBackground(const SceneSpec &spec)
{
    return spec.background ? spec.background->hex() : QStringLiteral("none");
}

} // namespace

// Each case fixes the id, kind, tone and background together. The same chapter often appears with
// both themes, which shows whether the theme changes the scene.
TEST(SceneResolver, ChoosesTheSceneOfEachThemeInOrder)
{
    const SceneResolver resolver(resolverCanonIds());
    ASSERT_EQ(resolver.bookIds().size(), 66);
    struct Case
    {
        const char *book;
        int chapter;
        bool dark;
        const char *id;
        SceneKind kind;
        SceneTone tone;
        const char *background;
    };
    // Psalm 23 in the dark skips its light hand-made scene, falls to the recipe of the book and
    // takes the suffix "@night". That copy has no background of its own, although its mood is
    // night, while exodus.12, which is night by itself, brings 0A121E. Chapter 0 of Jonah shows
    // that a number without an entry still gets the book's recipe.
    const Case cases[] = {
        // Hand-made first: the dark ones in both themes, the light ones only in the light.
        {"genesis", 2, false, "genesis.2", SceneKind::eden, SceneTone::light, "none"},
        {"genesis", 2, true, "book:genesis@night", SceneKind::recipe, SceneTone::dark, "none"},
        {"psalms", 23, false, "psalms.23", SceneKind::psalmPasture, SceneTone::light, "none"},
        {"psalms", 23, true, "book:psalms@night", SceneKind::recipe, SceneTone::dark, "none"},
        {"revelation", 22, true, "book:revelation@night", SceneKind::recipe, SceneTone::dark, "none"},
        {"jonah", 1, false, "jonah.1", SceneKind::jonahStorm, SceneTone::dark, "11181F"},
        {"jonah", 1, true, "jonah.1", SceneKind::jonahStorm, SceneTone::dark, "11181F"},
        {"exodus", 14, false, "exodus.14", SceneKind::exodusSea, SceneTone::dark, "0A121E"},
        // Night and storm recipes stay themselves in the dark theme, with their night plain.
        {"exodus", 12, false, "exodus.12", SceneKind::recipe, SceneTone::dark, "0A121E"},
        {"exodus", 12, true, "exodus.12", SceneKind::recipe, SceneTone::dark, "0A121E"},
        {"job", 3, false, "book:job", SceneKind::recipe, SceneTone::dark, "11181F"},
        {"job", 3, true, "book:job", SceneKind::recipe, SceneTone::dark, "11181F"},
        {"job", 38, true, "job.38", SceneKind::recipe, SceneTone::dark, "11181F"},
        // A light recipe's two specs differ in id, so a change of theme starts a new scene.
        {"ruth", 1, false, "book:ruth", SceneKind::recipe, SceneTone::light, "none"},
        {"ruth", 1, true, "book:ruth@night", SceneKind::recipe, SceneTone::dark, "none"},
        {"obadiah", 1, false, "book:obadiah", SceneKind::recipe, SceneTone::light, "none"},
        {"genesis", 1, false, "genesis.1", SceneKind::recipe, SceneTone::light, "none"},
        {"genesis", 1, true, "genesis.1@night", SceneKind::recipe, SceneTone::dark, "none"},
        {"jonah", 0, false, "book:jonah", SceneKind::recipe, SceneTone::light, "none"},
    };
    for (const Case &c : cases) {
        const std::optional<SceneSpec> spec = resolver.forChapter(QString::fromUtf8(c.book), c.chapter, c.dark);
        // The spec is dereferenced right below, so an absent one has to end the test here.
        ASSERT_TRUE(spec.has_value()) << c.book << " " << c.chapter << (c.dark ? " dark" : " light");
        EXPECT_EQ(spec->id, QString::fromUtf8(c.id)) << c.book << " " << c.chapter;
        EXPECT_EQ(spec->kind, c.kind) << c.id;
        EXPECT_EQ(spec->tone, c.tone) << c.id;
        EXPECT_EQ(resolverBackground(*spec), QString::fromUtf8(c.background)) << c.id;
        // The label count is the same for hand-made, recipe and region scenes: one opening label
        // and seven beats.
        EXPECT_EQ(spec->beatLabels.size(), 8) << c.id;
        // Holds in both directions: a recipe scene must carry its recipe, and other kinds must
        // leave the pointer null.
        EXPECT_EQ(spec->recipe != nullptr, c.kind == SceneKind::recipe) << c.id;
        // Of the kinds a spec can have, the hand-made ones bring a keyword with them; recipe and
        // region scenes do not.
        EXPECT_EQ(spec->keyword.has_value(), c.kind != SceneKind::recipe && c.kind != SceneKind::region) << c.id;
    }

    const SceneSpec psalm = *resolver.forChapter(QStringLiteral("psalms"), 23, true);
    EXPECT_EQ(psalm.beatLabels.first(), QStringLiteral("Night"));
    EXPECT_EQ(psalm.recipe->mood, SkyMood::night);
    // The suffix belongs to the spec's id. The recipe inside keeps its plain key, so it can still
    // be recognised as the book's recipe.
    EXPECT_EQ(psalm.recipe->key, QStringLiteral("book:psalms"));
    EXPECT_EQ(psalm.region, Region::wisdom);

    // A night copy is new on every call, changes only the mood, and leaves the catalogue's
    // recipe as it was; a spec as it is shares the catalogue's recipe.
    const auto book = recipeForChapter(QStringLiteral("psalms"), 23);
    // Read after a night copy was made. A mood of night here would mean that the shared catalogue
    // entry had been altered.
    EXPECT_EQ(book->mood, SkyMood::dawn);
    const SceneSpec again = *resolver.forChapter(QStringLiteral("psalms"), 23, true);
    // Both specs are still alive at this point, so different addresses really mean two separate
    // recipes and not one address used twice.
    EXPECT_NE(again.recipe.get(), psalm.recipe.get());
    EXPECT_NE(psalm.recipe.get(), book.get());
    EXPECT_EQ(psalm.recipe->terrain, book->terrain);
    EXPECT_EQ(psalm.recipe->caption, book->caption);
    EXPECT_EQ(psalm.recipe->place, book->place);
    EXPECT_EQ(psalm.recipe->motifs.size(), book->motifs.size());
    EXPECT_EQ(psalm.caption, book->caption);
    // Chapter 24 uses the same book recipe as the fallback of chapter 23, and in the light theme
    // it is shared without a copy.
    EXPECT_EQ(resolver.forChapter(QStringLiteral("psalms"), 24, false)->recipe.get(), book.get());
    // This recipe is already a night scene, so the dark theme needs no changed copy and returns
    // the catalogue's own object.
    EXPECT_EQ(resolver.forChapter(QStringLiteral("exodus"), 12, true)->recipe.get(), recipeForChapter(QStringLiteral("exodus"), 12).get());
}

TEST(SceneResolver, HandMadeScenesCarryTheirWordsLabelsAndCaptions)
{
    // With an empty list no region can be worked out from a book's place, so the regions checked
    // below must be part of the hand-made specs themselves.
    const SceneResolver resolver({});
    const SceneSpec eden = *resolver.forChapter(QStringLiteral("genesis"), 2, false);
    EXPECT_EQ(eden.region, Region::law);
    EXPECT_EQ(eden.caption, QStringLiteral("The garden is planted."));
    EXPECT_EQ(eden.keyword->lemma, QString::fromUtf16(u"\u05E2\u05B5\u05D3\u05B6\u05DF"));
    EXPECT_EQ(eden.keyword->strongs, QStringList{QStringLiteral("H5731")});
    EXPECT_EQ(eden.beatLabels.first(), QStringLiteral("Bare ground, mist rising"));
    EXPECT_EQ(eden.beatLabels.last(), QStringLiteral("Complete"));

    // Asked for in the dark theme on purpose: this scene is dark in tone and is therefore served
    // in both themes, unlike the garden above.
    const SceneSpec sea = *resolver.forChapter(QStringLiteral("exodus"), 14, true);
    EXPECT_EQ(sea.keyword->lemma, QString::fromUtf16(u"\u05D9\u05B7\u05D1\u05B8\u05BC\u05E9\u05B8\u05C1\u05D4"));
    EXPECT_EQ(sea.beatLabels[4], QStringLiteral("Dry ground between them"));

    const SceneSpec pasture = *resolver.forChapter(QStringLiteral("psalms"), 23, false);
    EXPECT_EQ(pasture.keyword->transliteration, QString::fromUtf16(u"ra\u2018ah"));
    EXPECT_EQ(pasture.keyword->gloss, QStringLiteral("to shepherd"));
    EXPECT_EQ(pasture.beatLabels.last(), QStringLiteral("The house of the LORD"));

    const SceneSpec river = *resolver.forChapter(QStringLiteral("revelation"), 22, false);
    EXPECT_EQ(river.keyword->lemma, QString::fromUtf16(u"\u03BE\u03CD\u03BB\u03BF\u03BD \u03B6\u03C9\u1FC6\u03C2"));
    EXPECT_EQ(river.keyword->transliteration, QString::fromUtf16(u"xylon z\u014D\u0113s"));
    // A phrase of two words carries two numbers, in the order of the words.
    EXPECT_EQ(river.keyword->strongs, QStringList({QStringLiteral("G3586"), QStringLiteral("G2222")}));
    EXPECT_FALSE(river.keyword->isHebrew);
    // The echo is an optional reference to another passage; this keyword has one, and the
    // comparison fails if it is absent.
    EXPECT_EQ(river.keyword->echo, std::optional<QString>(QStringLiteral("Genesis 2:9")));
    EXPECT_EQ(river.region, Region::revelation);
    EXPECT_EQ(river.caption, QStringLiteral("There shall be no night there."));

    const SceneSpec storm = *resolver.forChapter(QStringLiteral("jonah"), 1, false);
    EXPECT_EQ(storm.keyword->lemma, QString::fromUtf16(u"\u05E1\u05B7\u05E2\u05B7\u05E8"));
    EXPECT_EQ(storm.keyword->transliteration, QString::fromUtf16(u"sa\u2018ar"));
    EXPECT_EQ(storm.region, Region::minorProphets);
    EXPECT_EQ(storm.beatLabels[4], QStringLiteral("I fear the LORD, the God of heaven"));
    EXPECT_EQ(storm.caption, QStringLiteral("The sea is still."));
}

// Regions are ranges of places in the list, so each case pair gives the first and last place of a
// region. Moving a boundary by one book would fail on at least one side of it.
TEST(SceneResolver, RegionsFollowTheCanonsPlaces)
{
    const QStringList ids = resolverCanonIds();
    struct Case
    {
        int place;
        Region region;
    };
    // Places count from 1, as in the canon. Law covers 1 to 5 and history starts at 6; revelation
    // is a region of the single place 66.
    const Case cases[] = {{1, Region::law}, {5, Region::law}, {6, Region::history}, {17, Region::history}, {18, Region::wisdom},
        {22, Region::wisdom}, {23, Region::prophets}, {27, Region::prophets}, {28, Region::minorProphets}, {39, Region::minorProphets},
        {40, Region::gospelsAndActs}, {44, Region::gospelsAndActs}, {45, Region::epistles}, {65, Region::epistles},
        {66, Region::revelation}};
    for (const Case &c : cases) {
        EXPECT_EQ(regionForBookId(ids[c.place - 1], ids), c.region) << c.place;
    }
    // Ids are compared exactly, so a capital letter makes the book unknown.
    EXPECT_FALSE(regionForBookId(QStringLiteral("Genesis"), ids).has_value());
    EXPECT_FALSE(regionForBookId(QStringLiteral("tobit"), ids).has_value());
    // The first match decides; a place past the 66th has no region.
    QStringList longer = ids;
    // The additions take places 67 and 68. The first is found but lies outside the regions; the
    // second repeats genesis, whose earlier place 1 wins and gives law.
    longer.append(QStringLiteral("tobit"));
    longer.append(QStringLiteral("genesis"));
    EXPECT_FALSE(regionForBookId(QStringLiteral("tobit"), longer).has_value());
    EXPECT_EQ(regionForBookId(QStringLiteral("genesis"), longer), Region::law);
}

TEST(SceneResolver, ABookWithoutARecipeGetsItsRegionInTheLightThemeOnly)
{
    // A fixture canon: a book the catalogue does not know stands where acts would.
    QStringList ids = resolverCanonIds();
    // Index 43 is place 44, the last one of gospelsAndActs, so the unknown book inherits that
    // region from its position alone.
    ids[43] = QStringLiteral("tobit");
    const SceneResolver resolver(ids);
    const std::optional<SceneSpec> light = resolver.forChapter(QStringLiteral("tobit"), 3, false);
    ASSERT_TRUE(light.has_value());
    EXPECT_EQ(light->id, QStringLiteral("region:gospelsAndActs"));
    EXPECT_EQ(light->kind, SceneKind::region);
    EXPECT_EQ(light->tone, SceneTone::light);
    EXPECT_FALSE(light->background.has_value());
    EXPECT_EQ(light->caption, QStringLiteral("The lakeshore is in light."));
    // With no recipe there is nothing to turn into a night copy, and region scenes are light, so
    // callers must handle an empty result in the dark theme.
    EXPECT_FALSE(resolver.forChapter(QStringLiteral("tobit"), 3, true).has_value());
    // acts is no longer in the list, so it has no region and no scene at all.
    EXPECT_FALSE(resolver.forChapter(QStringLiteral("acts"), 2, false).has_value());

    // The captions and the names below are both indexed by the region's number and must follow the
    // order of the enum.
    const char *captions[] = {"The wilderness takes colour.", "The land is settled.", "Evening falls on the pasture.", "The embers glow.",
        "The sea breeze clears the mist.", "The lakeshore is in light.", "The lamps are lit.", "Light, and no need of the sun."};
    const char *names[] = {"law", "history", "wisdom", "prophets", "minorProphets", "gospelsAndActs", "epistles", "revelation"};
    for (int region = 0; region < 8; ++region) {
        // Needs no resolver and no canon: the region alone determines the spec, and the id is
        // built from its enum name.
        const SceneSpec spec = SceneResolver::regionSpec(Region(region));
        EXPECT_EQ(spec.id, QStringLiteral("region:") + QLatin1String(names[region]));
        EXPECT_EQ(spec.caption, QString::fromUtf8(captions[region]));
        EXPECT_EQ(spec.region, Region(region));
        EXPECT_FALSE(spec.keyword.has_value());
        EXPECT_FALSE(spec.recipe);
        // The labels are the same for the eight regions; only id, caption and region vary in this
        // loop.
        EXPECT_EQ(spec.beatLabels.join(QLatin1Char('|')),
            QStringLiteral("Dry land, mist|Light rises|Far ridge takes colour|"
                           "Middle ridge takes colour|Near ridge takes colour|"
                           "Mist thins, motes turn gold|Birds cross|Light rays"));
    }
}

// The book list decides whether recipes are reachable at all. The catalogue has an entry for
// exodus 12, yet without the list that chapter gives nothing.
TEST(SceneResolver, WithoutACanonOnlyTheHandMadeScenesAnswer)
{
    const SceneResolver resolver({});
    // The two scenes with a dark tone answer in both themes, so they can be checked inside the
    // loop; the light ones follow after it.
    for (bool dark : {false, true}) {
        EXPECT_FALSE(resolver.forChapter(QStringLiteral("exodus"), 12, dark).has_value());
        EXPECT_FALSE(resolver.forChapter(QStringLiteral("job"), 1, dark).has_value());
        EXPECT_EQ(resolver.forChapter(QStringLiteral("jonah"), 1, dark)->id, QStringLiteral("jonah.1"));
        EXPECT_EQ(resolver.forChapter(QStringLiteral("exodus"), 14, dark)->id, QStringLiteral("exodus.14"));
    }
    EXPECT_EQ(resolver.forChapter(QStringLiteral("genesis"), 2, false)->id, QStringLiteral("genesis.2"));
    // In the dark the garden gives way to its book's recipe, and that needs the canon, so here the
    // result is empty.
    EXPECT_FALSE(resolver.forChapter(QStringLiteral("genesis"), 2, true).has_value());
    EXPECT_EQ(resolver.forChapter(QStringLiteral("psalms"), 23, false)->id, QStringLiteral("psalms.23"));
    EXPECT_EQ(resolver.forChapter(QStringLiteral("revelation"), 22, false)->id, QStringLiteral("revelation.22"));
    EXPECT_EQ(handMadeSceneSpecs().size(), 5);
}

TEST(SceneResolver, OverTheLoadedCanonEveryChapterHasALightScene)
{
    // The canon is produced by the build, so its absence skips the test instead of failing it.
    if (!TestSupport::generatedAssetExists(BibleCanon::kAssetPath)) {
        GTEST_SKIP() << "the build generated no canon";
    }
    BibleCanon &canon = BibleCanon::instance();
    // The canon is a single shared instance and may already be loaded when this test runs in the
    // same process as others. The checks of the unloaded state apply only when it is not.
    if (!canon.isLoaded()) {
        // Before the load the app's resolver has no books, and never starts the load.
        const SceneResolver before = SceneResolver::app();
        EXPECT_TRUE(before.bookIds().isEmpty());
        EXPECT_FALSE(before.forChapter(QStringLiteral("exodus"), 12, false).has_value());
        EXPECT_EQ(before.forChapter(QStringLiteral("genesis"), 2, false)->kind, SceneKind::eden);
        // Asking for scenes must leave the canon unloaded; this would fail if the resolver began
        // the load by itself.
        EXPECT_FALSE(canon.isLoaded());
    }
    const QList<CanonBook> books = TestSupport::runTask(canon.books());
    ASSERT_EQ(books.size(), 66);
    // Fetched again after the load, because the one obtained before it had no books.
    const SceneResolver resolver = SceneResolver::app();
    ASSERT_EQ(resolver.bookIds().size(), 66);
    int chapters = 0;
    int darkScenes = 0;
    for (const CanonBook &book : books) {
        for (int chapter = 1; chapter <= book.chapterCount; ++chapter) {
            ++chapters;
            const std::optional<SceneSpec> light = resolver.forChapter(book.id, chapter, false);
            // Names the book and chapter on failure and stops, since the spec is read on the next
            // line.
            ASSERT_TRUE(light.has_value()) << book.id.toStdString() << " " << chapter;
            // Some chapters in the light theme have hand-made scenes, so the kind is compared with
            // the presence of a recipe instead of being required to be one.
            EXPECT_EQ(light->kind == SceneKind::recipe, light->recipe != nullptr);
            // The bool adds 0 or 1. Counting lets the loop run on, and the total is compared with
            // the number of chapters at the end.
            darkScenes += resolver.forChapter(book.id, chapter, true).has_value();
        }
    }
    // Checks the canon's chapter counts first; the equal total of dark scenes below says something
    // about coverage only if this number is right.
    EXPECT_EQ(chapters, 1189);
    // Every book has a recipe, so only the three light hand-made chapters could lack a
    // dark scene, and they fall back to their book's.
    EXPECT_EQ(darkScenes, 1189);
}
