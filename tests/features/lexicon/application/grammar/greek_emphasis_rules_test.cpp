/*
 * Checks three Greek rules of emphasis: a subject pronoun that the verb already implies, μέν
 * answered by δέ, and a second negative that strengthens the first. The table builds short verses
 * from shared words, swapping in raw text with punctuation where a sentence end or a comma
 * matters, and compares the positions found. The other tests look at the slots and notes of single
 * matches, and at verses of the generated text if it is there.
 */
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "grammar_verse_fixture.h"

#include <gtest/gtest.h>

namespace {

using GemphasisWords = QList<GrammarFixtureWord>;

// Runs the rules one after another on the same verse, so finds are ordered by rule first. A row
// that expects one find also proves the other two rules silent.
QStringList gemphasisFinds(const GemphasisWords &words)
{
    const GrammarVerse verse = grammarFixtureVerse(false, words);
    QStringList finds;
    for (const char *id : {"greek.subject-pronoun", "greek.men-de", "greek.double-negative"}) {
        finds.append(grammarRuleFinds(id, verse));
    }
    return finds;
}

// Works on its own copy of the word, so the shared constant keeps its text. The raw text is passed
// as a string literal, which lasts as long as the program, so nothing has to keep it alive.
GrammarFixtureWord gemphasisRaw(GrammarFixtureWord word, const char *raw)
{
    word.raw = raw;
    return word;
}

const GrammarFixtureWord kGemphasisI{"ἐγὼ", "G1473", "P-1NS", "I"};
// Shares G1473 with ἐγὼ and με. Paired with the singular λέγω it is still found, because the rule
// compares the person and not the number; με is turned down for its case.
const GrammarFixtureWord kGemphasisWe{"ἡμεῖς", "G1473", "P-1NP", "we"};
const GrammarFixtureWord kGemphasisYou{"σὺ", "G4771", "P-2NS", "you"};
const GrammarFixtureWord kGemphasisMe{"με", "G1473", "P-1AS", "me"};
const GrammarFixtureWord kGemphasisHe{"αὐτὸς", "G0846", "P-NSM", "he"};
const GrammarFixtureWord kGemphasisSay{"λέγω", "G3004", "V-PAI-1S", "say"};
const GrammarFixtureWord kGemphasisDo{"ποιῶ", "G4160", "V-PAI-1S", "do"};
const GrammarFixtureWord kGemphasisYouSay{"λέγεις", "G3004", "V-PAI-2S", "say"};
const GrammarFixtureWord kGemphasisSays{"λέγει", "G3004", "V-PAI-3S", "says"};
// Nominative and from the same verb as λέγω, but a participle carries no person, so there is
// nothing for the pronoun to repeat.
const GrammarFixtureWord kGemphasisSaying{"λέγων", "G3004", "V-PAP-NSM", "saying"};
const GrammarFixtureWord kGemphasisIndeed{"μὲν", "G3303", "PRT", "indeed"};
const GrammarFixtureWord kGemphasisBut{"δὲ", "G1161", "CONJ", "but"};
const GrammarFixtureWord kGemphasisWater{"ὕδατι", "G5204", "N-DSN", "water"};
const GrammarFixtureWord kGemphasisNot{"οὐ", "G3756", "PRT-N", "not"};
// A first negative only. In οὐ μὴ οὐκέτι the two at 0 and 1 make no pair with each other; each is
// paired with οὐκέτι, giving 0,2 and 1,2.
const GrammarFixtureWord kGemphasisNotAtAll{"μὴ", "G3361", "PRT-N", "not"};
const GrammarFixtureWord kGemphasisNothing{"οὐδέν", "G3762", "A-ASN", "nothing"};
const GrammarFixtureWord kGemphasisNoLonger{"οὐκέτι", "G3765", "ADV", "no longer"};
const GrammarFixtureWord kGemphasisAble{"δύνασθε", "G1410", "V-PNI-2P", "you are able"};
const GrammarFixtureWord kGemphasisToDo{"ποιεῖν", "G4160", "V-PAN", "to do"};

} // namespace

