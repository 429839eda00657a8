/*
 * Tests how theme sets of words are gathered, chosen for a day and turned into chips. A catalog
 * joins the built-in sets with those of an optional asset and gives five for a date; resolving a
 * set then looks up each listed id in the lexicons, the lemma index and the written copy and
 * merges what they know. Small fixture assets cover the merging and the gaps, and the last test
 * checks the love set on generated data, where it is skipped if the index is absent.
 */
#include "features/lexicon/application/lexicon_theme_sets.h"

#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexeme_usage_line.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/daily/daily_content_service.h"
#include "services/word_study/lexicon_service.h"
#include "test_support.h"
#include "utils/json.h"

#include <QFile>

#include <iostream>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

QStringList themeSetIds(const QList<LexiconThemeSet> &sets)
{
    QStringList ids;
    for (const LexiconThemeSet &set : sets) {
        ids.append(set.id);
    }
    return ids;
}

QStringList builtInThemeIds()
{
    return themeSetIds(builtInLexiconThemeSets());
}

// Lexicons, lemma index and copy over fixture assets, without a backend.
class ThemeSetWorld
{
public:
    // The lexicon service gets only pointers here and the asset is added afterwards, so it has to
    // read the file when a word is looked up. The assets and pack changes are declared before it
    // for the same reason: they must exist first and go last.
    ThemeSetWorld()
        : lexicons(LexiconServiceDeps{&assets, nullptr, nullptr, nullptr, &packChanges})
    {
        // The entries differ on purpose: G0026 has a lemma with spaces around it to show the
        // trimming, and G0001 has no lemma at all.
        assets.add("assets/lexicons/greek-backup.json",
            toJsonBytes(Json{{"G0026", {{"strong_number", "G0026"}, {"lemma", " ἀγάπη "}, {"gloss", "love"},
                                           {"metadata", {{"translit", "agapē"}, {"pron", "ag-ah'-pay"}}}}},
                {"G5368", {{"strong_number", "G5368"}, {"lemma", "φιλέω"}, {"gloss", "love"}}},
                {"G0001", {{"strong_number", "G0001"}, {"gloss", "alpha"}}}}));
        // G0025 is in this index but not in the lexicon asset, which makes it the word known from
        // one side only. The "n" values, 7 and 3, are what chips show as their count.
        index = std::make_shared<const LexemeIndex>(LexemeIndex::parse(R"({"corpora": {"TAGNT": {
            "books": {"john": 1000}, "order": ["john"], "totalWords": 1000,
            "lemmas": {"G0026": {"b": {"john": 7}, "f": [["ἀγάπην", 4]], "n": 7},
                       "G0025": {"b": {"john": 3}, "f": [["ἠγάπησεν", 2]], "n": 3}}}}})"));
        copy = std::make_shared<const LexemeCopy>(parseLexemeCopy(R"({"entries": {"G0026": {"label": "self-giving love ", "usage": "  In John.  "}}})"));
    }

    // The index and the copy are shared, but the lexicon pointer is not owned, so the sources must
    // not be used after this object is gone.
    LexemeChipSources sources() { return LexemeChipSources{index, copy, &lexicons}; }

    FakeAssetSource assets;
    AssetPackChanges packChanges;
    LexiconService lexicons;
    std::shared_ptr<const LexemeIndex> index;
    std::shared_ptr<const LexemeCopy> copy;
};

} // namespace

