/*
 * Checks the short notes that explain a word's form from its morphology tag, and the sense a Greek
 * preposition takes from the case of the words after it. The Greek and Hebrew tables compare whole
 * lists of notes, so their order counts as well as their wording. The preposition test asks about
 * different index lists within one verse built by hand. The last test puts a few of the same
 * questions to generated verses and is skipped when those are absent.
 */
#include "features/lexicon/application/grammar/grammar_form_notes.h"

#include "features/lexicon/application/grammar/grammar_verse.h"
#include "grammar_verse_fixture.h"

#include <gtest/gtest.h>

namespace {

// The notes are compared as whole sentences, so a change of wording in the notes has to be
// repeated here.
const char *const kFormAorist = "Aorist: the act as a whole, without saying how long; in the indicative, usually past.";
const char *const kFormConstruct = "Construct: bound to the next word and read with “of”; the pair is definite when that word is.";
const char *const kFormSequential = "Sequential imperfect: “and then…”, the main line of a story.";
const char *const kFormProsAccusative = "With the accusative πρός is “to” or “toward”; after “to be”, “with”.";

// The first word of a verse with the Strong's id.
std::optional<int> formNotesWordOf(const GrammarVerse &verse, const char *strong)
{
    // Scans in verse order and returns the word's own index field. The callers use it as a
    // position in words and greekTags, so they rely on that field being equal to the place in the
    // list.
    for (const GrammarWord &word : verse.words) {
        if (word.strong == QLatin1String(strong)) {
            return word.index;
        }
    }
    return std::nullopt;
}

} // namespace

TEST(GrammarFormNotes, GreekVerbsByTenseVoiceAndMood)
{
    struct GreekCase
    {
        const char *tag;
        QStringList notes;
    };
    // Notes come in the order tense, voice, mood: "V-PMM-2S" gives present, middle and imperative.
    // The active voice adds none, and the digit in "2AAS" changes nothing. Present, perfect and
    // aorist participles have a tense note of their own, while the future participle of
    // "V-FPP-NSM" keeps the plain future one.
    const GreekCase cases[] = {
        {"V-PAP-NSM", grammarTexts({"Present participle: an action going on or habitual; beside a main verb, at the same time as it."})},
        {"V-2AAS-1P", grammarTexts({kFormAorist, "Subjunctive: what may or should be."})},
        {"V-FPP-NSM", grammarTexts({"Future: what will happen.", "Passive: the subject is acted on."})},
        {"V-RPP-NSM", grammarTexts({"Perfect participle: a state that results from a finished act.", "Passive: the subject is acted on."})},
        {"V-AAP-NSM", grammarTexts({"Aorist participle: the act as a whole, usually before its main verb."})},
        {"V-PMM-2S",
            grammarTexts({"Present: action going on, or done again and again.", "Middle: the subject acts for, or on, itself.",
                "Imperative: a command or a request."})},
        {"V-IAI-3S", grammarTexts({"Imperfect: going on, or repeated, in the past."})},
        {"V-RAI-3S", grammarTexts({"Perfect: done, and the result stands."})},
        {"V-LAI-3S", grammarTexts({"Pluperfect: done, and its result stood, in the past."})},
        {"V-AAO-3S", grammarTexts({kFormAorist, "Optative: a wish, or a remote possibility."})},
        // Deponent and either-or voices say nothing; nor do the infinitive and indicative.
        {"V-PNI-3S", grammarTexts({"Present: action going on, or done again and again."})},
        {"V-AEN", grammarTexts({kFormAorist})},
        {"N-NSM", {}},
        {"PREP", {}},
        {"", {}},
    };
    for (const GreekCase &c : cases) {
        EXPECT_EQ(greekFormNotes(QString::fromUtf8(c.tag)), c.notes) << c.tag;
    }
}

