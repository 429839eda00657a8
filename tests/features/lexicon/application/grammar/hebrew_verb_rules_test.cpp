/*
 * Tests the Hebrew verb rules, which go by the tag and the Strong number of each word: chains of
 * verbs in story and future, the time clause after wayehi, and the infinitive absolute before,
 * after or without a verb of its root. Tables of short verses, put together from the shared words,
 * say what a rule must find or how its note must read; single matches are then checked for slots,
 * checks and word notes. The last test runs the same rules on the generated text and is skipped
 * without it.
 */
#include "hebrew_rules_fixture.h"

#include <gtest/gtest.h>

using namespace HebrewRulesFixture;

namespace {

const Word kVerbSaid{"וַ/יֹּאמֶר", "H0559", "HC/Vqw3ms", "and/say"};
const Word kVerbWent{"וַ/יֵּלֶךְ", "H3212", "HC/Vqw3ms", "and/walk"};
const Word kVerbCame{"וַ/יָּבֹא", "H0935", "HC/Vqw3ms", "and/come"};
const Word kVerbMoses{"מֹשֶׁה", "H4872", "HNp", "Moses"};
const Word kVerbAndLove{"וְ/אָהַבְתָּ", "H0157", "HC/Vqq2ms", "and/love"};
const Word kVerbAndKeep{"וְ/שָׁמַרְתָּ", "H8104", "HC/Vqq2ms", "and/keep"};
// This word and the next four share one Strong number and the gloss “hear”. They differ in form
// and tag, so a case that swaps one for another tests what the tag decides.
const Word kVerbHear{"שְׁמַע", "H8085", "HVqv2ms", "hear"};
const Word kVerbHeard{"שָׁמַע", "H8085", "HVqp3ms", "hear"};
const Word kVerbHearing{"שָׁמוֹעַ", "H8085", "HVqa", "hear"};
const Word kVerbHearer{"שֹׁמֵעַ", "H8085", "HVqrmsa", "hear"};
const Word kVerbWillHear{"תִּשְׁמְעוּ", "H8085", "HVqi2mp", "hear"};
// Has the same tag as kVerbSaid; the Strong number H1961 is what makes it the wayehi of the time
// rule.
const Word kVerbBeWayehi{"וַ/יְהִי", "H1961", "HC/Vqw3ms", "and/be"};
const Word kVerbDay{"יוֹם", "H3117", "HNcmsa", "day"};
// Three morphemes but only two glosses, since the suffix has none; the note therefore reads “as
// speak”.
const Word kVerbWhenSpeaking{"כְּ/דַבְּרָ/הּ", "H1696", "HR/Vpc/Sp3fs", "as/speak"};
const Word kVerbInHearing{"בְּ/שָׁמְעוֹ", "H8085", "HR/Vqc", "in/hear"};
const Word kVerbToHear{"לִ/שְׁמֹעַ", "H8085", "HR/Vqc", "to/hear"};
const Word kVerbAsWhich{"כַּ/אֲשֶׁר", "H0834", "HR/Tr", "as/which"};

} // namespace

