/*
 * Checks four Greek rules on genitives and infinitives, first by which words they find, then by
 * the slots, notes and senses they report. The constants are single tagged words that the rows
 * combine into short made-up verses. One helper turns the finds of all four rules into text, and
 * another hands back a single match for a closer look. The last test runs full readings over
 * generated text of real verses and is skipped when that text is not there.
 */
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "grammar_verse_fixture.h"

#include <gtest/gtest.h>

namespace {

using GformWords = QList<GrammarFixtureWord>;

// Joins the finds in the order of the rule list below, so an expected list must keep that order,
// and an empty one means that none of the four matched. A find is the rule's id, a colon and the
// positions of its words from zero: "greek.genitive:0,1,2" is ἀγάπη, τοῦ and θεοῦ.
QStringList gformFinds(const GformWords &words)
{
    const GrammarVerse verse = grammarFixtureVerse(false, words);
    QStringList finds;
    // Running all four on each verse also shows that a neighbouring rule stays quiet: πρὸ τοῦ
    // σπείρειν must come out as the articular infinitive alone, though it contains τοῦ with an
    // infinitive.
    for (const char *id : {"greek.genitive", "greek.genitive-absolute", "greek.articular-infinitive", "greek.tou-infinitive"}) {
        finds.append(grammarRuleFinds(id, verse));
    }
    return finds;
}

// Gives a default-built match when the rule finds nothing, so a lost match shows up as failed
// comparisons and at(0) is not called on an empty list.
GrammarMatch gformMatch(const char *ruleId, const GformWords &words)
{
    const QList<GrammarMatch> matches = grammarRuleMatches(ruleId, grammarFixtureVerse(false, words));
    return matches.isEmpty() ? GrammarMatch() : matches.at(0);
}

// The word comes in by value, so the shared constant keeps its form for the other rows. The rows
// use this to put a sentence end, a backslash and a full stop, behind a word.
GrammarFixtureWord gformRaw(GrammarFixtureWord word, const char *raw)
{
    word.raw = raw;
    return word;
}

const GrammarFixtureWord kGformLove{"ἀγάπη", "G0026", "N-NSF", "love"};
const GrammarFixtureWord kGformWordGen{"λόγου", "G3056", "N-GSM", "word"};
const GrammarFixtureWord kGformGodGen{"θεοῦ", "G2316", "N-GSM", "God"};
const GrammarFixtureWord kGformTheGen{"τοῦ", "G3588", "T-GSM", "the"};
const GrammarFixtureWord kGformJesusGen{"Ἰησοῦ", "G2424", "N-GSM-P", "Jesus"};
const GrammarFixtureWord kGformJesus{"Ἰησοῦς", "G2424", "N-NSM-P", "Jesus"};
const GrammarFixtureWord kGformAnd{"καὶ", "G2532", "CONJ", "and"};
const GrammarFixtureWord kGformHim{"αὐτοῦ", "G0846", "P-GSM", "of him"};
const GrammarFixtureWord kGformThem{"αὐτῶν", "G0846", "P-GPM", "of them"};
// Genitive, singular, masculine: it agrees with αὐτοῦ (P-GSM) but not with αὐτῶν (P-GPM), which is
// what the row on another number turns on.
const GrammarFixtureWord kGformSpeaking{"λαλοῦντος", "G2980", "V-PAP-GSM", "speaking"};
const GrammarFixtureWord kGformCastOut{"ἐκβληθέντος", "G1544", "V-APP-GSN", "having been cast out"};
// The same form as kGformTheGen, with only the gender letter of the tag changed. An infinitive
// takes the neuter article, so swapping the two constants changes what a row finds.
const GrammarFixtureWord kGformTheNeuterGen{"τοῦ", "G3588", "T-GSN", "the"};
const GrammarFixtureWord kGformDemon{"δαιμονίου", "G1140", "N-GSN", "demon"};
const GrammarFixtureWord kGformFrom{"ἐκ", "G1537", "PREP", "out of"};
const GrammarFixtureWord kGformAfter{"μετὰ", "G3326", "PREP", "after"};
const GrammarFixtureWord kGformIn{"ἐν", "G1722", "PREP", "in"};
const GrammarFixtureWord kGformBefore{"πρὸ", "G4253", "PREP", "before"};
const GrammarFixtureWord kGformThrough{"διὰ", "G1223", "PREP", "because of"};
const GrammarFixtureWord kGformInto{"εἰς", "G1519", "PREP", "into"};
const GrammarFixtureWord kGformToward{"πρὸς", "G4314", "PREP", "toward"};
const GrammarFixtureWord kGformBut{"δὲ", "G1161", "CONJ", "but"};
const GrammarFixtureWord kGformFor{"γὰρ", "G1063", "CONJ", "for"};
const GrammarFixtureWord kGformThe{"τὸ", "G3588", "T-ASN", "the"};
const GrammarFixtureWord kGformTheDat{"τῷ", "G3588", "T-DSN", "the"};
const GrammarFixtureWord kGformTheMasc{"τὸν", "G3588", "T-ASM", "the"};
// Neuter accusative like τὸ, so in διὰ τὸ βάθος the article belongs to the noun and a later
// infinitive no longer counts.
const GrammarFixtureWord kGformDepth{"βάθος", "G0899", "N-ASN", "depth"};
const GrammarFixtureWord kGformThemAcc{"αὐτοὺς", "G0846", "P-APM", "them"};
const GrammarFixtureWord kGformStill{"ἔτι", "G2089", "ADV", "still"};
const GrammarFixtureWord kGformRise{"ἐγερθῆναί", "G1453", "V-APN", "to be raised"};
const GrammarFixtureWord kGformSow{"σπείρειν", "G4687", "V-PAN", "sow"};
const GrammarFixtureWord kGformWentOut{"ἐξῆλθεν", "G1831", "V-2AAI-3S", "went out"};

} // namespace

