#include "services/bible/tagged_text_service.h"
#include "services/bible/tagged_text_shaping.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::u;

TEST(TaggedTextFolding, GreekFoldsToUnaccentedLowerCase)
{
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"λόγος", "λογοσ"}, // tonos, final sigma
        {"ΛΌΓΟΣ", "λογοσ"}, // capitals with tonos
        {"λ\u1F79γος", "λογοσ"}, // oxia instead of tonos (U+1F79)
        {"Ἰησοῦς", "ιησουσ"}, // breathing, circumflex
        {"ἐν ἀρχῇ ἦν", "εναρχηην"}, // iota subscript; blanks drop
        {"ᾼ", "α"}, // capital with prosgegrammeni
        {"\u1FBE", "ι"}, // prosgegrammeni alone
        {"ϊΰΐ", "ιυι"}, // diaeresis
        {"ϴεός", "θεοσ"}, // capital theta symbol
        {"λόxγος1,", "λογοσ"}, // Latin letters, digits and punctuation drop
        {"ῥῆμα", "ρημα"},
        {"᾽ἀλλ᾽", "αλλ"}, // koronis / psili signs are no letters
        {"hello", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TaggedTextService::normalizeAncient(u(c.text)), u(c.expected)) << c.text;
    }
}

TEST(TaggedTextFolding, HebrewKeepsBareConsonants)
{
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"בְּרֵאשִׁ֖ית", "בראשית"}, // points and a cantillation mark
        {"עַל־פְּנֵ֣י", "עלפני"}, // maqaf drops with the marks
        {"וַ/יֹּ֥אמֶר", "ויאמר"}, // morpheme seam
        {"הָאָֽרֶץ׃", "הארץ"}, // sof pasuq
        {"ײַ", "ײ"}, // ligature letters stay
        {"abc אֱלֹהִ֑ים 12", "אלהים"}, // any Hebrew makes the whole text Hebrew
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TaggedTextService::normalizeAncient(u(c.text)), u(c.expected)) << c.text;
    }
}

TEST(TaggedTextFolding, AncientScriptDetection)
{
    EXPECT_TRUE(TaggedTextService::hasAncientScript(u("the word λόγος")));
    EXPECT_TRUE(TaggedTextService::hasAncientScript(u("ἐν")));
    EXPECT_TRUE(TaggedTextService::hasAncientScript(u("שָׁלוֹם")));
    EXPECT_TRUE(TaggedTextService::hasAncientScript(u("\u0591")));
    EXPECT_FALSE(TaggedTextService::hasAncientScript(u("logos")));
    EXPECT_FALSE(TaggedTextService::hasAncientScript(u("Здравствуйте")));
    EXPECT_FALSE(TaggedTextService::hasAncientScript(QString()));
}

TEST(TaggedTextShaping, MaqafJoinsWordsIntoAnExtraToken)
{
    // Tagged Hebrew writes a maqaf that joins words as "\" + U+05BE.
    const QList<TaggedRow> rows = {
        {u("עַל\\־"), u("H5921"), 1},
        {u("פְּנֵ֣י"), u("H6440"), 1},
        {u("כָּל\\־"), u("H3605"), 2},
        {u("אֲשֶׁ֣ר\\־"), QString(), 2},
        {u("עָשָׂ֑ה"), QString(), 2},
        // A run still open at a verse change ends without a joined token.
        {u("מִן\\־"), u("H4480"), 3},
        {u("הַ/שָּׁמַ֖יִם"), u("H8064"), 4},
        // Empty after folding: no token, and it still ends the run.
        {u("\\׀"), QString(), 4},
    };
    const auto verses = shapeChapterTokens(rows);
    const QList<TaggedToken> verse1 = {{u("על"), u("H5921")}, {u("פני"), u("H6440")}, {u("עלפני"), u("H6440")}};
    EXPECT_EQ(verses.value(1), verse1);
    const QList<TaggedToken> verse2 = {{u("כל"), u("H3605")}, {u("אשר"), QString()}, {u("עשה"), QString()}, {u("כלאשרעשה"), u("H3605")}};
    EXPECT_EQ(verses.value(2), verse2);
    EXPECT_EQ(verses.value(3), (QList<TaggedToken>{{u("מן"), u("H4480")}}));
    EXPECT_EQ(verses.value(4), (QList<TaggedToken>{{u("השמים"), u("H8064")}}));
    EXPECT_EQ(verses.size(), 4);
}

TEST(TaggedTextShaping, OccurrenceKeysCountEveryTokenOfAForm)
{
    const QList<TaggedToken> tokens = {
        {u("και"), u("G2532")},
        {u("λογοσ"), u("G3056")},
        {u("και"), u("G2532")},
        {u("και"), u("G2532")},
        {u("ο"), QString()},
        {u("ο"), u("G3588")},
    };
    const QHash<QString, QString> map = strongMapForTokens(tokens);
    const QHash<QString, QString> expected = {
        {u("και|0"), u("G2532")},
        {u("και|1"), u("G2532")},
        {u("και|2"), u("G2532")},
        {u("λογοσ|0"), u("G3056")},
        // The first "ο" has no number but is still the 0th occurrence.
        {u("ο|1"), u("G3588")},
    };
    EXPECT_EQ(map, expected);
}
