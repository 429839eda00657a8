/*
 * Checks the trail of visited node ids and the texts read from it, on one small graph that each
 * test builds afresh. syncWith binds the trail to a graph object and starts it at the root, and
 * visit then extends it or cuts it back. The trail holds ids only, so the step and relation
 * functions take the graph as well to find names, colours and link labels. Every test syncs a
 * trail before its first visit. The last test needs no trail and checks the kind labels and what a
 * whole graph contains.
 */
#include "features/topic_orbit/domain/orbit_trail.h"

#include "features/topic_orbit/domain/orbit_node_color.h"
#include "features/topic_orbit/domain/orbit_relation.h"

#include <gtest/gtest.h>

namespace {

// A root with a chain a-b-c, the link a-b labelled and b-c without a label.
std::shared_ptr<const OrbitGraph> trailTestGraph()
{
    // Only b has a colour of its own, so the steps test can tell a node's colour from the colour
    // of its kind.
    std::vector<OrbitNode> nodes{
        OrbitNode("root", OrbitNodeKind::verse, "John 3:16", ""),
        OrbitNode("a", OrbitNodeKind::topic, "Love", ""),
        OrbitNode("b", OrbitNodeKind::passage, "Romans 5:8", "", {}, Color::rgb(0x123456)),
        OrbitNode("c", OrbitNodeKind::letter, "Calvin", ""),
    };
    // These nodes have no links. They give the long trail enough distinct ids to pass its length
    // limit.
    for (int i = 0; i < 14; ++i) {
        nodes.emplace_back(QStringLiteral("n%1").arg(i), OrbitNodeKind::passage, QStringLiteral("Node %1").arg(i), QString());
    }
    // The link a-b spells out its third value, the AI-tagged flag, only to reach the label behind
    // it. Links are written in one direction but are found from either end, as the relation from c
    // to b shows.
    std::vector<OrbitEdge> edges{{"root", "a"}, {"a", "b", false, QStringLiteral("God shows his love")}, {"b", "c"}};
    return std::make_shared<const OrbitGraph>(QStringLiteral("root"), std::move(nodes), std::move(edges));
}

TEST(OrbitTrailTest, VisitsStepBackAppendAndKeepTheRootAndTheLatestEleven)
{
    const auto graph = trailTestGraph();
    OrbitTrail trail;
    EXPECT_TRUE(trail.ids().isEmpty());
    trail.syncWith(graph);
    EXPECT_EQ(trail.ids(), QStringList({"root"}));

    for (const char *id : {"a", "b", "c"}) {
        trail.visit(QString::fromLatin1(id));
    }
    trail.visit(QStringLiteral("c"));
    EXPECT_EQ(trail.ids(), QStringList({"root", "a", "b", "c"})) << "visiting the last id changes nothing";
    trail.visit(QStringLiteral("a"));
    EXPECT_EQ(trail.ids(), QStringList({"root", "a"})) << "a visit of an id on the trail cuts after it";

    // The trailing underscore is needed because long is a keyword.
    OrbitTrail long_;
    long_.syncWith(graph);
    // Thirteen visits after the root make 14 ids. The trail holds 12, so n0 and n1 fall out behind
    // the root and n2 to n12 remain.
    for (int i = 0; i < 13; ++i) {
        long_.visit(QStringLiteral("n%1").arg(i));
    }
    QStringList expected{"root"};
    for (int i = 2; i < 13; ++i) {
        expected.append(QStringLiteral("n%1").arg(i));
    }
    EXPECT_EQ(long_.ids(), expected);
}

TEST(OrbitTrailTest, SyncKeepsTheTrailForTheSameObjectAndRestartsForAnEqualNewOne)
{
    const auto graph = trailTestGraph();
    OrbitTrail trail;
    trail.syncWith(graph);
    trail.visit(QStringLiteral("a"));
    // Syncing again with the same object keeps the visits, so a caller may sync repeatedly without
    // losing the trail.
    trail.syncWith(graph);
    EXPECT_EQ(trail.ids(), QStringList({"root", "a"}));
    // The copy has the same nodes and links but another address. The trail compares the object,
    // not its content, and starts again at the root.
    trail.syncWith(std::make_shared<const OrbitGraph>(*graph));
    EXPECT_EQ(trail.ids(), QStringList({"root"}));
}

TEST(OrbitTrailTest, StepsSkipMissingIdsAndNameEachStepWithItsRelation)
{
    const auto graph = trailTestGraph();
    // The relation text is handed in as a function, so the steps take their wording from the
    // caller. The lambda refers to the local graph and must not outlive it.
    const OrbitStepRelationFn relation = [&](const QString &from, const QString &to) { return orbitStepRelation(*graph, from, to); };
    OrbitTrail trail;
    trail.syncWith(graph);
    EXPECT_TRUE(orbitTrailSteps(*graph, trail, relation).empty()) << "one step shows nothing";

    trail.visit(QStringLiteral("a"));
    // visit accepts an id the graph does not have. The step is left out when the steps are built,
    // and b is then related to a, the last step that exists, which is why its name says "from
    // Love".
    trail.visit(QStringLiteral("gone"));
    trail.visit(QStringLiteral("b"));
    const std::vector<OrbitTrailStep> steps = orbitTrailSteps(*graph, trail, relation);
    // Must stop the test on a wrong size, since the steps are read by index below.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].accessibleName(), QStringLiteral("Return to John 3:16"));
    EXPECT_EQ(steps[1].accessibleName(), QStringLiteral("Return to Love, from John 3:16"));
    EXPECT_EQ(steps[2].accessibleName(), QStringLiteral("Romans 5:8, current, from Love, God shows his love"));
    EXPECT_TRUE(steps[2].current);
    EXPECT_FALSE(steps[1].current);
    EXPECT_EQ(steps[2].color, Color::rgb(0x123456)) << "a node's own colour wins";
    // a has no colour of its own and takes the one of its kind.
    EXPECT_EQ(steps[1].color, orbitKindColor(OrbitNodeKind::topic));

    OrbitTrail second;
    second.syncWith(graph);
    second.visit(QStringLiteral("a"));
    EXPECT_EQ(orbitTrailSteps(*graph, second, relation)[1].accessibleName(), QStringLiteral("Love, current, from John 3:16"));
}

TEST(OrbitTrailTest, RelationsComeFromTheLinkBeforeTheNode)
{
    const auto graph = trailTestGraph();
    // The text names the node come from and adds the link's label when there is one; c to b has
    // none and ends after the name.
    EXPECT_EQ(orbitStepRelation(*graph, "a", "b"), QStringLiteral("from Love, God shows his love"));
    EXPECT_EQ(orbitStepRelation(*graph, "c", "b"), QStringLiteral("from Calvin"));
    EXPECT_EQ(orbitStepRelation(*graph, "root", "c"), std::nullopt) << "no link";
    // An id missing from the graph gives the same empty result as a missing link.
    EXPECT_EQ(orbitStepRelation(*graph, "gone", "a"), std::nullopt);

    OrbitTrail trail;
    trail.syncWith(graph);
    // The root is the first id, so no node stands before it to relate to.
    EXPECT_FALSE(orbitTrailRelation(*graph, trail, "root"));
    trail.visit(QStringLiteral("a"));
    trail.visit(QStringLiteral("b"));
    const auto relation = orbitTrailRelation(*graph, trail, "b");
    ASSERT_TRUE(relation);
    EXPECT_EQ(relation->from.id, QStringLiteral("a"));
    EXPECT_EQ(relation->edgeLabel, QStringLiteral("God shows his love"));
    EXPECT_FALSE(orbitTrailRelation(*graph, trail, "a")) << "the trail's last id is not the node";
    trail.visit(QStringLiteral("c"));
    ASSERT_TRUE(orbitTrailRelation(*graph, trail, "c"));
    // A link without a label still gives a relation, with an empty label. Only a missing relation
    // means there is nothing to show.
    EXPECT_EQ(orbitTrailRelation(*graph, trail, "c")->edgeLabel, QString());
}

TEST(OrbitTrailTest, KindLabelsAndLegendKinds)
{
    EXPECT_EQ(orbitKindLabel(OrbitNodeKind::verse), QStringLiteral("This verse"));
    EXPECT_EQ(orbitLegendLabel(OrbitNodeKind::verse), QStringLiteral("Verse"));
    EXPECT_EQ(orbitLegendLabel(OrbitNodeKind::letter), QStringLiteral("Church letter"));
    EXPECT_EQ(orbitKindLabel(OrbitNodeKind::collocate), QStringLiteral("Nearby word"));

    const auto graph = trailTestGraph();
    // The kinds come once each, although the graph holds fifteen passages, and in the order in
    // which they first appear among the nodes.
    EXPECT_EQ(orbitGraphKinds(*graph),
        (std::vector<OrbitNodeKind>{OrbitNodeKind::verse, OrbitNodeKind::topic, OrbitNodeKind::passage, OrbitNodeKind::letter}));
    EXPECT_FALSE(orbitGraphHasAiTagged(*graph));
    // The same nodes with one flagged link: the flag is read from the links, not from the nodes.
    const OrbitGraph tagged(QStringLiteral("root"), graph->nodes(), {{"root", "a", true}});
    EXPECT_TRUE(orbitGraphHasAiTagged(tagged));
}

} // namespace
