/*
 * Checks the two rules for clauses with “to be”, which work from clause facts attached to a verse
 * and not from the words alone. The tests keep one fixed list of words and vary the clauses that
 * point into it, then compare the finds, slots, checks and notes. On the generated text both rules
 * must stay silent until a clause is written by hand for John 1:1.
 */
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "grammar_verse_fixture.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// καὶ θεὸς ἦν ὁ λόγος, with one word more of each kind for the clauses to name.
const QList<GrammarFixtureWord> kGcopulaWords{
    {"καὶ", "G2532", "CONJ", "and"},
    {"θεὸς", "G2316", "N-NSM", "God"},
    {"ἦν", "G1510", "V-IAI-3S", "was"},
    {"ὁ", "G3588", "T-NSM", "the"},
    {"λόγος", "G3056", "N-NSM", "Word"},
    {"αὐτὸς", "G0846", "P-NSM", "he"},
    {"κύριος", "G2962", "N-NSM", "Lord"},
    {"ὁ", "G3588", "T-NSM", "the"},
};

// A clause holds the copula's position, then the subject's, then the predicate's, counted from 0
// in the words above. So {2, {3, 4}, {1}} means ἦν, with ὁ λόγος as subject and θεὸς as predicate.
GrammarVerse gcopulaVerse(const QList<CopulaClause> &clauses)
{
    VerseStructure structure;
    structure.copulaClauses = clauses;
    return GrammarVerse(1, 1, false, structure, grammarFixtureVerse(false, kGcopulaWords).words);
}

// The finds come grouped by rule, not by clause. In the row with three clauses the last one is
// therefore listed first, as it is the one that matches greek.article-subject.
QStringList gcopulaFinds(const GrammarVerse &verse)
{
    return grammarRuleFinds("greek.article-subject", verse) + grammarRuleFinds("greek.colwell", verse);
}

} // namespace

