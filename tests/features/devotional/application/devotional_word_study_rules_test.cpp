// How the word-study step cuts, counts and numbers the words of its verse, which it opens
// by itself, and the texts it words by familiarity and language.

#include "features/devotional/application/devotional_word_study_rules.h"

#include <gtest/gtest.h>

namespace {

struct TokenRow
{
    const char *text;
    const char *normalized;
    int occurrence;
    const char *strong;
    bool studiable;
};

void expectTokens(const QList<DevotionalWordToken> &tokens, const std::vector<TokenRow> &rows)
{
    ASSERT_EQ(tokens.size(), qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].text);
        EXPECT_EQ(tokens[i].text, QString::fromUtf8(rows[i].text));
        EXPECT_EQ(tokens[i].normalized, QString::fromUtf8(rows[i].normalized));
        EXPECT_EQ(tokens[i].occurrence, rows[i].occurrence);
        EXPECT_EQ(tokens[i].strong, QString::fromUtf8(rows[i].strong));
        EXPECT_EQ(tokens[i].studiable, rows[i].studiable);
    }
}

} // namespace

TEST(DevotionalWordStudyRules, TokensAreCountedByTheirNormalFormAndNumberedFromTheAlignment)
{
    // "Love," and "love" share a form; the em dash is neither counted nor studiable and
    // leaves the count of the words after it alone; the article is on the stop list.
    const VerseAlignmentMap alignment{{QStringLiteral("the|0"), QStringLiteral("G3588")}, {QStringLiteral("love|0"), QStringLiteral("G26")},
        {QStringLiteral("love|1"), QStringLiteral("G25")}, {QStringLiteral("god|0"), QStringLiteral("G2316")},
        {QStringLiteral("is|0"), QString()}};
    expectTokens(devotionalWordTokens(QStringLiteral("The  Love, of God —\tis\nlove"), alignment),
        {
            {"The", "the", 0, "G3588", false},
            {"Love,", "love", 0, "G26", true},
            {"of", "of", 0, "", false},
            {"God", "god", 0, "G2316", true},
            {"—", "", -1, "", false},
            {"is", "is", 0, "", false},
            {"love", "love", 1, "G25", true},
        });
    EXPECT_TRUE(devotionalWordTokens(QStringLiteral("  \n "), alignment).isEmpty());
}

TEST(DevotionalWordStudyRules, TheSelectionKeyIsTheTokenAsWrittenWithItsOccurrence)
{
    const QList<DevotionalWordToken> tokens = devotionalWordTokens(QStringLiteral("Love, love"), {});
    EXPECT_EQ(tokens[0].selectionKey(), QStringLiteral("Love,|0"));
    EXPECT_EQ(tokens[1].selectionKey(), QStringLiteral("love|1"));
}

TEST(DevotionalWordStudyRules, StopWordsAreComparedAsTheAlignmentSpellsThem)
{
    for (const char *stop : {"G3588", "G2532", "G846", "G0846", "H853", "H0853", "H3808", "G1063"}) {
        EXPECT_FALSE(devotionalIsStudiable(QString::fromLatin1(stop))) << stop;
    }
    // Not on the list as spelled: another padding is another number to the list.
    for (const char *word : {"G25", "G2316", "H430", "G03588", "3588"}) {
        EXPECT_TRUE(devotionalIsStudiable(QString::fromLatin1(word))) << word;
    }
    EXPECT_FALSE(devotionalIsStudiable(QString()));
}

TEST(DevotionalWordStudyRules, TheFirstStudiableTokenOpensOnlyWhenNothingIsOpenAndTheVerseIsAligned)
{
    const VerseAlignmentMap alignment{{QStringLiteral("the|0"), QStringLiteral("G3588")},
        {QStringLiteral("for|0"), QStringLiteral("G1063")}, {QStringLiteral("word|0"), QStringLiteral("G3056")},
        {QStringLiteral("word|1"), QStringLiteral("G3056")}};
    const QList<DevotionalWordToken> tokens = devotionalWordTokens(QStringLiteral("For the Word, and the word"), alignment);
    EXPECT_EQ(devotionalAutoSelectIndex(tokens, false, false), 2);
    EXPECT_EQ(devotionalAutoSelectIndex(tokens, true, false), std::nullopt);
    EXPECT_EQ(devotionalAutoSelectIndex(tokens, false, true), std::nullopt);
    // A word twice: the second is occurrence 1, and only its key is its own.
    EXPECT_EQ(tokens[5].occurrence, 1);
    EXPECT_NE(tokens[5].selectionKey(), tokens[2].selectionKey());
    // Nothing studiable: nothing opens.
    EXPECT_EQ(devotionalAutoSelectIndex(devotionalWordTokens(QStringLiteral("For the"), alignment), false, false), std::nullopt);
}

TEST(DevotionalWordStudyRules, HintAndMissingEntryTexts)
{
    EXPECT_EQ(devotionalWordStudyHint(ScriptureFamiliarity::beginner), QStringLiteral("Tap a highlighted word to see what it means."));
    for (ScriptureFamiliarity familiarity : {ScriptureFamiliarity::some, ScriptureFamiliarity::seasoned}) {
        EXPECT_EQ(
            devotionalWordStudyHint(familiarity), QStringLiteral("Tap a highlighted word to see how it’s rendered across the canon."));
        EXPECT_TRUE(devotionalShowsRenderings(familiarity));
    }
    EXPECT_FALSE(devotionalShowsRenderings(ScriptureFamiliarity::beginner));
    EXPECT_EQ(devotionalNoLexiconEntryText(QStringLiteral("world."), false), QStringLiteral("No lexicon entry for “world.”."));
    EXPECT_EQ(devotionalNoLexiconEntryText(QStringLiteral("mundo"), true), QStringLiteral("No hay entrada del léxico para «mundo»."));
}
