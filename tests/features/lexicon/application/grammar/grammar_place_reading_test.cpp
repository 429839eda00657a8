/*
 * Checks how one Bible place is read for one grammar rule: the verse is rebuilt from the tagged
 * words that the chosen lens lets through, and the matches of that rule are kept.
 * PlaceReadingSources sets up the tagged book and the structure store over one asset source and
 * lends both to the readers, so it has to outlive the tasks that use them. Further tests cover how
 * the forms of a match are joined, how readings are shared by place, and the table that gives each
 * rule an example place.
 */
#include "features/lexicon/application/grammar/grammar_place_reading.h"

#include "features/lexicon/application/grammar/grammar_example_places.h"
#include "features/lexicon/application/grammar/grammar_rules.h"
#include "features/lexicon/application/grammar/grammar_structure.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "services/assets/asset_source.h"
#include "test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A tagged book and structure store over the test's own assets, with no pack changes.
struct PlaceReadingSources
{
    // Both stores receive the bare pointer, so the asset source must outlive this object. The
    // tests declare it first, and locals are destroyed in reverse order.
    explicit PlaceReadingSources(const AssetSource *assets)
        : books(LexemeTaggedBook::Deps{assets, noPackChanges()})
        , structure(GrammarAssetDeps{assets, noPackChanges()})
    { }

    static std::function<QMetaObject::Connection(std::function<void()>)> noPackChanges()
    {
        // The listener is dropped at once, so nothing can call back into the stores.
        return [](std::function<void()>) { return QMetaObject::Connection(); };
    }

    // Hands out the addresses of the two members; this object must not move or go away while a
    // reading still uses them.
    GrammarPlaceSources sources() { return GrammarPlaceSources{&books, &structure}; }

    LexemeTaggedBook books;
    GrammarStructureStore structure;
};

// Titus 2:13 up to "σωτῆρος ἡμῶν", as the tagged text has it, with "ἡμῶν" only in the
// Textus Receptus so that the lens shows.
const char *const kPlaceTitus = R"({"2": {"13": [
    ["τοῦ", "G3588", "T-GSM", "the", "", 511], ["μεγάλου", "G3173", "A-GSM", "great", "", 511],
    ["θεοῦ", "G2316", "N-GSM", "god", "", 511], ["καὶ", "G2532", "CONJ", "and", "", 511],
    ["σωτῆρος", "G4990", "N-GSM", "saviour", "", 511], ["ἡμῶν", "G1473", "P-1GP", "our", "", 64]],
  "14": [["ὃς", "G3739", "R-NSM", "who", "", 511]]}})";

// Two Hebrew words whose rows name an edition the Hebrew text has no use for.
const char *const kPlaceGenesis = R"({"1": {"1": [
    ["בְּ/רֵאשִׁ֖ית", "H7225", "HR/Ncfsa", "in/beginning", "", 1], ["בָּרָ֣א", "H1254", "HVqp3ms", "create", "", 1]]}})";

// The reading is dereferenced without a check, so callers first assert that it is there.
QStringList placeForms(const std::optional<GrammarPlaceReading> &reading)
{
    QStringList forms;
    for (const GrammarMatch &match : reading->matches) {
        forms.append(reading->formsOf(match));
    }
    return forms;
}

} // namespace

TEST(GrammarPlaceReading, RebuildsTheVerseUnderTheLensAndKeepsTheRulesMatches)
{
    FakeAssetSource assets;
    assets.add("assets/tagged_text/TAGNT_titus.json", kPlaceTitus);
    assets.add("assets/tagged_text/TAHOT_genesis.json", kPlaceGenesis);
    PlaceReadingSources sources(&assets);

    const std::optional<GrammarPlaceReading> critical
        = TestSupport::runTask(readGrammarPlace("greek.sharp", {"titus", 2, 13}, 1, sources.sources()));
    ASSERT_TRUE(critical);
    // ἡμῶν carries 64 and the other five words 511. With lens 1, 511 & 1 is 1 and 64 & 1 is 0, so
    // ἡμῶν falls out and five words remain. Lens 64 below shares a bit with both values and keeps
    // all six.
    EXPECT_EQ(critical->verse.words.size(), 5);
    EXPECT_EQ(placeForms(critical), QStringList({TestSupport::u("τοῦ μεγάλου θεοῦ καὶ σωτῆρος")}));
    for (const GrammarMatch &match : critical->matches) {
        EXPECT_EQ(match.rule.id, QStringLiteral("greek.sharp"));
    }
    const std::optional<GrammarPlaceReading> received
        = TestSupport::runTask(readGrammarPlace("greek.sharp", {"titus", 2, 13}, 64, sources.sources()));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->verse.words.size(), 6);

    // Where the rule does not hold: a reading without matches.
    const std::optional<GrammarPlaceReading> without
        = TestSupport::runTask(readGrammarPlace("greek.sharp", {"titus", 2, 14}, 1, sources.sources()));
    ASSERT_TRUE(without);
    // An empty list of matches is not the same as no reading: the verse was found and rebuilt, and
    // the rule is not in it. The nullopt checks below are for text that could not be found.
    EXPECT_TRUE(without->matches.isEmpty());
    EXPECT_EQ(without->verse.words.size(), 1);

    // A verse the book lacks, and a book without tagged text: none.
    EXPECT_EQ(TestSupport::runTask(readGrammarPlace("greek.sharp", {"titus", 2, 15}, 1, sources.sources())), std::nullopt);
    EXPECT_EQ(TestSupport::runTask(readGrammarPlace("greek.sharp", {"philemon", 1, 1}, 1, sources.sources())), std::nullopt);

    // A Hebrew rule keeps every word whatever the lens; the Hebrew book is the one read.
    const std::optional<GrammarPlaceReading> hebrew
        = TestSupport::runTask(readGrammarPlace("hebrew.construct-chain", {"genesis", 1, 1}, 64, sources.sources()));
    ASSERT_TRUE(hebrew);
    EXPECT_TRUE(hebrew->verse.isHebrew);
    // Both rows carry 1 and the lens is 64, which share no bit. The Greek filter would have
    // dropped both words, so a count of 2 shows that it is not applied to Hebrew.
    EXPECT_EQ(hebrew->verse.words.size(), 2);
}

