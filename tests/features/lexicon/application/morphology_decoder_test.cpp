/*
 * Decodes Greek and Hebrew morphology codes through one entry point and compares part of speech,
 * summary text and chosen features with a table. Further tests cover blank and joined codes, and
 * the step after decoding, in which LexicalGenderLookup replaces the gender of some Hebrew plurals
 * with the one the lexicon gives.
 */
#include "features/lexicon/application/morphology_decoder.h"

#include <gtest/gtest.h>

namespace {

using DecodedWord = std::optional<QString>;

// Filled by position, so the order of the fields matters to the table below. A feature left null
// means "not checked", not "must be missing"; absences need assertions of their own, as after the
// loop.
struct Expected
{
    MorphPos pos;
    const char *summary;
    // Features that must hold exactly; the rest are checked through the summary.
    DecodedWord tense = std::nullopt;
    DecodedWord person = std::nullopt;
    DecodedWord number = std::nullopt;
    DecodedWord gender = std::nullopt;
    DecodedWord stem = std::nullopt;
    DecodedWord grammaticalCase = std::nullopt;
};

} // namespace

// In Hebrew codes the segments around the main word do not decide the result: HC/Vqw3ms is read as
// its verb and HNcmpc/Sp3ms as its noun. Letters are case-sensitive (Vh is hiphil, VH hophal), and
// one letter can depend on what follows: HVqc is an infinitive construct, HVqc1cs a cohortative.
TEST(MorphologyDecoder, DecodesBothSchemes)
{
    // The summary may say less than the fields. V-PAP-NSM gives "present active participle,
    // singular", while its gender and case are found in the fields alone. Where no features are
    // decoded, as for CONJ or HVqrx, the summary is the code itself. An unknown code such as CONJX
    // gets the part of speech "other" and does not fail.
    const struct
    {
        const char *code;
        Expected expected;
    } cases[] = {
        {"V-PAI-3S", {MorphPos::verb, "present active indicative, 3rd person singular", "Present", "3rd person", "Singular"}},
        // The mark of a second aorist is read and not kept.
        {"V-2AAI-3S", {MorphPos::verb, "aorist active indicative, 3rd person singular", "Aorist", "3rd person", "Singular"}},
        {"V-PAN", {MorphPos::verb, "present active infinitive", "Present"}},
        {"V-PAP-NSM",
            {MorphPos::verb, "present active participle, singular", "Present", std::nullopt, "Singular", "Masculine", std::nullopt,
                "Nominative"}},
        {"V-RPP-NPM", {MorphPos::verb, "perfect passive participle, plural", "Perfect"}},
        {"N-GSF", {MorphPos::noun, "genitive singular feminine"}},
        {"N-GSM-P", {MorphPos::noun, "genitive singular masculine"}},
        {"A-NSM-C", {MorphPos::adjective, "nominative singular masculine"}},
        {"T-NSM", {MorphPos::article, "nominative singular masculine"}},
        {"P-1GS", {MorphPos::pronoun, "genitive singular", std::nullopt, std::nullopt, "Singular", std::nullopt, std::nullopt, "Genitive"}},
        {"P-NSM", {MorphPos::pronoun, "nominative singular masculine"}},
        {"CONJ", {MorphPos::conjunction, "CONJ"}},
        {"COND", {MorphPos::particle, "COND"}},
        {"PREP", {MorphPos::preposition, "PREP"}},
        {"PRT-N", {MorphPos::particle, "PRT-N"}},
        {"INJ", {MorphPos::particle, "INJ"}},
        {"CONJX", {MorphPos::other, "CONJX"}},
        // A Greek code beginning with A is tried as Hebrew first, which reads nothing.
        {"A-NSM", {MorphPos::adjective, "nominative singular masculine"}},
        {"ADV", {MorphPos::adverb, "ADV"}},
        {"HVqp3ms", {MorphPos::verb, "qal perfect, 3rd person singular", "Perfect", "3rd person", "Singular", "Masculine", "Qal"}},
        {"HC/Vqw3ms",
            {MorphPos::verb, "qal sequential imperfect, 3rd person singular", "Sequential imperfect", "3rd person", "Singular", "Masculine",
                "Qal"}},
        {"HNcmpc/Sp3ms", {MorphPos::noun, "plural masculine construct"}},
        {"HNcmpa", {MorphPos::noun, "plural masculine absolute"}},
        {"HR/Sp3ms", {MorphPos::preposition, "HR/Sp3ms"}},
        {"HVqc", {MorphPos::verb, "qal infinitive construct", "Infinitive construct"}},
        {"HVqc1cs", {MorphPos::verb, "qal cohortative, 1st person singular", "Cohortative", "1st person", "Singular", "Common", "Qal"}},
        {"HVqrmsa", {MorphPos::verb, "qal participle, singular", "Participle", std::nullopt, "Singular", "Masculine", "Qal"}},
        {"HVqrx", {MorphPos::verb, "HVqrx"}},
        {"HNpm", {MorphPos::noun, "name of a man"}},
        {"HNp", {MorphPos::noun, "proper name"}},
        {"HNgmpa", {MorphPos::noun, "gentilic plural masculine absolute"}},
        {"HTd", {MorphPos::particle, "definite article"}},
        {"HTo", {MorphPos::particle, "object marker"}},
        {"HPp3ms", {MorphPos::pronoun, "personal singular masculine", std::nullopt, "3rd person", "Singular", "Masculine"}},
        {"AVhp3ms", {MorphPos::verb, "hiphil perfect, 3rd person singular", "Perfect", std::nullopt, std::nullopt, std::nullopt, "Hiphil"}},
        {"HVHp3ms",
            {MorphPos::verb, "hophal perfect, 3rd person singular", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Hophal"}},
        {"HSp3ms", {MorphPos::particle, "HSp3ms"}},
        {"Q-", {MorphPos::other, "Q-"}},
    };
    for (const auto &c : cases) {
        const ParsedMorphology m = MorphologyDecoder::decode(QString::fromUtf8(c.code));
        EXPECT_EQ(m.code, QString::fromUtf8(c.code));
        EXPECT_EQ(m.pos, c.expected.pos) << c.code;
        EXPECT_EQ(m.summary(), QString::fromUtf8(c.expected.summary)) << c.code;
        // Holds pointers to the optionals, so nothing is copied. The braced list needs all its
        // pairs to have one type, which works because both m and c are const.
        for (const auto &[actual, wanted] : {std::pair{&m.tense, &c.expected.tense}, std::pair{&m.person, &c.expected.person},
                 std::pair{&m.number, &c.expected.number}, std::pair{&m.gender, &c.expected.gender}, std::pair{&m.stem, &c.expected.stem},
                 std::pair{&m.grammaticalCase, &c.expected.grammaticalCase}}) {
            // Skips what the row leaves open: the HVHp3ms row compares the stem and no other
            // feature here.
            if (*wanted) {
                EXPECT_EQ(*actual, *wanted) << c.code;
            }
        }
    }
    // P-1GS keeps no person; V-PAN none either.
    EXPECT_FALSE(MorphologyDecoder::decode("P-1GS").person);
    EXPECT_FALSE(MorphologyDecoder::decode("V-PAN").person);
    EXPECT_FALSE(MorphologyDecoder::decode("V-PAN").number);
}

TEST(MorphologyDecoder, BlankAndJoinedCodes)
{
    // A code of nothing but spaces is stored as empty, unlike the joined code below, which keeps
    // its leading space.
    const ParsedMorphology blank = MorphologyDecoder::decode("   ");
    EXPECT_EQ(blank.code, "");
    EXPECT_EQ(blank.pos, MorphPos::other);
    EXPECT_EQ(blank.summary(), "");

    // Decoded on the part before " + ", with the whole untrimmed code kept.
    const ParsedMorphology joined = MorphologyDecoder::decode(" V-PAI-3S + P-1NS");
    EXPECT_EQ(joined.code, " V-PAI-3S + P-1NS");
    // Verb and third person come from V-PAI-3S; had the second part been read, P-1NS would have
    // made it a pronoun.
    EXPECT_EQ(joined.pos, MorphPos::verb);
    EXPECT_EQ(joined.person, "3rd person");
}

TEST(LexicalGenderLookup, ThePluralsGenderFollowsTheLexicon)
{
    // Tagged feminine plural by its ending. The lexicon's masculine wins over the tag; a feminine
    // entry agrees with it and a missing entry says nothing, so both leave the word as decoded.
    const ParsedMorphology fathers = MorphologyDecoder::decode("HNcfpa");
    EXPECT_TRUE(LexicalGenderLookup::endingTagged(fathers));
    EXPECT_EQ(LexicalGenderLookup::apply(fathers, LexicalGender::masculine).gender, "Masculine");
    // Compares the whole value, which shows that the gender is the one thing replaced.
    EXPECT_EQ(LexicalGenderLookup::apply(fathers, LexicalGender::masculine), fathers.withGender("Masculine"));
    EXPECT_EQ(LexicalGenderLookup::apply(fathers, LexicalGender::feminine), fathers);
    EXPECT_EQ(LexicalGenderLookup::apply(fathers, std::nullopt), fathers);
    // Each code misses one condition, so a masculine entry changes nothing: a singular, a proper
    // name, an adjective, a Greek noun, and a noun whose gender letter is b and not f.
    for (const char *code : {"HNcfsa", "HNpm", "HAafpa", "N-APF", "HNcbpa"}) {
        const ParsedMorphology m = MorphologyDecoder::decode(code);
        EXPECT_EQ(LexicalGenderLookup::apply(m, LexicalGender::masculine), m) << code;
    }
    // Outer spaces and the leading HC/ segment are passed over before the noun is tested.
    EXPECT_TRUE(MorphologyDecoder::isHebrewCommonNoun(" HC/Ncmpa "));
    EXPECT_FALSE(MorphologyDecoder::isHebrewCommonNoun("HNpm"));
    EXPECT_FALSE(MorphologyDecoder::isHebrewCommonNoun("N-GSM"));
}
