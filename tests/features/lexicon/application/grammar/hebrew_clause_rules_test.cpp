/*
 * Runs the Hebrew clause rules over short verses built by hand and pins which words each match
 * takes, how they are split into slots and what the notes say. Word constants go through the
 * fixture's verse() into finds() or matches(); the expected strings name a rule or a slot and then
 * zero-based word positions, as in “hebrew.pen:0,3”. The tables fix where a rule applies and where
 * it stays silent, and the single matches after them fix the wording. The last test repeats the
 * rules on real verses and is skipped when the tagged text has not been generated.
 */
#include "hebrew_rules_fixture.h"

#include <gtest/gtest.h>

using namespace HebrewRulesFixture;

namespace {

// A word is its pointed form, Strong's number, morphology tag and gloss. In a verb tag the letter
// after the stem gives the verb form: HVqi2ms is an imperfect, HVqj2ms a jussive, HVqh1cp a
// cohortative, HVqv2mp an imperative. A slash parts prefix from stem in form, tag and gloss alike.
const Word kClauseNot{"לֹא", "H3808", "HTn", "not"};
const Word kClauseDoNot{"אַל", "H0408", "HTn", "not"};
const Word kClauseLest{"פֶּן", "H6435", "HC", "lest"};
const Word kClauseBefore{"טֶרֶם", "H2962", "HD", "beginning"};
const Word kClauseThen{"אָז", "H0227", "HD", "then"};
const Word kClauseYouKill{"תִּרְצָח", "H7523", "HVqi2ms", "kill"};
const Word kClauseHeKills{"יִרְצַח", "H7523", "HVqi3ms", "kill"};
const Word kClauseYouSend{"תִּשְׁלַח", "H7971", "HVqj2ms", "send"};
const Word kClauseLetUsGo{"נֵלְכָה", "H3212", "HVqh1cp", "walk"};
const Word kClauseHand{"יָד", "H3027", "HNcbsa", "hand"};
// The trailing backslash and full stop mark a sentence end. Number, tag and gloss stay those of
// kClauseHand, so a different result comes from the mark alone.
const Word kClauseHandEnds{"יָד\\.", "H3027", "HNcbsa", "hand"};
const Word kClauseYouDie{"תָּמוּת\\.", "H4191", "HVqi2ms", "die"};
const Word kClauseKeep{"שִׁמְרוּ", "H8104", "HVqv2mp", "keep"};
const Word kClauseAndDo{"וַ/עֲשִׂיתֶם", "H6213", "HC/Vqv2mp", "and/make"};
const Word kClauseDo{"עֲשׂוּ", "H6213", "HVqv2mp", "make"};

} // namespace

