/*
 * Tests three rules that go by the sentence structure handed over with a verse: a clause with no
 * verb, a phrase set before its verb, and an object of the verb's own root. A test builds the
 * structure by hand with nominal, fronted or cognate, gives it to verse with a few words, and
 * compares the slots, checks and notes of the matches. Two tests go further: one looks at the rows
 * of the rule table, and the last runs on the generated text and is skipped where that is absent.
 */
#include "hebrew_rules_fixture.h"

#include "features/lexicon/application/grammar/grammar_rule_families.h"
#include "features/lexicon/application/grammar/grammar_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace HebrewRulesFixture;

namespace {

const Word kStructLord{"יְהוָה", "H3068", "HNp", "YHWH"};
const Word kStructOurGod{"אֱלֹהֵי/נוּ", "H0430", "HNcmpc/Sp1cp", "god(s)/our"};
// The bracketed “is” tells two rules apart: the verbless rule reads this gloss as “one”, the
// fronted rule as “is one”.
const Word kStructOne{"אֶחָד", "H0259", "HAcmsa", "[is] one"};
// The gloss is nothing but a supplied verb, so nothing is left once that is taken out. The
// fallback to the Hebrew form is tested with it.
const Word kStructWas{"הָיָה", "H1961", "HNcmsa", "[was]"};
const Word kStructAndNoah{"וְ/נֹחַ", "H5146", "HC/Np", "and/Noah"};
const Word kStructFound{"מָצָא", "H4672", "HVqp3ms", "find"};
const Word kStructGrace{"חֵן", "H2580", "HNcmsa", "grace"};
const Word kStructDreamed{"וַ/יַּחֲלֹם", "H2492", "HC/Vqw3ms", "and/dream"};
const Word kStructDream{"חֲלוֹם", "H2472", "HNcmsa", "dream"};

// The matches of the family's three rules, in table order.
QStringList structureFinds(const GrammarVerse &verse)
{
    // The order of these calls sets the order of the expected lists, wherever the words stand in
    // the verse.
    return finds("hebrew.verbless", verse) + finds("hebrew.fronted", verse) + finds("hebrew.cognate-object", verse);
}

// subjectFirst is passed on as given and not worked out from the indexes, so a test can set it
// against the order of the words.
VerseStructure nominal(QList<int> subject, QList<int> predicate, bool subjectFirst)
{
    VerseStructure s;
    s.nominalClauses = {NominalClause{std::move(subject), std::move(predicate), subjectFirst}};
    return s;
}

// The role is free text. The rule knows “s” and “o” by name and shows any other role used here, an
// empty one included, as a phrase.
VerseStructure fronted(int verb, QList<int> words, const char *role)
{
    VerseStructure s;
    s.frontedPhrases = {FrontedPhrase{verb, std::move(words), QString::fromUtf8(role)}};
    return s;
}

// Both arguments are plain ints, so only their order, verb and then noun, tells them apart.
VerseStructure cognate(int verb, int noun)
{
    VerseStructure s;
    s.cognateObjects = {CognateObject{verb, noun}};
    return s;
}

// A placeholder row answers nothing from the framework's shared empty matcher.
bool isPlaceholder(const GrammarRuleDef &def)
{
    using Plain = QList<GrammarMatch> (*)(const GrammarVerse &);
    // target gives null when the matcher holds a lambda or a function of another type, so the
    // pointer is tested before it is followed. A row with no matcher at all counts as a
    // placeholder too.
    const Plain *plain = def.match.target<Plain>();
    return !def.match || (plain && *plain == &grammarNoMatches);
}

} // namespace

