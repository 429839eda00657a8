/*
 * Checks the two parsers that split a grammatical tag into one-letter fields, with a table of tags
 * for each language. Hebrew tags are cut at slashes into segments that run parallel to the pieces
 * of the written word, and Greek tags are cut at hyphens. Each row gives the expected fields and
 * the answers of the yes-or-no methods built on them, with empty text for a field that the tag
 * does not fill. Shorter checks after the tables cover segment lookup, preposition letters and
 * agreement.
 */
#include "features/lexicon/application/grammar/greek_tag.h"
#include "features/lexicon/application/grammar/hebrew_tag.h"

#include <gtest/gtest.h>

TEST(HebrewTag, ReadsSegmentsIntoLetters)
{
    // The leading H is dropped and the rest is cut at the slashes. In Vqw3ms the letters after V
    // give stem q, form w, person 3 and number s; the m between the last two has no column here.
    const struct
    {
        const char *tag;
        const char *raw;
        QStringList parts;
        const char *stem, *verbForm, *person, *number, *state, *nounType;
        bool finite, construct, proper;
    } cases[] = {
        {"HVqp3ms", "בָּרָא", {"Vqp3ms"}, "q", "p", "3", "s", "", "", true, false, false},
        {"HC/Vqw3ms", "וַ/יֹּאמֶר", {"C", "Vqw3ms"}, "q", "w", "3", "s", "", "", true, false, false},
        {"HR/Ncfsa", "בְּ/רֵאשִׁית", {"R", "Ncfsa"}, "", "", "", "s", "a", "c", false, false, false},
        {"HNpm", "אַבְרָהָם", {"Npm"}, "", "", "", "", "", "p", false, false, true},
        {"HNcmsc", "דְּבַר", {"Ncmsc"}, "", "", "", "s", "c", "c", false, true, false},
        // A construct participle sets the state, but no noun segment was read.
        {"HVqrmsc", "יֹשְׁבֵי", {"Vqrmsc"}, "q", "r", "", "s", "c", "", false, false, false},
        {"HVqa", "", {"Vqa"}, "q", "a", "", "", "", "", false, false, false},
        {"HVqcc", "", {"Vqcc"}, "q", "c", "", "", "", "", false, false, false},
        // "c" as a finite form is the cohortative.
        {"HVqc3ms", "", {"Vqc3ms"}, "q", "h", "3", "s", "", "", true, false, false},
        {"HVqc1cs", "", {"Vqc1cs"}, "q", "h", "1", "s", "", "", true, false, false},
        {"HVhs", "", {"Vhs"}, "h", "s", "", "", "", "", false, false, false},
        // A later noun segment overwrites the verb's number; a proper noun clears it.
        {"HVqrmpa/Npl", "", {"Vqrmpa", "Npl"}, "q", "r", "", "", "", "p", false, false, true},
        {"H", "", {}, "", "", "", "", "", "", false, false, false},
        {"", "", {}, "", "", "", "", "", "", false, false, false},
    };
    for (const auto &c : cases) {
        // The Hebrew literals are UTF-8 bytes and have to be decoded before they are cut into
        // letters.
        const HebrewTag tag = HebrewTag::parse(QString::fromUtf8(c.tag), QString::fromUtf8(c.raw));
        EXPECT_EQ(tag.parts, c.parts) << c.tag;
        EXPECT_EQ(tag.stem, c.stem) << c.tag;
        EXPECT_EQ(tag.verbForm, c.verbForm) << c.tag;
        EXPECT_EQ(tag.person, c.person) << c.tag;
        EXPECT_EQ(tag.number, c.number) << c.tag;
        EXPECT_EQ(tag.state, c.state) << c.tag;
        EXPECT_EQ(tag.nounType, c.nounType) << c.tag;
        EXPECT_EQ(tag.isFinite(), c.finite) << c.tag;
        EXPECT_EQ(tag.isConstruct(), c.construct) << c.tag;
        EXPECT_EQ(tag.isProper(), c.proper) << c.tag;
        // This answer has no column of its own, because a tag counts as a noun exactly when a noun
        // type was read.
        EXPECT_EQ(tag.isNoun(), QString(c.nounType) != "") << c.tag;
    }
    // The person of a pronoun segment has its own field, apart from the verb's person that the
    // table checks.
    EXPECT_EQ(HebrewTag::parse("HPp3ms", "").pronounPerson, "3");
    EXPECT_TRUE(HebrewTag::parse("HC/To", "").has("To"));
    // The lookup compares whole segments, so the first letter of "To" is not enough.
    EXPECT_FALSE(HebrewTag::parse("HC/To", "").has("T"));
    EXPECT_TRUE(HebrewTag::isPronounSuffix("Sp3ms"));
}