// The built-in sets come first and the asset's sets follow in file order. An asset that is
// missing, broken or without a "sets" list adds nothing, and the built-in ones remain.
TEST(LexiconThemeCatalog, BuiltInSetsUnlessTheAssetAddsWholeOnes)
{
    FakeAssetSource assets;
    LexiconThemeCatalogLoader missing(&assets);
    EXPECT_EQ(themeSetIds(runTask(missing.load()).sets), builtInThemeIds());
    // A missing asset is read again on the next call.
    assets.add(LexiconThemeCatalog::kAssetPath, R"({"sets": [{"id": "x", "title": "X", "sub": "", "strongs": ["G1", "G2", "G3"]}]})");
    EXPECT_EQ(themeSetIds(runTask(missing.load()).sets), builtInThemeIds() + QStringList{"x"});

    // The second case lists an empty id and a number beside two good ids: the set is left out
    // altogether instead of being added with the two. In the last case both sets are whole, so
    // both are added.
    const struct
    {
        const char *json;
        QStringList extra;
    } cases[] = {
        {R"({"other": []})", {}},
        {R"({"sets": [{"id": "a", "title": "A", "sub": "", "strongs": ["G0026", "", 7, "G0025"]}]})", {}},
        {"{broken", {}},
        {R"({"sets": [{"id": "bespoke:love", "title": "A", "sub": "", "strongs": ["G1", "G2", "G3"]},
                      {"id": "b", "title": "B", "sub": "", "strongs": ["H1", "H2", "H3", "H4"]}]})",
            {"bespoke:love", "b"}},
    };
    for (const auto &c : cases) {
        // A new source and loader for each case, so no catalog is carried over from the one
        // before.
        FakeAssetSource own;
        own.add(LexiconThemeCatalog::kAssetPath, c.json);
        LexiconThemeCatalogLoader loader(&own);
        EXPECT_EQ(themeSetIds(runTask(loader.load()).sets), builtInThemeIds() + c.extra) << c.json;
    }
}

TEST(LexiconThemeCatalog, PicksFiveConsecutiveSetsADay)
{
    // Five built-in sets and three more make eight, a number that a daily step of five does not
    // divide evenly, so the choice changes from day to day.
    LexiconThemeCatalog eight = LexiconThemeCatalog::withAssetSets(
        {LexiconThemeSet{"6", "", "", "", {}}, LexiconThemeSet{"7", "", "", "", {}}, LexiconThemeSet{"8", "", "", "", {}}});
    QDate day(2026, 3, 1);
    // Looks for a day whose first set is number 3. Five and eight share no factor, so eight days
    // in a row pass through all eight starts and the search ends by 8 March.
    while ((DailyContentService::dayOrdinal(day) * 5) % 8 != 3) {
        day = day.addDays(1);
    }
    ASSERT_LT(day.day(), 28);
    const QStringList ids = themeSetIds(eight.sets);
    // Counting from zero, day one takes sets 3 to 7, which ends exactly at the last one. The next
    // day starts at (3 + 5) % 8 = 0 and takes 0 to 4, so neither slice wraps round.
    EXPECT_EQ(themeSetIds(eight.forDay(day)), ids.mid(3, 5));
    EXPECT_EQ(themeSetIds(eight.forDay(day.addDays(1))), ids.mid(0, 5));
    const LexiconThemeCatalog five = LexiconThemeCatalog::withAssetSets({});
    // With five sets the start is a multiple of five modulo five, which is 0 on any day, so the
    // same five appear daily.
    EXPECT_EQ(themeSetIds(five.forDay(day)), builtInThemeIds());
    EXPECT_EQ(themeSetIds(five.forDay(day.addDays(1))), builtInThemeIds());
}

