/*
 * Checks the Greek rules for participles and their main verbs, for “to be” with a participle, and
 * for a neuter plural subject with a singular verb. The participle and neuter-plural rules work
 * from structure facts, which gverbLinked and gverbNeuter attach to a verse by hand; the rule for
 * “to be” needs only words and tags. Positions in those facts are indexes into the shared word
 * lists, so the order of the lists is part of the tests. The last test reads generated text, where
 * only the rule for “to be” is expected to find something.
 */
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "grammar_verse_fixture.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using GverbWords = QList<GrammarFixtureWord>;

// καὶ πορευθέντες μαθητεύσατε … λέγων ἦλθεν …, one participle of each tense and its
// possible main verbs, as verse 2:5.
const GverbWords kGverbLinkWords{
    {"καὶ", "G2532", "CONJ", "and"},
    {"πορευθέντες", "G4198", "V-AOP-NPM", "having gone"},
    {"μαθητεύσατε", "G3100", "V-AAM-2P", "make disciples"},
    {"λέγων", "G3004", "V-PAP-NSM", "saying"},
    {"ἦλθεν", "G2064", "V-2AAI-3S", "came"},
    {"γεγραμμένον", "G1125", "V-RPP-NSN", "having been written"},
    {"μέλλοντα", "G3195", "V-FAP-APN", "going to be"},
    {"ἄγοντες", "G0071", "", "leading"},
};
// gverbHere puts these numbers into a link and gverbLinked into the verse; their agreement is what
// places a main verb in this verse. The tests below write the neighbouring verses out as 2:4, 2:6,
// 1:30 and 3:1, so a change here has to be carried through to them.
constexpr int kGverbChapter = 2;
constexpr int kGverbVerse = 5;

// Structure is handed over in the constructor, so the words are taken out of a fixture verse and
// put into a new one. Link positions are passed on unchecked, which lets rows name words that do
// not exist.
GrammarVerse gverbLinked(const QList<ParticipleLink> &links, const GverbWords &words = kGverbLinkWords)
{
    VerseStructure structure;
    structure.participleLinks = links;
    return GrammarVerse(kGverbChapter, kGverbVerse, false, structure, grammarFixtureVerse(false, words).words);
}

// A link to a verb of this verse.
ParticipleLink gverbHere(int participle, int mainVerb, bool handChecked = false)
{
    // Form and gloss stay empty because the main verb is a word of this verse and can be quoted
    // from there.
    return ParticipleLink{participle, kGverbChapter, kGverbVerse, mainVerb, {}, {}, handChecked};
}

// A link to a verb of another verse, with the main verb's stored form and gloss.
ParticipleLink gverbThere(int participle, int chapter, int verse, const char *gloss = "he said,")
{
    // The main verb's position, 3, counts in the other verse. In this one 3 is λέγων, so looking
    // it up here would quote the wrong word. The default gloss ends in a comma that the expected
    // quotes drop: “he said,” becomes “he said”.
    return ParticipleLink{participle, chapter, verse, 3, QString::fromUtf8("εἶπεν"), QString::fromUtf8(gloss), false};
}

// Joining both rules shows that a participle claimed by one is not claimed by the other too. Finds
// of the main-verb rule come first, so links for 5, 1 and 3 come out as 5, 3 and then 1, which
// belongs to the command rule.
QStringList gverbParticipleFinds(const GrammarVerse &verse)
{
    return grammarRuleFinds("greek.participle-main-verb", verse) + grammarRuleFinds("greek.participle-command", verse);
}

