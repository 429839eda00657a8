// The topic map's geometry: the ring, node sizes, hits, labels, the "Open" chip, fading
// and the focus line.

#include "features/insights/domain/topic_map_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace TopicMapGeometry;

namespace {

TopicGraph topicMapGraph(QList<double> weights, QList<TopicGraphEdge> edges = {})
{
    TopicGraph graph;
    for (qsizetype i = 0; i < weights.size(); ++i) {
        graph.nodes.append(TopicGraphNode{QStringLiteral("t%1").arg(i), QStringLiteral("Topic %1").arg(i), weights.at(i)});
    }
    graph.edges = std::move(edges);
    graph.linkCount = 1;
    return graph;
}

} // namespace

TEST(TopicMapGeometry, LaysTheNodesOnARingHeaviestAtTheTop)
{
    const QSizeF size(400, 250);
    const QList<QPointF> one = layout(topicMapGraph({3}), size);
    ASSERT_EQ(one.size(), 1);
    // Ring radius min(W, H) / 2 − 42 = 83, the first node straight up.
    EXPECT_NEAR(one.first().x(), 200, 1e-9);
    EXPECT_NEAR(one.first().y(), 125 - 83, 1e-9);
    const QList<QPointF> four = layout(topicMapGraph({4, 3, 2, 1}), size);
    // Clockwise: the second to the right of the centre.
    EXPECT_NEAR(four.at(1).x(), 283, 1e-9);
    EXPECT_NEAR(four.at(1).y(), 125, 1e-9);

    EXPECT_EQ(nodeRadius(topicMapGraph({2, 2}), 1), 14);
    EXPECT_EQ(nodeRadius(topicMapGraph({0, 0}), 0), 6);
    EXPECT_NEAR(nodeRadius(topicMapGraph({4, 1}), 1), 10, 1e-9);

    // Overlapping hit circles: the earlier node wins.
    TopicGraph crowded = topicMapGraph({1, 1});
    const QSizeF tiny(90, 90);
    const QList<QPointF> close = layout(crowded, tiny);
    const QPointF between = (close.at(0) + close.at(1)) / 2;
    EXPECT_EQ(nodeAt(crowded, tiny, between), 0);
    EXPECT_EQ(nodeAt(crowded, tiny, close.at(1)), 0);
    // Only the second node's circle reaches beyond it, away from the first.
    EXPECT_EQ(nodeAt(crowded, tiny, close.at(1) + QPointF(0, 20)), 1);
    EXPECT_EQ(nodeAt(crowded, size, QPointF(1, 1)), std::nullopt);

    TopicGraph edges = topicMapGraph({3, 2, 1}, {{0, 1, 4}, {1, 2, 1}});
    EXPECT_NEAR(edgeWidth(edges, edges.edges.at(0)), 4.0, 1e-9);
    EXPECT_NEAR(edgeWidth(edges, edges.edges.at(1)), 1.6, 1e-9);
}

TEST(TopicMapGeometry, PlacesLabelsAndTheOpenChipInsideTheMap)
{
    const QSizeF size(400, 250);
    // Near the right edge the label is held to end at W.
    const QPointF right = labelOrigin(size, QPointF(390, 125), 10, 60, 14);
    EXPECT_EQ(right.x(), 340);
    EXPECT_NEAR(right.y(), 125 - 7, 1e-9);
    // Above the centre: centred, its bottom at the anchor.
    const QPointF top = labelOrigin(size, QPointF(200, 42), 14, 40, 14);
    EXPECT_NEAR(top.x(), 180, 1e-9);
    EXPECT_NEAR(top.y(), 42 - 20 - 14, 1e-9);

    // A node at the centre steps down (0, 1) by r + 8 + 11.
    const QRectF centred = chipRect(size, QPointF(200, 125), 10, 29);
    EXPECT_EQ(centred.size(), QSizeF(60, 22));
    EXPECT_NEAR(centred.left(), 170, 1e-9);
    EXPECT_NEAR(centred.top(), 125 + 29 - 11, 1e-9);
    // Held inside a small map.
    const QRectF held = chipRect(QSizeF(50, 30), QPointF(45, 28), 14, 29);
    EXPECT_GE(held.left(), 0);
    EXPECT_LE(held.right(), 60);
    EXPECT_GE(held.top(), 0);
    EXPECT_LE(held.bottom(), 30);
}

TEST(TopicMapGeometry, FadesUnrelatedTopicsAndNamesTheNeighbours)
{
    const TopicGraph lonely = topicMapGraph({1});
    EXPECT_EQ(focusLine(lonely, 0), "Topic 0 shares no verses with the others here.");

    QList<TopicGraphEdge> edges;
    for (int j = 1; j <= 6; ++j) {
        edges.append(TopicGraphEdge{0, j, 10 - j});
    }
    const TopicGraph star = topicMapGraph({7, 6, 5, 4, 3, 2, 1, 1}, edges);
    EXPECT_EQ(focusLine(star, 0), "Topic 0 shares verses with Topic 1 (9), Topic 2 (8), Topic 3 (7), Topic 4 (6).");
    EXPECT_EQ(focusLine(star, 3), "Topic 3 shares verses with Topic 0 (7).");
    EXPECT_FALSE(dimmed(star, 2, std::nullopt));
    EXPECT_FALSE(dimmed(star, 3, 0));
    EXPECT_FALSE(dimmed(star, 0, 0));
    EXPECT_TRUE(dimmed(star, 7, 0));
    EXPECT_TRUE(dimmed(star, 2, 3));
}
