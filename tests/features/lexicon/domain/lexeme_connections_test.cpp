/*
 * Checks how a word's orbit graph is sorted into lists for display. Nodes are grouped by kind,
 * edges attach passages to their renderings, and the node that stands for the remaining renderings
 * is kept apart. One graph mixes these cases and a second has nothing but the centre and that
 * remainder.
 */
#include "features/lexicon/domain/lexeme_connections.h"

#include <gtest/gtest.h>

namespace {

// Reduces nodes to their ids in order, so one comparison checks both membership and sequence.
QStringList connectionNodeIds(const QList<OrbitNode> &nodes)
{
    QStringList ids;
    for (const OrbitNode &node : nodes) {
        ids.append(node.id);
    }
    return ids;
}

} // namespace

TEST(LexemeConnections, SortsAWordsOrbitIntoRenderingsWithTheirVersesWordsAndCollocates)
{
    using K = OrbitNodeKind;
    // Holds several traps: one edge runs from passage to rendering, one leads to a topic, and one
    // names a node that does not exist. The first must still count and the other two must add no
    // verse.
    const OrbitGraph graph("w:G0025",
        {
            OrbitNode("w:G0025", K::greek, "agapaō", ""),
            OrbitNode("r:love", K::rendering, "“love”", "135×"),
            OrbitNode("p:john|3|16", K::passage, "Jn 3:16", ""),
            OrbitNode("p:rom|8|37", K::passage, "Rom 8:37", ""),
            OrbitNode("r:beloved", K::rendering, "“beloved”", "3×"),
            OrbitNode("r:more", K::rendering, "+2 other", "5×"),
            OrbitNode("h:H0157", K::hebrew, "ahav", ""),
            OrbitNode("g:G5368", K::greek, "phileō", ""),
            OrbitNode("c:G2316", K::collocate, "theos", ""),
            OrbitNode("t:love", K::topic, "Love", ""),
        },
        {
            OrbitEdge("w:G0025", "r:love"),
            // Edge order, not node order, and only passages.
            OrbitEdge("r:love", "p:rom|8|37"),
            OrbitEdge("p:john|3|16", "r:love"),
            OrbitEdge("r:love", "t:love"),
            OrbitEdge("r:love", "p:missing"),
            OrbitEdge("w:G0025", "r:more"),
        });
    const LexemeConnections connections = LexemeConnections::from(graph);
    ASSERT_EQ(connections.renderings.size(), 2);
    EXPECT_EQ(connections.renderings[0].node.id, "r:love");
    EXPECT_EQ(connectionNodeIds(connections.renderings[0].verses), (QStringList{"p:rom|8|37", "p:john|3|16"}));
    // A rendering without edges is kept, with an empty verse list.
    EXPECT_TRUE(connections.renderings[1].verses.isEmpty());
    // The r:more node has the rendering kind too, yet it must not appear among the renderings. The
    // assertion guards the dereference below.
    ASSERT_TRUE(connections.more);
    EXPECT_EQ(connections.more->label, "+2 other");
    // The centre is a Greek word too, but never its own relative.
    EXPECT_EQ(connectionNodeIds(connections.related), (QStringList{"h:H0157", "g:G5368"}));
    EXPECT_EQ(connectionNodeIds(connections.collocates), QStringList{"c:G2316"});

    // The remainder must survive even when there is no ordinary rendering beside it.
    const LexemeConnections onlyMore = LexemeConnections::from(OrbitGraph(
        "w:G0025", {OrbitNode("w:G0025", K::greek, "", ""), OrbitNode("r:more", K::rendering, "+9 other", "")}, {}));
    EXPECT_TRUE(onlyMore.renderings.isEmpty());
    ASSERT_TRUE(onlyMore.more);
    EXPECT_EQ(onlyMore.more->id, "r:more");
}
