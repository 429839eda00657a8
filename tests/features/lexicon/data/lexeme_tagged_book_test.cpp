/*
 * Checks the reading of tagged books, the cleaning of word forms for display, and the cache that
 * serves a book filtered by edition. Parsing gives verses in numeric order, each with its tokens
 * and an edition mask. The cache reads a book's file once and derives the edition views from it.
 * Books that came back empty are kept until the asset packs change or they are forgotten
 * explicitly, after which the next request reads again.
 */
#include "features/lexicon/data/lexeme_tagged_book.h"

#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "test_support.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

namespace {

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Reduces verses to chapter and verse pairs, so that order and presence can be compared without
// the tokens.
QList<std::pair<int, int>> placesOf(const QList<LexemeVerse> &verses)
{
    QList<std::pair<int, int>> places;
    for (const LexemeVerse &verse : verses) {
        places.append({verse.chapter, verse.verse});
    }
    return places;
}

const QString kJohn = QStringLiteral("assets/tagged_text/TAGNT_john.json");

} // namespace

TEST(ParseTaggedBook, ReadsRowsInChapterAndVerseOrder)
{
    const QList<LexemeVerse> verses = parseTaggedBook(R"({
        "10": {"1": [["ἐν"]]},
        "2": {"3": [["a", "G0001", "N-NSM", "gloss", "a", "65"], ["b", "G0002", null, null, null, 65], ["c", 7, "X", "", "", 6.5],
                    ["d", "G0004", "", "", "", "x"], [], ["", "G0005"], "e", [null]],
              "01": [["skipped"]], "x": [["skipped"]], "4": "no rows", "5": [["", "G0006"]]},
        "1": {"2": [["w"]]},
        "intro": {"1": [["skipped"]]},
        "01": {"1": [["skipped"]]},
        "3": []})");
    // Chapters sort as numbers, putting 10 after 2. Keys such as "01", "x" and "intro" are
    // refused, and so are values of the wrong shape. Verse 2:5 disappears because its one row has
    // an empty surface.
    EXPECT_EQ(placesOf(verses), (QList<std::pair<int, int>>{{1, 2}, {2, 3}, {10, 1}}));
    const QList<LexemeToken> &tokens = verses.at(1).tokens;
    // Four of the eight rows survive: an empty row, an empty or null surface and a bare string are
    // no tokens.
    ASSERT_EQ(tokens.size(), 4);
    EXPECT_EQ(tokens.at(0), (LexemeToken{"a", "G0001", "N-NSM", "gloss", "a", 65}));
    EXPECT_EQ(tokens.at(1), (LexemeToken{"b", "G0002", "", "", "", 65}));
    // A mask that is no whole number, here 6.5, becomes 511, as does the text "x" in the next row;
    // the text "65" is read as 65. The numeric Strong's value becomes text.
    EXPECT_EQ(tokens.at(2), (LexemeToken{"c", "7", "X", "", "", 511}));
    EXPECT_EQ(tokens.at(3).editions, 511);
    // A row of the surface alone.
    EXPECT_EQ(verses.at(0).tokens.at(0), (LexemeToken{"w", "", "", "", "", 511}));

    EXPECT_TRUE(parseTaggedBook("[]").isEmpty());
    EXPECT_THROW(parseTaggedBook("{"), FormatError);
}

TEST(LexemeToken, DisplayForms)
{
    const struct
    {
        const char *tagged;
        const char *shown;
    } cases[] = {
        {"בְּ/רֵאשִׁ֖ית", "בְּרֵאשִׁ֖ית"},
        {"לִ֭בִּי\\־", "לִ֭בִּי"},
        {"שָׁמַ֫יִם\\׃", "שָׁמַ֫יִם"},
        {"κόσμον\\,", "κόσμον"},
        {"λόγος.", "λόγος"},
        {"αὐτοῦ·", "αὐτοῦ"},
        // Accents and points are marks and stay; an elided word loses its apostrophe.
        {"ἀγάπη", "ἀγάπη"},
        {"δι’", "δι"},
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LexemeToken::displayFormOf(u(c.tagged)), u(c.shown)) << c.tagged;
    }
}