TEST(LexiconThemeSetResolution, ChipsFromLexiconsIndexAndCopy)
{
    ThemeSetWorld world;
    // One chip from three sources: lemma, transliteration, pronunciation and gloss from the
    // lexicon, the count from the index, label and usage from the copy.
    const std::optional<LexemeChip> agape = runTask(resolveChip("G0026", world.sources()));
    ASSERT_TRUE(agape);
    EXPECT_EQ(agape->lemma, "ἀγάπη");
    EXPECT_EQ(agape->transliteration, "agapē");
    EXPECT_EQ(agape->pronunciation, "ag-ah'-pay");
    EXPECT_EQ(agape->gloss, "love");
    EXPECT_EQ(agape->count, 7);
    // The copy's label as written, its usage trimmed.
    EXPECT_EQ(agape->label, "self-giving love ");
    EXPECT_EQ(agape->usageLine, "In John.");

    // Known to the index only: the first form stands in for the lemma, the usage line for
    // the copy.
    const std::optional<LexemeChip> agapao = runTask(resolveChip("G0025", world.sources()));
    ASSERT_TRUE(agapao);
    EXPECT_EQ(agapao->lemma, "ἠγάπησεν");
    EXPECT_EQ(agapao->gloss, "");
    EXPECT_EQ(agapao->label, std::nullopt);
    // Compared with the function that builds the line, so the test does not depend on its wording.
    EXPECT_EQ(agapao->usageLine, LexemeUsageLine::forStrong("G0025", *world.index));

    // Known to the lexicons only: no count, the id as lemma when the entry has none.
    const std::optional<LexemeChip> alpha = runTask(resolveChip("G0001", world.sources()));
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->lemma, "G0001");
    EXPECT_EQ(alpha->count, 0);

    // Looked up exactly as listed: "G26" is not "G0026" in the index or the lexicons.
    EXPECT_EQ(runTask(resolveChip("G9999", world.sources())), std::nullopt);
    EXPECT_EQ(runTask(resolveChip("G26", world.sources())), std::nullopt);

    // Unknown ids are dropped and the rest keep their listed order, so set "a" is left with G0025
    // and G0026. Set "b" resolves to nothing and disappears from the result.
    const QList<ResolvedThemeSet> sets = runTask(resolveThemeSets(
        {LexiconThemeSet{"a", "A", "", "", {"G9999", "G0025", "G0026"}}, LexiconThemeSet{"b", "B", "", "", {"G9998", "H9999"}}},
        world.sources()));
    ASSERT_EQ(sets.size(), 1);
    EXPECT_EQ(sets.first().set().id, "a");
    ASSERT_EQ(sets.first().chips().size(), 2);
    EXPECT_EQ(sets.first().chips().first().strong, "G0025");
}

TEST(LexiconThemeSetResolution, TheLoveSetOnTheGeneratedData)
{
    const QString root = TestSupport::generatedAssetRoot();
    if (!QFile::exists(root + "/" + LexemeIndex::kAssetPath)) {
        GTEST_SKIP() << "the lexicon assets were not generated";
    }
    FileAssetSource assets({root});
    AssetPackChanges packChanges;
    LexiconService lexicons(LexiconServiceDeps{&assets, nullptr, nullptr, nullptr, &packChanges});
    LexemeIndexLoader indexLoader(&assets);
    LexemeCopyLoader copyLoader(&assets);
    const LexemeChipSources sources{runTask(indexLoader.load()), runTask(copyLoader.load()), &lexicons};

    const QList<ResolvedThemeSet> sets = runTask(resolveThemeSets(builtInLexiconThemeSets(), sources));
    // All five built-in sets must resolve to at least one word, because a set without any would be
    // left out.
    ASSERT_EQ(sets.size(), 5);
    const ResolvedThemeSet &love = sets.first();
    QStringList strongs;
    for (const LexemeChip &chip : love.chips()) {
        strongs.append(chip.strong);
        // A count above zero means that the word was found in the index, not just in the lexicons.
        EXPECT_GT(chip.count, 0) << chip.strong.toStdString();
        EXPECT_FALSE(chip.lemma.isEmpty());
    }
    // The whole list is compared, so a word that no longer resolves or a change of order fails
    // here.
    EXPECT_EQ(strongs, QStringList({"G0026", "G0025", "G5368", "H0157", "H0160", "H2617"}));
    EXPECT_EQ(love.greek().size(), 3);
    EXPECT_EQ(love.hebrew().size(), 3);
    // The set's own blurb; the derived one is what an asset set would show.
    EXPECT_EQ(love.blurbText(), builtInLexiconThemeSets().first().blurb);
    const ResolvedThemeSet derived(LexiconThemeSet{"x", "x", "", "", {}}, love.chips());
    // The opening counts the chips it is given: six in all, three Greek and three Hebrew. Only
    // this beginning is compared; the full text is printed below for reading.
    EXPECT_TRUE(derived.blurbText().startsWith("Six different originals arrive in English as one word — three Greek and three Hebrew."));
    std::cout << "[love] " << derived.blurbText().toStdString() << "\n";
    for (const LexemeChip &chip : love.chips()) {
        std::cout << "[love] " << chip.strong.toStdString() << " " << chip.count << " " << chip.title().toStdString() << "\n";
    }
}