// The number in the verb's tag has to fit the participle's: 3S goes with διδάσκων in NSM, and 2P
// below with σεσῳσμένοι in NPM.
const GrammarFixtureWord kGverbWas{"ἦν", "G1510", "V-IAI-3S", "was"};
const GrammarFixtureWord kGverbYouAre{"ἐστε", "G1510", "V-PAI-2P", "you are"};
const GrammarFixtureWord kGverbToBe{"εἶναι", "G1510", "V-PAN", "to be"};
const GrammarFixtureWord kGverbBeing{"ὤν", "G1510", "V-PAP-NSM", "being"};
// The same word as kGverbWas, but with no tag there is no telling that it is finite or what number
// it has, so it must not start a match.
const GrammarFixtureWord kGverbUntagged{"ἦν", "G1510", "", "was"};
const GrammarFixtureWord kGverbTeaching{"διδάσκων", "G1321", "V-PAP-NSM", "teaching"};
// Differs from διδάσκων in case, and the plural below differs in number. Each breaks one
// condition, so a row that fails points at the condition concerned.
const GrammarFixtureWord kGverbTeachingAcc{"διδάσκοντα", "G1321", "V-PAP-ASM", "teaching"};
const GrammarFixtureWord kGverbTeachingPl{"διδάσκοντες", "G1321", "V-PAP-NPM", "teaching"};
const GrammarFixtureWord kGverbSaved{"σεσῳσμένοι", "G4982", "V-RPP-NPM", "having been saved"};
const GrammarFixtureWord kGverbSays{"λέγει", "G3004", "V-PAI-3S", "says"};
const GrammarFixtureWord kGverbThe{"ὁ", "G3588", "T-NSM", "the"};
const GrammarFixtureWord kGverbIn{"ἐν", "G1722", "PREP", "in"};
const GrammarFixtureWord kGverbTemple{"ἱερῷ", "G2411", "N-DSN", "temple"};

// τὰ πρόβατα … ἀκούει, with a pronoun and a second neuter noun for the subjects to name.
const GverbWords kGverbNeuterWords{
    {"τὰ", "G3588", "T-NPN", "the"},
    {"πρόβατα", "G4263", "N-NPN", "sheep"},
    {"ἀκούει", "G0191", "V-PAI-3S", "hears"},
    {"αὐτοῦ", "G0846", "P-GSM", "of him"},
    {"ἔργα", "G2041", "N-NPN", "works"},
};

// An entry names positions only, with no chapter or verse, so the 1:1 given here has no bearing on
// which words it means.
GrammarVerse gverbNeuter(const QList<NeuterPluralSubject> &entries)
{
    VerseStructure structure;
    structure.neuterPluralSubjects = entries;
    return GrammarVerse(1, 1, false, structure, grammarFixtureVerse(false, kGverbNeuterWords).words);
}

} // namespace

