/*
 * Checks how morphology codes become the rows and columns of a parsing table. A code is decoded
 * and placed by the two features of the chosen layout, such as case and number for Greek nominals;
 * a word that lacks one of them gets no cell. ParsingMatrix::build picks the layout from the
 * tokens, counts them per cell and lists their written forms. Cells are addressed by a
 * "row|column" key, which the matching and label functions share. A known lexical gender can
 * override the tagged one for Hebrew plurals.
 */
#include "features/lexicon/application/lexeme_parsing_axes.h"
#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/application/parsing_matrix.h"

#include <gtest/gtest.h>

namespace {

LexemeToken parsingToken(const QString &text, const QString &morph, const QString &strong = QStringLiteral("G3056"))
{
    LexemeToken token;
    token.text = text;
    token.strong = strong;
    token.morph = morph;
    return token;
}

} // namespace

TEST(ParsingAxes, BucketsDecodedWordsByTheLayoutsTwoFeatures)
{
    // Each layout meets a code that fits, and three of them also one that does not: a finite verb
    // has no case, and a noun has no tense. In "HC/Vqw3ms" the part before the slash is a prefix,
    // and the verb after it decides the cell.
    const struct
    {
        ParsingAxes axes;
        const char *code;
        std::optional<ParsingBucket> cell;
    } cases[] = {
        {ParsingAxes::greekNominal, "N-GSM", ParsingBucket{"Genitive", "Singular"}},
        {ParsingAxes::greekNominal, "V-PAI-3S", std::nullopt},
        {ParsingAxes::greekVerb, "V-AAI-3S", ParsingBucket{"Aorist", "Active"}},
        {ParsingAxes::greekVerb, "N-NSM", std::nullopt},
        {ParsingAxes::hebrewNominal, "HNcfpa", ParsingBucket{"Feminine", "Plural"}},
        {ParsingAxes::hebrewVerb, "HC/Vqw3ms", ParsingBucket{"Qal", "Sequential imperfect"}},
        {ParsingAxes::hebrewVerb, "HVqrx", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(bucket(c.axes, MorphologyDecoder::decode(c.code)), c.cell) << c.code;
    }
    EXPECT_EQ(rowLabel(ParsingAxes::hebrewVerb), "Stem");
    EXPECT_EQ(columnLabel(ParsingAxes::hebrewVerb), "Aspect");
    EXPECT_EQ(fullRows(ParsingAxes::greekNominal).size(), 5);
    EXPECT_EQ(fullColumns(ParsingAxes::hebrewNominal), (QStringList{"Singular", "Plural"}));
    // Empty lists mean that the layout has no fixed values on that axis, so its table shows just
    // what the tokens bring.
    EXPECT_TRUE(fullRows(ParsingAxes::hebrewNominal).isEmpty());
    EXPECT_TRUE(fullColumns(ParsingAxes::greekVerb).isEmpty());
    EXPECT_EQ(cellLabel("Genitive|Plural"), "genitive plural");
}

TEST(ParsingAxes, OrdersAnAxisCanonicallyWithUnknownValuesSortedAfter)
{
    // The first list holds the values met and the last those shown regardless. They are merged
    // without repeats, and Dual takes its place between Singular and Plural although it is not a
    // fixed value.
    EXPECT_EQ(orderedAxis({"Plural", "Dual"}, "Number", {"Singular", "Plural"}), (QStringList{"Singular", "Dual", "Plural"}));
    // Qal leads by the known stem order; alphabetical order would put Polel first.
    EXPECT_EQ(orderedAxis({"Polel", "Qal"}, "Stem", {}), (QStringList{"Qal", "Polel"}));
    // An axis name without a known order is sorted alphabetically. The repeated "b" collapses, and
    // "c" gets no priority for being a fixed value.
    EXPECT_EQ(orderedAxis({"b", "c", "a", "b"}, "Colour", {"c"}), (QStringList{"a", "b", "c"}));
}

TEST(ParsingAxes, ACellMatchPlacesAHebrewPluralNounByItsLexicalGender)
{
    // A feminine-looking plural of a masculine noun (as אָבוֹת, fathers).
    const LexemeToken fathers = parsingToken("אָבוֹת", "HNcfpa", "H0001");
    EXPECT_TRUE(tokenMatchesCell(fathers, ParsingAxes::hebrewNominal, "Masculine|Plural", LexicalGender::masculine));
    EXPECT_FALSE(tokenMatchesCell(fathers, ParsingAxes::hebrewNominal, "Feminine|Plural", LexicalGender::masculine));
    EXPECT_TRUE(tokenMatchesCell(fathers, ParsingAxes::hebrewNominal, "Feminine|Plural", std::nullopt));
    // A token without a code matches no cell, not even the key "|", whose two halves are empty.
    EXPECT_FALSE(tokenMatchesCell(parsingToken("x", ""), ParsingAxes::greekNominal, "|", std::nullopt));
}

TEST(LexemeOccurrence, ReadsTheMatchedWordsParsings)
{
    // The index list {0, 3, 4, 5} marks which tokens are the studied word, so the article and the
    // noun between them must not add their parsings.
    const LexemeOccurrence row{"john", 3, 16,
        {parsingToken("ἠγάπησεν", "V-AAI-3S", "G0025"), parsingToken("ὁ", "T-NSM", "G3588"), parsingToken("θεὸς", "N-NSM", "G2316"),
            parsingToken("ἀγαπᾷ", "V-AAI-3S", "G0025"), parsingToken("?", "XYZ", "G0025"), parsingToken("", "", "G0025")},
        {0, 3, 4, 5}, QString()};
    EXPECT_EQ(row.reference(), "3:16");
    ASSERT_EQ(row.matches().size(), 4);
    EXPECT_EQ(row.matches()[1].text, "ἀγαπᾷ");
    // Four matched tokens give two codes: the repeated V-AAI-3S is listed once and the empty code
    // is dropped.
    EXPECT_EQ(row.rawParsingCodes(), (QStringList{"V-AAI-3S", "XYZ"}));
    // A code that cannot be decoded is shown as it stands instead of being left out.
    EXPECT_EQ(row.parsingCodes(), (QStringList{"aorist active indicative, 3rd person singular", "XYZ"}));
}

TEST(ParsingMatrix, CountsCellsInFirstMetOrderWithTheAxisValuesAlwaysShown)
{
    // Three genitive singulars, one of them with a comma, a nominative singular, a genitive plural
    // and one verb. Nominals lead five to one, so the nominal layout is chosen and the verb falls
    // outside the table.
    const QList<LexemeToken> tokens{
        parsingToken("λόγου,", "N-GSM"),
        parsingToken("λόγος", "N-NSM"),
        parsingToken("λόγου", "N-GSM"),
        parsingToken("λόγων", "N-GPM"),
        parsingToken("λέγω", "V-PAI-1S"),
        parsingToken("λόγου", "N-GSM"),
    };
    const std::optional<ParsingMatrix> matrix = ParsingMatrix::build(false, std::nullopt, tokens);
    ASSERT_TRUE(matrix);
    EXPECT_EQ(matrix->axes, ParsingAxes::greekNominal);
    EXPECT_EQ(matrix->rows, (QStringList{"Nominative", "Genitive", "Dative", "Accusative", "Vocative"}));
    EXPECT_EQ(matrix->columns, (QStringList{"Singular", "Plural"}));
    ASSERT_EQ(matrix->cells.size(), 3);
    // The first and the later λόγου share this cell, and the comma of "λόγου," is stripped, so
    // they count as one form.
    EXPECT_EQ(matrix->cells[0], (ParsingCell{"Genitive", "Singular", 3, "λόγου"}));
    EXPECT_EQ(matrix->cells[1].key(), "Nominative|Singular");
    EXPECT_EQ(matrix->unparsed, 1);
    // The verb is counted in unparsed and not here, so the share below is 3 of 5, or 60%, rather
    // than 3 of 6.
    EXPECT_EQ(matrix->total, 5);
    EXPECT_EQ(matrix->maxCount(), 3);
    EXPECT_EQ(matrix->finding(), "Most often genitive singular — 3 of 5 (60%), as λόγου.");
    ASSERT_EQ(matrix->forms.size(), 4);
    EXPECT_EQ(matrix->forms[0], (ParsingForm{3, "λόγου", "genitive singular masculine"}));
    // The verb is among the forms, though no cell holds it.
    EXPECT_EQ(matrix->forms[3].form, "λέγω");

    EXPECT_FALSE(ParsingMatrix::build(false, std::nullopt, {}));
    // A conjunction fits neither Greek layout, so there is no table at all, just as for an empty
    // list.
    EXPECT_FALSE(ParsingMatrix::build(false, std::nullopt, {parsingToken("καί", "CONJ")}));
    // One cell only: no finding.
    EXPECT_FALSE(ParsingMatrix::build(false, std::nullopt, {parsingToken("λόγου", "N-GSM")})->finding());
}

TEST(ParsingMatrix, TakesVerbAxesOnATieAndTheLexicalGenderForHebrewPlurals)
{
    const std::optional<ParsingMatrix> tie
        = ParsingMatrix::build(false, std::nullopt, {parsingToken("λέγει", "V-PAI-3S"), parsingToken("λόγος", "N-NSM")});
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->axes, ParsingAxes::greekVerb);
    EXPECT_EQ(tie->unparsed, 1);

    // Both plurals are tagged feminine and the singular masculine. The last one carries a suffix
    // after the slash and still counts by its noun part.
    const QList<LexemeToken> fathers{parsingToken("אָבוֹת", "HNcfpa", "H0001"), parsingToken("אָב", "HNcmsa", "H0001"),
        parsingToken("אֲבֹתֵינוּ", "HNcfpc/Sp1cp", "H0001")};
    const std::optional<ParsingMatrix> matrix = ParsingMatrix::build(true, LexicalGender::masculine, fathers);
    ASSERT_TRUE(matrix);
    EXPECT_EQ(matrix->axes, ParsingAxes::hebrewNominal);
    EXPECT_EQ(matrix->gender, LexicalGender::masculine);
    ASSERT_TRUE(matrix->cell("Masculine|Plural"));
    EXPECT_EQ(matrix->cell("Masculine|Plural")->count, 2);
    EXPECT_FALSE(matrix->cell("Feminine|Plural"));
    // With the lexical gender applied no feminine row is left, and none is added, because this
    // layout has no fixed rows.
    EXPECT_EQ(matrix->rows, QStringList{"Masculine"});
    // The description follows the lexical gender too, although the code itself says feminine.
    EXPECT_EQ(matrix->forms[0].parse, "plural masculine absolute");
    // Without a lexical gender the same tokens keep their tagged gender, which moves both plurals
    // to the feminine row.
    const std::optional<ParsingMatrix> asTagged = ParsingMatrix::build(true, std::nullopt, fathers);
    EXPECT_EQ(asTagged->cell("Feminine|Plural")->count, 2);
}
