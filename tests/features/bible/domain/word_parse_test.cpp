// Morphology codes of the tagged Greek and Hebrew text decoded into the word-study parse
// line, with the lexicon's gender in place of a plural's ending.

#include "features/bible/domain/word_parse.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

WordParse parseOf(const QString &code, std::optional<LexicalGender> gender = std::nullopt)
{
    return WordParse{MorphologyDecoder::decode(code), QStringLiteral("form"), code, gender};
}

} // namespace

TEST(WordParseTest, CodesOfBothTextsGiveTheirLines)
{
    const struct
    {
        const char *code;
        const char *line;
    } cases[] = {
        // John 3:16: ἠγάπησεν, κόσμον, τὸν, ἔδωκεν, πιστεύων, αἰώνιον.
        {"V-3AAI-S--", "Verb · aorist active indicative, third person singular"},
        {"N-----ASM-", "Noun · accusative singular masculine"},
        {"RA----ASM-", "Article · accusative singular masculine"},
        {"V--PAPNSM-", "Verb · present active participle, nominative singular masculine"},
        {"A-----ASF-", "Adjective · accusative singular feminine"},
        {"A-----NSMC", "Adjective · nominative singular masculine comparative"},
        {"C-", "Conjunction"},
        {"P-", "Preposition"},
        {"D-", "Adverb"},
        // Genesis 1:1: בָּרָא, אֱלֹהִים, הַ/שָּׁמַיִם, בְּ/רֵאשִׁית.
        {"HVqp3ms", "Verb · qal perfect, third person masculine singular"},
        {"HNcmpa", "Noun · masculine plural absolute"},
        {"HTd/Ncmpa", "Noun · masculine plural absolute"},
        {"HR/Ncfsa", "Noun · feminine singular absolute"},
        // The word's own morpheme comes before a pronominal suffix; Aramaic decodes alike.
        {"HNcmsc/Sp3ms", "Noun · masculine singular construct"},
        {"AVqp3ms", "Verb · qal perfect, third person masculine singular"},
        {"HVqrmsa", "Verb · qal participle active, masculine singular absolute"},
        {"HVqc", "Verb · qal infinitive construct"},
        {"HC", "Conjunction"},
        {"HTo", "Particle"},
        // A proper name has nothing to summarise.
        {"HNpm", "Noun"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(parseOf(QString::fromUtf8(c.code)).line(), QString::fromUtf8(c.line)) << c.code;
    }
}

TEST(WordParseTest, UnreadableCodesAreOther)
{
    for (const char *code : {"", "  ", "Q-", "H", "HSp3ms", "ZZ----NSM-"}) {
        EXPECT_EQ(MorphologyDecoder::decode(QString::fromUtf8(code)).pos, MorphPos::other) << code;
    }
}

TEST(WordParseTest, ThePluralsGenderComesFromTheLexicon)
{
    // אָבוֹת, fathers: tagged feminine by its -ôt ending, masculine in the lexicon.
    const WordParse fathers = parseOf("HNcfpa");
    EXPECT_TRUE(fathers.needsLexicon());
    EXPECT_EQ(fathers.shown(), fathers.morphology);
    EXPECT_FALSE(fathers.genderNote());

    const WordParse masculine = fathers.withLexicalGender(LexicalGender::masculine);
    EXPECT_EQ(masculine.line(), "Noun · masculine plural absolute");
    EXPECT_EQ(masculine.genderNote(), "A masculine noun; its plural takes the feminine-looking ‑ôt ending.");
    // The lexicon agreeing with the ending changes nothing.
    EXPECT_FALSE(fathers.withLexicalGender(LexicalGender::feminine).genderNote());

    const WordParse women = parseOf("HNcmpa", LexicalGender::feminine);
    EXPECT_EQ(women.line(), "Noun · feminine plural absolute");
    EXPECT_EQ(women.genderNote(), "A feminine noun; its plural takes the masculine-looking ‑îm ending.");

    // Singulars, proper names and Greek nouns keep their tagged gender.
    for (const char *code : {"HNcfsa", "HNpm", "N-----APF-"}) {
        const WordParse parse = parseOf(QString::fromUtf8(code), LexicalGender::masculine);
        EXPECT_FALSE(parse.needsLexicon()) << code;
        EXPECT_FALSE(parse.genderNote()) << code;
    }
}
