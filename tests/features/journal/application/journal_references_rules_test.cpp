/*
 * Checks how resolved letters, authors and lemmas become routes, how the picked references are
 * filled and emptied, and which texts and pills the counts give. The selection is the one object
 * with state here: its calls build on each other, so their order in the test matters, while the
 * other rules are asked with plain values.
 */
#include "features/journal/application/journal_references_rules.h"

#include <gtest/gtest.h>

namespace {

JournalReference rulesTestRef(int verse)
{
    JournalReference reference;
    reference.bookId = QStringLiteral("rom");
    reference.chapter = 8;
    reference.verseStart = verse;
    reference.verseEnd = verse;
    reference.label = QStringLiteral("Romans 8:%1").arg(verse);
    return reference;
}

} // namespace

TEST(JournalReferencesRules, RoutesFromResolvedIdsAreOneEncodedSegmentEach)
{
    Letter letter;
    letter.id = QStringLiteral("../admin?x=1");
    letter.author = QStringLiteral("Gregory of Nyssa");
    // The "/", "?" and "=" of the id are encoded, so they open neither a further segment nor a
    // query; the dots stay as they are.
    EXPECT_EQ(journalCitationRoute(CitationLink{CitationLinkKind::letter, letter}), QStringLiteral("/letters/..%2Fadmin%3Fx%3D1"));
    // The author route is made from the name, lower-cased and with underscores; the letter's id
    // plays no part.
    EXPECT_EQ(journalCitationRoute(CitationLink{CitationLinkKind::author, letter}), QStringLiteral("/letters/author/gregory_of_nyssa"));
    EXPECT_EQ(journalCitationRoute(CitationLink::none()), std::nullopt);
    FinderLemma lemma;
    lemma.id = QStringLiteral("G26#x");
    EXPECT_EQ((ResolvedJournalLexeme{JournalLexeme{}, lemma}.route()), QStringLiteral("/lexicon/G26%23x"));
}

TEST(JournalReferencesRules, AllAreSelectedAtSixOrAtEveryReference)
{
    const QList<JournalReference> three = {rulesTestRef(1), rulesTestRef(2), rulesTestRef(3)};
    JournalRefsSelection selection;
    selection._toggleSelecting();
    selection._selectAllOrClear(three);
    EXPECT_EQ(selection._pickedCount(), 3);
    EXPECT_TRUE(selection._allSelected(three));
    // The same call works both ways: with all three picked, it clears them.
    selection._selectAllOrClear(three);
    EXPECT_EQ(selection._pickedCount(), 0);
    EXPECT_TRUE(selection._allSelected({})) << "nothing to pick counts as all picked";
    selection._togglePick(three[1]);
    selection._toggleSelecting();
    EXPECT_EQ(selection._pickedCount(), 0) << "ending selecting empties the picks";
}

TEST(JournalReferencesRules, TextsOfTheTabFollowTheCounts)
{
    struct Case
    {
        qsizetype count;
        std::optional<QString> title;
    };
    // A title needs two references or more. At six it still offers all of them, at seven it asks
    // for a choice.
    const Case cases[] = {{0, std::nullopt}, {1, std::nullopt}, {2, QStringLiteral("Analyze all 2 references together")},
        {6, QStringLiteral("Analyze all 6 references together")}, {7, QStringLiteral("Select up to 6 to compare")}};
    for (const Case &c : cases) {
        EXPECT_EQ(journalAnalyzeAllTitle(c.count), c.title) << c.count;
    }
    // A count of zero gives no pill, so only the 4 and the 2 appear.
    EXPECT_EQ(journalRefsPills(4, 0, 2, 0),
        (QList<JournalRefsPill>{{JournalRefsMode::passages, "Passages", 4}, {JournalRefsMode::words, "Lexicon", 2}}));
    EXPECT_EQ(journalRefsCountText(false, 0, 1), QStringLiteral("1 references"));
    EXPECT_EQ(journalRefsBarHint(1), QStringLiteral("Choose 2–6 references"));
    EXPECT_EQ(_passage(rulesTestRef(28)), (PassageRef{"rom", "Romans", 8, 28, 28}));
    // A reference is not weighed against itself or against nothing.
    EXPECT_FALSE(_canWeigh(rulesTestRef(28), rulesTestRef(28)));
    EXPECT_FALSE(_canWeigh(rulesTestRef(28), std::nullopt));
    EXPECT_TRUE(_canWeigh(rulesTestRef(28), rulesTestRef(1)));
}