TEST(GreekFormRules, TableOfVerses)
{
    // The reach to an infinitive is counted from the article, not from the preposition. With εἰς
    // τὸ at 0 and 1, an infinitive at 5 is four words on and is found, while one at 6 is five on
    // and is not. A sentence end on a word between them stops the search, but one on the
    // infinitive itself does not.
    const struct
    {
        const char *what;
        GformWords words;
        // Words that are passed over leave a gap in the positions: ἐν δὲ τῷ gives 0 and 2. For
        // θεοῦ αὐτοῦ λαλοῦντος the find is 0 and 2, the noun two words before the participle and
        // not the pronoun beside it.
        QStringList finds;
    } cases[] = {
        // A genitive after a noun.
        {"a genitive after a noun", {kGformLove, kGformGodGen}, {"greek.genitive:0,1"}},
        {"a genitive article between", {kGformLove, kGformTheGen, kGformGodGen}, {"greek.genitive:0,1,2"}},
        {"a genitive after a genitive", {kGformWordGen, kGformGodGen}, {}},
        {"a proper name in the genitive", {kGformLove, kGformJesusGen}, {}},
        {"a proper name before the genitive", {kGformJesus, kGformGodGen}, {}},
        {"a genitive article that ends the verse", {kGformLove, kGformTheGen}, {}},
        {"a word between that is no article", {kGformLove, kGformAnd, kGformGodGen}, {}},

        // The genitive absolute.
        {"a pronoun before the participle", {kGformAnd, kGformHim, kGformSpeaking}, {"greek.genitive-absolute:1,2"}},
        {"the noun two words after", {kGformAnd, kGformCastOut, kGformTheNeuterGen, kGformDemon}, {"greek.genitive-absolute:1,3"}},
        {"the participle after an article", {kGformTheGen, kGformSpeaking, kGformHim}, {}},
        {"the participle after a preposition", {kGformFrom, kGformSpeaking, kGformHim}, {}},
        {"genitives two before and one before", {kGformGodGen, kGformHim, kGformSpeaking}, {"greek.genitive-absolute:0,2"}},
        {"neighbours of another number", {kGformThem, kGformSpeaking, kGformThem}, {}},
        {"a participle that starts the verse", {kGformSpeaking, kGformHim}, {"greek.genitive-absolute:0,1"}},

        // A preposition with τό and an infinitive.
        {"preposition, article, infinitive", {kGformAfter, kGformThe, kGformRise}, {"greek.articular-infinitive:0,1,2"}},
        {"δέ before the article, the infinitive three words on", {kGformIn, kGformBut, kGformTheDat, kGformThemAcc, kGformStill, kGformSow},
            {"greek.articular-infinitive:0,2,5"}},
        {"γάρ before the article", {kGformThrough, kGformFor, kGformThe, kGformSow}, {"greek.articular-infinitive:0,2,3"}},
        {"a neuter noun right after the article", {kGformThrough, kGformThe, kGformDepth, kGformSow}, {}},
        {"the infinitive four words on", {kGformInto, kGformThe, kGformStill, kGformStill, kGformStill, kGformSow},
            {"greek.articular-infinitive:0,1,5"}},
        {"the infinitive five words on", {kGformInto, kGformThe, kGformStill, kGformStill, kGformStill, kGformStill, kGformSow}, {}},
        {"a sentence end before the infinitive", {kGformInto, kGformThe, gformRaw(kGformStill, "ἔτι\\."), kGformSow}, {}},
        {"an infinitive that ends the sentence", {kGformInto, kGformThe, gformRaw(kGformSow, "σπείρειν\\.")},
            {"greek.articular-infinitive:0,1,2"}},
        {"a masculine article", {kGformInto, kGformTheMasc, kGformSow}, {}},
        {"τοῦ right after a preposition", {kGformBefore, kGformTheNeuterGen, kGformSow}, {"greek.articular-infinitive:0,1,2"}},

        // τοῦ with an infinitive.
        {"τοῦ at the start of the verse", {kGformTheNeuterGen, kGformSow}, {"greek.tou-infinitive:0,1"}},
        {"τοῦ after a verb", {kGformWentOut, kGformTheNeuterGen, kGformSow}, {"greek.tou-infinitive:1,2"}},
        {"a masculine genitive article", {kGformWentOut, kGformTheGen, kGformSow}, {}},
        {"τοῦ with no infinitive after it", {kGformWentOut, kGformTheNeuterGen, kGformDemon}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(gformFinds(c.words), c.finds) << c.what;
    }
}

TEST(GreekFormRules, SlotsNotesAndSenses)
{
    const GrammarMatch genitive = gformMatch("greek.genitive", {kGformLove, kGformTheGen, kGformGodGen});
    EXPECT_EQ(grammarSlotLines(genitive), (QStringList{"NOUN:0", QString::fromUtf8("“OF”:1,2")}));
    EXPECT_EQ(genitive.note,
        QString::fromUtf8("“God” in the genitive says which or what kind of “love”; the readings below are what the form allows."));
    // The article belongs to the slot but has no part of its own.
    EXPECT_EQ(genitive.wordNotes, (QMap<int, QString>{{0, "the noun described"}, {2, "the genitive describing it"}}));
    EXPECT_EQ(genitive.strengthShown(), GrammarStrength::debated);
    EXPECT_TRUE(genitive.checks.isEmpty());

    // Slots follow the order of the words in the verse, not a fixed order of parts. Here the
    // participle at 1 comes before its noun at 3; in the next match the pronoun at 1 comes before
    // its participle at 2, and the quoted phrase turns round with it.
    const GrammarMatch after = gformMatch("greek.genitive-absolute", {kGformAnd, kGformCastOut, kGformTheNeuterGen, kGformDemon});
    EXPECT_EQ(grammarSlotLines(after), (QStringList{"PARTICIPLE:1", "NOUN:3"}));
    EXPECT_EQ(
        after.note, QString::fromUtf8("“having been cast out demon” stands apart in the genitive and sets the scene for the main clause."));
    EXPECT_EQ(after.wordNotes, (QMap<int, QString>{{1, "the participle that sets the scene"}, {3, "who or what the scene is about"}}));
    const GrammarMatch before = gformMatch("greek.genitive-absolute", {kGformAnd, kGformHim, kGformSpeaking});
    EXPECT_EQ(grammarSlotLines(before), (QStringList{"NOUN:1", "PARTICIPLE:2"}));
    EXPECT_EQ(before.note, QString::fromUtf8("“of him speaking” stands apart in the genitive and sets the scene for the main clause."));

    const GrammarMatch articular = gformMatch("greek.articular-infinitive", {kGformIn, kGformBut, kGformTheDat, kGformThemAcc, kGformSow});
    EXPECT_EQ(grammarSlotLines(articular), (QStringList{"PREPOSITION:0", "ARTICLE:2", "INFINITIVE:4"}));
    EXPECT_EQ(
        articular.wordNotes, (QMap<int, QString>{{0, "the preposition that gives the sense"}, {2, "the article"}, {4, "the infinitive"}}));
    // The sense follows the preposition.
    const struct
    {
        // The article is τὸ for every preposition, whatever case that preposition governs, so the
        // rows differ in one word only. The ellipsis is there even though article and infinitive
        // stand side by side. ἐκ gets the general wording, with no sense of its own.
        GrammarFixtureWord preposition;
        const char *note;
    } senses[] = {
        {kGformIn, "“ἐν τὸ … σπείρειν”: “while” or “when”."},
        {kGformAfter, "“μετὰ τὸ … σπείρειν”: “after”."},
        {kGformBefore, "“πρὸ τὸ … σπείρειν”: “before”."},
        {kGformThrough, "“διὰ τὸ … σπείρειν”: “because”."},
        {kGformInto, "“εἰς τὸ … σπείρειν”: “so that” or “in order to”."},
        {kGformToward, "“πρὸς τὸ … σπείρειν”: “so that” or “in order to”."},
        {kGformFrom, "“ἐκ τὸ … σπείρειν”: a clause of time, cause or purpose."},
    };
    for (const auto &s : senses) {
        EXPECT_EQ(gformMatch("greek.articular-infinitive", {s.preposition, kGformThe, kGformSow}).note, QString::fromUtf8(s.note))
            << s.preposition.raw;
    }

    const GrammarMatch tou = gformMatch("greek.tou-infinitive", {kGformWentOut, kGformTheNeuterGen, kGformSow});
    EXPECT_EQ(grammarSlotLines(tou), (QStringList{QString::fromUtf8("τοῦ:1"), "INFINITIVE:2"}));
    EXPECT_EQ(tou.note, QString::fromUtf8("“τοῦ σπείρειν”: most likely a purpose, “in order to sow”."));
    EXPECT_EQ(tou.wordNotes, (QMap<int, QString>{{1, "the article"}, {2, "the infinitive of purpose"}}));
}

TEST(GreekFormRules, OnTheGeneratedGreekText)
{
    // This first verse decides whether the test can run. Once it has loaded, a later verse that
    // does not load is a failure, and ASSERT_TRUE ends the test before an empty optional is
    // dereferenced.
    const std::optional<GrammarVerse> hope = generatedGrammarVerse("romans", 5, 5, false);
    if (!hope) {
        GTEST_SKIP() << "the tagged Greek text was not generated";
    }
    // Other genitives in the verse are allowed here, while the comparisons further down are exact
    // and would fail on a second find.
    EXPECT_TRUE(grammarFormsFound(GrammarReading::of(*hope), "greek.genitive").contains(QString::fromUtf8("ἀγάπη τοῦ θεοῦ")))
        << grammarFormsFound(GrammarReading::of(*hope), "greek.genitive").join(QLatin1String(" | ")).toStdString();

    const std::optional<GrammarVerse> mute = generatedGrammarVerse("matthew", 9, 33, false);
    ASSERT_TRUE(mute);
    EXPECT_EQ(grammarFormsFound(GrammarReading::of(*mute), "greek.genitive-absolute"), grammarTexts({"ἐκβληθέντος δαιμονίου"}));

    const std::optional<GrammarVerse> raised = generatedGrammarVerse("matthew", 26, 32, false);
    ASSERT_TRUE(raised);
    EXPECT_EQ(grammarFormsFound(GrammarReading::of(*raised), "greek.articular-infinitive"), grammarTexts({"μετὰ τὸ ἐγερθῆναί"}));

    const std::optional<GrammarVerse> sower = generatedGrammarVerse("matthew", 13, 3, false);
    ASSERT_TRUE(sower);
    EXPECT_EQ(grammarFormsFound(GrammarReading::of(*sower), "greek.tou-infinitive"), grammarTexts({"τοῦ σπείρειν"}));
}