TEST(HebrewClauseRules, AParticleAndTheVerbItGoverns)
{
    // Reach is counted in positions from the particle: פֶּן at 0 finds its verb at 3 but not at 4,
    // while טֶרֶם and אָז find theirs at 2 but not at 3. A sentence end on a word before the verb
    // cuts the search off; one on the verb itself does not, since the verb still stands inside the
    // sentence.
    const struct
    {
        const char *what;
        const char *rule;
        QList<Word> words;
        QStringList finds;
    } cases[] = {
        {"לֹא with a second-person imperfect", "hebrew.lo-imperfect", {kClauseNot, kClauseYouKill}, {"hebrew.lo-imperfect:0,1"}},
        {"לֹא with a third-person imperfect", "hebrew.lo-imperfect", {kClauseNot, kClauseHeKills}, {}},
        {"לֹא with a word between", "hebrew.lo-imperfect", {kClauseNot, kClauseHand, kClauseYouKill}, {}},
        {"אַל with a jussive", "hebrew.al-jussive", {kClauseDoNot, kClauseYouSend}, {"hebrew.al-jussive:0,1"}},
        {"אַל with an imperfect", "hebrew.al-jussive", {kClauseDoNot, kClauseHeKills}, {"hebrew.al-jussive:0,1"}},
        {"אַל with a cohortative", "hebrew.al-jussive", {kClauseDoNot, kClauseLetUsGo}, {"hebrew.al-jussive:0,1"}},
        {"אַל with a word without a verb form", "hebrew.al-jussive", {kClauseDoNot, kClauseHand}, {}},
        {"פֶּן with its imperfect three words on", "hebrew.pen", {kClauseLest, kClauseHand, kClauseHand, kClauseHeKills},
            {"hebrew.pen:0,3"}},
        {"פֶּן with its imperfect four words on", "hebrew.pen",
            {kClauseLest, kClauseHand, kClauseHand, kClauseHand, kClauseHeKills}, {}},
        {"פֶּן with a jussive", "hebrew.pen", {kClauseLest, kClauseYouSend}, {}},
        {"טֶרֶם reaches two words", "hebrew.terem", {kClauseBefore, kClauseHand, kClauseHeKills}, {"hebrew.terem:0,2"}},
        {"טֶרֶם does not reach three", "hebrew.terem", {kClauseBefore, kClauseHand, kClauseHand, kClauseHeKills}, {}},
        {"אָז reaches two words", "hebrew.az", {kClauseThen, kClauseHand, kClauseHeKills}, {"hebrew.az:0,2"}},
        {"אָז does not reach three", "hebrew.az", {kClauseThen, kClauseHand, kClauseHand, kClauseHeKills}, {}},
        {"a sentence end before the verb stops the search", "hebrew.pen", {kClauseLest, kClauseHandEnds, kClauseHeKills}, {}},
        {"a verb that ends the sentence is taken", "hebrew.pen", {kClauseLest, kClauseHand, kClauseYouDie}, {"hebrew.pen:0,2"}},
        {"the search stops at the verse's end", "hebrew.pen", {kClauseHand, kClauseLest}, {}},
        {"each particle on its own", "hebrew.lo-imperfect", {kClauseNot, kClauseYouKill, kClauseNot, kClauseYouKill},
            {"hebrew.lo-imperfect:0,1", "hebrew.lo-imperfect:2,3"}},
    };
    // EXPECT_EQ lets the loop go on after a failure, so the label is what tells the failing row
    // from the rest.
    for (const auto &c : cases) {
        EXPECT_EQ(finds(c.rule, verse(c.words)), c.finds) << c.what;
    }

    const GrammarMatch lest = matches("hebrew.pen", verse({kClauseLest, kClauseHand, kClauseYouDie})).at(0);
    EXPECT_EQ(slotLines(lest), (QStringList{"LEST:0", "VERB:2"}));
    // The sentence mark on the verb's form is dropped in the quotation. The ellipsis is fixed
    // wording: it stands for the skipped noun here, and also between the two neighbours in the לֹא
    // note below.
    EXPECT_EQ(lest.note, "“פֶּן … תָּמוּת”, “die”: “lest”: what must not happen.");
    // The keys are word positions. The whole map is compared, so a note on the skipped word 1
    // would fail.
    EXPECT_EQ(lest.wordNotes, (QMap<int, QString>{{0, "the word that sets the sense"}, {2, "the verb it governs"}}));
    EXPECT_TRUE(lest.checks.isEmpty());
    EXPECT_EQ(matches("hebrew.lo-imperfect", verse({kClauseNot, kClauseYouKill})).at(0).note,
        "“לֹא … תִּרְצָח”, “kill”: a lasting command, or what will not happen.");
    EXPECT_EQ(slotLines(matches("hebrew.al-jussive", verse({kClauseDoNot, kClauseYouSend})).at(0)),
        (QStringList{"DO NOT, NOW:0", "VERB:1"}));
}

