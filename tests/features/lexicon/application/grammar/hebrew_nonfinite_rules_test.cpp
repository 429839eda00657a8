/*
 * Checks four rules on infinitives and participles: a preposition with an infinitive construct
 * read as time or as purpose, “in the day of” with an infinitive, and “behold” with a participle.
 * The rules can compete for the same word, so the tables run all four on each verse through
 * nonfiniteFinds(), and a row also proves which rules keep silent. Single matches then fix slots,
 * notes and how a gloss is shortened. The last test repeats this on verses from Genesis, if the
 * tagged text was generated.
 */
#include "hebrew_rules_fixture.h"

#include <gtest/gtest.h>

using namespace HebrewRulesFixture;

namespace {

// In these tags the “c” right after the stem letter marks the infinitive construct, whatever the
// stem: VNc, Vpc, Vqc. The prefix tag R only says “preposition”. בְּ, כְּ, לְ and מִן share it, so
// the tag by itself cannot decide between time, purpose and no match.
const Word kNonfinInCreating{"בְּ/הִבָּֽרְאָ֑/ם", "H1254", "HR/VNc/Sp3mp", "in/create"};
const Word kNonfinAsSpeaking{"כְּ/דַבְּרָ/הּ", "H1696", "HR/Vpc/Sp3fs", "as/speak"};
const Word kNonfinToWork{"לְ/עָבְדָ/הּ", "H5647", "HR/Vqc/Sp3fs", "to/work, to serve"};
const Word kNonfinAndToKeep{"וּ/לְ/שָׁמְרָ/הּ", "H8104", "HC/R/Vqc/Sp3fs", "and/to/keep"};
const Word kNonfinMaking{"עֲשׂוֹת", "H6213", "HVqc", "make"};
const Word kNonfinFromEating{"מֵ/אֲכֹל", "H0398", "HR/Vqc", "from/eat"};
// Has the same HR/Vqc tag as an infinitive of purpose, yet it opens a quotation and must be left
// out.
const Word kNonfinSaying{"לֵ/אמֹר", "H0559", "HR/Vqc", "to/say"};
const Word kNonfinEatingIt{"אֲכָלְ/ךָ", "H0398", "HVqc/Sp2ms", "eat/you"};
const Word kNonfinInGoing{"בְּ/לֶכְתְּ", "H3212", "HR/Vqc", "in/going"};
const Word kNonfinAte{"אָכַל", "H0398", "HVqp3ms", "eat"};
// This word and the next differ only in the last letter of the tag, c for the construct state and
// a for the absolute; the idiom needs the construct.
const Word kNonfinInDay{"בְּ/יוֹם", "H3117", "HR/Ncmsc", "in/day"};
const Word kNonfinInDayAbsolute{"בְּ/יוֹם", "H3117", "HR/Ncmsa", "in/day"};
const Word kNonfinDay{"יוֹם", "H3117", "HNcmsc", "day"};
const Word kNonfinBehold{"הִנֵּה", "H2009", "HTm", "behold"};
const Word kNonfinBeholdMe{"הִנְ/נִי", "H2009", "HTm/Sp1cs", "behold"};
const Word kNonfinBringing{"מֵבִיא", "H0935", "HVhrmsa", "come"};
const Word kNonfinWritten{"כָּתוּב", "H3789", "HVqsmsa", "write"};
const Word kNonfinWater{"מַיִם", "H4325", "HNcmpa", "water"};
const Word kNonfinWaterEnds{"מַיִם\\.", "H4325", "HNcmpa", "water"};

// Every match of the family's four rules, in table order.
QStringList nonfiniteFinds(const GrammarVerse &verse)
{
    // The results are grouped by rule, not by position in the verse. An empty list means that none
    // of the four matched, which is how the tables catch a second rule claiming the same
    // infinitive.
    return finds("hebrew.infinitive-when", verse) + finds("hebrew.infinitive-purpose", verse) + finds("hebrew.beyom", verse)
        + finds("hebrew.hinneh-participle", verse);
}

} // namespace

