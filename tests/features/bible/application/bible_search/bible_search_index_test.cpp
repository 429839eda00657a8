/*
 * Checks the verse index itself: how it cleans and folds verse texts, numbers them, and finds
 * words and phrases in them. The build turns raw books into one run of verses in book order, and a
 * verse's position in that run is what a search returns and what hitAt(), text() and foldedText()
 * take. Most cases use a small hand-written sample whose expected hits can be read off the texts.
 * One case feeds broken JSON, and one searches the generated KJV and compares a word count with a
 * separate scan.
 */
#include "features/bible/application/bible_search/bible_search_index.h"
#include "features/bible/application/bible_search/bible_search_index_cache.h"
#include "services/bible/bible_json_service.h"

#include "bible_search_fixture.h"
#include "test_support.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const BibleSearchBook kIndexPsalms{QStringLiteral("psalms"), QStringLiteral("Psalms"), QStringLiteral("OT")};
const BibleSearchBook kIndexIsaiah{QStringLiteral("isaiah"), QStringLiteral("Isaiah"), QStringLiteral("OT")};
const BibleSearchBook kIndexJohn{QStringLiteral("john"), QStringLiteral("John"), QStringLiteral("NT")};

// Psalms with a verse that is only a superscription, no file for Isaiah, then John.
BibleSearchIndex indexSample()
{
    // Ten of the eleven verses are kept, at positions 0 to 9: Psalm 3:1 is 0, 23:1 is 1, 99:5 is
    // 2, John 1:1 is 3, 3:16 is 4, and so on to 21:24 at 9.
    return BibleSearchFixture::buildIndex({
        {kIndexPsalms,
            {
                {3, 0, QStringLiteral("[A Psalm of David, when he fled from Absalom his son.]")},
                {3, 1, QStringLiteral("[A Psalm of David.] LORD, how are they increased that trouble me!")},
                {23, 1, QStringLiteral("The LORD is my shepherd; I shall not want.")},
                {99, 5, QStringLiteral("Exalt ye the LORD our God, and worship at his footstool; for he is holy.")},
            }},
        {kIndexIsaiah, {}},
        {kIndexJohn,
            {
                {1, 1, QStringLiteral("In the beginning was the Word, and the Word was with God.")},
                {3, 16, QStringLiteral("For God so loved the world, that he gave his only begotten Son.")},
                {13, 23, QStringLiteral("Now there was leaning on Jesus\u2019 bosom one of his disciples, whom Jesus loved.")},
                {15, 9, QStringLiteral("As the Father hath loved me, so have I loved you: continue ye in my love.")},
                {19, 26, QStringLiteral("the disciple standing by, whom he loved, he saith, Woman, behold thy son!")},
                {21, 20, QStringLiteral("Peter, turning about, seeth the disciple whom Jesus loved following; the beloved.")},
                {21, 24, QStringLiteral("This is the beloved disciple which testifieth of these things: Holy, holy, holy.")},
            }},
    });
}

// Turns positions into readable references in the order of the hits, which lets the expected lists
// check order as well as content. Each position must lie in this index, since the hit is
// dereferenced without a check.
QStringList hitReferences(const BibleSearchIndex &index, const BibleLocalHits &hits)
{
    QStringList out;
    for (const int position : hits.hits) {
        const BibleSearchHit hit = *index.hitAt(position);
        out.append(QStringLiteral("%1 %2:%3").arg(hit.bookId).arg(hit.chapter).arg(hit.verse));
    }
    return out;
}

QStringList searchSample(const BibleSearchIndex &index, const QString &typed)
{
    return hitReferences(index, *index.search(BibleSearchQuery::parse(typed)));
}

const FileAssetSource &indexGeneratedAssets()
{
    static FileAssetSource source({TestSupport::generatedAssetRoot()});
    return source;
}

} // namespace

