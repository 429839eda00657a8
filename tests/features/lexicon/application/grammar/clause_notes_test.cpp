#include "features/lexicon/application/grammar/clause_notes.h"

#include "features/lexicon/application/grammar/grammar_reading.h"
#include "grammar_verse_fixture.h"

#include <gtest/gtest.h>

namespace {

const QString kNotesAorist = QStringLiteral("Aorist: the act as a whole, without saying how long; in the indicative, usually past.");
const QString kNotesDiaGenitive
    = QStringLiteral("With the genitive διά is “through”: through a place or a time, or by means of someone or something.");
const QString kNotesSequential = QStringLiteral("Sequential imperfect: “and then…”, the main line of a story.");
const QString kNotesObjectMarker = QStringLiteral("אֵת marks a definite object; English leaves it out.");

struct NotesVerse
{
    GrammarReading reading;
    VerseClauseCards cards;
};

NotesVerse notesOf(const GrammarVerse &verse, const char *clauses)
{
    NotesVerse shown{GrammarReading::withMatches(verse, {}), {}};
    shown.cards = VerseClauseCards::of(shown.reading, parseVerseClauses(QString::fromUtf8(clauses)));
    return shown;
}

} // namespace

TEST(ClauseNotes, VerbChipsInTheirOrder)
{
    struct ChipCase
    {
        const char *tag;
        QStringList chips;
    };
    const ChipCase cases[] = {
        {"V-AAI-3S", grammarTexts({"aorist", "active", "indicative", "3rd person", "singular"})},
        {"HC/Vqw3ms", grammarTexts({"Qal", "sequential imperfect", "3rd person", "masculine", "singular"})},
        {"V-PAP-NSM", grammarTexts({"present", "active", "participle", "nominative", "masculine", "singular"})},
        {"HVqc", grammarTexts({"Qal", "infinitive construct"})},
        {"HVhrmpa", grammarTexts({"Hiphil", "participle", "masculine", "plural"})},
        // A stem letter without a stem word: the chips begin with the verb form.
        {"HVXp3ms", grammarTexts({"perfect", "3rd person", "masculine", "singular"})},
        {"N-NSM", {}},
        {"HNcmsa", {}},
        {"CONJ", {}},
        {"", {}},
    };
    for (const ChipCase &c : cases) {
        EXPECT_EQ(clauseVerbChips(QString::fromUtf8(c.tag)), c.chips) << c.tag;
    }
}

