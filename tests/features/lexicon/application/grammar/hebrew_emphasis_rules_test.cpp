/*
 * Checks the two emphasis rules: a pronoun spelled out beside a verb that already names its
 * person, and a word said again at once. Hand-built verses fix which neighbours count, then single
 * matches fix the slots, the notes and the choice of gloss. Both rules read the morphology tag, so
 * an untagged word yields nothing even when its form is right. The last test looks for the same
 * patterns in real verses, provided the tagged text was generated.
 */
#include "hebrew_rules_fixture.h"

#include <gtest/gtest.h>

using namespace HebrewRulesFixture;

namespace {

const Word kEmphAndI{"וַ/אֲנִי", "H0589", "HC/Pp1cs", "and/i"};
const Word kEmphYou{"אַתָּה", "H0859", "HPp2ms", "you"};
const Word kEmphIPoured{"נָסַכְתִּי", "H5258", "HVqp1cs", "pour"};
const Word kEmphIWillSay{"אֹמַר", "H0559", "HVqi1cs", "say"};
const Word kEmphYouSaid{"אָמַרְתָּ", "H0559", "HVqp2ms", "say"};
const Word kEmphHeSaid{"אָמַר", "H0559", "HVqp3ms", "say"};
// Differs from kEmphHeSaid in its points and its tag. HVqrmsa is a participle: gender and number
// follow the form letter directly, with no person digit for the pronoun to agree with.
const Word kEmphSaying{"אֹמֵר", "H0559", "HVqrmsa", "say"};
const Word kEmphKing{"מַלְכִּ/י", "H4428", "HNcmsc/Sp1cs", "king/my"};
const Word kEmphHoly{"קָדוֹשׁ", "H6918", "HAamsa", "holy"};
const Word kEmphVery{"מְאֹד", "H3966", "HD", "very"};
const Word kEmphGeneration{"דּוֹר", "H1755", "HNcmsa", "generation"};
const Word kEmphAndGeneration{"וָ/דוֹר", "H1755", "HC/Ncmsa", "and/generation"};
const Word kEmphHear{"שִׁמְעוּ", "H8085", "HVqv2mp", "hear"};

} // namespace

