/*
 * Builds a grammar place index from tiny hand-written books and reads it back, both through
 * parseGrammarPlaces and as raw JSON. The row strings are wrapped into tagged books, the generator
 * turns those into an index and a details report, and both results are checked. What varies
 * between the cases is the last number of a row, which decides the lenses that see the word.
 */
#include "grammar_places_generator.h"

#include "features/lexicon/application/grammar/grammar_places.h"
#include "features/lexicon/application/grammar/grammar_rules.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// "τοῦ μεγάλου θεοῦ καὶ σωτῆρος" (one article over two nouns), its "καί" only in the
// critical text when `conjunctionEditions` says so.
std::string placesSharpRows(int conjunctionEditions)
{
    // The rows are spliced as text because just the last number of the "καί" row varies. The other
    // rows keep 511, which has the bits 1, 64 and 128 of the lenses asked for below.
    return R"([["τοῦ", "G3588", "T-GSM", "the", "", 511], ["μεγάλου", "G3173", "A-GSM", "great", "", 511],
        ["θεοῦ", "G2316", "N-GSM", "god", "", 511], ["καὶ", "G2532", "CONJ", "and", "", )"
        + std::to_string(conjunctionEditions) + R"(], ["σωτῆρος", "G4990", "N-GSM", "saviour", "", 511]])";
}

LexemeIndexBuilder::TaggedBook placesBook(const char *corpus, const char *bookId, const std::string &json)
{
    return LexemeIndexBuilder::TaggedBook{QString::fromLatin1(corpus), QString::fromLatin1(bookId), QByteArray::fromStdString(json)};
}

QStringList placesTexts(const QList<GrammarPlace> &places)
{
    QStringList texts;
    for (const GrammarPlace &place : places) {
        texts.append(QStringLiteral("%1 %2:%3").arg(place.book).arg(place.chapter).arg(place.verse));
    }
    return texts;
}

} // namespace

TEST(GrammarPlacesGenerator, ListsEachRulesPlacesPerLensInCanonicalOrder)
{
    const std::string sharp = placesSharpRows(511);
    const QList<LexemeIndexBuilder::TaggedBook> books{
        placesBook("TAGNT", "titus", R"({"2": {"13": )" + sharp + R"(, "14": [["ὃς", "G3739", "R-NSM", "who", "", 511]]}})"),
        // Given after Titus, listed before it; the second verse's "καί" is the critical text's alone.
        placesBook("TAGNT", "matthew", R"({"1": {"2": )" + placesSharpRows(1) + R"(, "1": )" + sharp + "}}"),
        placesBook("TAHOT", "genesis", R"({"1": {"1": [["בָּרָ֣א", "H1254", "HVqp3ms", "create", "", 511]]}})"),
    };
    const GrammarPlacesGenerator::Output out = GrammarPlacesGenerator::build(books, QByteArray());
    const GrammarPlaces index = parseGrammarPlaces(out.json);

    EXPECT_EQ(placesTexts(index.placesOf("greek.sharp", 1)), QStringList({"matthew 1:1", "matthew 1:2", "titus 2:13"}));
    // The Textus Receptus and the Byzantine text read Matthew 1:2 without its "καί".
    EXPECT_EQ(placesTexts(index.placesOf("greek.sharp", 64)), QStringList({"matthew 1:1", "titus 2:13"}));
    // 1 & 64 and 1 & 128 are both 0, so the "καί" row of Matthew 1:2 drops out of these two
    // lenses, and the rule finds no place there without it.
    EXPECT_EQ(placesTexts(index.placesOf("greek.sharp", 128)), QStringList({"matthew 1:1", "titus 2:13"}));
    EXPECT_FALSE(out.details["greek_lenses_identical"].get<bool>());
    // The "καί" of Matthew 1:2 is the one Greek row whose number is not 511.
    EXPECT_EQ(out.details["greek_tokens_not_in_every_edition"], 1);
    EXPECT_EQ(out.details["places"]["1"]["greek.sharp"], 3);

    // Every rule of a lens's table stands in it, those without places as well; Hebrew under 0.
    const Json document = parseJsonObject(out.json);
    EXPECT_EQ(document["lenses"]["0"].size(), kHebrewGrammarRules().size());
    EXPECT_EQ(document["lenses"]["1"].size(), kGreekGrammarRules().size());
    EXPECT_TRUE(document["lenses"]["0"]["hebrew.az"].empty());
    EXPECT_TRUE(index.placesOf("greek.sharp", 0).isEmpty());
    // A rule that finds nothing keeps an empty entry in the index and is also named in the report.
    const Json &without = out.details["rules_without_places"]["0"];
    EXPECT_NE(std::find(without.begin(), without.end(), "hebrew.az"), without.end());
}

TEST(GrammarPlacesGenerator, TheGreekLensesAgreeWhenEveryRowCarriesEveryEdition)
{
    const QList<LexemeIndexBuilder::TaggedBook> books{placesBook("TAGNT", "titus", R"({"2": {"13": )" + placesSharpRows(511) + "}}")};
    // The second argument is not JSON here, and the build must still return its places and its
    // report.
    const GrammarPlacesGenerator::Output out = GrammarPlacesGenerator::build(books, QByteArray("not json"));
    const Json document = parseJsonObject(out.json);
    EXPECT_TRUE(out.details["greek_lenses_identical"].get<bool>());
    EXPECT_EQ(out.details["greek_tokens_not_in_every_edition"], 0);
    EXPECT_EQ(document["lenses"]["1"], document["lenses"]["64"]);
    // A place is one number, chapter times 1000 plus verse: 2:13 gives 2 * 1000 + 13 = 2013.
    EXPECT_EQ(document["lenses"]["1"]["greek.sharp"], TestSupport::json(R"({"titus": [2013]})"));
}