TEST(GreekCopulaRules, TableOfClauses)
{
    // A clause gives at most one of the two finds. Colwell's rule needs the whole predicate before
    // the copula; a predicate at 1 and 6 around the copula at 2 falls to the other rule. Both need
    // an article on the subject, none on the predicate, and a nominative noun on each side. αὐτὸς
    // at 5 is nominative but tagged as a pronoun, so it does not count as one.
    const struct
    {
        const char *what;
        QList<CopulaClause> clauses;
        QStringList finds;
    } cases[] = {
        {"the predicate before the copula", {{2, {3, 4}, {1}}}, {"greek.colwell:1,2,3,4"}},
        {"the predicate after the copula", {{2, {1, 7}, {4}}}, {"greek.article-subject:1,2,4,7"}},
        {"a predicate that straddles the copula", {{2, {3, 4}, {1, 6}}}, {"greek.article-subject:1,2,3,4,6"}},
        {"a subject without an article", {{2, {4}, {1}}}, {}},
        {"a predicate with an article", {{2, {3, 4}, {1, 7}}}, {}},
        {"a subject without a nominative noun", {{2, {3, 5}, {1}}}, {}},
        {"a predicate without a nominative noun", {{2, {3, 4}, {5}}}, {}},
        {"positions without a word are ignored", {{2, {3, 4, 99}, {1, -4}}}, {"greek.colwell:1,2,3,4"}},
        {"a subject none of whose positions has a word", {{2, {98, 99}, {1}}}, {}},
        {"a copula position without a word", {{99, {3, 4}, {1}}}, {}},
        {"no clauses", {}, {}},
        {"each clause by its order", {{2, {3, 4}, {1}}, {2, {3, 5}, {1}}, {2, {1, 7}, {6}}},
            {"greek.article-subject:1,2,6,7", "greek.colwell:1,2,3,4"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(gcopulaFinds(gcopulaVerse(c.clauses)), c.finds) << c.what;
    }

    // Without structure facts, nothing is found.
    EXPECT_EQ(gcopulaFinds(grammarFixtureVerse(false, kGcopulaWords)), QStringList());
}

TEST(GreekCopulaRules, ChecksNotesAndRoles)
{
    const GrammarMatch colwell = grammarRuleMatches("greek.colwell", gcopulaVerse({{2, {3, 4}, {1}}})).at(0);
    // The slots follow the rule's own order, predicate first here and subject first in the other
    // rule, while the nominative check names the subject's noun first in both.
    EXPECT_EQ(grammarSlotLines(colwell), (QStringList{"PREDICATE:1", "IS:2", "SUBJECT:3,4"}));
    EXPECT_EQ(grammarCheckLines(colwell),
        grammarTexts({"+ A form of “to be”: ἦν", "+ Both nouns nominative: “Word”, “God”", "+ The article on the subject: “Word”",
            "+ No article on the predicate", "+ The predicate comes first"}));
    EXPECT_EQ(colwell.note, QString::fromUtf8("“God” comes first, without an article: it says what “the Word” is, and takes the weight."));
    EXPECT_EQ(colwell.wordNotes,
        (QMap<int, QString>{
            {1, "part of the predicate"}, {2, QString::fromUtf8("“is”")}, {3, "part of the subject"}, {4, "part of the subject"}}));
    EXPECT_EQ(colwell.strength, std::nullopt);

    // Four checks for the subject's rule, also with a predicate on both sides of the copula;
    // the nominative check names the first nominative noun of each side.
    const GrammarMatch subject = grammarRuleMatches("greek.article-subject", gcopulaVerse({{2, {3, 4}, {6, 1}}})).at(0);
    EXPECT_EQ(grammarSlotLines(subject), (QStringList{"SUBJECT:3,4", "IS:2", "PREDICATE:1,6"}));
    EXPECT_EQ(grammarCheckLines(subject),
        grammarTexts({"+ A form of “to be”: ἦν", "+ Both nouns nominative: “Word”, “God”", "+ The article on the subject: “Word”",
            "+ No article on the predicate"}));
    EXPECT_EQ(subject.note, QString::fromUtf8("“the Word” has the article, so it is the subject; “God” says what it is."));

    // The copula's role is entered last and wins over the subject's.
    const GrammarMatch inside = grammarRuleMatches("greek.article-subject", gcopulaVerse({{2, {2, 3, 4}, {6}}})).at(0);
    EXPECT_EQ(inside.wordNotes.value(2), QString::fromUtf8("“is”"));
}

TEST(GreekCopulaRules, OnTheGeneratedGreekText)
{
    const std::optional<GrammarVerse> john = generatedGrammarVerse("john", 1, 1, false);
    if (!john) {
        GTEST_SKIP() << "the tagged Greek text was not generated";
    }
    const std::optional<GrammarVerse> fruit = generatedGrammarVerse("galatians", 5, 22, false);
    ASSERT_TRUE(fruit);
    // No Greek sentence-structure data is shipped: both rules are silent on the real text.
    for (const GrammarVerse *verse : {&*john, &*fruit}) {
        const GrammarReading reading = GrammarReading::of(*verse);
        EXPECT_EQ(grammarFormsFound(reading, "greek.article-subject") + grammarFormsFound(reading, "greek.colwell"), QStringList());
    }

    // The structure of καὶ θεὸς ἦν ὁ λόγος written for the verse: Colwell's rule, five checks.
    int god = -1;
    int was = -1;
    // When a form occurs more than once, the last one wins. A form that is not found leaves -1,
    // which the assertions below catch before any index is used.
    for (int k = 0; k < john->words.size(); ++k) {
        const QString &form = john->words.at(k).form;
        god = form == QString::fromUtf8("θεὸς") ? k : god;
        was = form == QString::fromUtf8("ἦν") ? k : was;
    }
    ASSERT_GE(god, 1);
    ASSERT_EQ(was, god + 1);
    ASSERT_EQ(john->words.at(was + 2).form, QString::fromUtf8("λόγος"));
    VerseStructure structure;
    // The clause takes each word's own position field, not its index in the list, because
    // positions are what the rules look up.
    structure.copulaClauses.append(CopulaClause{john->words.at(was).position,
        {john->words.at(was + 1).position, john->words.at(was + 2).position}, {john->words.at(god).position}});
    const GrammarVerse withStructure(john->chapter, john->verse, false, structure, john->words);
    const GrammarReading reading = GrammarReading::of(withStructure);
    EXPECT_EQ(grammarFormsFound(reading, "greek.colwell"), grammarTexts({"θεὸς ἦν ὁ λόγος"}));
    EXPECT_EQ(grammarFormsFound(reading, "greek.article-subject"), QStringList());
    for (const GrammarMatch &match : reading.matches) {
        if (match.rule.id == QLatin1String("greek.colwell")) {
            EXPECT_EQ(match.checks.size(), 5);
            // all_of is also true for an empty list, so the count of five has to be checked along
            // with it.
            EXPECT_TRUE(std::all_of(match.checks.cbegin(), match.checks.cend(), [](const GrammarCheck &check) { return check.ok; }));
        }
    }
}