TEST(GrammarFormNotes, HebrewStemFormConstructObjectAndDirection)
{
    struct HebrewCase
    {
        const char *tag;
        // The written form, in which a slash sets off a prefix or suffix from the word.
        const char *raw;
        const char *strong;
        QStringList notes;
    };
    // The stem note comes before the form note. The stem "q" adds none, and neither does the "o"
    // of "HVoi3ms", so those rows hold the form note alone. In "HC/Vqw3ms" the verb is read from
    // the piece behind the conjunction. The tag is not enough by itself: two rows share "HNcmsc",
    // and the one for H0369 gets no construct note.
    const HebrewCase cases[] = {
        {"HVNi3ms", "יִקָּרֵא", "H7121",
            grammarTexts({"Niphal: usually passive, or done to oneself.", "Imperfect: the act unfinished: future, repeated, or wished for."})},
        {"HVqp3ms", "בָּרָא", "H1254", grammarTexts({"Perfect: the act seen whole, most often past."})},
        {"HC/Vqw3ms", "וַ/יֹּאמֶר", "H0559", grammarTexts({kFormSequential})},
        {"HVpv2ms", "דַּבֵּר", "H1696",
            grammarTexts({"Piel: often makes the action stronger, or brings a state about.", "Imperative: a command."})},
        {"HVhq3ms", "וְ/הִשְׁקָה", "H8248",
            grammarTexts({"Hiphil: makes someone do or be.",
                "Sequential perfect: carries a command or a future on: “and you shall…”."})},
        {"HVtc", "הִתְהַלֵּךְ", "H1980",
            grammarTexts({"Hithpael: done to or for oneself, or again and again.", "Infinitive construct: the verb used as a noun: “to…”, “when…”."})},
        {"HVqa", "מוֹת", "H4191", grammarTexts({"Infinitive absolute: the bare idea of the verb."})},
        {"HVqsmsa", "בָּרוּךְ", "H1288", grammarTexts({"Passive participle: the state that results."})},
        {"HVoi3ms", "יְכוֹנֵן", "H3559", grammarTexts({"Imperfect: the act unfinished: future, repeated, or wished for."})},
        {"HNcmsc", "דְּבַר", "H1697", grammarTexts({kFormConstruct})},
        // Bound to a suffix, or the construct of "there is not": no "of".
        {"HNcmpc/Sp3ms", "דְּבָרָי/ו", "H1697", {}},
        {"HNcmsc", "אֵין", "H0369", {}},
        {"HTo", "אֵת", "H0853", grammarTexts({"אֵת marks a definite object; English leaves it out."})},
        {"HNcbsa/Sd", "אַרְצָ/ה", "H0776", grammarTexts({"The ending \u05BE\u05B8\u05D4 means “toward”."})},
        {"HNcmsa", "יוֹם", "H3117", {}},
        {"", "", "", {}},
    };
    for (const HebrewCase &c : cases) {
        EXPECT_EQ(hebrewFormNotes(QString::fromUtf8(c.tag), QString::fromUtf8(c.raw), QString::fromUtf8(c.strong)), c.notes) << c.tag;
    }
}

TEST(GrammarFormNotes, APrepositionTakesItsSenseFromTheCaseAfterIt)
{
    // This is a run of words rather than a sentence. The expectations pick words by index, counted
    // from 0 to 15, so a word inserted anywhere but at the end shifts the numbers they use.
    const GrammarVerse verse = grammarFixtureVerse(false,
        {{"διὰ", "G1223", "PREP"}, {"τοῦ", "G3588", "T-GSM"}, {"υἱοῦ", "G5207", "N-GSM"}, {"διὰ", "G1223", "PREP"},
            {"ὁ", "G3588", "T-NSM"}, {"ἐπὶ", "G1909", "PREP"}, {"καὶ", "G2532", "CONJ"}, {"γῇ", "G1093", "N-DSF"}, {"μετὰ", "G3326", "PREP"},
            {"ἐλθεῖν", "G2064", "V-2AAN"}, {"κατὰ", "G2596", "PREP"}, {"ἐν", "G1722", "PREP"}, {"ἀρχῇ", "G0746", "N-DSF"},
            {"πρὸς", "G4314", "PREP"}, {"σὺν", "G4862", "PREP"}, {"αὐτῷ", "G0846", "P-DSM"}});
    using Sense = std::optional<PrepositionSense>;
    // The expected answer when διά at 0 is followed by τοῦ and υἱοῦ, both genitive by their tags.
    const Sense diaGenitive = PrepositionSense{"genitive",
        QString::fromUtf8("With the genitive διά is “through”: through a place or a time, or by means of someone or something.")};
    EXPECT_EQ(prepositionSense(verse, 0, {0, 1, 2}), diaGenitive);
    // Words before the preposition are passed over.
    EXPECT_EQ(prepositionSense(verse, 3, {0, 1, 2, 3, 4}), Sense());
    // διά at 3 is the last word of this phrase. The genitive υἱοῦ at 2 stands before it and gives
    // no case.
    EXPECT_EQ(prepositionSense(verse, 3, {2, 3}), Sense());
    // καί at 6 carries no case and does not end the search, so γῇ at 7, tagged N-DSF, decides for
    // the dative.
    EXPECT_EQ(prepositionSense(verse, 5, {5, 6, 7}),
        (PrepositionSense{"dative", QString::fromUtf8("With the dative ἐπί is “on” or “at”: resting on a place, or on a fact as its ground.")}));
    // A verb, or another preposition, ends the search; so does the end of the phrase.
    EXPECT_EQ(prepositionSense(verse, 8, {8, 9, 2}), Sense());
    EXPECT_EQ(prepositionSense(verse, 10, {10, 11, 12}), Sense());
    EXPECT_EQ(prepositionSense(verse, 10, {10}), Sense());
    // A case the preposition does not take, and prepositions of one case only.
    EXPECT_EQ(prepositionSense(verse, 10, {10, 12}), Sense());
    EXPECT_EQ(prepositionSense(verse, 11, {11, 12}), Sense());
    // Just the listed words are looked at: the preposition at 14 stands between the two in the
    // verse, but it is not in the list and so does not end the search before αὐτῷ at 15.
    EXPECT_EQ(prepositionSense(verse, 13, {13, 15}),
        (PrepositionSense{"dative", QString::fromUtf8("With the dative πρός is “near”, “at”.")}));
    EXPECT_EQ(prepositionSense(verse, 14, {14, 15}), Sense());
    // Not a preposition, or an index outside the verse.
    EXPECT_EQ(prepositionSense(verse, 1, {1, 2}), Sense());
    // The verse has 16 words, so index 40 must give no sense instead of reading past the end.
    EXPECT_EQ(prepositionSense(verse, 40, {40, 2}), Sense());
    // A bad index inside the phrase is passed over and does not end the search: after 99 it goes
    // on to τοῦ at 1 and finds the genitive.
    EXPECT_EQ(prepositionSense(verse, 0, {0, 99, 1, 2}), diaGenitive);

    // The same words in a verse marked as Hebrew. The call that gave the genitive sense above now
    // gives none, since these senses belong to Greek alone.
    const GrammarVerse hebrew = GrammarVerse(1, 1, true, std::nullopt, verse.words);
    EXPECT_EQ(prepositionSense(hebrew, 0, {0, 1, 2}), Sense());
}