TEST(LexemeTaggedBook, EditionViewsAndHebrewBooks)
{
    FakeAssetSource assets;
    // The masks drive the views below: 1 and 64 split verse 1, 192 contains 64 but not 1, and
    // verse 3 has no mask, so its word gets 511 and shows in every view.
    assets.add(kJohn, R"({"1": {"1": [["Ἐν", "G1722", "PREP", "", "", 1], ["ἀρχῇ", "G0746", "N-DSF", "", "", 64]],
                                "2": [["οὗτος", "G3778", "D-NSM", "", "", 192]],
                                "3": [["πάντα", "G3956"]]}})");
    assets.add("assets/tagged_text/TAHOT_genesis.json", R"({"1": {"1": [["בְּ/רֵאשִׁית", "H7225", "HR/Ncfsa", "", "", 64]]}})");
    // The book cache is given a pointer to assets, so assets is declared first and destroyed last.
    LexemeTaggedBook books(LexemeTaggedBook::Deps{&assets, {}});

    // The default edition keeps the Nestle-Aland words and the verses left with words.
    const LexemeBookVerses critical = TestSupport::runTask(books.book("john", "TAGNT"));
    ASSERT_EQ(placesOf(*critical), (QList<std::pair<int, int>>{{1, 1}, {1, 3}}));
    EXPECT_EQ(critical->at(0).tokens.size(), 1);
    // An explicit nullopt means no filter, which differs from leaving the argument out: that gives
    // the default edition, where verse 2 is missing.
    const LexemeBookVerses all = TestSupport::runTask(books.book("john", "TAGNT", std::nullopt));
    EXPECT_EQ(placesOf(*all), (QList<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}}));
    const LexemeBookVerses received = TestSupport::runTask(books.book("john", "TAGNT", 64));
    EXPECT_EQ(placesOf(*received), (QList<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(received->at(0).tokens.at(0).text, u("ἀρχῇ"));
    // Views are kept: the same list again, from one read of the file.
    EXPECT_EQ(TestSupport::runTask(books.book("john", "TAGNT")), critical);
    EXPECT_EQ(assets.readCount(kJohn), 1);

    // A Hebrew book keeps every word with any edition.
    EXPECT_EQ(TestSupport::runTask(books.book("genesis", "TAHOT", 1))->size(), 1);

    // Ids that are no plain segment reach no path.
    EXPECT_TRUE(TestSupport::runTask(books.book("../john", "TAGNT"))->isEmpty());
    // One read for John and one for Genesis; the refused id added none.
    EXPECT_EQ(assets.totalReads(), 2);
}

TEST(LexemeTaggedBook, ConcurrentCallersShareOneReadAndAPackChangeRetriesEmptyBooks)
{
    FakeAssetSource assets;
    LexemeTaggedBook books(LexemeTaggedBook::Deps{&assets, {}});

    EXPECT_TRUE(TestSupport::runTask(books.book("john", "TAGNT"))->isEmpty());
    const int missed = assets.readCount(kJohn);
    // Kept empty until the packs change.
    EXPECT_TRUE(TestSupport::runTask(books.book("john", "TAGNT"))->isEmpty());
    EXPECT_EQ(assets.readCount(kJohn), missed);

    assets.add(kJohn, R"({"3": {"16": [["Οὕτως", "G3779"]]}})");
    // Has to follow the add: the empty book is kept until this notice, and a request made in
    // between would still be answered from it.
    AssetPackChanges::instance().notify();
    // The two calls want different views of one book, unfiltered and default, and still share a
    // single read of its file.
    auto first = TestSupport::start(books.book("john", "TAGNT", std::nullopt));
    auto second = TestSupport::start(books.book("john", "TAGNT"));
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(5)));
    ASSERT_TRUE(TestSupport::waitUntilReady(second, std::chrono::seconds(5)));
    EXPECT_EQ(TestSupport::resultOf(first)->size(), 1);
    EXPECT_EQ(TestSupport::resultOf(second)->size(), 1);
    EXPECT_EQ(assets.readCount(kJohn), missed + 1);

    // A book that loaded stays through later changes.
    assets.remove(kJohn);
    books.forgetEmptyBooks();
    EXPECT_EQ(TestSupport::runTask(books.book("john", "TAGNT"))->size(), 1);
    EXPECT_EQ(assets.readCount(kJohn), missed + 1);
}