TEST(GreekEmphasisRules, TableOfVerses)
{
    const GrammarFixtureWord toDo = kGemphasisToDo;
    // A second negative is looked for up to six words on: with five words between, 0,6 is found,
    // with six it is not. A comma or a sentence end on the first negative or on a word between
    // stops the search, while a full stop on the second negative itself does not. The comma is
    // still seen with a space after it, but not with a paragraph mark after it.
    const struct
    {
        const char *what;
        // The rules treat sentence ends differently. A pronoun needs a verb of its person in its
        // own sentence, before or after it, while μέν finds a later δέ even across a full stop, as
        // in the row that gives 0,3. A δέ before μέν does not count, and two μέν may share one δέ.
        GemphasisWords words;
        QStringList finds;
    } cases[] = {
        // A subject pronoun spelled out.
        {"“I” before its verb", {kGemphasisI, kGemphasisBut, kGemphasisSay}, {"greek.subject-pronoun:0,2"}},
        {"“I” after its verb", {kGemphasisSay, kGemphasisI}, {"greek.subject-pronoun:0,1"}},
        {"“you” with a second-person verb", {kGemphasisYou, kGemphasisYouSay}, {"greek.subject-pronoun:0,1"}},
        {"the number is not compared", {kGemphasisWe, kGemphasisSay}, {"greek.subject-pronoun:0,1"}},
        {"a verb of another person", {kGemphasisI, kGemphasisYouSay}, {}},
        {"a third-person pronoun", {kGemphasisHe, kGemphasisSays}, {}},
        {"a first-person pronoun not in the nominative", {kGemphasisMe, kGemphasisSay}, {}},
        {"a participle is no finite verb", {kGemphasisI, kGemphasisSaying}, {}},
        {"the only verb in another sentence", {gemphasisRaw(kGemphasisI, "ἐγώ\\."), kGemphasisSay}, {}},
        {"each sentence with its own verb", {kGemphasisI, gemphasisRaw(kGemphasisSay, "λέγω\\."), kGemphasisI, kGemphasisDo},
            {"greek.subject-pronoun:0,1", "greek.subject-pronoun:2,3"}},

        // μέν … δέ.
        {"μέν and a later δέ", {kGemphasisIndeed, kGemphasisWater, kGemphasisBut}, {"greek.men-de:0,2"}},
        {"μέν without δέ", {kGemphasisWater, kGemphasisIndeed, kGemphasisWater}, {}},
        {"δέ only before μέν", {kGemphasisBut, kGemphasisIndeed, kGemphasisWater}, {}},
        {"δέ in a later sentence", {kGemphasisIndeed, gemphasisRaw(kGemphasisWater, "ὕδατι\\."), kGemphasisWater, kGemphasisBut},
            {"greek.men-de:0,3"}},
        {"two μέν before one δέ", {kGemphasisIndeed, kGemphasisIndeed, kGemphasisBut}, {"greek.men-de:0,2", "greek.men-de:1,2"}},

        // Negatives that pile up.
        {"οὐ … οὐδέν", {kGemphasisNot, kGemphasisAble, kGemphasisToDo, kGemphasisNothing}, {"greek.double-negative:0,3"}},
        {"οὐ μή before one second negative", {kGemphasisNot, kGemphasisNotAtAll, kGemphasisNoLonger},
            {"greek.double-negative:0,2", "greek.double-negative:1,2"}},
        {"the second negative six words on", {kGemphasisNot, toDo, toDo, toDo, toDo, toDo, kGemphasisNothing},
            {"greek.double-negative:0,6"}},
        {"the second negative seven words on", {kGemphasisNot, toDo, toDo, toDo, toDo, toDo, toDo, kGemphasisNothing}, {}},
        {"a comma on the first negative", {gemphasisRaw(kGemphasisNot, "οὐ\\,"), kGemphasisAble, kGemphasisNothing}, {}},
        {"a comma before the second negative", {kGemphasisNot, gemphasisRaw(kGemphasisAble, "δύνασθε\\, "), kGemphasisNothing}, {}},
        {"a comma behind a paragraph mark is not seen", {kGemphasisNot, gemphasisRaw(kGemphasisAble, "δύνασθε\\,¶"), kGemphasisNothing},
            {"greek.double-negative:0,2"}},
        {"a sentence end before the second negative", {kGemphasisNot, gemphasisRaw(kGemphasisAble, "δύνασθε\\."), kGemphasisNothing}, {}},
        {"a second negative that ends the sentence", {kGemphasisNot, kGemphasisAble, gemphasisRaw(kGemphasisNothing, "οὐδέν\\.")},
            {"greek.double-negative:0,2"}},
        {"a first negative alone", {kGemphasisNot, kGemphasisAble}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(gemphasisFinds(c.words), c.finds) << c.what;
    }
}

TEST(GreekEmphasisRules, SlotsNotesAndRoles)
{
    // The earlier of two verbs of the person is taken, in sentence order.
    const GrammarMatch pronoun
        = grammarRuleMatches("greek.subject-pronoun", grammarFixtureVerse(false, {kGemphasisSay, kGemphasisI, kGemphasisDo})).at(0);
    // The slots list the pronoun first although the verb comes earlier in the verse; the word
    // notes are keyed by position, so there the verb at 0 leads.
    EXPECT_EQ(grammarSlotLines(pronoun), (QStringList{"PRONOUN:1", "VERB:0"}));
    EXPECT_EQ(pronoun.note, QString::fromUtf8("“I” is already in “say”: spelled out, it puts weight on who."));
    EXPECT_EQ(pronoun.wordNotes, (QMap<int, QString>{{0, "the verb that already says who"}, {1, "the pronoun spelled out"}}));

    const GrammarMatch menDe
        = grammarRuleMatches("greek.men-de", grammarFixtureVerse(false, {kGemphasisIndeed, kGemphasisWater, kGemphasisBut})).at(0);
    EXPECT_EQ(grammarSlotLines(menDe), grammarTexts({"μέν:0", "δέ:2"}));
    // The note quotes the words as they stand in the verse, with the grave accent, while the slot
    // labels are fixed and have the acute.
    EXPECT_EQ(menDe.note, QString::fromUtf8("The two halves, marked by “μὲν” and “δὲ”, are set side by side."));
    EXPECT_EQ(menDe.wordNotes, (QMap<int, QString>{{0, QString::fromUtf8("“on the one hand”")}, {2, QString::fromUtf8("“on the other”")}}));

    const GrammarMatch negative = grammarRuleMatches(
        "greek.double-negative", grammarFixtureVerse(false, {kGemphasisNot, kGemphasisAble, kGemphasisToDo, kGemphasisNothing}))
                                      .at(0);
    EXPECT_EQ(grammarSlotLines(negative), (QStringList{"NOT:0", "NOT AGAIN:3"}));
    // This note quotes the glosses “not” and “nothing” instead of the Greek forms, so a change to
    // a fixture's gloss changes the expected text.
    EXPECT_EQ(negative.note, QString::fromUtf8("“not” and “nothing”: the second negative makes the first stronger."));
    EXPECT_EQ(negative.wordNotes, (QMap<int, QString>{{0, "the first negative"}, {3, "the negative that strengthens it"}}));
    EXPECT_TRUE(negative.checks.isEmpty());
}

TEST(GreekEmphasisRules, OnTheGeneratedGreekText)
{
    const std::optional<GrammarVerse> anger = generatedGrammarVerse("matthew", 5, 22, false);
    if (!anger) {
        GTEST_SKIP() << "the tagged Greek text was not generated";
    }
    // Asks only that this pair is among the finds, so other pronouns in the verse may match as
    // well. On failure the message lists what was found.
    EXPECT_TRUE(grammarFormsFound(GrammarReading::of(*anger), "greek.subject-pronoun").contains(QString::fromUtf8("ἐγὼ λέγω")))
        << grammarFormsFound(GrammarReading::of(*anger), "greek.subject-pronoun").join(QLatin1String(" | ")).toStdString();

    const std::optional<GrammarVerse> baptist = generatedGrammarVerse("matthew", 3, 11, false);
    ASSERT_TRUE(baptist);
    // Compares the whole list, so one pair and no other may be found. The form shows just the two
    // matched words, whatever stands between them.
    EXPECT_EQ(grammarFormsFound(GrammarReading::of(*baptist), "greek.men-de"), grammarTexts({"μὲν δὲ"}));

    const std::optional<GrammarVerse> vine = generatedGrammarVerse("john", 15, 5, false);
    ASSERT_TRUE(vine);
    EXPECT_EQ(grammarFormsFound(GrammarReading::of(*vine), "greek.double-negative"), grammarTexts({"οὐ οὐδέν"}));
}