TEST(ClauseNotes, GreekVerbsAndPrepositionsSayEachSentenceOncePerVerse)
{
    const GrammarVerse verse = grammarFixtureVerse(false,
        {{"ὁ", "G3588", "T-NSM"}, {"θεὸς", "G2316", "N-NSM"}, {"ἠγάπησεν", "G0025", "V-AAI-3S"}, {"τὸν", "G3588", "T-ASM"},
            {"κόσμον", "G2889", "N-ASM"}, {"διὰ", "G1223", "PREP"}, {"τοῦ", "G3588", "T-GSM"}, {"υἱοῦ", "G5207", "N-GSM"},
            {"καὶ", "G2532", "CONJ"}, {"ἔπεμψεν", "G3992", "V-AAI-3S"}, {"ἐν", "G1722", "PREP"}, {"ἀγάπῃ", "G0026", "N-DSF"},
            {"ἠγάπησεν", "G0025", "V-AAI-3S"}, {"ἀκούσας", "G0191", "V-AAP-NSM"}, {"διὰ", "G1223", "PREP"}, {"τοῦ", "G3588", "T-GSM"},
            {"λόγου", "G3056", "N-GSM"}});
    const NotesVerse shown = notesOf(verse, "s=0-1|v=2|o=3-4|adv=5-7;&8|v=9|adv=10-11;v=12,13|adv=14-16");
    const QList<QList<ClauseNote>> notes = clauseNotes(shown.reading, shown.cards);
    ASSERT_EQ(notes.size(), 3);

    // Nouns and articles get nothing; διά takes its sense from the genitive after it.
    EXPECT_EQ(notes.at(0),
        (QList<ClauseNote>{{2, grammarTexts({"aorist", "active", "indicative", "3rd person", "singular"}), {kNotesAorist}},
            {5, {"with the genitive"}, {kNotesDiaGenitive}}}));
    // The aorist sentence was said: the second verb keeps its chips alone; ἐν has no sense.
    EXPECT_EQ(notes.at(1), (QList<ClauseNote>{{9, grammarTexts({"aorist", "active", "indicative", "3rd person", "singular"}), {}}}));
    // The same form with the same tag is described once; a participle of a verb part is a
    // verb like any other; the same preposition sense is not said again.
    EXPECT_EQ(notes.at(2),
        (QList<ClauseNote>{{13, grammarTexts({"aorist", "active", "participle", "nominative", "masculine", "singular"}),
            {QStringLiteral("Aorist participle: the act as a whole, usually before its main verb.")}}}));

    // On its own the third card says everything of its words.
    const QList<ClauseNote> own = clauseOwnNotes(shown.reading, shown.cards.cards.at(2));
    ASSERT_EQ(own.size(), 3);
    EXPECT_EQ(own.at(0), (ClauseNote{12, grammarTexts({"aorist", "active", "indicative", "3rd person", "singular"}), {kNotesAorist}}));
    EXPECT_EQ(own.at(1).word, 13);
    EXPECT_EQ(own.at(2), (ClauseNote{14, {"with the genitive"}, {kNotesDiaGenitive}}));

    // No cards, no notes.
    EXPECT_TRUE(clauseNotes(shown.reading, VerseClauseCards{}).isEmpty());
}

TEST(ClauseNotes, HebrewWordsOutsideVerbPartsSayWhatTheirFormSays)
{
    const GrammarVerse verse = grammarFixtureVerse(true,
        {{"וַ/יַּרְא", "H7200", "HC/Vqw3ms"}, {"אֱלֹהִים", "H0430", "HNcmpa"}, {"אֶת", "H0853", "HTo"}, {"הָ/אוֹר", "H0216", "HTd/Ncbsa"},
            {"וְ/אֶת", "H0853", "HC/To"}, {"יֹשֵׁב", "H3427", "HVqrmsa"}, {"דְּבַר", "H1697", "HNcmsc"}, {"הָ/אָרְצָ/ה", "H0776", "HTd/Ncbsa/Sd"},
            {"וַ/יַּרְא", "H7200", "HC/Vqw3ms"}, {"וַ/יֹּאמֶר", "H0559", "HC/Vqw3ms"}});
    const NotesVerse shown = notesOf(verse, "v=0|s=1|o=2-4;s=5|p=6|adv=7;v=8,9");
    const QList<QList<ClauseNote>> notes = clauseNotes(shown.reading, shown.cards);
    ASSERT_EQ(notes.size(), 3);
    const QStringList sequentialChips = grammarTexts({"Qal", "sequential imperfect", "3rd person", "masculine", "singular"});

    // The second object marker would only repeat the first: it gets no note at all.
    EXPECT_EQ(notes.at(0), (QList<ClauseNote>{{0, sequentialChips, {kNotesSequential}}, {2, {}, {kNotesObjectMarker}}}));
    // A participle in a subject part says nothing.
    EXPECT_EQ(notes.at(1),
        (QList<ClauseNote>{
            {6, {}, {QStringLiteral("Construct: bound to the next word and read with “of”; the pair is definite when that word is.")}},
            {7, {}, {QStringLiteral("The ending \u05BE\u05B8\u05D4 means “toward”.")}}}));
    EXPECT_EQ(notes.at(2), (QList<ClauseNote>{{9, sequentialChips, {}}}));

    EXPECT_EQ(clauseOwnNotes(shown.reading, shown.cards.cards.at(2)),
        (QList<ClauseNote>{{8, sequentialChips, {kNotesSequential}}, {9, sequentialChips, {}}}));
}