TEST(BibleSearchIndexTest, IndexesCleanedVersesInBookOrder)
{
    const BibleSearchIndex index = indexSample();
    EXPECT_EQ(index.verseCount(), 10);
    EXPECT_EQ(index.books(), (QList<BibleSearchBook>{kIndexPsalms, kIndexIsaiah, kIndexJohn}));
    // A key is the book ordinal times 1'000'000, plus the chapter times 1'000, plus the verse.
    // Psalms has ordinal 0, so 3:1 gives 3'001.
    EXPECT_EQ(index.verseKeys().front(), 3'001) << "Psalm 3:0, only a superscription, is not indexed";
    EXPECT_EQ(index.text(0), QStringLiteral("LORD, how are they increased that trouble me!"));
    // The folded text has a space at both ends, so a word beginning can be found as a space
    // followed by the word, even at the start of the verse.
    EXPECT_EQ(index.foldedText(0), QStringLiteral(" lord how are they increased that trouble me "));
    EXPECT_FALSE(index.indexOf(QStringLiteral("psalms"), 3, 0));
    EXPECT_EQ(index.indexOf(QStringLiteral("psalms"), 23, 1), 1);

    // Isaiah has no file but keeps its ordinal: John is book 2.
    const auto john316 = index.indexOf(QStringLiteral("john"), 3, 16);
    ASSERT_TRUE(john316);
    EXPECT_EQ(index.verseKeys()[size_t(*john316)], 2'003'016);
    EXPECT_EQ(index.hitAt(*john316, true),
        (BibleSearchHit{"john", "John", 3, 16, QStringLiteral("For God so loved the world, that he gave his only begotten Son."), true}));
    EXPECT_FALSE(index.indexOf(QStringLiteral("isaiah"), 1, 1));
    EXPECT_FALSE(index.indexOf(QStringLiteral("mark"), 1, 1));
    // Packed as it stands, 3:1016 would give 2'004'016, which is the key of John 4:16.
    EXPECT_FALSE(index.indexOf(QStringLiteral("john"), 3, 1016)) << "no number of a thousand or more";

    // Positions outside the index answer none instead of reading past its end.
    EXPECT_FALSE(index.hitAt(-1));
    EXPECT_FALSE(index.hitAt(index.verseCount()));
    EXPECT_EQ(index.text(index.verseCount()), QString());
}

TEST(BibleSearchIndexTest, FindsVersesWithEveryWordAtAWordBeginning)
{
    const BibleSearchIndex index = indexSample();
    // John 21:24 has beloved and no other form, so it is missing; 21:20 has beloved too but counts
    // through loved.
    EXPECT_EQ(
        searchSample(index, QStringLiteral("love")), QStringList({"john 3:16", "john 13:23", "john 15:9", "john 19:26", "john 21:20"}))
        << "loved and love, never beloved alone";
    EXPECT_EQ(searchSample(index, QStringLiteral("LORD")), QStringList({"psalms 3:1", "psalms 23:1", "psalms 99:5"}));
    EXPECT_EQ(searchSample(index, QStringLiteral("jesus loved")), QStringList({"john 13:23", "john 21:20"}))
        << "Jesus\u2019 folds to jesus";
    EXPECT_EQ(searchSample(index, QStringLiteral("whom disciple")), QStringList({"john 13:23", "john 19:26", "john 21:20"})) << "any order";
    EXPECT_TRUE(searchSample(index, QStringLiteral("shepherd grace")).isEmpty());
    EXPECT_EQ(searchSample(index, QStringLiteral("")).size(), index.verseCount()) << "no words match every verse";

    // The phrase needs the words in a row, its last word at a word beginning.
    const auto phrase = index.search(BibleSearchQuery::parse(QStringLiteral("the disciple")));
    // John 13:23 is a word hit through there and disciples, which begin with the two query words.
    // Neither it nor 21:24, where beloved stands in between, has the words in a row.
    EXPECT_EQ(hitReferences(index, *phrase), QStringList({"john 13:23", "john 19:26", "john 21:20", "john 21:24"}));
    EXPECT_EQ(phrase->phraseHits, (std::vector<int>{*index.indexOf("john", 19, 26), *index.indexOf("john", 21, 20)}));
    EXPECT_TRUE(phrase->isPhraseHit(*index.indexOf("john", 21, 20)));
    EXPECT_FALSE(phrase->isPhraseHit(*index.indexOf("john", 21, 24)));
    EXPECT_EQ(searchSample(index, QStringLiteral("\"the disciple\"")), QStringList({"john 19:26", "john 21:20"}))
        << "quoted: phrase hits only";
    // Earlier words of a phrase must match whole, while the last may be a beginning: begin finds
    // beginning.
    EXPECT_EQ(searchSample(index, QStringLiteral("\"in the begin\"")), QStringList({"john 1:1"}));
    EXPECT_EQ(searchSample(index, QStringLiteral("\"shepherd\"")), QStringList({"psalms 23:1"})) << "a quoted word is a word";

    // A repeated word is one test, but the phrase keeps it twice.
    const auto holy = index.search(BibleSearchQuery::parse(QStringLiteral("holy holy")));
    // Psalm 99:5 has holy once, which is enough for the word test but not for the phrase. John
    // 21:24 has it three times in a row once the commas are folded away.
    EXPECT_EQ(hitReferences(index, *holy), QStringList({"psalms 99:5", "john 21:24"}));
    EXPECT_EQ(holy->phraseHits, std::vector<int>{*index.indexOf("john", 21, 24)});
}

TEST(BibleSearchIndexTest, KeepsTheResultsOfTheLast24Queries)
{
    const BibleSearchIndex index = indexSample();
    const BibleSearchQuery love = BibleSearchQuery::parse(QStringLiteral("love"));
    const auto first = index.search(love);
    // Trimming and folding give both texts the key love. The comparison is between pointers, so it
    // proves that the kept result is handed out again.
    EXPECT_EQ(index.search(BibleSearchQuery::parse(QStringLiteral(" LOVE "))), first) << "the same key, the same object";
    // Together with love these make 24 kept results, which is the limit.
    for (int i = 0; i < 23; ++i) {
        index.search(BibleSearchQuery::parse(QStringLiteral("word%1").arg(i)));
    }
    EXPECT_EQ(index.search(love), first) << "23 others keep it";
    for (int i = 0; i < 24; ++i) {
        index.search(BibleSearchQuery::parse(QStringLiteral("other%1").arg(i)));
    }
    const auto again = index.search(love);
    // The variable first still holds the old result, so a new one cannot land at the same address
    // and the pointers have to differ.
    EXPECT_NE(again, first) << "24 others push it out";
    EXPECT_EQ(again->hits, first->hits);
    EXPECT_NE(index.search(BibleSearchQuery::parse(QStringLiteral("\"love\""))), again) << "a quoted query has its own key";
}

TEST(BibleSearchIndexTest, ABookOfTheWrongShapeFailsTheBuild)
{
    const auto build = [](const QByteArray &json) {
        // Books and raw texts are parallel lists, here one of each. The in-place tag picks the
        // byte-array alternative of the raw book explicitly.
        BibleSearchIndexInput input{QStringLiteral("kjv"), {kIndexJohn}, {BibleSearchRawBook(std::in_place_type<QByteArray>, json)}};
        return buildBibleSearchIndex(input);
    };
    EXPECT_THROW(build("{\"chapters\": ["), FormatError);
    EXPECT_THROW(build("{\"chapters\": [{\"number\": \"1\", \"verses\": []}]}"), FormatError);
    EXPECT_THROW(build("[]"), FormatError);
    // Other keys do not matter, and a verse without text is left out.
    const BibleSearchIndex index
        = build(R"({"chapters": [{"number": 1, "verses": [{"number": 1, "text": null}, {"number": 2, "text": "Amen."}]}]})");
    EXPECT_EQ(index.verseCount(), 1);
    EXPECT_EQ(index.text(0), QStringLiteral("Amen."));
}

TEST(BibleSearchIndexTest, SearchesTheGeneratedKjv)
{
    if (!indexGeneratedAssets().exists(QStringLiteral("assets/bible/translations/kjv/index.json"))) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    BibleJsonService texts(BibleJsonService::Deps{&indexGeneratedAssets()});
    const BibleSearchIndexPtr index = TestSupport::runTask(
        buildTranslationSearchIndex(QStringLiteral("KJV"), BibleSearchIndexSources{&texts, &indexGeneratedAssets()}));
    ASSERT_TRUE(index);
    EXPECT_EQ(index->translationId(), QStringLiteral("kjv"));
    EXPECT_EQ(index->books().size(), 66);
    EXPECT_GT(index->verseCount(), 31'000);

    const auto love = index->search(BibleSearchQuery::parse(QStringLiteral("love")));
    const auto john316 = index->indexOf(QStringLiteral("john"), 3, 16);
    ASSERT_TRUE(john316);
    // binary_search needs sorted input, so this also relies on the hits being in ascending
    // position order.
    EXPECT_TRUE(std::binary_search(love->hits.begin(), love->hits.end(), *john316));
    for (const int position : love->hits) {
        ASSERT_TRUE(index->foldedText(position).contains(QStringLiteral(" love"))) << index->text(position).toStdString();
    }
    // Jude 1:3 has "Beloved" and no other form of love.
    const auto jude3 = index->indexOf(QStringLiteral("jude"), 1, 3);
    ASSERT_TRUE(jude3);
    ASSERT_TRUE(index->text(*jude3).startsWith(QStringLiteral("Beloved")));
    EXPECT_FALSE(std::binary_search(love->hits.begin(), love->hits.end(), *jude3));

    const auto lord = index->search(BibleSearchQuery::parse(QStringLiteral("lord")));
    // The folded text joins LORD'S into lords, which begins with lord. Both the straight and the
    // curly apostrophe are looked for, as either may stand in the text.
    const bool findsPossessive = std::any_of(lord->hits.begin(), lord->hits.end(), [&](int position) {
        const QString text = index->text(position);
        return text.contains(QStringLiteral("LORD'S"), Qt::CaseInsensitive)
            || text.contains(QStringLiteral("LORD\u2019S"), Qt::CaseInsensitive);
    });
    EXPECT_TRUE(findsPossessive);

    // "grace" counted from the verse texts, without the index's folding or its scan.
    const QRegularExpression word(QStringLiteral("[A-Za-z'\u2019]+"));
    int expected = 0;
    for (int position = 0; position < index->verseCount(); ++position) {
        // The break counts a verse once however often grace occurs in it, just as the hits list a
        // verse once.
        for (auto it = word.globalMatch(index->text(position)); it.hasNext();) {
            if (it.next().captured().toLower().startsWith(QStringLiteral("grace"))) {
                ++expected;
                break;
            }
        }
    }
    // Without this floor, two counts of zero would agree and the comparison below would prove
    // nothing.
    EXPECT_GT(expected, 100);
    EXPECT_EQ(int(index->search(BibleSearchQuery::parse(QStringLiteral("grace")))->hits.size()), expected);
}
