/*
 * Follows Greek words from their MorphGNT analysis to the rows of a tagged book. TagntCodes turns
 * an analysis into a code and takes the closing punctuation off a printed word;
 * greekTaggedBookJson then joins word, number and code with the gloss and transliteration that
 * LemmaGlosses supplies. The choice of gloss is checked on its own as well.
 */
#include "lemma_glosses.h"
#include "sblgnt_converter.h"
#include "tagnt_codes.h"

#include "utils/json.h"

#include <gtest/gtest.h>

TEST(TagntCodes, MorphGntAnalysesBecomeTagntCodes)
{
    // The eight parsing columns are person, tense, voice, mood, case, number, gender and degree.
    // The code moves person behind the mood, so 3AAI-S-- becomes V-AAI-3S. Lemma and number are
    // needed too: C- gives COND for εἰ but CONJ for μή, and the person of ἐγώ is in no column.
    const struct
    {
        const char *pos;
        const char *parsing;
        const char *lemma;
        const char *strong;
        const char *code;
    } cases[] = {
        // John 3:16.
        {"D-", "--------", "οὕτως", "G3779", "ADV"},
        {"C-", "--------", "γάρ", "G1063", "CONJ"},
        {"V-", "3AAI-S--", "ἀγαπάω", "G0025", "V-AAI-3S"},
        {"RA", "----NSM-", "ὁ", "G3588", "T-NSM"},
        {"N-", "----ASM-", "κόσμος", "G2889", "N-ASM"},
        {"V-", "-PAPNSM-", "πιστεύω", "G4100", "V-PAP-NSM"},
        {"V-", "-PAN----", "λέγω", "G3004", "V-PAN"},
        // Perfect and pluperfect as R and L, the imperative as M.
        {"V-", "3XAI-S--", "γράφω", "G1125", "V-RAI-3S"},
        {"V-", "3YAI-S--", "οἶδα", "G1492", "V-LAI-3S"},
        {"V-", "2PAD-P--", "ἀγαπάω", "G0025", "V-PAM-2P"},
        {"A-", "----NSMC", "μείζων", "G3187", "A-NSM-C"},
        {"A-", "----NSM-", "αἰώνιος", "G0166", "A-NSM"},
        {"RP", "----NS--", "ἐγώ", "G1473", "P-1NS"},
        {"RP", "----DP--", "σύ", "G4771", "P-2DP"},
        {"RP", "----NS--", "κἀγώ", "G2504", "P-1NS"},
        {"RP", "----GSM-", "αὐτός", "G0846", "P-GSM"},
        {"RI", "----NSM-", "τίς", "G5101", "I-NSM"},
        {"RI", "----NSM-", "τις", "", "X-NSM"},
        {"RR", "----NSM-", "ὅς", "G3739", "R-NSM"},
        {"RD", "----NSM-", "οὗτος", "G3778", "D-NSM"},
        {"C-", "--------", "εἰ", "G1487", "COND"},
        {"C-", "--------", "ἐάν", "G1437", "COND"},
        {"C-", "--------", "μή", "G3361", "CONJ"},
        {"D-", "--------", "οὐ", "G3756", "PRT-N"},
        {"X-", "--------", "μή", "G3361", "PRT-N"},
        {"D-", "--------", "οὐχί", "G3780", "PRT-N"},
        {"X-", "--------", "ἄν", "G0302", "PRT"},
        {"P-", "--------", "ἐν", "G1722", "PREP"},
        {"I-", "--------", "ἰδού", "G2400", "INJ"},
        // Names take -P, titles and the names of parties and peoples -T.
        {"N-", "----GSM-", "Ἰησοῦς", "G2424", "N-GSM-P"},
        {"N-", "----GSM-", "Χριστός", "G5547", "N-GSM-T"},
        {"N-", "----GPM-", "Φαρισαῖος", "G5330", "N-GPM-T"},
        {"N-", "----GPM-", "Σαδδουκαῖος", "G4523", "N-GPM-T"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TagntCodes::code(c.pos, c.parsing, QString::fromUtf8(c.lemma), c.strong), c.code) << c.lemma;
    }
}

TEST(TagntCodes, RowsCarryPunctuationGlossesAndTheEditionMask)
{
    // Only the mark that closes the word counts. Brackets and text-critical signs are passed over,
    // so Ἰησοῦ), gives a comma, and the apostrophe of an elided δι’ is part of the word.
    const struct
    {
        const char *printed;
        const char *punctuation;
    } cases[] = {{"κόσμον,", ","}, {"λόγος.", "."}, {"Χριστοῦ⸃,", ","}, {"αὐτοῦ·", "·"}, {"ἐστιν;", ";"}, {"δι’", ""}, {"ἀλλ’·", "·"},
        {"(καὶ", ""}, {"Ἰησοῦ),", ","}, {"⸀αὐτοῦ", ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(TagntCodes::trailingPunctuation(QString::fromUtf8(c.printed)), QString::fromUtf8(c.punctuation)) << c.printed;
    }

    GreekNewTestament::TaggedBook book{"john", {}};
    book.chapters[3][16] = {{QString::fromUtf8("κόσμον"), ",", "G2889", "N-ASM"}, {QString::fromUtf8("τις"), "", "", "X-NSM"}};
    StrongsDictionary greek;
    greek["G2889"] = StrongsEntry{"G2889", "κόσμος", "kósmos", "kos'-mos", "", "orderly arrangement", ":--adorning, world."};
    // Without counts the gloss falls back to the first item of Strong's KJV list, here adorning.
    const LemmaGlosses strongsOnly(QByteArray(), &greek, nullptr);
    const Json rows = parseJsonObject(greekTaggedBookJson(book, strongsOnly));
    EXPECT_EQ(rows["3"]["16"][0], Json::parse(R"(["κόσμον\\,", "G2889", "N-ASM", "adorning", "kósmos", 511])"));
    // A word without a number gets null in that place, where the Hebrew rows have an empty string.
    EXPECT_EQ(rows["3"]["16"][1], Json::parse(R"(["τις", null, "X-NSM", "", "", 511])"));
    // The KJV's own most frequent rendering wins over Strong's list.
    const LemmaGlosses counted(R"({"strongs": {"G2889": {"r": [["world", 185]]}}})", &greek, nullptr);
    EXPECT_EQ(counted.of("G2889").gloss, "world");
    // Bracketed parts go together with their hyphens, which leaves love; the list marker and the
    // final full stop go too.
    EXPECT_EQ(LemmaGlosses::firstKjvItem(":--(be-)love(-ed)."), "love");
    EXPECT_EQ(LemmaGlosses::firstKjvItem("chief, (fore-) father(-less)"), "chief");
    EXPECT_EQ(LemmaGlosses::firstKjvItem("--Alpha."), "Alpha");
}
