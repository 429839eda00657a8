#include "features/lexicon/application/lexicon_computations.h"

#include "lexicon_computations_fixture.h"

#include <gtest/gtest.h>

namespace {

QStringList comparedIds(const LexemeComparison &comparison)
{
    QStringList ids;
    for (const ComparisonRow &row : comparison.rows) {
        ids.append(row.id);
    }
    return ids;
}

} // namespace

TEST(LexiconCharts, TheComparisonTakesThePinsWhileComparingElseTheAutomaticPartners)
{
    LexiconComputationsWorld world;
    LexiconComputation<LexemeComparison> &comparison = world.computations().comparison();
    EXPECT_TRUE(world.valueOf(comparison).rows.isEmpty());

    // Partners G0025, G3870 and G5360; only G0025 is in the lemma index.
    world.select(QString("G0026"));
    EXPECT_EQ(comparedIds(world.valueOf(comparison)), QStringList({"G0026", "G0025"}));

    // Comparing with nothing pinned compares nothing, partners or not.
    world.view().togglePinned("G0025");
    world.view().togglePinned("G0025");
    EXPECT_TRUE(world.valueOf(comparison).rows.isEmpty());
    world.view().togglePinned("G5368");
    EXPECT_EQ(comparedIds(world.valueOf(comparison)), QStringList({"G0026", "G5368"}));

    // In "web" the word renders "charity", shared with nothing: no partners, no rows,
    // until a pin turns comparing on.
    world.view().resetForNewLemma();
    world.translations.setTranslationId("web");
    EXPECT_TRUE(world.valueOf(comparison).rows.isEmpty());
    world.view().togglePinned("G0025");
    EXPECT_EQ(comparedIds(world.valueOf(comparison)), QStringList({"G0026", "G0025"}));
    // A pinned word of the other language is left out.
    world.view().adoptComparison({"H0157"}, "G0026");
    EXPECT_TRUE(world.valueOf(comparison).isEmpty());
}

TEST(LexiconCharts, AuthorShareCollocationAndPeerGroupOfTheWord)
{
    LexiconComputationsWorld world;
    LexiconComputations &computations = world.computations();
    EXPECT_TRUE(world.valueOf(computations.authorShare()).groups.isEmpty());
    EXPECT_EQ(world.valueOf(computations.collocation()), CollocationField{});
    EXPECT_EQ(world.valueOf(computations.peerGroup()), std::nullopt);

    world.select(QString("G0026"));
    const AuthorShare share = world.valueOf(computations.authorShare());
    ASSERT_EQ(share.attested().size(), 1);
    EXPECT_EQ(share.attested().first().count, 8);

    // The verbs beside it; the conjunction does not count.
    const CollocationField field = world.valueOf(computations.collocation());
    EXPECT_EQ(field.total, 2);
    ASSERT_EQ(field.collocates.size(), 2);
    EXPECT_EQ(field.collocates[0].id, "G0025");
    EXPECT_EQ(field.collocates[0].count, 2);
    EXPECT_TRUE(world.chapterReads.isEmpty());

    const std::optional<ResolvedThemeSet> peers = world.valueOf(computations.peerGroup());
    ASSERT_TRUE(peers);
    EXPECT_EQ(peers->set().id, "bespoke:love");

    world.select(QString("xyz"));
    EXPECT_TRUE(world.valueOf(computations.authorShare()).groups.isEmpty());
    EXPECT_EQ(world.valueOf(computations.collocation()), CollocationField{});
}