TEST(HebrewVerbRules, StoryAndFutureSequences)
{
    // One verb makes no sequence; the rule needs at least two.
    EXPECT_EQ(finds("hebrew.story-sequence", verse({kVerbSaid, kVerbMoses})), QStringList());
    // Words that are not verbs may stand between the steps. The slots give word positions and the
    // labels count the verbs, so word 4 is step 3.
    const GrammarMatch story = matches("hebrew.story-sequence", verse({kVerbSaid, kVerbMoses, kVerbWent, kVerbDay, kVerbCame})).at(0);
    EXPECT_EQ(slotLines(story), (QStringList{"STEP 1:0", "STEP 2:2", "STEP 3:4"}));
    EXPECT_EQ(checkLines(story), QStringList{"+ 3 verbs in the sequential form"});
    EXPECT_EQ(story.note, "3 steps in order: “and say”, “and walk”, “and come”.");
    EXPECT_EQ(story.wordNotes, (QMap<int, QString>{{0, "step 1 of the story"}, {2, "step 2 of the story"}, {4, "step 3 of the story"}}));
    // Wayehi counts as a step like any other verb in this form.
    EXPECT_EQ(finds("hebrew.story-sequence", verse({kVerbBeWayehi, kVerbSaid})), QStringList{"hebrew.story-sequence:0,1"});

    // The note depends on the verb before the first link. A command, an imperfect or a participle
    // gives a command or a future; a perfect or a wayyiqtol gives a repeated act; with no verb
    // before it both stay open. The infinitive is passed over: in “heard, hearing, and love” the
    // perfect at word 0 decides. In the last case the wayyiqtol at word 2 stands before “and keep”
    // but changes nothing, because the look back starts from word 1.
    const struct
    {
        const char *what;
        QList<Word> words;
        const char *note;
    } futures[] = {
        {"after a command", {kVerbHear, kVerbMoses, kVerbAndLove}, "“and love”: it carries on what comes before, as a command or a future."},
        {"after an imperfect", {kVerbWillHear, kVerbAndLove}, "“and love”: it carries on what comes before, as a command or a future."},
        {"after a participle", {kVerbHearer, kVerbAndLove}, "“and love”: it carries on what comes before, as a command or a future."},
        {"after a wayyiqtol", {kVerbSaid, kVerbAndLove},
            "“and love”: it carries on what comes before: in a story, what was done again and again."},
        {"after a perfect, past an infinitive", {kVerbHeard, kVerbHearing, kVerbAndLove},
            "“and love”: it carries on what comes before: in a story, what was done again and again."},
        {"with nothing before it", {kVerbMoses, kVerbAndLove},
            "“and love”: it carries on what comes before: a command or a future, or in a story a repeated act."},
        {"two, told from the words before the first", {kVerbHear, kVerbAndLove, kVerbSaid, kVerbAndKeep},
            "“and love”, “and keep”: they carry on what comes before, as a command or a future."},
    };
    for (const auto &c : futures) {
        const QList<GrammarMatch> found = matches("hebrew.future-sequence", verse(c.words));
        // Stops before at(0) when the rule found nothing, and shows that several links make one
        // match.
        ASSERT_EQ(found.size(), 1) << c.what;
        EXPECT_EQ(found.at(0).note, QString::fromUtf8(c.note)) << c.what;
    }
    const GrammarMatch two = matches("hebrew.future-sequence", verse({kVerbHear, kVerbAndLove, kVerbSaid, kVerbAndKeep})).at(0);
    EXPECT_EQ(slotLines(two), (QStringList{"AND + PERFECT:1", "AND + PERFECT:3"}));
    // This rule lists no checks, unlike the story sequence with its count of verbs.
    EXPECT_TRUE(two.checks.isEmpty());
    EXPECT_EQ(two.wordNotes.value(3), "a verb that carries the chain on");
    EXPECT_TRUE(matches("hebrew.future-sequence", verse({kVerbHear, kVerbSaid})).isEmpty());
}