TEST(HebrewEmphasisRules, APronounSpelledOut)
{
    const struct
    {
        const char *what;
        QList<Word> words;
        QStringList finds;
    } cases[] = {
        {"before a verb of its person", {kEmphAndI, kEmphIPoured, kEmphKing}, {"hebrew.pronoun:0,1"}},
        {"after one", {kEmphIWillSay, kEmphAndI}, {"hebrew.pronoun:0,1"}},
        {"between two: the one before", {kEmphIWillSay, kEmphAndI, kEmphIPoured}, {"hebrew.pronoun:0,1"}},
        {"another person before, its own after", {kEmphHeSaid, kEmphAndI, kEmphIPoured}, {"hebrew.pronoun:1,2"}},
        {"before a verb of another person", {kEmphAndI, kEmphYouSaid}, {}},
        {"the second person", {kEmphYou, kEmphYouSaid}, {"hebrew.pronoun:0,1"}},
        {"a participle names no person", {kEmphAndI, kEmphSaying}, {}},
        {"a noun beside it", {kEmphKing, kEmphAndI, kEmphKing}, {}},
        {"alone", {kEmphAndI}, {}},
        {"an untagged verb", {kEmphAndI, {"נָסַכְתִּי", "H5258", "", "pour"}}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(finds("hebrew.pronoun", verse(c.words)), c.finds) << c.what;
    }

    const GrammarMatch before = matches("hebrew.pronoun", verse({kEmphAndI, kEmphIPoured})).at(0);
    EXPECT_EQ(slotLines(before), (QStringList{"PRONOUN:0", "VERB:1"}));
    EXPECT_TRUE(before.checks.isEmpty());
    EXPECT_EQ(before.note, "“and i” is already in “pour”: spelled out, it puts weight on who.");
    EXPECT_EQ(before.wordNotes, (QMap<int, QString>{{0, "the pronoun spelled out"}, {1, "the verb that already says who"}}));
    const GrammarMatch after = matches("hebrew.pronoun", verse({kEmphIWillSay, kEmphAndI})).at(0);
    // Slots follow the order of the words in the verse, not a fixed order of roles, so the verb
    // leads here. The note keeps its wording either way.
    EXPECT_EQ(slotLines(after), (QStringList{"VERB:0", "PRONOUN:1"}));
    EXPECT_EQ(after.note, "“and i” is already in “say”: spelled out, it puts weight on who.");
}

TEST(HebrewEmphasisRules, AWordSaidAgain)
{
    // holyOne and sacred differ from kEmphHoly in their gloss alone, so they make one run with it
    // and leave the rule to pick which gloss to quote.
    const Word holyOne{"קָדוֹשׁ", "H6918", "HAamsa", "holy one"};
    const Word sacred{"קָדוֹשׁ", "H6918", "HAamsa", "sacred"};
    const Word holyEnds{"קָדֽוֹשׁ\\.", "H6918", "HAamsa", "holy"};
    // Two words count as the same when their consonants and their Strong's number agree; two empty
    // numbers do not. Nouns, adjectives and adverbs qualify, verbs and pronouns do not, and a word
    // of a single consonant is too short. A run is taken whole: three in a row give one match
    // 1,2,3, not the pairs 1,2 and 2,3.
    const struct
    {
        const char *what;
        QList<Word> words;
        QStringList finds;
    } cases[] = {
        {"an adverb twice", {kEmphVery, kEmphVery}, {"hebrew.repetition:0,1"}},
        {"an adjective three times", {kEmphHear, kEmphHoly, kEmphHoly, kEmphHoly}, {"hebrew.repetition:1,2,3"}},
        {"a noun twice", {kEmphGeneration, kEmphGeneration}, {"hebrew.repetition:0,1"}},
        {"its accents and sentence end do not count", {kEmphHoly, holyEnds}, {"hebrew.repetition:0,1"}},
        {"two runs, each word in one", {kEmphHoly, kEmphHoly, kEmphVery, kEmphVery}, {"hebrew.repetition:0,1", "hebrew.repetition:2,3"}},
        {"a prefix changes the consonants", {kEmphGeneration, kEmphAndGeneration}, {}},
        {"a word between", {kEmphHoly, kEmphVery, kEmphHoly}, {}},
        {"a verb twice", {kEmphHear, kEmphHear}, {}},
        {"one consonant", {{"פ", "H6310", "HNcmsa", "mouth"}, {"פ", "H6310", "HNcmsa", "mouth"}}, {}},
        {"no Strong's id", {{"דָּם", "", "HNcmsa", "blood"}, {"דָּם", "", "HNcmsa", "blood"}}, {}},
        {"another id, the same letters", {kEmphHoly, {"קָדוֹשׁ", "H6942", "HAamsa", "holy"}}, {}},
        {"a pronoun twice", {kEmphAndI, kEmphAndI}, {}},
        {"untagged", {{"קָדוֹשׁ", "H6918", "", "holy"}, {"קָדוֹשׁ", "H6918", "", "holy"}}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(finds("hebrew.repetition", verse(c.words)), c.finds) << c.what;
    }

    const GrammarMatch twice = matches("hebrew.repetition", verse({kEmphVery, kEmphVery})).at(0);
    EXPECT_EQ(slotLines(twice), (QStringList{"WORD:0", "AGAIN:1"}));
    EXPECT_TRUE(twice.checks.isEmpty());
    EXPECT_EQ(twice.note, "“very”, said twice: for weight.");
    EXPECT_EQ(twice.wordNotes, (QMap<int, QString>{{0, "the word"}, {1, "the word said again"}}));

    // The glosses are “holy one”, “holy” and “sacred”, with 8, 4 and 6 characters, so the middle
    // word's is quoted although it is not the first.
    const GrammarMatch thrice = matches("hebrew.repetition", verse({holyOne, kEmphHoly, sacred})).at(0);
    EXPECT_EQ(slotLines(thrice), (QStringList{"WORD:0", "AGAIN:1", "AGAIN:2"}));
    EXPECT_EQ(thrice.note, "“holy”, said three times: the highest degree.");
    // The shortest gloss, the earliest of equally short ones.
    EXPECT_EQ(matches("hebrew.repetition", verse({sacred, holyOne, sacred})).at(0).note, "“sacred”, said three times: the highest degree.");

    // From four on the count is written as a digit, and the sense stays that of three. Each repeat
    // keeps an AGAIN slot of its own.
    const GrammarMatch four = matches("hebrew.repetition", verse({kEmphHoly, kEmphHoly, kEmphHoly, kEmphHoly})).at(0);
    EXPECT_EQ(slotLines(four), (QStringList{"WORD:0", "AGAIN:1", "AGAIN:2", "AGAIN:3"}));
    EXPECT_EQ(four.note, "“holy”, said 4 times: the highest degree.");
}

TEST(HebrewEmphasisRules, OnTheGeneratedHebrewText)
{
    const std::optional<GrammarVerse> king = generatedVerse("psalms", 2, 6);
    if (!king) {
        GTEST_SKIP() << "the tagged Hebrew text was not generated";
    }
    EXPECT_EQ(foundOver(GrammarReading::of(*king), "hebrew.pronoun"), QStringList{"ואני נסכתי"});

    const std::optional<GrammarVerse> holy = generatedVerse("isaiah", 6, 3);
    // With the text known to be there, a missing verse is a failure and not a reason to skip. The
    // assertion also stops the test before the empty optional would be read.
    ASSERT_TRUE(holy);
    const GrammarReading reading = GrammarReading::of(*holy);
    EXPECT_EQ(foundOver(reading, "hebrew.repetition"), QStringList{"קדוש קדוש קדוש"});
    // The reading holds the matches of other rules too, so they are filtered by id. The check
    // above has already made sure that there is one to find, so the loop cannot pass by finding
    // nothing.
    for (const GrammarMatch &match : reading.matches) {
        if (match.rule.id == QLatin1String("hebrew.repetition")) {
            EXPECT_EQ(match.note, "“holy”, said three times: the highest degree.");
        }
    }
}
