// Morphology codes of the tagged Greek and Hebrew text decoded into the word-study parse
// line, with the lexicon's gender in place of a plural's ending.

#include "features/lexicon/domain/word_parse.h"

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
        // John 3:16: ἠγάπησεν, κόσμον, τὸν, πιστεύων, αἰώνιον, γὰρ.
        {"V-AAI-3S", "Verb · aorist active indicative, 3rd person singular"},
        {"N-ASM", "Noun · accusative singular masculine"},
        {"T-ASM", "Article · accusative singular masculine"},
        {"V-PAP-NSM", "Verb · present active participle, singular"},
        {"A-ASF", "Adjective · accusative singular feminine"},
        {"CONJ", "Conjunction"},
        // Genesis 1:1: בָּרָא, אֱלֹהִים, בְּ/רֵאשִׁית.
        {"HVqp3ms", "Verb · qal perfect, 3rd person singular"},
        {"HNcmpa", "Noun · plural masculine absolute"},
        {"HR/Ncfsa", "Noun · singular feminine absolute"},
        // A proper name says what kind of name it is.
        {"HNpm", "Noun · name of a man"},
        // Nothing decoded: the label alone.
        {"CONJX", "Word"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(parseOf(QString::fromUtf8(c.code)).line(), QString::fromUtf8(c.line)) << c.code;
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
    EXPECT_EQ(masculine.line(), "Noun · plural masculine absolute");
    EXPECT_EQ(masculine.genderNote(), "A masculine noun; its plural takes the feminine-looking ‑ôt ending.");
    // The lexicon agreeing with the ending changes nothing.
    EXPECT_FALSE(fathers.withLexicalGender(LexicalGender::feminine).genderNote());

    const WordParse women = parseOf("HNcmpa", LexicalGender::feminine);
    EXPECT_EQ(women.line(), "Noun · plural feminine absolute");
    EXPECT_EQ(women.genderNote(), "A feminine noun; its plural takes the masculine-looking ‑îm ending.");

    // Singulars, proper names and Greek nouns keep their tagged gender.
    for (const char *code : {"HNcfsa", "HNpm", "N-APF"}) {
        const WordParse parse = parseOf(QString::fromUtf8(code), LexicalGender::masculine);
        EXPECT_FALSE(parse.needsLexicon()) << code;
        EXPECT_FALSE(parse.genderNote()) << code;
    }
}

TEST(WordParseTest, AMorphologyThatSaysNoMoreThanItsCodeGivesTheLabelAlone)
{
    ParsedMorphology bare;
    bare.pos = MorphPos::noun;
    // An empty summary, then one that is the code itself.
    EXPECT_EQ((WordParse{bare, QStringLiteral("form"), QString(), std::nullopt}).line(), "Noun");
    bare.code = QStringLiteral("N");
    ASSERT_EQ(bare.summary(), "N");
    EXPECT_EQ((WordParse{bare, QStringLiteral("form"), bare.code, std::nullopt}).line(), "Noun");
    EXPECT_FALSE((WordParse{bare, QStringLiteral("form"), bare.code, std::nullopt}).genderNote());

    const std::pair<MorphPos, const char *> labels[] = {{MorphPos::noun, "Noun"}, {MorphPos::verb, "Verb"},
        {MorphPos::adjective, "Adjective"}, {MorphPos::article, "Article"}, {MorphPos::pronoun, "Pronoun"},
        {MorphPos::preposition, "Preposition"}, {MorphPos::conjunction, "Conjunction"}, {MorphPos::particle, "Particle"},
        {MorphPos::adverb, "Adverb"}, {MorphPos::other, "Word"}};
    for (const auto &[pos, label] : labels) {
        bare.pos = pos;
        EXPECT_EQ((WordParse{bare, QStringLiteral("form"), bare.code, std::nullopt}).line(), label);
    }
}