TEST(GreekVerbRules, ParticipleLinks)
{
    // The positions point into kGverbLinkWords: 1 is the aorist participle, 2 the aorist command,
    // 3 the present participle and 4 the indicative. Of these pairs only 1 with 2 goes to the
    // command rule; 3 with 2 and 1 with 4 go to the main-verb rule. A find lists its positions in
    // verse order, so participle 3 with verb 2 reads 2,3.
    const struct
    {
        const char *what;
        QList<ParticipleLink> links;
        // A main verb in another verse has no position here, so its find names the participle
        // alone. Such a link still settles the matter: participle 3 linked to 2:4 keeps that verb,
        // although a later link offers verb 4 of this verse.
        QStringList finds;
    } cases[] = {
        {"no links", {}, {}},
        {"a present participle and its verb", {gverbHere(3, 4)}, {"greek.participle-main-verb:3,4"}},
        {"an aorist participle with an aorist command", {gverbHere(1, 2)}, {"greek.participle-command:1,2"}},
        {"an aorist participle with an aorist indicative", {gverbHere(1, 4)}, {"greek.participle-main-verb:1,4"}},
        {"a present participle with an aorist command", {gverbHere(3, 2)}, {"greek.participle-main-verb:2,3"}},
        {"the command in another verse", {gverbThere(1, 2, 6)}, {"greek.participle-main-verb:1"}},
        {"the participle's position has no word", {gverbHere(40, 4)}, {}},
        // The first link decides for its participle, even when it serves the other rule.
        {"two links, the first not a command", {gverbHere(1, 4), gverbHere(1, 2)}, {"greek.participle-main-verb:1,4"}},
        {"two links, the first a command", {gverbHere(1, 2), gverbHere(1, 4)}, {"greek.participle-command:1,2"}},
        {"a link checked by hand goes after the trees'", {gverbHere(1, 2, true), gverbHere(1, 4)}, {"greek.participle-main-verb:1,4"}},
        {"the trees' links keep their order", {gverbHere(3, 2, true), gverbHere(3, 4), gverbHere(3, 2)},
            {"greek.participle-main-verb:3,4"}},
        // A main verb of this verse that cannot be placed leaves the participle free.
        {"an unplaced main verb, then a command", {gverbHere(1, 40), gverbHere(1, 2)}, {"greek.participle-command:1,2"}},
        {"a main verb of another verse is not placed here", {gverbThere(3, 2, 4), gverbHere(3, 4)}, {"greek.participle-main-verb:3"}},
        {"each participle with its own link", {gverbHere(5, 4), gverbHere(1, 2), gverbHere(3, 4)},
            {"greek.participle-main-verb:4,5", "greek.participle-main-verb:3,4", "greek.participle-command:1,2"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(gverbParticipleFinds(gverbLinked(c.links)), c.finds) << c.what;
    }

    // Without structure facts neither rule finds anything.
    EXPECT_EQ(gverbParticipleFinds(grammarFixtureVerse(false, kGverbLinkWords, kGverbChapter, kGverbVerse)), QStringList());
}

TEST(GreekVerbRules, ParticipleSlotsChecksAndNotes)
{
    const GrammarMatch command = grammarRuleMatches("greek.participle-command", gverbLinked({gverbHere(1, 2)})).at(0);
    EXPECT_EQ(grammarSlotLines(command), (QStringList{"PARTICIPLE:1", "MAIN VERB:2"}));
    // The participle is quoted by its form and the main verb by its gloss. The order matters to
    // the test on other verses, which reads the main verb's line as checks.at(1).
    EXPECT_EQ(grammarCheckLines(command),
        grammarTexts({"+ A participle: πορευθέντες", "+ Its main verb, from the sentence’s structure: “make disciples”"}));
    EXPECT_EQ(command.note, QString::fromUtf8("“having gone” leans on the command “make disciples” and shares its force."));
    EXPECT_EQ(command.wordNotes, (QMap<int, QString>{{1, "the participle"}, {2, "the main verb"}}));
    EXPECT_EQ(command.strength, std::nullopt);

    // The main verb before the participle comes first.
    const GrammarMatch before = grammarRuleMatches("greek.participle-main-verb", gverbLinked({gverbHere(3, 2)})).at(0);
    EXPECT_EQ(grammarSlotLines(before), (QStringList{"MAIN VERB:2", "PARTICIPLE:3"}));

    // The time the participle's tense gives against its verb.
    const struct
    {
        // A position in kGverbLinkWords, with ἦλθεν at 4 as the verb throughout. The first letter
        // of the tag's verb part gives the tense: P in V-PAP, A in V-AOP, R in V-RPP, F in V-FAP.
        // Word 7 has an empty tag; the link is enough to make it a match, but with no tense to
        // read the note only says “it goes with it”.
        int participle;
        const char *note;
    } tenses[] = {
        {3, "“saying” leans on “came”: it runs alongside it."},
        {1, "“having gone” leans on “came”: it usually comes before it."},
        {5, "“having been written” leans on “came”: it is a state that results, alongside it."},
        {6, "“going to be” leans on “came”: it looks ahead from it."},
        {7, "“leading” leans on “came”: it goes with it."},
    };
    for (const auto &t : tenses) {
        const QList<GrammarMatch> matches = grammarRuleMatches("greek.participle-main-verb", gverbLinked({gverbHere(t.participle, 4)}));
        // ASSERT ends the test here if there is no match, because the next line takes the first
        // one.
        ASSERT_EQ(matches.size(), 1) << t.participle;
        EXPECT_EQ(matches.at(0).note, QString::fromUtf8(t.note));
    }

    // A link confirmed by hand adds its line.
    const GrammarMatch checked = grammarRuleMatches("greek.participle-main-verb", gverbLinked({gverbHere(3, 4, true)})).at(0);
    EXPECT_EQ(grammarCheckLines(checked),
        grammarTexts({"+ A participle: λέγων", "+ Its main verb, from the sentence’s structure: “came”",
            "+ Main verb checked by Vellumar for the KJV’s Greek, which MACULA’s trees do not cover"}));
}

TEST(GreekVerbRules, MainVerbInAnotherVerse)
{
    // What a match keeps of a verb outside its verse: the form, the gloss without its comma, and
    // the verse number.
    const GrammarOutsideWord said{QString::fromUtf8("εἶπεν"), QStringLiteral("he said"), 4};
    // Slots stand in the order of the text, which means comparing chapters before verses. 1:30
    // comes before 2:5 although 30 is greater than 5, and 3:1 comes after it although 1 is
    // smaller; going by verse number alone would turn both rows round. The quote gives the verse
    // number without the chapter.
    const struct
    {
        const char *what;
        ParticipleLink link;
        QList<GrammarSlot> grammarSlots;
        const char *quote;
    } cases[] = {
        {"the previous verse", gverbThere(3, 2, 4), {GrammarSlot{"MAIN VERB", {}, said}, GrammarSlot{"PARTICIPLE", {3}, std::nullopt}},
            "“he said” (verse 4)"},
        {"the next verse", gverbThere(3, 2, 6),
            {GrammarSlot{"PARTICIPLE", {3}, std::nullopt}, GrammarSlot{"MAIN VERB", {}, GrammarOutsideWord{said.form, said.gloss, 6}}},
            "“he said” (verse 6)"},
        {"the last verse of the chapter before", gverbThere(3, 1, 30),
            {GrammarSlot{"MAIN VERB", {}, GrammarOutsideWord{said.form, said.gloss, 30}}, GrammarSlot{"PARTICIPLE", {3}, std::nullopt}},
            "“he said” (verse 30)"},
        {"the first verse of the next chapter", gverbThere(3, 3, 1),
            {GrammarSlot{"PARTICIPLE", {3}, std::nullopt}, GrammarSlot{"MAIN VERB", {}, GrammarOutsideWord{said.form, said.gloss, 1}}},
            "“he said” (verse 1)"},
    };
    for (const auto &c : cases) {
        const QList<GrammarMatch> matches = grammarRuleMatches("greek.participle-main-verb", gverbLinked({c.link}));
        ASSERT_EQ(matches.size(), 1) << c.what;
        const GrammarMatch &match = matches.at(0);
        // In each expected pair the participle's slot has a position and no outside word, and the
        // main verb's slot has an outside word and no position.
        EXPECT_EQ(match.grammarSlots, c.grammarSlots) << c.what;
        EXPECT_EQ(
            match.note, QString::fromUtf8("“saying” leans on ") + QString::fromUtf8(c.quote) + QStringLiteral(": it runs alongside it."))
            << c.what;
        EXPECT_EQ(
            match.checks.at(1).text, QString::fromUtf8("Its main verb, from the sentence’s structure: ") + QString::fromUtf8(c.quote));
        // Only the participle is a word of this verse.
        EXPECT_EQ(match.wordNotes, (QMap<int, QString>{{3, "the participle"}})) << c.what;
    }

    // Without a stored gloss the outside word is quoted by its form.
    const GrammarMatch bare = grammarRuleMatches("greek.participle-main-verb", gverbLinked({gverbThere(3, 2, 4, "")})).at(0);
    // The form fills the gloss field as well, so there is text to quote even when no gloss was
    // stored.
    EXPECT_EQ(bare.grammarSlots.at(0).outside, (GrammarOutsideWord{QString::fromUtf8("εἶπεν"), QString::fromUtf8("εἶπεν"), 4}));

    // An aorist participle beside an aorist command across verses: the command's tag is not
    // here, so it is only a participle and its main verb. The reading keeps the match by its
    // outside word and sorts it by its participle.
    const GrammarVerse command = gverbLinked({ParticipleLink{1, 2, 6, 0, QString::fromUtf8("μαθητεύσατε"), "make disciples", false}});
    const GrammarReading reading = GrammarReading::of(command);
    QStringList participleRules;
    for (const GrammarMatch &match : reading.matches) {
        // The prefix covers both participle rules, so a command match would show up in the list
        // too and fail the comparison.
        if (match.rule.id.startsWith(QLatin1String("greek.participle"))) {
            participleRules.append(match.rule.id + QLatin1Char(':') + grammarSlotLines(match).join(QLatin1Char(' ')));
        }
    }
    // Nothing follows “MAIN VERB:” because that slot holds no position in this verse.
    EXPECT_EQ(participleRules, (QStringList{"greek.participle-main-verb:PARTICIPLE:1 MAIN VERB:"}));
    EXPECT_TRUE(reading.numbersFor(1).size() >= 1);
}

TEST(GreekVerbRules, Periphrastic)
{
    const GrammarFixtureWord in = kGverbIn;
    const GrammarFixtureWord temple = kGverbTemple;
    // The search reaches three words past a finite form of “to be”: with ἦν at 0, a participle at
    // 3 is found and one at 4 is not. It wants a nominative of the same number without an article
    // of its own, and gives up at another finite verb or at a sentence end on a word in between. A
    // sentence end on “to be” itself or on the participle does not matter.
    const struct
    {
        const char *what;
        GverbWords words;
        // Each “to be” takes the first participle that fits. In ἦν διδάσκων ἦν διδάσκων the pairs
        // are 0 with 1 and 2 with 3, and 0 is not paired with 3 as well.
        QStringList finds;
    } cases[] = {
        {"“was teaching”", {kGverbWas, kGverbTeaching}, {"greek.periphrastic:0,1"}},
        {"“you are saved”", {kGverbYouAre, kGverbSaved}, {"greek.periphrastic:0,1"}},
        {"the participle three words on", {kGverbWas, in, temple, kGverbTeaching}, {"greek.periphrastic:0,3"}},
        {"the participle four words on", {kGverbWas, in, temple, in, kGverbTeaching}, {}},
        {"a participle with its article", {kGverbWas, kGverbThe, kGverbTeaching}, {}},
        {"a participle not in the nominative", {kGverbWas, kGverbTeachingAcc}, {}},
        {"a participle of another number", {kGverbWas, kGverbTeachingPl}, {}},
        {"a sentence end before the participle", {kGverbWas, grammarFixtureRaw(temple, "ἱερῷ\\."), kGverbTeaching}, {}},
        {"“to be” ending a sentence still looks on", {grammarFixtureRaw(kGverbWas, "ἦν\\."), kGverbTeaching}, {"greek.periphrastic:0,1"}},
        {"a participle ending the sentence", {kGverbWas, grammarFixtureRaw(kGverbTeaching, "διδάσκων\\.")}, {"greek.periphrastic:0,1"}},
        {"a finite verb between", {kGverbWas, kGverbSays, kGverbTeaching}, {}},
        {"the infinitive “to be”", {kGverbToBe, kGverbTeaching}, {}},
        {"the participle “being”", {kGverbBeing, kGverbTeaching}, {}},
        {"“to be” without a tag", {kGverbUntagged, kGverbTeaching}, {}},
        {"the first participle is taken", {kGverbWas, kGverbTeaching, kGverbTeaching}, {"greek.periphrastic:0,1"}},
        {"each form of “to be”", {kGverbWas, kGverbTeaching, kGverbWas, kGverbTeaching},
            {"greek.periphrastic:0,1", "greek.periphrastic:2,3"}},
        {"“to be” last", {kGverbTeaching, kGverbWas}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(grammarRuleFinds("greek.periphrastic", grammarFixtureVerse(false, c.words)), c.finds) << c.what;
    }

    const GrammarMatch match = grammarRuleMatches("greek.periphrastic", grammarFixtureVerse(false, {kGverbYouAre, kGverbSaved})).at(0);
    EXPECT_EQ(grammarSlotLines(match), grammarTexts({"“TO BE”:0", "PARTICIPLE:1"}));
    // The quote sets an ellipsis between the two forms even when they are neighbours, as they are
    // here.
    EXPECT_EQ(match.note, QString::fromUtf8("“ἐστε … σεσῳσμένοι”: “having been saved” drawn out as a state."));
    EXPECT_EQ(match.wordNotes, (QMap<int, QString>{{0, QString::fromUtf8("“to be”")}, {1, "the participle"}}));
    EXPECT_TRUE(match.checks.isEmpty());
}

TEST(GreekVerbRules, NeuterPluralSubject)
{
    // An entry gives the verb's position and then those of its subject, in kGverbNeuterWords,
    // where the verb is 2. Positions without a word are dropped and the rest sorted, so 1, 99, 0
    // leaves 0 and 1. At least one noun must remain: 0 and 3, an article and a pronoun, give
    // nothing.
    const struct
    {
        const char *what;
        QList<NeuterPluralSubject> entries;
        // Finds keep the order of the entries, not of the words: the entry for 4 comes out before
        // the one for 0 and 1 because it is listed first.
        QStringList finds;
    } cases[] = {
        {"article and noun with their verb", {{2, {0, 1}}}, {"greek.neuter-plural:0,1,2"}},
        {"subject positions in any order, some without a word", {{2, {1, 99, 0}}}, {"greek.neuter-plural:0,1,2"}},
        {"a subject without a noun", {{2, {0, 3}}}, {}},
        {"a verb outside the verse", {{99, {0, 1}}}, {}},
        {"no subject word in the verse", {{2, {98, 99}}}, {}},
        {"each entry in its order", {{2, {4}}, {2, {0, 1}}}, {"greek.neuter-plural:2,4", "greek.neuter-plural:0,1,2"}},
        {"a repeated entry is found twice", {{2, {0, 1}}, {2, {0, 1}}}, {"greek.neuter-plural:0,1,2", "greek.neuter-plural:0,1,2"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(grammarRuleFinds("greek.neuter-plural", gverbNeuter(c.entries)), c.finds) << c.what;
    }
    EXPECT_EQ(grammarRuleFinds("greek.neuter-plural", grammarFixtureVerse(false, kGverbNeuterWords)), QStringList());

    // The note names the first noun of the subject; the reading keeps a repeat once.
    const GrammarVerse verse = gverbNeuter({{2, {4, 1, 0}}, {2, {0, 1, 4}}});
    // “First” goes by place in the verse. The entry lists 4, 1, 0, yet the note names πρόβατα at 1
    // and not ἔργα at 4.
    const GrammarMatch match = grammarRuleMatches("greek.neuter-plural", verse).at(0);
    EXPECT_EQ(grammarSlotLines(match), (QStringList{"SUBJECT:0,1,4", "VERB:2"}));
    EXPECT_EQ(match.note, QString::fromUtf8("“sheep” is plural and “hears” is singular: the things are taken as one whole."));
    EXPECT_EQ(match.wordNotes,
        (QMap<int, QString>{{0, "part of the plural subject"}, {1, "part of the plural subject"}, {2, "the singular verb"},
            {4, "part of the plural subject"}}));
    // The second entry has the same positions in another order, so one form is left. It runs in
    // verse order and skips αὐτοῦ at 3, which belongs to neither slot.
    EXPECT_EQ(grammarFormsFound(GrammarReading::of(verse), "greek.neuter-plural"), grammarTexts({"τὰ πρόβατα ἀκούει ἔργα"}));

    // A verb named among its own subject words is the verb.
    const GrammarMatch inside = grammarRuleMatches("greek.neuter-plural", gverbNeuter({{2, {1, 2}}})).at(0);
    // Position 2 is both the verb and one of the listed subject words. The map holds one note for
    // each position, so the verb's note has to replace “part of the plural subject”.
    EXPECT_EQ(inside.wordNotes.value(2), QStringLiteral("the singular verb"));
}

TEST(GreekVerbRules, OnTheGeneratedGreekText)
{
    // This verse stands for the generated text as a whole: if it cannot be loaded the test is
    // skipped, and if it can, the two verses further down must load as well.
    const std::optional<GrammarVerse> grace = generatedGrammarVerse("ephesians", 2, 8, false);
    if (!grace) {
        GTEST_SKIP() << "the tagged Greek text was not generated";
    }
    EXPECT_EQ(grammarFormsFound(GrammarReading::of(*grace), "greek.periphrastic"), grammarTexts({"ἐστε σεσῳσμένοι"}));

    // No Greek sentence structure is shipped, so the participle and neuter-plural rules are
    // silent on the real text, also in verses full of participles and neuter plurals.
    for (const auto &[book, chapter, verse] : {std::tuple{"titus", 2, 13}, std::tuple{"john", 10, 3}}) {
        const std::optional<GrammarVerse> real = generatedGrammarVerse(book, chapter, verse, false);
        ASSERT_TRUE(real) << book;
        const GrammarReading reading = GrammarReading::of(*real);
        for (const char *rule : {"greek.participle-main-verb", "greek.participle-command", "greek.neuter-plural"}) {
            // An empty list is the expected result, so a find that turns up is reported together
            // with its book and rule.
            EXPECT_EQ(grammarFormsFound(reading, rule), QStringList()) << book << ' ' << rule;
        }
    }
}