TEST(HebrewClauseRules, CommandsQuestionsAndOaths)
{
    // The second imperative needs its own “and”, and may stand up to four positions on: 0 and 4
    // pair, 0 and 5 do not. With three in a row the middle one closes the first pair and opens the
    // next, so an imperative that carries “and” can also be the first command.
    const struct
    {
        const char *what;
        QList<Word> words;
        QStringList finds;
    } commands[] = {
        {"keep and do", {kClauseKeep, kClauseAndDo}, {"hebrew.command-and-command:0,1"}},
        {"four words apart", {kClauseKeep, kClauseHand, kClauseHand, kClauseHand, kClauseAndDo}, {"hebrew.command-and-command:0,4"}},
        {"more than four words apart", {kClauseKeep, kClauseHand, kClauseHand, kClauseHand, kClauseHand, kClauseAndDo}, {}},
        {"a second imperative without the conjunction", {kClauseKeep, kClauseDo}, {}},
        {"a sentence end between", {kClauseKeep, kClauseHandEnds, kClauseAndDo}, {}},
        {"three joined imperatives make two", {kClauseKeep, kClauseAndDo, kClauseAndDo},
            {"hebrew.command-and-command:0,1", "hebrew.command-and-command:1,2"}},
    };
    for (const auto &c : commands) {
        EXPECT_EQ(finds("hebrew.command-and-command", verse(c.words)), c.finds) << c.what;
    }
    const GrammarMatch joined = matches("hebrew.command-and-command", verse({kClauseKeep, kClauseAndDo})).at(0);
    EXPECT_EQ(slotLines(joined), (QStringList{"DO THIS:0", "AND …:1"}));
    EXPECT_EQ(joined.note, "“keep”, and “and make”: the second follows from the first.");
    EXPECT_EQ(joined.wordNotes, (QMap<int, QString>{{0, "the first command"}, {1, "what follows from it"}}));

    const Word isItNot{"הֲ/לוֹא", "H3808", "HTi/Tn", "<interrogative>/not"};
    // Carries the same interrogative prefix as isItNot but on a noun, so the prefix alone must not
    // be enough for a match.
    const Word question{"הֲ/יָד", "H3027", "HTi/Ncbsa", "hand"};
    EXPECT_EQ(finds("hebrew.halo", verse({kClauseHand, isItNot, question})), QStringList{"hebrew.halo:1"});
    const GrammarMatch halo = matches("hebrew.halo", verse({isItNot})).at(0);
    EXPECT_EQ(slotLines(halo), QStringList{"IS IT NOT:0"});
    EXPECT_EQ(halo.note, "“הֲלוֹא”: the question expects yes.");
    EXPECT_EQ(halo.wordNotes, (QMap<int, QString>{{0, "“is it not?”"}}));

    const Word swore{"נִשְׁבַּעְתִּי", "H7650", "HVNp1cs", "swear"};
    const Word living{"חַי", "H2416", "HAamsa", "alive"};
    const Word ifWord{"אִם", "H0518", "HC", "if"};
    const struct
    {
        const char *what;
        QList<Word> words;
        // The slots of all the row's matches in one flat list, so two matches give four entries.
        QStringList slotsFound;
    } oaths[] = {
        {"אִם and no oath word", {ifWord, kClauseHeKills}, {}},
        {"an oath word after the אִם", {ifWord, swore, kClauseHeKills}, {}},
        {"אִם alone", {swore, ifWord, kClauseHeKills}, {"OATH:0", "אִם:1"}},
        {"אִם with לֹא", {living, kClauseHand, ifWord, kClauseNot, kClauseHeKills}, {"OATH:0", "אִם:2,3"}},
        {"two אִם point at the first oath word", {swore, ifWord, kClauseHeKills, swore, ifWord, kClauseHeKills},
            {"OATH:0", "אִם:1", "OATH:0", "אִם:4"}},
    };
    // Slot lines are compared because they show the grouping: “אִם:2,3” says that לֹא shares the
    // slot of אִם, which a plain list of positions would not.
    for (const auto &c : oaths) {
        QStringList found;
        for (const GrammarMatch &match : matches("hebrew.oath-im", verse(c.words))) {
            found += slotLines(match);
        }
        EXPECT_EQ(found, c.slotsFound) << c.what;
    }
    // A following לֹא turns the sense round, from “surely not” to “surely”. It gets no note of its
    // own: the map ends at position 1.
    const GrammarMatch surely = matches("hebrew.oath-im", verse({living, ifWord, kClauseNot, kClauseHeKills})).at(0);
    EXPECT_EQ(surely.note, "“אִם לֹא” in an oath: “surely”.");
    EXPECT_EQ(surely.wordNotes, (QMap<int, QString>{{0, "the oath"}, {1, "אִם, the oath’s condition"}}));
    // The אִם may be the last word; the rule needs no verb after it.
    EXPECT_EQ(matches("hebrew.oath-im", verse({swore, ifWord})).at(0).note, "“אִם” in an oath: “surely not”.");
}

TEST(HebrewClauseRules, OnTheGeneratedHebrewText)
{
    // This first lookup doubles as the probe for the generated text. Without it the test ends
    // here, before the lookups below that count on the text being there.
    const std::optional<GrammarVerse> murder = generatedVerse("exodus", 20, 13);
    if (!murder) {
        GTEST_SKIP() << "the tagged Hebrew text was not generated";
    }
    EXPECT_EQ(foundOver(GrammarReading::of(*murder), "hebrew.lo-imperfect"), QStringList{"לא תרצח"});
    // The phrases are the matched words without their points. Genesis 22:12 has two matches, and
    // the second shows that a prefixed “and” on אַל does not hide the particle.
    expectFoundAt({
        {"genesis", 22, 12, "hebrew.al-jussive", {"אל תשלח", "ואל תעש"}},
        {"joshua", 3, 1, "hebrew.terem", {"טרם יעברו"}},
        {"exodus", 15, 1, "hebrew.az", {"אז ישיר"}},
        {"genesis", 3, 3, "hebrew.pen", {"פן תמתון"}},
        {"genesis", 42, 18, "hebrew.command-and-command", {"עשו וחיו"}},
        {"genesis", 4, 7, "hebrew.halo", {"הלוא"}},
        {"psalms", 95, 11, "hebrew.oath-im", {"נשבעתי אם"}},
    });
    // Only the end of the note is compared, which leaves the pointed spelling quoted at its start
    // to the text.
    EXPECT_TRUE(matches("hebrew.oath-im", *generatedVerse("psalms", 95, 11)).at(0).note.endsWith(QStringLiteral("” in an oath: “surely not”.")));
}