TEST(GrammarPlaceReading, FormsJoinNeighboursWithASpaceAndGapsWithAnEllipsis)
{
    GrammarPlaceReading reading;
    // Each form carries its own index, w0 to w7, so the joined text shows directly which words
    // were taken.
    for (int i = 0; i < 8; ++i) {
        reading.verse.words.append(GrammarWord{i, i, QStringLiteral("w%1").arg(i), {}, {}, {}, {}});
    }
    GrammarMatch match;
    // The slots share word 3 and list their words out of order. Together they cover 3, 4 and 7,
    // sorted and without the duplicate: 3 and 4 are neighbours and take a space, while the gap
    // over 5 and 6 becomes the ellipsis.
    match.grammarSlots = {GrammarSlot{"A", {7, 3}, std::nullopt}, GrammarSlot{"B", {4, 3}, std::nullopt}};
    EXPECT_EQ(reading.formsOf(match), TestSupport::u("w3 w4 … w7"));
    EXPECT_EQ(reading.formsOf(GrammarMatch()), QString());
}

TEST(GrammarPlaceReadings, ReadsEachPlaceOnce)
{
    FakeAssetSource assets;
    assets.add("assets/tagged_text/TAGNT_titus.json", kPlaceTitus);
    PlaceReadingSources sources(&assets);
    GrammarPlaceReadings readings("greek.sharp", 64, sources.sources());

    const GrammarPlaceReadings::Reading first = readings.of({"titus", 2, 13});
    // Equal state() means both calls got the same reading. Comparing results would not show that,
    // as two separate reads of one verse would also agree.
    EXPECT_EQ(readings.of({"titus", 2, 13}).state(), first.state());
    EXPECT_NE(readings.of({"titus", 2, 14}).state(), first.state());
    // Waits for at most ten seconds and ends the test on a timeout, so the result is taken just
    // from a finished reading.
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(10)));
    const std::optional<GrammarPlaceReading> read = TestSupport::resultOf(first);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->verse.words.size(), 6);
}

TEST(GrammarExamplePlaces, NamesOnePlaceForEveryRuleOfBothTables)
{
    const QHash<QString, GrammarPlace> &examples = grammarExamplePlaces();
    int rules = 0;
    // The list holds pointers to the two tables, so neither table is copied for the loop.
    for (const auto *table : {&kGreekGrammarRules(), &kHebrewGrammarRules()}) {
        for (const GrammarRuleDef &def : *table) {
            ++rules;
            EXPECT_TRUE(examples.contains(def.rule.id)) << def.rule.id.toStdString();
        }
    }
    // Each rule was found among the examples above, so equal counts also rule out an example left
    // over for a rule that no longer exists. This works as long as no id occurs twice in the
    // tables, since a repeated rule would be counted twice.
    EXPECT_EQ(examples.size(), rules);
    EXPECT_EQ(examples.value("greek.participle-main-verb"), (GrammarPlace{"titus", 2, 13}));
    EXPECT_EQ(examples.value("hebrew.superlative"), (GrammarPlace{"song-of-solomon", 1, 1}));
}

// The verse of the generated text, as the rule screens read it.
TEST(GrammarPlaceReading, FindsTheSharpConstructionOfTitusInTheGeneratedText)
{
    if (!QFile::exists(TestSupport::generatedAssetRoot() + "/assets/tagged_text/TAGNT_titus.json")) {
        GTEST_SKIP() << "the tagged Greek text was not generated";
    }
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    PlaceReadingSources sources(&assets);
    // The place comes from the example table, so this also shows that the example listed for
    // greek.sharp really contains the construction.
    const std::optional<GrammarPlaceReading> reading
        = TestSupport::runTask(readGrammarPlace("greek.sharp", grammarExamplePlaces().value("greek.sharp"), 1, sources.sources()));
    ASSERT_TRUE(reading);
    // "ἡμῶν" after the second noun is no word of the match.
    EXPECT_EQ(placeForms(reading), QStringList({TestSupport::u("τοῦ μεγάλου θεοῦ καὶ σωτῆρος")}));
}
