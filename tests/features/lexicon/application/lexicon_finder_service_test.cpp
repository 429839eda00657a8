/*
 * Runs the three kinds of word search against a small index and two tagged books held in memory.
 * Original takes an id or a word, English groups its hits by language and count, and a verse
 * reference leads to tagged words and then to the verse text. The fake callbacks count index loads
 * and note each verse text asked for, which shows when the service answers without reading. These
 * counts add up within a test, so the order of the calls matters.
 */
#include "features/lexicon/application/lexicon_finder_service.h"

#include "services/assets/asset_source.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

QStringList finderServiceIds(const QList<FinderLemma> &lemmas)
{
    QStringList ids;
    for (const FinderLemma &lemma : lemmas) {
        ids.append(lemma.id);
    }
    return ids;
}

// Adds the count to the id, as in "G0025:62", so that one comparison covers grouping, order and
// numbers.
QStringList finderServiceIds(const QList<FinderEnglishHit> &hits)
{
    QStringList ids;
    for (const FinderEnglishHit &hit : hits) {
        ids.append(hit.lemma.id + QLatin1Char(':') + QString::number(hit.count));
    }
    return ids;
}

class LexiconFinderServiceTest : public ::testing::Test
{
protected:
    LexiconFinderServiceTest()
    {
        assets.add("assets/tagged_text/TAGNT_john.json", R"({"3": {"1": [["Ἦν", "G1510", "V-IAI-3S", "", "", 1]],
            "16": [["Οὕτως", "G3779", "ADV", "so", "houtōs", 511], ["γὰρ", "G1063", "CONJ", "for", "gar", 511]],
            "17": [["οὐ", "G3756", "PRT-N", "", "", 64]]}})");
        assets.add("assets/tagged_text/TAHOT_genesis.json", R"({"1": {"1": [["בְּ/רֵאשִׁית", "H7225", "HR/Ncfsa"]]}})");
        // The entries are chosen to collide: 25 exists in both languages, 157 in Hebrew alone,
        // H0160 has no headword, and G9999 has an English count but no lemma. English counts exist
        // for kjv only.
        index = std::make_shared<const LexiconFinderIndex>(parseFinderIndex(R"({
            "fold": {"á": "a", "ō": "o"},
            "lemmas": {"G0025": {"l": "ἀγαπάω", "n": 143}, "H0025": {"l": "אֲבִי גִבְעוֹן", "n": 1}, "H0157": {"l": "אָהַב", "n": 208},
                       "G0026": {"l": "ἀγάπη", "n": 116}, "H0160": {"n": 40}},
            "keys": {"agapao": ["G0025"], "agape": ["G0026"]},
            "english": {"kjv": {"love": [["G0025", 62], ["H0157", 3], ["H0160", 2], ["G0026", 1], ["G9999", 80]]}}})"));
        LexiconFinderServiceDeps deps;
        deps.finderIndex = [this]() -> Task<std::shared_ptr<const LexiconFinderIndex>> {
            ++indexLoads;
            // A copy: GCC 12 moves from a member named in co_return.
            std::shared_ptr<const LexiconFinderIndex> shared = index;
            co_return shared;
        };
        deps.books = &books;
        // Notes each request before answering, so the tests can tell which verse was read and that
        // a failed lookup read none.
        deps.verseText = [this](QString bookId, int chapter, int verse, QString translationId) -> Task<QString> {
            asked.append(QStringLiteral("%1 %2:%3 %4").arg(bookId).arg(chapter).arg(verse).arg(translationId));
            co_return QStringLiteral("For God so loved the world");
        };
        service = std::make_unique<LexiconFinderService>(std::move(deps));
    }

    FakeAssetSource assets;
    // Holds a pointer to assets, so it has to be declared after it. The files are added later, in
    // the constructor's body, which works as long as a book is read when first needed.
    LexemeTaggedBook books{LexemeTaggedBook::Deps{&assets, {}}};
    std::shared_ptr<const LexiconFinderIndex> index;
    int indexLoads = 0;
    QStringList asked;
    // Declared last and so destroyed first, while the members that its callbacks and pointers use
    // still exist.
    std::unique_ptr<LexiconFinderService> service;
};

} // namespace

