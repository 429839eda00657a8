/*
 * Checks that typed search text is reduced to the same plain keys in Latin, Greek and Hebrew, and
 * that the script tests tell those kinds of text apart. A fold table passed by the caller decides
 * which accented or special characters survive as letters.
 */
#include "features/lexicon/domain/lexicon_search_normalize.h"

#include <gtest/gtest.h>

TEST(LexiconSearchNormalize, TypedTextMeetsTheKeys)
{
    // Deliberately small: a character that is neither a plain letter nor listed here is dropped.
    // In "ʼĕlôhîym" the vowels ĕ, ô and î are missing from the table, which leaves "lhym". The
    // entry for "1" shows that the table is asked before digits are thrown away.
    const LexiconSearchNormalize::FoldTable fold{{"á", "a"}, {"ē", "e"}, {"ō", "o"}, {"1", "one"}};
    const struct
    {
        const char *typed;
        const char *key;
    } cases[] = {
        {"Christos", "hristos"},
        {"Khristos", "hristos"},
        // Apostrophe-like marks of transliterations are no letters.
        {"ʼĕlôhîym", "lhym"},
        {"ra\u2019ah", "raah"},
        {"agápē", "agape"},
        // Invisible marks pasted in the middle change nothing.
        {"aga\u200Dpe", "agape"},
        {"aga\u00ADpe", "agape"},
        // Digits, blanks and punctuation drop unless the table maps them.
        {"logos 3056", "logos"},
        {"logos 1", "logosone"},
        {"Χάρις", "χαρισ"},
        {"λόγος", "λογοσ"},
        {"שָׁלוֹם", "שלומ"},
        {"אֱלֹהִים", "אלהימ"},
        // Mixed scripts: Hebrew wins and the Greek letters go.
        {"שלום λογος", "שלומ"},
        {"", ""},
    };
    // Final letter forms fold as well: "ς" becomes "σ" and "ם" becomes "מ", so the position in a
    // word does not affect the key.
    for (const auto &c : cases) {
        EXPECT_EQ(LexiconSearchNormalize::query(QString::fromUtf8(c.typed), fold), QString::fromUtf8(c.key)) << c.typed;
    }
}

TEST(LexiconSearchNormalize, ScriptTests)
{
    EXPECT_TRUE(LexiconSearchNormalize::hasGreek(QString::fromUtf8("ἀγάπη")));
    EXPECT_TRUE(LexiconSearchNormalize::hasHebrew(QString::fromUtf8("בְּרֵאשִׁית")));
    EXPECT_FALSE(LexiconSearchNormalize::hasOriginalScript("agape"));
    EXPECT_TRUE(LexiconSearchNormalize::looksEnglish(" love "));
    EXPECT_TRUE(LexiconSearchNormalize::looksEnglish("Agape"));
    EXPECT_FALSE(LexiconSearchNormalize::looksEnglish(""));
    EXPECT_FALSE(LexiconSearchNormalize::looksEnglish("   "));
    // One word in an original script is enough to refuse the whole text, and a text without
    // letters, such as "3056", is refused too.
    EXPECT_FALSE(LexiconSearchNormalize::looksEnglish(QString::fromUtf8("ἀγάπη")));
    EXPECT_FALSE(LexiconSearchNormalize::looksEnglish(QString::fromUtf8("love ἀγάπη")));
    EXPECT_FALSE(LexiconSearchNormalize::looksEnglish("3056"));
}