TEST(HebrewStructureRules, NothingWithoutTheVersesStructure)
{
    const QList<Word> words{kStructAndNoah, kStructFound, kStructGrace, kStructDreamed, kStructDream};
    // A verse with no structure and one whose structure has empty lists must both give nothing.
    EXPECT_EQ(structureFinds(verse(words)), QStringList());
    EXPECT_EQ(structureFinds(verse(words, VerseStructure{})), QStringList());

    VerseStructure all;
    all.nominalClauses = {NominalClause{{0}, {2}, true}};
    all.frontedPhrases = {FrontedPhrase{1, {0}, QStringLiteral("s")}};
    all.cognateObjects = {CognateObject{3, 4}};
    EXPECT_EQ(structureFinds(verse(words, all)),
        (QStringList{"hebrew.verbless:0,2", "hebrew.fronted:0,1", "hebrew.cognate-object:3,4"}));
    // No rule of the family reads a tag.
    QList<Word> untagged = words;
    // Blanks the tags on a copy and compares with the tagged result, so a matcher that began to
    // look at morph would fail here.
    for (Word &w : untagged) {
        w.morph = "";
    }
    EXPECT_EQ(structureFinds(verse(untagged, all)), structureFinds(verse(words, all)));
}

TEST(HebrewStructureRules, AClauseWithNoVerb)
{
    const QList<Word> words{kStructLord, kStructOurGod, kStructLord, kStructOne};
    // The verse has words 0 to 3, so 40 and -1 lie outside it. Such indexes are dropped, and the
    // clause counts as long as each side keeps a word: {0, 1, 40} with {3} gives 0,1,3, while {40,
    // 41} leaves no subject and so no match.
    const struct
    {
        const char *what;
        VerseStructure structure;
        QStringList finds;
    } cases[] = {
        {"both sides in the verse", nominal({2}, {3}, true), {"hebrew.verbless:2,3"}},
        {"a side partly outside", nominal({0, 1, 40}, {3}, true), {"hebrew.verbless:0,1,3"}},
        {"the subject outside the verse", nominal({40, 41}, {3}, true), {}},
        {"the predicate outside the verse", nominal({0}, {-1}, true), {}},
        {"no subject", nominal({}, {3}, true), {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(finds("hebrew.verbless", verse(words, c.structure)), c.finds) << c.what;
    }

    // The subject is given as {3, 2} and comes out in verse order. The flag says the subject comes
    // first although word 1, the predicate, stands before it: slots and last check follow the
    // flag, not the indexes.
    const GrammarMatch first = matches("hebrew.verbless", verse(words, nominal({3, 2}, {1}, true))).at(0);
    EXPECT_EQ(slotLines(first), (QStringList{"SUBJECT:2,3", "SAID OF IT:1"}));
    // The glosses are cleaned for reading: “[is] one” loses its supplied verb, and the slash in
    // “god(s)/our” becomes a space.
    EXPECT_EQ(checkLines(first), (QStringList{"+ The subject: “YHWH one”", "+ What is said of it: “god(s) our”", "+ No verb in the clause",
                                     "+ The subject comes first"}));
    EXPECT_EQ(first.note, "No verb joins “YHWH one” and “god(s) our”: English supplies “is”, “was” or “will be”.");
    EXPECT_FALSE(first.strength);

    const GrammarMatch later = matches("hebrew.verbless", verse(words, nominal({2}, {3}, false))).at(0);
    // With the flag false the two slots change places and the last check is worded the other way
    // round.
    EXPECT_EQ(slotLines(later), (QStringList{"SAID OF IT:3", "SUBJECT:2"}));
    EXPECT_EQ(checkLines(later).constLast(), "+ What is said of it comes first");
    EXPECT_EQ(later.wordNotes, (QMap<int, QString>{{2, "part of the subject"}, {3, "part of what is said of it"}}));

    // A word in both groups reads as part of what is said.
    EXPECT_EQ(matches("hebrew.verbless", verse(words, nominal({2, 3}, {3}, true))).at(0).wordNotes.value(3), "part of what is said of it");

    // The supplied “is” goes from the reading; a gloss of nothing else leaves none, and a
    // side with no gloss left is read in Hebrew.
    const GrammarMatch supplied = matches("hebrew.verbless", verse({kStructLord, kStructOne, kStructWas}, nominal({0}, {1, 2}, true))).at(0);
    // The predicate's glosses are “[is] one” and “[was]”. Both supplied verbs go, and the second
    // word leaves neither text nor a stray space behind.
    EXPECT_EQ(checkLines(supplied).at(1), "+ What is said of it: “one”");
    const GrammarMatch hebrew = matches("hebrew.verbless", verse({kStructLord, kStructWas}, nominal({0}, {1}, true))).at(0);
    EXPECT_EQ(hebrew.note, "No verb joins “YHWH” and “הָיָה”: English supplies “is”, “was” or “will be”.");
    // The capitals show that the supplied verb is recognised whatever its case, and the two words
    // show that “will be” goes as a whole.
    const Word willBe{"טוֹב", "H2896", "HAamsa", "[Will Be] good"};
    EXPECT_EQ(checkLines(matches("hebrew.verbless", verse({kStructLord, willBe}, nominal({0}, {1}, true))).at(0)).at(1),
        "+ What is said of it: “good”");
    // A supplied word that is not a form of “be” loses its brackets and stays in the reading.
    const Word otherSupplied{"טוֹב", "H2896", "HAamsa", "[the] good"};
    EXPECT_EQ(checkLines(matches("hebrew.verbless", verse({kStructLord, otherSupplied}, nominal({0}, {1}, true))).at(0)).at(1),
        "+ What is said of it: “the good”");
}

TEST(HebrewStructureRules, AWordSetFirst)
{
    // The verb stands at 3 with one word after it, so a case can put words on either side of it.
    const QList<Word> words{kStructAndNoah, kStructGrace, kStructOne, kStructFound, kStructGrace};
    // An index outside the verse is dropped, so {0, 50} still gives word 0. A word after the verb
    // is treated otherwise: {0, 4} refuses the whole entry and does not trim it to word 0. An
    // empty slotsShown means that no match is expected.
    const struct
    {
        const char *what;
        VerseStructure structure;
        QStringList slotsShown;
    } cases[] = {
        {"a subject", fronted(3, {0}, "s"), {"SUBJECT:0", "VERB:3"}},
        {"an object", fronted(3, {1}, "o"), {"OBJECT:1", "VERB:3"}},
        {"a phrase", fronted(3, {2, 1}, "p"), {"PHRASE:1,2", "VERB:3"}},
        {"a role it does not know", fronted(3, {2}, "adv"), {"PHRASE:2", "VERB:3"}},
        {"no role", fronted(3, {2}, ""), {"PHRASE:2", "VERB:3"}},
        {"its words partly outside", fronted(3, {0, 50}, "s"), {"SUBJECT:0", "VERB:3"}},
        {"its last word after the verb", fronted(3, {0, 4}, "s"), {}},
        {"the verb itself", fronted(3, {3}, "s"), {}},
        {"a verb outside the verse", fronted(30, {0}, "s"), {}},
        {"no words in the verse", fronted(3, {60}, "s"), {}},
    };
    for (const auto &c : cases) {
        const QList<GrammarMatch> found = matches("hebrew.fronted", verse(words, c.structure));
        // The empty list is handled first because at(0) needs a match to read.
        EXPECT_EQ(found.isEmpty() ? QStringList() : slotLines(found.at(0)), c.slotsShown) << c.what;
        // The line above looks at the first match only, so a second one would go unseen without
        // this limit.
        EXPECT_LE(found.size(), 1) << c.what;
    }

    const GrammarMatch noah = matches("hebrew.fronted", verse(words, fronted(3, {0}, "s"))).at(0);
    EXPECT_EQ(checkLines(noah), (QStringList{"+ The verb: “find”", "+ Before it, the subject: “and Noah”"}));
    EXPECT_EQ(noah.note, "“and Noah”, the subject, stands before the verb “find”. Hebrew usually puts the verb first, so this order is marked.");
    EXPECT_EQ(noah.wordNotes, (QMap<int, QString>{{0, "part of the subject set first"}, {3, "the verb it stands before"}}));
    // The match carries its rule, so this count changes when a reading is added to the rule or
    // taken from it.
    EXPECT_EQ(noah.rule.readings.size(), 4);

    // The phrase keeps the word the English supplies.
    const GrammarMatch phrase = matches("hebrew.fronted", verse(words, fronted(3, {1, 2}, "x"))).at(0);
    EXPECT_EQ(checkLines(phrase).at(1), "+ Before it, the phrase: “grace is one”");
    EXPECT_EQ(phrase.wordNotes.value(2), "part of the phrase set first");
}

TEST(HebrewStructureRules, AnObjectOfTheVerbsOwnRoot)
{
    const QList<Word> words{kStructDreamed, kStructAndNoah, kStructDream};
    // Each side is a single word, so one index outside the verse is enough to drop the entry. In
    // the second case word 2 is called the verb though it is the noun “dream”: the rule takes the
    // structure's word for which is which, and only the slot order follows the verse.
    const struct
    {
        const char *what;
        VerseStructure structure;
        QStringList slotsShown;
    } cases[] = {
        {"the verb first", cognate(0, 2), {"VERB:0", "ITS OWN NOUN:2"}},
        {"the noun first", cognate(2, 0), {"ITS OWN NOUN:0", "VERB:2"}},
        {"a verb outside the verse", cognate(7, 2), {}},
        {"a noun outside the verse", cognate(0, -3), {}},
    };
    for (const auto &c : cases) {
        const QList<GrammarMatch> found = matches("hebrew.cognate-object", verse(words, c.structure));
        EXPECT_EQ(found.isEmpty() ? QStringList() : slotLines(found.at(0)), c.slotsShown) << c.what;
    }

    const GrammarMatch dream = matches("hebrew.cognate-object", verse(words, cognate(0, 2))).at(0);
    // The two Strong numbers differ, H2492 and H2472, so the shared root cannot come from equal
    // numbers; it rests on the structure's entry. The Hebrew is quoted in its display form,
    // without the slash.
    EXPECT_EQ(checkLines(dream), (QStringList{"+ The verb: “and dream”", "+ Its object: “dream”", "+ One root: וַיַּחֲלֹם and חֲלוֹם"}));
    EXPECT_EQ(dream.note, "“and dream” takes “dream”, a noun of its own root: the act is named twice.");
    EXPECT_EQ(dream.wordNotes, (QMap<int, QString>{{0, "the verb"}, {2, "its object, of the verb’s own root"}}));
}

TEST(HebrewStructureRules, EachEntryOneMatchAndRepeatsKeptOnce)
{
    const QList<Word> words{kStructAndNoah, kStructFound, kStructGrace, kStructDreamed, kStructDream};
    VerseStructure twice;
    // Two equal clauses and a third on other words: the repeat must go in the reading, while the
    // third must stay though it is of the same rule.
    twice.nominalClauses = {NominalClause{{0}, {2}, true}, NominalClause{{0}, {2}, true}, NominalClause{{3}, {4}, false}};
    twice.frontedPhrases = {FrontedPhrase{1, {0}, QStringLiteral("s")}, FrontedPhrase{1, {0}, QStringLiteral("s")}};
    twice.cognateObjects = {CognateObject{3, 4}, CognateObject{3, 4}};
    const GrammarVerse v = verse(words, twice);
    // The matchers themselves drop nothing, so seven entries give seven finds. Repeats are removed
    // later, when the reading is made.
    EXPECT_EQ(structureFinds(v), (QStringList{"hebrew.verbless:0,2", "hebrew.verbless:0,2", "hebrew.verbless:3,4", "hebrew.fronted:0,1",
                                     "hebrew.fronted:0,1", "hebrew.cognate-object:3,4", "hebrew.cognate-object:3,4"}));
    const GrammarReading reading = GrammarReading::of(v);
    QStringList kept;
    for (const GrammarMatch &match : reading.matches) {
        // The reading holds the matches of every rule that fits these words, so the family is
        // picked out before comparing.
        if (match.rule.id == QLatin1String("hebrew.verbless") || match.rule.id == QLatin1String("hebrew.fronted")
            || match.rule.id == QLatin1String("hebrew.cognate-object")) {
            kept.append(match.rule.id);
        }
    }
    // Sorted by first word and size; equals keep the table's order.
    EXPECT_EQ(kept, (QStringList{"hebrew.verbless", "hebrew.fronted", "hebrew.verbless", "hebrew.cognate-object"}));
}

// Rules 18 to 26 of the Hebrew table: the non-finite, emphasis and structure lists, each
// row with a matcher of its own.
TEST(HebrewStructureRules, TheLastThreeFamiliesOfTheTableHaveTheirOwnMatchers)
{
    const QStringList ids{"hebrew.infinitive-when", "hebrew.infinitive-purpose", "hebrew.beyom", "hebrew.hinneh-participle", "hebrew.pronoun",
        "hebrew.repetition", "hebrew.verbless", "hebrew.fronted", "hebrew.cognate-object"};
    const std::vector<GrammarRuleDef> &table = kHebrewGrammarRules();
    // Stops the test on another size, because the loop reads fixed rows up to index 25, the last
    // of 26.
    ASSERT_EQ(table.size(), 26U);
    for (qsizetype k = 0; k < ids.size(); ++k) {
        // The table counts from 0, so rule 18 stands at index 17. A row put in before it shifts
        // all nine and breaks the ids compared here.
        const GrammarRuleDef &def = table.at(17 + k);
        EXPECT_EQ(def.rule.id, ids.at(k));
        EXPECT_FALSE(isPlaceholder(def)) << def.rule.id.toStdString();
        EXPECT_TRUE(def.rule.citation.startsWith(GrammarCitations::gesenius())) << def.rule.id.toStdString();
    }
    // The test can tell a placeholder.
    EXPECT_TRUE(isPlaceholder(GrammarRuleDef{table.front().rule, grammarNoMatches}));
}

TEST(HebrewStructureRules, OnTheGeneratedHebrewTextAndStructure)
{
    // The text and its structure are separate assets, and the test needs both. Genesis answers for
    // the whole text: once it is there, another book that is absent fails in expectFoundAt and
    // does not skip.
    if (!generatedVerse("genesis", 1, 1) || !structureGenerated()) {
        GTEST_SKIP() << "the tagged Hebrew text or its sentence structure was not generated";
    }
    const QList<Place> places{
        {"deuteronomy", 6, 4, "hebrew.verbless", {"יהוה אחד"}},
        {"genesis", 6, 8, "hebrew.fronted", {"ונח מצא"}},
        {"genesis", 37, 5, "hebrew.cognate-object", {"ויחלם חלום"}},
    };
    expectFoundAt(places, Structure::generated);
    // Without the structure, none of them.
    QList<Place> bare = places;
    // The same places with nothing expected, read next with the default Structure::none, show that
    // the finds come from the structure and not from the words.
    for (Place &p : bare) {
        p.found = {};
    }
    expectFoundAt(bare);
    const GrammarReading noah = GrammarReading::of(*generatedVerse("genesis", 6, 8, Structure::generated));
    const auto fronted = std::find_if(
        noah.matches.cbegin(), noah.matches.cend(), [](const GrammarMatch &m) { return m.rule.id == QLatin1String("hebrew.fronted"); });
    // Must stop here when nothing was found, because the lines below follow the iterator.
    ASSERT_NE(fronted, noah.matches.cend());
    EXPECT_EQ(slotLines(*fronted), (QStringList{"SUBJECT:0", "VERB:1"}));
    // The same note as for the typed verse above, so the typed words agree with the generated ones
    // in what the rule reads.
    EXPECT_EQ(fronted->note, "“and Noah”, the subject, stands before the verb “find”. Hebrew usually puts the verb first, so this order is marked.");
}