TEST_F(LexiconFinderServiceTest, OriginalTriesStrongsIdsThenTheSearch)
{
    EXPECT_TRUE(TestSupport::runTask(service->original("")).isEmpty());
    EXPECT_TRUE(TestSupport::runTask(service->original("   ")).isEmpty());
    // Blank text is answered before the index is asked for. This has to be checked ahead of the
    // searches below, which do load it.
    EXPECT_EQ(indexLoads, 0);
    // A number is Greek when the index has it, else Hebrew; a Hebrew id never looks at Greek.
    EXPECT_EQ(finderServiceIds(TestSupport::runTask(service->original(" 25 "))), QStringList({"G0025"}));
    EXPECT_EQ(finderServiceIds(TestSupport::runTask(service->original("H25"))), QStringList({"H0025"}));
    EXPECT_EQ(finderServiceIds(TestSupport::runTask(service->original("157"))), QStringList({"H0157"}));
    EXPECT_EQ(finderServiceIds(TestSupport::runTask(service->original("g26"))), QStringList({"G0026"}));
    EXPECT_TRUE(TestSupport::runTask(service->original("9999")).isEmpty());
    // Words go to the search.
    EXPECT_EQ(finderServiceIds(TestSupport::runTask(service->original("agapáō"))), QStringList({"G0025"}));
    // The start of both keys, "agapao" and "agape", so both lemmas are found.
    EXPECT_EQ(finderServiceIds(TestSupport::runTask(service->original("agap"))), QStringList({"G0025", "G0026"}));
}

TEST_F(LexiconFinderServiceTest, EnglishSortsHitsByLanguageAndRarity)
{
    const FinderEnglishResult blank = TestSupport::runTask(service->english("  ", "kjv"));
    EXPECT_EQ(blank, FinderEnglishResult{});
    EXPECT_EQ(indexLoads, 0);

    // The index has no asv counts, yet the kjv ones come back. The text is trimmed and put in
    // lower case before the lookup.
    const FinderEnglishResult love = TestSupport::runTask(service->english(" Love ", "asv"));
    EXPECT_EQ(love.query, "love");
    EXPECT_EQ(finderServiceIds(love.greek), QStringList({"G0025:62"}));
    // Three uses are enough to stay in the language list; two or one move a hit to the rare ones.
    EXPECT_EQ(finderServiceIds(love.hebrew), QStringList({"H0157:3"}));
    // Twice or once, whatever the language; a number without a lemma is left out.
    EXPECT_EQ(finderServiceIds(love.rare), QStringList({"H0160:2", "G0026:1"}));
}

TEST_F(LexiconFinderServiceTest, VerseListsTheTaggedWordsOfTheFirstVerseNamed)
{
    const std::optional<FinderVerseResult> chapter = TestSupport::runTask(service->verse("John 3", "kjv"));
    ASSERT_TRUE(chapter);
    // A reference to a whole chapter stands for its first verse.
    EXPECT_EQ(chapter->verse, 1);

    const std::optional<FinderVerseResult> range = TestSupport::runTask(service->verse("John 3:16-18", "web"));
    ASSERT_TRUE(range);
    EXPECT_EQ(range->bookId, "john");
    EXPECT_EQ(range->chapter, 3);
    // Of the range 16-18 only the first verse is looked up, and its text is the only one asked
    // for.
    EXPECT_EQ(range->verse, 16);
    ASSERT_EQ(range->words.size(), 2);
    EXPECT_EQ(range->words.at(0).token.gloss, "so");
    EXPECT_EQ(range->text, "For God so loved the world");
    EXPECT_EQ(asked.last(), "john 3:16 web");

    // John 3:17 has no Nestle-Aland word: no Greek verse, no Hebrew book, none.
    EXPECT_FALSE(TestSupport::runTask(service->verse("John 3:17", "kjv")));
    // The tagged john holds chapter 3 only, so there are no words to list for 4:1.
    EXPECT_FALSE(TestSupport::runTask(service->verse("Jn 4:1", "kjv")));
    EXPECT_FALSE(TestSupport::runTask(service->verse("not a reference", "kjv")));
    EXPECT_TRUE(TestSupport::runTask(service->verse("Genesis 1:1", "kjv")));
    // One text each for John 3:1, John 3:16 and Genesis 1:1. The three lookups without a result
    // asked for none, so the words are found before the text is read.
    EXPECT_EQ(asked.size(), 3);

    // Verse 17 is in the asset but left out, in line with the verse lookup above, which finds
    // nothing there.
    EXPECT_EQ(TestSupport::runTask(service->taggedVerses("john", 3)), QList<int>({1, 16}));
    EXPECT_EQ(TestSupport::runTask(service->taggedVerses("genesis", 1)), QList<int>({1}));
    // A book without a tagged asset gives an empty list, not an error.
    EXPECT_TRUE(TestSupport::runTask(service->taggedVerses("exodus", 1)).isEmpty());
}
