/*
 * Checks how glossary terms are found in commentary prose and marked for a gloss. findGlosses
 * reports terms with their offsets, while commentaryGlossRuns cuts the text into runs and records
 * the marked terms in a set the caller owns. That set is the shared state: a term already in it
 * stays plain, so one set serves all the prose of a card and a new or cleared set starts over.
 */
#include "features/commentaries/domain/commentary_glossary.h"
#include "features/commentaries/domain/commentary_prose_plan.h"

#include <gtest/gtest.h>

namespace {

using GlossKind = CommentaryProseRun::Kind;

// The runs as "plain|gloss" pieces: gloss runs in brackets.
QString glossRunsText(const QList<CommentaryProseRun> &runs)
{
    // Runs of a kind other than gloss are joined as they are. No input here holds a brace, so a
    // brace in the result always comes from a gloss run.
    QString out;
    for (const CommentaryProseRun &run : runs) {
        out += run.kind == GlossKind::gloss ? QLatin1Char('{') + run.text + QLatin1Char('}') : run.text;
    }
    return out;
}

} // namespace

TEST(CommentaryGlossaryTest, Table)
{
    const auto &table = commentaryGlossary();
    // Stops the test on a wrong size, since first() and last() need a list that is not empty.
    ASSERT_EQ(table.size(), 17);
    EXPECT_EQ(table.first().first, QStringLiteral("&c."));
    EXPECT_EQ(table.last().first, QStringLiteral("apud"));
    EXPECT_EQ(commentaryGlossFor(QStringLiteral("LXX"))->expansion, QStringLiteral("the Septuagint"));
    // The lookup is case-sensitive: "LXX" is a term, "lxx" gives no value.
    EXPECT_EQ(commentaryGlossFor(QStringLiteral("lxx")), std::nullopt);
}

TEST(CommentaryGlossaryTest, MarksTheFirstOccurrenceOfEachTerm)
{
    struct Case
    {
        QString text;
        QString marked;
    };
    // A term counts as a whole word only, so "LXXX" and "xLXX" stay plain, while a comma or
    // parenthesis beside "LXX" stays outside the mark.
    const QList<Case> cases{
        {QStringLiteral("viz. the LXX and viz. the Vulgate"), QStringLiteral("{viz.} the {LXX} and viz. the Vulgate")},
        // The book of Hebrews is no gloss, and a later "Heb." still may be one.
        {QStringLiteral("Heb. xi. 1"), QStringLiteral("Heb. xi. 1")},
        {QStringLiteral("Heb. 11:1"), QStringLiteral("Heb. 11:1")},
        {QStringLiteral("Heb. 11:1, where the Heb. reads"), QStringLiteral("Heb. 11:1, where the {Heb.} reads")},
        {QStringLiteral("as the Heb."), QStringLiteral("as the {Heb.}")},
        {QStringLiteral("LXXX apudx xLXX"), QStringLiteral("LXXX apudx xLXX")},
        {QStringLiteral("LXX,"), QStringLiteral("{LXX},")},
        {QStringLiteral("(LXX)"), QStringLiteral("({LXX})")},
        {QStringLiteral("see in loc. and loc. cit."), QStringLiteral("see {in loc.} and loc. cit.")},
        {QStringLiteral("ad loc.; &c. sqq. passim"), QStringLiteral("{ad loc.}; {&c.} {sqq.} {passim}")},
        {QStringLiteral("<img src='x'> viz."), QStringLiteral("<img src='x'> {viz.}")},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        // Each case needs its own set, or the "LXX" marked by the first one would stay plain in
        // the later ones.
        QSet<QString> marked;
        EXPECT_EQ(glossRunsText(commentaryGlossRuns(c.text, marked)), c.marked) << c.text.toStdString();
    }
}

TEST(CommentaryGlossaryTest, HitsAndMarkedTerms)
{
    // Offsets are half-open: "Heb." takes places 4 to 7 and ends at 8. The second "Heb." is
    // missing because one call reports a term once.
    EXPECT_EQ(findGlosses(QStringLiteral("the Heb. and viz. and Heb."), {}),
        (QList<GlossHit>{{4, 8, QStringLiteral("Heb.")}, {13, 17, QStringLiteral("viz.")}}));
    EXPECT_EQ(
        findGlosses(QStringLiteral("the Heb. and viz."), {QStringLiteral("Heb.")}), (QList<GlossHit>{{13, 17, QStringLiteral("viz.")}}));
    // findGlosses keeps its own copy of the set.
    const QSet<QString> before{QStringLiteral("LXX")};
    findGlosses(QStringLiteral("viz."), before);
    EXPECT_EQ(before, QSet<QString>{QStringLiteral("LXX")});

    // One term in two prose pieces of a card is marked in the first only; a reset (a new
    // set) marks it again.
    QSet<QString> card;
    // The set starts empty and comes back holding "LXX", which is why the next call leaves that
    // term plain and marks "viz." alone.
    EXPECT_EQ(glossRunsText(commentaryGlossRuns(QStringLiteral("the LXX reads"), card)), QStringLiteral("the {LXX} reads"));
    EXPECT_EQ(glossRunsText(commentaryGlossRuns(QStringLiteral("as the LXX, viz."), card)), QStringLiteral("as the LXX, {viz.}"));
    EXPECT_EQ(card, (QSet<QString>{QStringLiteral("LXX"), QStringLiteral("viz.")}));
    card.clear();
    EXPECT_EQ(glossRunsText(commentaryGlossRuns(QStringLiteral("as the LXX"), card)), QStringLiteral("as the {LXX}"));
}
