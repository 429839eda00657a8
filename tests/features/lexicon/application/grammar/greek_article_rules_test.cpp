/*
 * Checks the four Greek article rules on short made-up verses, then on real ones. A table runs all
 * four matchers over each verse, so a case also shows that the other rules stay silent. A second
 * test takes a match of each rule and fixes its slots, its note and the notes on its words. The
 * last one goes through GrammarReading on the generated text and is skipped when that text is
 * absent. The made-up verses share the word constants below, whose tags and raw forms decide what
 * matches.
 */
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "grammar_verse_fixture.h"

#include <gtest/gtest.h>

namespace {

using GarticleWords = QList<GrammarFixtureWord>;

GrammarVerse garticleVerse(const GarticleWords &words)
{
    return grammarFixtureVerse(false, words);
}

// The finds of the four article rules, in table order.
QStringList garticleFinds(const GrammarVerse &verse)
{
    // The expected lists follow this order of ids, and within one id the matcher's own order. An
    // unknown id gives no matches, so a misspelt one would look just like a rule that stays
    // silent.
    QStringList finds;
    for (const char *id : {"greek.article-repeated", "greek.article-participle", "greek.article-second", "greek.article-pronoun"}) {
        finds.append(grammarRuleFinds(id, verse));
    }
    return finds;
}

// The word comes in by value, so the shared constant keeps its own raw form; number, tag and gloss
// carry over. Only the pointer is stored, so `raw` must outlive the word, as a literal does.
GrammarFixtureWord garticleRaw(GrammarFixtureWord word, const char *raw)
{
    word.raw = raw;
    return word;
}

// After the part of speech, the tag gives case, number and gender: T-ASM is an accusative singular
// masculine article. The cases about agreement rest on these letters, so changing a tag here can
// change what several verses in the table test.
const GrammarFixtureWord kGarticleTheAcc{"τὸν", "G3588", "T-ASM", "the"};
const GrammarFixtureWord kGarticleTheNeuterAcc{"τὸ", "G3588", "T-ASN", "the"};
const GrammarFixtureWord kGarticleTheGen{"τοῦ", "G3588", "T-GSM", "the"};
const GrammarFixtureWord kGarticleThe{"ὁ", "G3588", "T-NSM", "the"};
const GrammarFixtureWord kGarticleTheyThe{"οἱ", "G3588", "T-NPM", "the"};
const GrammarFixtureWord kGarticleFather{"πατέρα", "G3962", "N-ASM", "father"};
const GrammarFixtureWord kGarticleSon{"υἱὸν", "G5207", "N-ASM", "son"};
const GrammarFixtureWord kGarticleSpirit{"πνεῦμα", "G4151", "N-ASN", "spirit"};
const GrammarFixtureWord kGarticleHoly{"ἅγιον", "G0040", "A-ASM", "holy"};
const GrammarFixtureWord kGarticleAnd{"καὶ", "G2532", "CONJ", "and"};
const GrammarFixtureWord kGarticleBelieving{"πιστεύων", "G4100", "V-PAP-NSM", "believing"};
const GrammarFixtureWord kGarticleComing{"ἐρχόμενος", "G2064", "V-PNP-NSM", "coming"};
const GrammarFixtureWord kGarticleNot{"μὴ", "G3361", "PRT-N", "not"};
const GrammarFixtureWord kGarticleIn{"ἐν", "G1722", "PREP", "in"};
const GrammarFixtureWord kGarticleHeavens{"οὐρανοῖς", "G3772", "N-DPM", "heavens"};
// N-PRI gives neither case nor number, so this noun cannot be compared with an article in the
// usual way.
const GrammarFixtureWord kGarticleAbraham{"Ἀβραὰμ", "G0011", "N-PRI", "Abraham"};
const GrammarFixtureWord kGarticleWord{"λόγος", "G3056", "N-NSM", "word"};
const GrammarFixtureWord kGarticleWordGen{"λόγου", "G3056", "N-GSM", "word"};
const GrammarFixtureWord kGarticleShepherd{"ποιμὴν", "G4166", "N-NSM", "shepherd"};
const GrammarFixtureWord kGarticleGood{"καλός", "G2570", "A-NSM", "good"};
const GrammarFixtureWord kGarticleGoodGen{"καλοῦ", "G2570", "A-GSM", "good"};
const GrammarFixtureWord kGarticleSays{"λέγει", "G3004", "V-PAI-3S", "says"};
const GrammarFixtureWord kGarticleSaid{"εἶπεν", "G2036", "V-2AAI-3S", "said"};
const GrammarFixtureWord kGarticleBut{"δὲ", "G1161", "CONJ", "but"};
const GrammarFixtureWord kGarticleIndeed{"μὲν", "G3303", "PRT", "indeed"};
const GrammarFixtureWord kGarticleJesus{"Ἰησοῦς", "G2424", "N-NSM-P", "Jesus"};
const GrammarFixtureWord kGarticleAnswering{"ἀποκριθεὶς", "G0611", "V-ADP-NSM", "answering"};
const GrammarFixtureWord kGarticleToThem{"αὐτοῖς", "G0846", "P-DPM", "to them"};

} // namespace