TEST(HebrewVerbRules, WayehiWithATimeClause)
{
    // This word and the next vary the person and number of wayehi. The plural still matches
    // because only the person is asked for; the first person does not.
    const Word wayehiPlural{"וַ/יִּהְיוּ", "H1961", "HC/Vqw3mp", "and/be"};
    const Word wayehiFirst{"וָ/אֱהִי", "H1961", "HC/Vqw1cs", "and/be"};
    // The same word as kVerbDay but for the full stop, so nothing else can explain why the search
    // ends there.
    const Word endsSentence{"יוֹם\\.", "H3117", "HNcmsa", "day"};
    // The time word may stand up to three words after wayehi: word 3 is found and word 4 is not.
    const struct
    {
        const char *what;
        QList<Word> words;
        QStringList finds;
    } cases[] = {
        {"כְּ with an infinitive right after", {kVerbBeWayehi, kVerbWhenSpeaking}, {"hebrew.wayehi:0,1"}},
        {"בְּ with an infinitive three words on", {kVerbBeWayehi, kVerbDay, kVerbDay, kVerbInHearing}, {"hebrew.wayehi:0,3"}},
        {"כַּאֲשֶׁר", {kVerbBeWayehi, kVerbAsWhich}, {"hebrew.wayehi:0,1"}},
        {"the time word four words on", {kVerbBeWayehi, kVerbDay, kVerbDay, kVerbDay, kVerbInHearing}, {}},
        {"beyond a word that ends a sentence", {kVerbBeWayehi, endsSentence, kVerbInHearing}, {}},
        {"לְ with an infinitive", {kVerbBeWayehi, kVerbToHear}, {}},
        {"a plural person still has person 3", {wayehiPlural, kVerbWhenSpeaking}, {"hebrew.wayehi:0,1"}},
        {"a first person", {wayehiFirst, kVerbWhenSpeaking}, {}},
        {"another verb", {kVerbSaid, kVerbWhenSpeaking}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(finds("hebrew.wayehi", verse(c.words)), c.finds) << c.what;
    }
    const GrammarMatch match = matches("hebrew.wayehi", verse({kVerbBeWayehi, kVerbWhenSpeaking})).at(0);
    EXPECT_EQ(slotLines(match), (QStringList{"AND IT CAME TO PASS:0", "WHEN:1"}));
    // Wayehi is quoted in Hebrew and the time word by its gloss.
    EXPECT_EQ(match.note, "“וַיְהִי” with “as speak”: the moment is set for what follows.");
    EXPECT_EQ(match.wordNotes, (QMap<int, QString>{{0, "“and it came to pass”"}, {1, "the clause of time"}}));
}

TEST(HebrewVerbRules, InfinitiveAbsolute)
{
    // Each case expects one find from the three rules together, so the rules must exclude one
    // another. With a verb of the root on both sides the following one wins: words 0, 1, 2 give
    // 1,2 and not 0,1. Participles and other infinitives of the root do not count as its verb and
    // leave the word alone.
    const struct
    {
        const char *what;
        QList<Word> words;
        QStringList finds;
    } cases[] = {
        {"before its verb", {kVerbHearing, kVerbWillHear}, {"hebrew.infinitive-absolute:0,1"}},
        {"after its verb", {kVerbHear, kVerbHearing}, {"hebrew.infinitive-absolute-after:0,1"}},
        {"between two: the following verb", {kVerbHear, kVerbHearing, kVerbWillHear}, {"hebrew.infinitive-absolute:1,2"}},
        {"alone", {kVerbMoses, kVerbHearing, kVerbMoses}, {"hebrew.infinitive-absolute-alone:1"}},
        {"a participle of the root is not finite", {kVerbHearer, kVerbHearing}, {"hebrew.infinitive-absolute-alone:1"}},
        {"an infinitive of the root is not finite", {kVerbHearing, kVerbToHear}, {"hebrew.infinitive-absolute-alone:0"}},
        {"another root", {kVerbHearing, kVerbSaid}, {"hebrew.infinitive-absolute-alone:0"}},
        {"first word, tested forward", {kVerbHearing}, {"hebrew.infinitive-absolute-alone:0"}},
        {"last word after its verb", {kVerbMoses, kVerbWillHear, kVerbHearing}, {"hebrew.infinitive-absolute-after:1,2"}},
    };
    for (const auto &c : cases) {
        const GrammarVerse v = verse(c.words);
        QStringList all = finds("hebrew.infinitive-absolute", v) + finds("hebrew.infinitive-absolute-after", v)
            + finds("hebrew.infinitive-absolute-alone", v);
        EXPECT_EQ(all, c.finds) << c.what;
    }

    const GrammarMatch before = matches("hebrew.infinitive-absolute", verse({kVerbHearing, kVerbWillHear})).at(0);
    EXPECT_EQ(slotLines(before), (QStringList{"INFINITIVE ABSOLUTE:0", "VERB:1"}));
    // The root is told by the Strong number, H8085 for both words here; beside H0559 the
    // infinitive counts as alone.
    EXPECT_EQ(checkLines(before), (QStringList{"+ An infinitive absolute: שָׁמוֹעַ", "+ The same root beside it: תִּשְׁמְעוּ"}));
    EXPECT_EQ(before.note, "Word for word, “hear hear”: the doubled verb makes it certain.");
    EXPECT_EQ(before.wordNotes, (QMap<int, QString>{{0, "the infinitive absolute"}, {1, "the verb of the same root"}}));

    const GrammarMatch after = matches("hebrew.infinitive-absolute-after", verse({kVerbHear, kVerbHearing})).at(0);
    EXPECT_EQ(slotLines(after), (QStringList{"VERB:0", "INFINITIVE ABSOLUTE:1"}));
    EXPECT_EQ(after.note, "“hear”, then “hear”: the action goes on.");

    // A verse of one word, so there is no neighbour to test on either side.
    const GrammarMatch alone = matches("hebrew.infinitive-absolute-alone", verse({{"זָכוֹר", "H2142", "HVqa", "remember"}})).at(0);
    EXPECT_EQ(slotLines(alone), QStringList{"INFINITIVE ABSOLUTE:0"});
    EXPECT_EQ(checkLines(alone), QStringList{"+ An infinitive absolute: זָכוֹר"});
    EXPECT_EQ(alone.note, "“remember” stands without a verb of its own root: a command, or the verb before it carried on.");
    EXPECT_EQ(alone.rule.family, GrammarFamily::nonfinite);

    // Words without tags fail every test.
    EXPECT_TRUE(matches("hebrew.infinitive-absolute-alone", verse({{"שָׁמוֹעַ", "H8085", "", "hear"}})).isEmpty());
}

TEST(HebrewVerbRules, OnTheGeneratedHebrewText)
{
    // Serves twice: it shows whether the text was generated, and it is a verse with no story
    // sequence.
    const std::optional<GrammarVerse> beginning = generatedVerse("genesis", 1, 1);
    if (!beginning) {
        GTEST_SKIP() << "the tagged Hebrew text was not generated";
    }
    EXPECT_EQ(foundOver(GrammarReading::of(*beginning), "hebrew.story-sequence"), QStringList());

    // A match of a sequence holds its verbs alone, so the four from Joshua stand together whatever
    // lies between them. The verse from Isaiah has two pairs and gives two matches of one rule.
    expectFoundAt({
        {"joshua", 3, 1, "hebrew.story-sequence", {"וישכם ויסעו ויבאו וילנו"}},
        {"deuteronomy", 6, 5, "hebrew.future-sequence", {"ואהבת"}},
        {"genesis", 39, 10, "hebrew.wayehi", {"ויהי כדברה"}},
        {"genesis", 2, 17, "hebrew.infinitive-absolute", {"מות תמות"}},
        {"isaiah", 6, 9, "hebrew.infinitive-absolute-after", {"שמעו שמוע", "וראו ראו"}},
        {"exodus", 20, 8, "hebrew.infinitive-absolute-alone", {"זכור"}},
    });
    const GrammarMatch love = matches("hebrew.future-sequence", *generatedVerse("deuteronomy", 6, 5)).at(0);
    // The rule sees one verse at a time. No verb stands before “and love” within this one, so the
    // note leaves both readings open.
    EXPECT_TRUE(love.note.endsWith(QStringLiteral(": a command or a future, or in a story a repeated act."))) << love.note.toStdString();
}