TEST(HebrewTag, PrepositionLetterComesFromItsPiece)
{
    // The vowel points are stripped, leaving the bare consonant of the piece that stands beside
    // the R segment.
    EXPECT_EQ(HebrewTag::parse("HR/Ncfsa", QString::fromUtf8("בְּ/רֵאשִׁית")).prepositionLetter(), QString::fromUtf8("ב"));
    // The preposition is the second segment here, so its letter comes from the second piece and
    // the conjunction before it is passed over.
    EXPECT_EQ(HebrewTag::parse("HC/Rd/Ncmsa", QString::fromUtf8("וְ/לַ/מֶּלֶךְ\\־")).prepositionLetter(), QString::fromUtf8("ל"));
    // The pieces stop at the backslash, and a piece without a letter gives none.
    EXPECT_EQ(HebrewTag::parse("HR/Ncfsa", QString::fromUtf8("ְ/רֵאשִׁית")).prepositionLetter(), "");
    // Without a preposition segment there is no letter, although the word itself has a first
    // consonant.
    EXPECT_EQ(HebrewTag::parse("HNcfsa", QString::fromUtf8("רֵאשִׁית")).prepositionLetter(), "");
    EXPECT_EQ(HebrewTag::parse("", "").prepositionLetter(), "");
    // The slash separates the pieces, and the backslash with the punctuation after it belongs to
    // none of them.
    EXPECT_EQ(HebrewTag::parse("HR/Ncfsa", QString::fromUtf8("בְּ/רֵאשִׁית\\׃")).pieces,
        QStringList({QString::fromUtf8("בְּ"), QString::fromUtf8("רֵאשִׁית")}));
}

TEST(GreekTag, ReadsPiecesIntoLetters)
{
    // V-2AAP-NSM shows the order of the letters: the 2 is skipped, A, A and P are tense, voice and
    // mood, and N, S and M are case, number and gender. After a finite verb the last piece holds
    // person and number instead, as in 3S. A closing piece P marks a proper name, while T is only
    // kept as the suffix. Where two tags are joined by a plus sign, the first alone is read.
    const struct
    {
        const char *tag;
        const char *pos, *suffix, *tense, *voice, *mood, *person, *nounCase, *number, *gender;
        bool finite, participle, infinitive, properName;
    } cases[] = {
        {"V-PAI-3S", "V", "", "P", "A", "I", "3", "", "S", "", true, false, false, false},
        {"V-AAI-3S", "V", "", "A", "A", "I", "3", "", "S", "", true, false, false, false},
        {"V-2AAI-3S", "V", "", "A", "A", "I", "3", "", "S", "", true, false, false, false},
        {"V-2AAP-NSM", "V", "", "A", "A", "P", "", "N", "S", "M", false, true, false, false},
        {"V-PAN", "V", "", "P", "A", "N", "", "", "", "", false, false, true, false},
        {"V", "V", "", "", "", "", "", "", "", "", false, false, false, false},
        {"N-GSM-P", "N", "P", "", "", "", "", "G", "S", "M", false, false, false, true},
        {"N-GPM-T", "N", "T", "", "", "", "", "G", "P", "M", false, false, false, false},
        {"N-PRI", "N", "", "", "", "", "", "", "", "", false, false, false, false},
        {"A-NSM-C", "A", "C", "", "", "", "", "N", "S", "M", false, false, false, false},
        {"P-1NS", "P", "", "", "", "", "1", "N", "S", "", false, false, false, false},
        {"CONJ", "CONJ", "", "", "", "", "", "", "", "", false, false, false, false},
        {"PRT-N", "PRT", "", "", "", "", "", "", "", "", false, false, false, false},
        {"V-PAI-3S + P-1NS", "V", "", "P", "A", "I", "3", "", "S", "", true, false, false, false},
    };
    for (const auto &c : cases) {
        const GreekTag tag = GreekTag::parse(c.tag);
        EXPECT_EQ(tag.partOfSpeech, c.pos) << c.tag;
        EXPECT_EQ(tag.suffix, c.suffix) << c.tag;
        EXPECT_EQ(tag.tense, c.tense) << c.tag;
        EXPECT_EQ(tag.voice, c.voice) << c.tag;
        EXPECT_EQ(tag.mood, c.mood) << c.tag;
        EXPECT_EQ(tag.person, c.person) << c.tag;
        EXPECT_EQ(tag.nounCase, c.nounCase) << c.tag;
        EXPECT_EQ(tag.number, c.number) << c.tag;
        EXPECT_EQ(tag.gender, c.gender) << c.tag;
        EXPECT_EQ(tag.isFinite(), c.finite) << c.tag;
        EXPECT_EQ(tag.isParticiple(), c.participle) << c.tag;
        EXPECT_EQ(tag.isInfinitive(), c.infinitive) << c.tag;
        EXPECT_EQ(tag.isProperName(), c.properName) << c.tag;
    }
    // The leading 2 is kept in nothing that equality looks at, so the two spellings count as one
    // tag.
    EXPECT_EQ(GreekTag::parse("V-2AAI-3S"), GreekTag::parse("V-AAI-3S"));
    // Agreement compares empty fields as equal, so two words without case, number and gender
    // agree. A caller that needs a real match has to check first that the fields are filled.
    EXPECT_TRUE(GreekTag::parse("CONJ").agrees(GreekTag::parse("PREP")));
    // Part of speech and suffix play no part: case G, number P and gender M are equal on both
    // sides.
    EXPECT_TRUE(GreekTag::parse("T-GPM").agrees(GreekTag::parse("N-GPM-T")));
    // Only the number differs, P against S, and that is enough to end the agreement.
    EXPECT_FALSE(GreekTag::parse("T-GPM").agrees(GreekTag::parse("N-GSM")));
}