TEST(GrammarFormNotes, OnTheGeneratedTaggedText)
{
    const std::optional<GrammarVerse> john316 = generatedGrammarVerse("john", 3, 16, false);
    const std::optional<GrammarVerse> genesis13 = generatedGrammarVerse("genesis", 1, 3, true);
    const std::optional<GrammarVerse> john11 = generatedGrammarVerse("john", 1, 1, false);
    // The three verses are dereferenced below without another check, so one missing verse skips
    // the whole test.
    if (!john316 || !genesis13 || !john11) {
        GTEST_SKIP() << "the tagged text was not generated";
    }
    // ἠγάπησεν: an aorist active indicative.
    const std::optional<int> loved = formNotesWordOf(*john316, "G0025");
    ASSERT_TRUE(loved);
    EXPECT_EQ(john316->words.at(*loved).form, QString::fromUtf8("ἠγάπησεν"));
    // Just the tense speaks here: an active voice and an indicative mood add no note, which leaves
    // the list with one entry.
    EXPECT_EQ(greekFormNotes(john316->words.at(*loved).morph), grammarTexts({kFormAorist}));

    // וַיֹּאמֶר: "and" with a Qal sequential imperfect; the plain stem says nothing.
    const std::optional<int> said = formNotesWordOf(*genesis13, "H0559");
    ASSERT_TRUE(said);
    const GrammarWord &saidWord = genesis13->words.at(*said);
    EXPECT_EQ(saidWord.morph, "HC/Vqw3ms");
    EXPECT_EQ(hebrewFormNotes(saidWord.morph, saidWord.raw, saidWord.strong), grammarTexts({kFormSequential}));

    // Ἐν ἀρχῇ: ἐν takes the dative only, so its case adds no sense; πρὸς τὸν θεόν does.
    const std::optional<int> in = formNotesWordOf(*john11, "G1722");
    const std::optional<int> toward = formNotesWordOf(*john11, "G4314");
    // Both indexes are dereferenced in the lines that follow, so the test has to stop here if
    // either word is not found.
    ASSERT_TRUE(in && toward);
    // greekTags runs parallel to words, so the word after ἐν is one index on. Its dative is
    // confirmed first; the absent sense in the next check then comes from the preposition and not
    // from an unread case.
    EXPECT_EQ(john11->greekTags.at(*in + 1).nounCase, "D");
    EXPECT_EQ(prepositionSense(*john11, *in, {*in, *in + 1}), std::nullopt);
    // πρὸς τὸν θεόν stands as three neighbouring words, so the index of the preposition and the
    // next two make up the phrase.
    EXPECT_EQ(prepositionSense(*john11, *toward, {*toward, *toward + 1, *toward + 2}),
        (PrepositionSense{"accusative", QString::fromUtf8(kFormProsAccusative)}));
}