// The limits are tested on both sides. With the article at 0, a participle at 5 is found and one
// at 6 is not. With the particle at 1, a verb at 4 is found and one at 5 is not.
TEST(GreekArticleRules, TableOfVerses)
{
    const GarticleWords fatherAndSon{kGarticleTheAcc, kGarticleFather, kGarticleAnd, kGarticleTheAcc, kGarticleSon};
    // For the repeated article, the two articles must share their case but not their gender: τὸν
    // and τὸ pair up, τὸν and τοῦ do not. In a chain, one noun can serve twice: words 3 and 4 end
    // the first match and begin the second. An adjective may stand between article and noun, a
    // preposition may not, and a comma on the first noun breaks the pair.
    const struct
    {
        const char *what;
        // A participle loses its match when the article belongs to a noun instead. In ὁ μὴ
        // ἐρχόμενος λόγος the article goes with λόγος, so nothing is found; a second ὁ before
        // λόγος gives that noun its own article and the match returns, while a τοῦ there does not
        // help. A participle right after the article matches whatever noun follows. A noun just
        // before the article blocks the match if it agrees, since the article then continues that
        // noun.
        GarticleWords words;
        // Each entry is a rule id with the indexes of the matched words. An empty list says that
        // none of the four rules fires, not just the one the case is about. For the pronoun rule
        // the indexes stop at the particle: the verb is needed for a match but is no part of it.
        QStringList finds;
    } cases[] = {
        // Two nouns, each with its own article.
        {"an article before each noun", fatherAndSon, {"greek.article-repeated:0,1,2,3,4"}},
        {"an adjective before the first noun",
            {kGarticleTheAcc, kGarticleHoly, kGarticleFather, kGarticleAnd, kGarticleTheAcc, kGarticleSon},
            {"greek.article-repeated:0,1,2,3,4,5"}},
        {"the same noun twice", {kGarticleTheAcc, kGarticleFather, kGarticleAnd, kGarticleTheAcc, kGarticleFather}, {}},
        {"a comma on the first noun",
            {kGarticleTheAcc, garticleRaw(kGarticleFather, "πατέρα\\,"), kGarticleAnd, kGarticleTheAcc, kGarticleSon}, {}},
        {"a sentence end on the first noun",
            {kGarticleTheAcc, garticleRaw(kGarticleFather, "πατέρα\\."), kGarticleAnd, kGarticleTheAcc, kGarticleSon}, {}},
        {"a second article of another case", {kGarticleTheAcc, kGarticleFather, kGarticleAnd, kGarticleTheGen, kGarticleSon}, {}},
        {"three nouns in a chain",
            {kGarticleTheAcc, kGarticleFather, kGarticleAnd, kGarticleTheAcc, kGarticleSon, kGarticleAnd, kGarticleTheNeuterAcc,
                kGarticleSpirit},
            {"greek.article-repeated:0,1,2,3,4", "greek.article-repeated:3,4,5,6,7"}},
        {"a word between article and noun that is no adjective",
            {kGarticleTheAcc, kGarticleIn, kGarticleFather, kGarticleAnd, kGarticleTheAcc, kGarticleSon}, {}},

        // An article that makes a participle a noun.
        {"article and participle", {kGarticleThe, kGarticleBelieving}, {"greek.article-participle:0,1"}},
        {"an article right after an agreeing noun", {kGarticleWord, kGarticleThe, kGarticleBelieving}, {}},
        {"an article after a noun of another case", {kGarticleWordGen, kGarticleThe, kGarticleBelieving}, {"greek.article-participle:1,2"}},
        {"a negative between", {kGarticleThe, kGarticleNot, kGarticleBelieving}, {"greek.article-participle:0,1,2"}},
        {"a phrase between", {kGarticleThe, kGarticleIn, kGarticleHeavens, kGarticleBelieving}, {"greek.article-participle:0,1,2,3"}},
        {"a noun without a number right after the article", {kGarticleThe, kGarticleAbraham, kGarticleBelieving}, {}},
        {"a noun without a number further on", {kGarticleThe, kGarticleIn, kGarticleAbraham, kGarticleBelieving},
            {"greek.article-participle:0,1,2,3"}},
        {"an agreeing noun between", {kGarticleThe, kGarticleWord, kGarticleBelieving}, {}},
        {"a verb between", {kGarticleThe, kGarticleSays, kGarticleBelieving}, {}},
        {"a comma on the article", {garticleRaw(kGarticleThe, "ὁ\\,"), kGarticleBelieving}, {}},
        {"a comma before the participle", {kGarticleThe, kGarticleIn, garticleRaw(kGarticleHeavens, "οὐρανοῖς\\,"), kGarticleBelieving},
            {}},
        {"a sentence end on the article", {garticleRaw(kGarticleThe, "ὁ\\."), kGarticleBelieving}, {}},
        {"the participle five words on", {kGarticleThe, kGarticleIn, kGarticleIn, kGarticleIn, kGarticleIn, kGarticleBelieving},
            {"greek.article-participle:0,1,2,3,4,5"}},
        {"the participle six words on", {kGarticleThe, kGarticleIn, kGarticleIn, kGarticleIn, kGarticleIn, kGarticleIn, kGarticleBelieving},
            {}},
        {"a noun after that article and participle describe", {kGarticleThe, kGarticleNot, kGarticleComing, kGarticleWord}, {}},
        {"a noun after, with the participle right after the article", {kGarticleThe, kGarticleComing, kGarticleWord},
            {"greek.article-participle:0,1"}},
        {"a noun after with its own agreeing article", {kGarticleThe, kGarticleNot, kGarticleComing, kGarticleThe, kGarticleWord},
            {"greek.article-participle:0,1,2"}},
        {"a noun after with an article that does not agree", {kGarticleThe, kGarticleNot, kGarticleComing, kGarticleTheGen, kGarticleWord},
            {}},
        {"a verb ends the look for a noun after", {kGarticleThe, kGarticleNot, kGarticleComing, kGarticleSays, kGarticleWord},
            {"greek.article-participle:0,1,2"}},

        // A second article before an adjective.
        {"noun, article, adjective", {kGarticleThe, kGarticleShepherd, kGarticleThe, kGarticleGood}, {"greek.article-second:0,1,2,3"}},
        {"an article after its noun never makes a participle a noun", {kGarticleThe, kGarticleShepherd, kGarticleThe, kGarticleBelieving},
            {}},
        {"a second article and adjective that do not agree", {kGarticleThe, kGarticleShepherd, kGarticleTheGen, kGarticleGoodGen}, {}},

        // The article as a pronoun.
        {"the article with δέ and a verb", {kGarticleThe, kGarticleBut, kGarticleSaid}, {"greek.article-pronoun:0,1"}},
        {"the article with μέν", {kGarticleTheyThe, kGarticleIndeed, kGarticleSaid}, {"greek.article-pronoun:0,1"}},
        {"a nominative noun after the particle", {kGarticleThe, kGarticleBut, kGarticleJesus, kGarticleSaid}, {}},
        {"a nominative participle after the particle", {kGarticleThe, kGarticleBut, kGarticleAnswering, kGarticleSaid}, {}},
        {"several verbs after the particle", {kGarticleThe, kGarticleBut, kGarticleToThem, kGarticleSays, kGarticleSaid},
            {"greek.article-pronoun:0,1"}},
        {"the verb three words after the particle", {kGarticleThe, kGarticleBut, kGarticleToThem, kGarticleToThem, kGarticleSays},
            {"greek.article-pronoun:0,1"}},
        {"the verb four words after the particle",
            {kGarticleThe, kGarticleBut, kGarticleToThem, kGarticleToThem, kGarticleToThem, kGarticleSays}, {}},
        {"a sentence end before the verb", {kGarticleThe, kGarticleBut, garticleRaw(kGarticleToThem, "αὐτοῖς\\."), kGarticleSays}, {}},
        {"a genitive article", {kGarticleTheGen, kGarticleBut, kGarticleSays}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(garticleFinds(garticleVerse(c.words)), c.finds) << c.what;
    }
}

TEST(GreekArticleRules, SlotsNotesAndRoles)
{
    // at(0) needs at least one match. The same words appear in the table above with one find, so a
    // matcher that stops finding them shows up there as a plain failed comparison.
    const GrammarMatch repeated = grammarRuleMatches("greek.article-repeated",
        garticleVerse({kGarticleTheAcc, kGarticleHoly, kGarticleFather, kGarticleAnd, kGarticleTheAcc, kGarticleSon}))
                                      .at(0);
    // The adjective, word 1, shares the slot of the first noun, but gets no note of its own below,
    // and the match's note quotes “father” without “holy”.
    EXPECT_EQ(grammarSlotLines(repeated), (QStringList{"ARTICLE:0", "NOUN 1:1,2", "AND:3", "ARTICLE:4", "NOUN 2:5"}));
    EXPECT_EQ(repeated.note, QString::fromUtf8("“father” and “son” each have their own article: named one by one."));
    EXPECT_EQ(repeated.wordNotes,
        (QMap<int, QString>{{0, "the first article"}, {2, "the first noun"}, {3, QString::fromUtf8("the “and”")}, {4, "the second article"},
            {5, "the second noun"}}));
    // This rule fills in neither checks nor a strength; its matches rest on the words alone.
    EXPECT_TRUE(repeated.checks.isEmpty());
    EXPECT_EQ(repeated.strength, std::nullopt);

    const GrammarMatch between
        = grammarRuleMatches("greek.article-participle", garticleVerse({kGarticleThe, kGarticleIn, kGarticleHeavens, kGarticleBelieving}))
              .at(0);
    // The middle slot takes in the whole stretch between article and participle, here words 1 and
    // 2, and each of them gets the same word note.
    EXPECT_EQ(grammarSlotLines(between), (QStringList{"ARTICLE:0", "GOES WITH IT:1,2", "PARTICIPLE:3"}));
    // The note is put together from parts: who the participle stands for, chosen by voice, then
    // the glosses of the words between, then a sentence for the tense. Changing the wording of one
    // part affects the notes of the other participle cases below too.
    EXPECT_EQ(between.note,
        QString::fromUtf8("With its article, “believing” works as a noun: the one, or ones, doing it; “in heavens”, set between them, "
                          "goes with it. A present participle: the action is going on or habitual, or it is simply the act that marks "
                          "them out; the context shows which."));
    EXPECT_EQ(between.wordNotes,
        (QMap<int, QString>{
            {0, "the article"}, {1, "goes with the participle"}, {2, "goes with the participle"}, {3, "the participle used as a noun"}}));

    // The voice chooses the doer or the one it is done to; the tense adds its sentence.
    const struct
    {
        // After "V-" come tense, voice and mood, so V-APP is an aorist passive participle. The
        // gloss is the same for all four words, which leaves the tag as the only cause of a
        // different note. The passive gives “it is done to”; the middle V-RMP reads as “doing it”,
        // like the active. V-LAP has no sentence for its tense, so its note ends after the first
        // part.
        const char *morph;
        const char *note;
    } voices[] = {
        {"V-APP-NSM",
            "With its article, “called” works as a noun: the one, or ones, it is done to. An aorist participle: the action is seen "
            "whole, as a simple fact, most often one already done."},
        {"V-RMP-NSM",
            "With its article, “called” works as a noun: the one, or ones, doing it. A perfect participle: the action is done "
            "and its result stands."},
        {"V-FAP-NSM",
            "With its article, “called” works as a noun: the one, or ones, doing it. A future participle: the action is still "
            "to come."},
        {"V-LAP-NSM", "With its article, “called” works as a noun: the one, or ones, doing it."},
    };
    for (const auto &v : voices) {
        const GrammarMatch match
            = grammarRuleMatches("greek.article-participle", garticleVerse({kGarticleThe, {"κληθείς", "G2564", v.morph, "called"}})).at(0);
        EXPECT_EQ(match.note, QString::fromUtf8(v.note)) << v.morph;
        // With nothing between article and participle there is no middle slot at all, rather than
        // an empty one, and the note has no “set between them”.
        EXPECT_EQ(grammarSlotLines(match), (QStringList{"ARTICLE:0", "PARTICIPLE:1"})) << v.morph;
    }

    const GrammarMatch second
        = grammarRuleMatches("greek.article-second", garticleVerse({kGarticleThe, kGarticleShepherd, kGarticleThe, kGarticleGood})).at(0);
    // The first article sits in the noun's slot, so ARTICLE means the second one, at 2.
    EXPECT_EQ(grammarSlotLines(second), (QStringList{"NOUN:0,1", "ARTICLE:2", "ADJECTIVE:3"}));
    EXPECT_EQ(second.note, QString::fromUtf8("“shepherd”, then “good” with its own article: a stress on the description."));
    // The first article has no part of its own.
    EXPECT_EQ(second.wordNotes, (QMap<int, QString>{{1, "the noun"}, {2, "the second article"}, {3, "the adjective it stresses"}}));

    const GrammarMatch pronoun
        = grammarRuleMatches("greek.article-pronoun", garticleVerse({kGarticleTheyThe, kGarticleIndeed, kGarticleSaid})).at(0);
    // The slot is labelled δέ even though the particle here is μέν. The note below quotes the
    // forms as they stand in the verse, “οἱ μὲν”, and not their glosses.
    EXPECT_EQ(grammarSlotLines(pronoun), (QStringList{"ARTICLE:0", QString::fromUtf8("δέ:1")}));
    EXPECT_EQ(pronoun.note, QString::fromUtf8("“οἱ μὲν” stands for someone already in the story: “but he”, or “and they”."));
    EXPECT_EQ(pronoun.wordNotes, (QMap<int, QString>{{0, "the article standing for a person"}}));
}

TEST(GreekArticleRules, OnTheGeneratedGreekText)
{
    // The first verse decides whether the text is there at all. Once it has been found, a missing
    // verse from John is a failure and not a reason to skip; the ASSERT lines also keep an empty
    // optional from being dereferenced.
    const std::optional<GrammarVerse> commission = generatedGrammarVerse("matthew", 28, 19, false);
    if (!commission) {
        GTEST_SKIP() << "the tagged Greek text was not generated";
    }
    // A chain as in the table: τοῦ υἱοῦ closes the first match and opens the second, and the
    // second takes in the adjective before its noun.
    EXPECT_EQ(grammarFormsFound(GrammarReading::of(*commission), "greek.article-repeated"),
        grammarTexts({"τοῦ πατρὸς καὶ τοῦ υἱοῦ", "τοῦ υἱοῦ καὶ τοῦ ἁγίου πνεύματος"}));

    const std::optional<GrammarVerse> believing = generatedGrammarVerse("john", 3, 16, false);
    ASSERT_TRUE(believing);
    EXPECT_EQ(grammarFormsFound(GrammarReading::of(*believing), "greek.article-participle"), grammarTexts({"ὁ πιστεύων"}));

    const std::optional<GrammarVerse> shepherd = generatedGrammarVerse("john", 10, 11, false);
    ASSERT_TRUE(shepherd);
    const GrammarReading shepherdReading = GrammarReading::of(*shepherd);
    // The test asks only that this match is among those found, since the verse may give others; on
    // failure the message lists them all.
    EXPECT_TRUE(grammarFormsFound(shepherdReading, "greek.article-second").contains(QString::fromUtf8("ὁ ποιμὴν ὁ καλός")))
        << grammarFormsFound(shepherdReading, "greek.article-second").join(QLatin1String(" | ")).toStdString();

    const std::optional<GrammarVerse> food = generatedGrammarVerse("john", 4, 32, false);
    ASSERT_TRUE(food);
    // The verb that follows in the verse is not part of the match, so the shown forms are just the
    // article and the particle.
    EXPECT_EQ(grammarFormsFound(GrammarReading::of(*food), "greek.article-pronoun"), grammarTexts({"ὁ δὲ"}));
}