TEST(HebrewNonfiniteRules, PrepositionsWithAnInfinitiveConstruct)
{
    const struct
    {
        const char *what;
        QList<Word> words;
        QStringList finds;
    } cases[] = {
        {"בְּ", {kNonfinWater, kNonfinInCreating}, {"hebrew.infinitive-when:1"}},
        {"כְּ", {kNonfinAsSpeaking}, {"hebrew.infinitive-when:0"}},
        {"לְ", {kNonfinToWork}, {"hebrew.infinitive-purpose:0"}},
        {"לְ after “and”", {kNonfinToWork, kNonfinAndToKeep}, {"hebrew.infinitive-purpose:0", "hebrew.infinitive-purpose:1"}},
        {"no preposition", {kNonfinMaking}, {}},
        {"מִן", {kNonfinFromEating}, {}},
        {"the quotation formula", {kNonfinAte, kNonfinSaying}, {}},
        {"a finite verb", {kNonfinAte}, {}},
        {"an untagged word", {{"בְּ/שָׁמְעוֹ", "H8085", "", "in/hear"}}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(nonfiniteFinds(verse(c.words)), c.finds) << c.what;
    }

    const GrammarMatch when = matches("hebrew.infinitive-when", verse({kNonfinInCreating})).at(0);
    EXPECT_EQ(slotLines(when), QStringList{"WHEN:0"});
    EXPECT_TRUE(when.checks.isEmpty());
    EXPECT_EQ(when.note, "“in create”: “when”: a clause of time.");
    EXPECT_EQ(when.wordNotes, (QMap<int, QString>{{0, "the infinitive with its preposition"}}));
    EXPECT_FALSE(when.strength);

    const GrammarMatch purpose = matches("hebrew.infinitive-purpose", verse({kNonfinToWork})).at(0);
    EXPECT_EQ(slotLines(purpose), QStringList{"TO:0"});
    // The slash in the gloss becomes a space, and a gloss with a comma is quoted whole.
    EXPECT_EQ(purpose.note, "“to work, to serve”: the purpose, “to …”.");
}

TEST(HebrewNonfiniteRules, InTheDayWithAnInfinitive)
{
    // After the construct יוֹם the infinitive's own preposition no longer counts for the time and
    // purpose rules. That holds even where יוֹם lacks its בְּ: {kNonfinDay, kNonfinInGoing} gives
    // nothing at all, although kNonfinInCreating after another noun is a clause of time in the
    // test above.
    const struct
    {
        const char *what;
        QList<Word> words;
        QStringList finds;
    } cases[] = {
        {"בְּיוֹם and an infinitive", {kNonfinInDay, kNonfinMaking}, {"hebrew.beyom:0,1"}},
        // The infinitive's own בְּ does not make a second match.
        {"the infinitive has its own בְּ", {kNonfinInDay, kNonfinInGoing}, {"hebrew.beyom:0,1"}},
        {"nor its own כְּ", {kNonfinInDay, kNonfinAsSpeaking}, {"hebrew.beyom:0,1"}},
        {"nor its own לְ", {kNonfinInDay, kNonfinToWork}, {"hebrew.beyom:0,1"}},
        {"יוֹם without בְּ", {kNonfinDay, kNonfinMaking}, {}},
        {"יוֹם without בְּ before an infinitive with one", {kNonfinDay, kNonfinInGoing}, {}},
        {"in the absolute state", {kNonfinInDayAbsolute, kNonfinMaking}, {}},
        {"a finite verb after it", {kNonfinInDay, kNonfinAte}, {}},
        {"the last word", {kNonfinMaking, kNonfinInDay}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(nonfiniteFinds(verse(c.words)), c.finds) << c.what;
    }

    const GrammarMatch going = matches("hebrew.beyom", verse({kNonfinInDay, kNonfinInGoing})).at(0);
    EXPECT_EQ(slotLines(going), (QStringList{"IN THE DAY OF:0", "INFINITIVE:1"}));
    EXPECT_TRUE(going.checks.isEmpty());
    EXPECT_EQ(going.note, "“in day” with the infinitive “going”: the idiom can mean simply “when”.");
    EXPECT_EQ(going.wordNotes, (QMap<int, QString>{{0, "“in the day of”"}, {1, "the infinitive"}}));
    // One gloss piece per part: the verb's own; fewer pieces than parts: the whole gloss.
    EXPECT_EQ(matches("hebrew.beyom", verse({kNonfinInDay, kNonfinEatingIt})).at(0).note,
        "“in day” with the infinitive “eat”: the idiom can mean simply “when”.");
    // The form has three parts, preposition, verb and suffix, but the gloss only two pieces, “in”
    // and “create”. The pieces cannot be paired with the parts, so both are quoted. In the case
    // above two parts meet two pieces and “eat” is picked out.
    EXPECT_EQ(matches("hebrew.beyom", verse({kNonfinInDay, kNonfinInCreating})).at(0).note,
        "“in day” with the infinitive “in create”: the idiom can mean simply “when”.");
}

TEST(HebrewNonfiniteRules, BeholdWithAParticiple)
{
    // The search only looks forward, takes the first active participle and ends after three
    // positions: 0 and 3 match, 0 and 4 do not. A sentence end on the way stops it. The tag tells
    // the participles apart, “r” in HVhrmsa for active and “s” in HVqsmsa for passive.
    const struct
    {
        const char *what;
        QList<Word> words;
        QStringList finds;
    } cases[] = {
        {"right after", {kNonfinBehold, kNonfinBringing}, {"hebrew.hinneh-participle:0,1"}},
        {"with its suffix", {kNonfinBeholdMe, kNonfinBringing}, {"hebrew.hinneh-participle:0,1"}},
        {"three words on", {kNonfinBehold, kNonfinWater, kNonfinWater, kNonfinBringing}, {"hebrew.hinneh-participle:0,3"}},
        {"the first of two", {kNonfinBehold, kNonfinBringing, kNonfinBringing}, {"hebrew.hinneh-participle:0,1"}},
        {"four words on", {kNonfinBehold, kNonfinWater, kNonfinWater, kNonfinWater, kNonfinBringing}, {}},
        {"beyond a sentence end", {kNonfinBehold, kNonfinWaterEnds, kNonfinBringing}, {}},
        {"a passive participle", {kNonfinBehold, kNonfinWritten}, {}},
        {"a finite verb", {kNonfinBehold, kNonfinAte}, {}},
        {"the last word", {kNonfinBringing, kNonfinBehold}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(nonfiniteFinds(verse(c.words)), c.finds) << c.what;
    }

    // The noun in front shows that positions are counted from the start of the verse, not from
    // הִנֵּה.
    const GrammarMatch match = matches("hebrew.hinneh-participle", verse({kNonfinWater, kNonfinBeholdMe, kNonfinBringing})).at(0);
    EXPECT_EQ(slotLines(match), (QStringList{"BEHOLD:1", "PARTICIPLE:2"}));
    EXPECT_TRUE(match.checks.isEmpty());
    // “Behold” is quoted by its form, with the slash before the suffix removed, and the participle
    // by its gloss.
    EXPECT_EQ(match.note, "“הִנְנִי” with “come”: under way, or about to happen.");
    EXPECT_EQ(match.wordNotes, (QMap<int, QString>{{1, "“behold”"}, {2, "the participle"}}));
}

TEST(HebrewNonfiniteRules, OnTheGeneratedHebrewText)
{
    if (!generatedVerse("genesis", 1, 1)) {
        GTEST_SKIP() << "the tagged Hebrew text was not generated";
    }
    // An empty list demands that the rule finds nothing in that verse. The two rows for Genesis
    // 2:17 belong together: “in the day of” takes the infinitive, so the rule for time must leave
    // it alone.
    expectFoundAt({
        {"genesis", 2, 4, "hebrew.infinitive-when", {"בהבראם"}},
        {"genesis", 2, 4, "hebrew.beyom", {"ביום עשות"}},
        {"genesis", 2, 15, "hebrew.infinitive-purpose", {"לעבדה", "ולשמרה"}},
        {"genesis", 2, 17, "hebrew.beyom", {"ביום אכלך"}},
        {"genesis", 2, 17, "hebrew.infinitive-when", {}},
        {"genesis", 6, 17, "hebrew.hinneh-participle", {"הנני מביא"}},
        // “And God spoke to Noah, saying”: the formula alone, no purpose.
        {"genesis", 8, 15, "hebrew.infinitive-purpose", {}},
    });
    // The expected note is built from the verse's own spelling of word 1, so the test does not
    // depend on how the text points it.
    const GrammarVerse flood = *generatedVerse("genesis", 6, 17);
    EXPECT_EQ(matches("hebrew.hinneh-participle", flood).at(0).note,
        QStringLiteral("“") + flood.words.at(1).form + QStringLiteral("” with “come”: under way, or about to happen."));
}
