// Where the diagram puts a node's explanation, what it says, which node a tap lands on, and
// the workspace's mode toolbar table.

#include "features/study/domain/node_explanation_layout.h"

#include "features/study/domain/diagram_mode.h"

#include <gtest/gtest.h>

namespace {

// Checks the explanation's geometry and text, the hit test and the mode table as plain calls on
// fixed numbers, with no widget or store. Layout goes in two steps: a placement is worked out from
// the canvas and the node, and rectFor then fits the content's size into it.
DiagramNodeLayout explainTestNode(const char *id, const QRectF &rect)
{
    DiagramNodeLayout node;
    node.id = QString::fromUtf8(id);
    node.rect = rect;
    node.center = rect.center();
    return node;
}

} // namespace

TEST(NodeExplanationCardTest, GoesWhereThereIsMoreRoomWithinItsLimits)
{
    struct Case
    {
        const char *what;
        QSizeF canvas;
        QRectF node;
        bool below;
        double maxWidth;
        double maxHeight;
        double left;
        // The side of the card that faces the node, 8 away from it: the card's top when it sits
        // below, its bottom when it sits above.
        double edge;
    };
    // The card is centred on the node and kept 8 inside the canvas. A centre at 220 gives 220 −
    // 124 = 96; at 30 it would be −94 and becomes 8; at 410 it would be 286 and becomes 440 − 248
    // − 8 = 184. With equal room on both sides, as for the node from 126 to 174 in a height of 300
    // (110 each), the card goes below.
    const Case cases[] = {
        // 300 − 290 − 16 below against 242 − 16 above: above, its bottom 8 over the node.
        {"near the bottom", {440, 300}, {180, 242, 80, 48}, false, 248, 226, 96, 234},
        // The space below (300 − 48 − 16 = 236) decides the height.
        {"at the top", {440, 300}, {180, 0, 80, 48}, true, 248, 236, 96, 56},
        {"at the left edge", {440, 300}, {0, 126, 60, 48}, true, 248, 110, 8, 182},
        {"at the right edge", {440, 300}, {380, 126, 60, 48}, true, 248, 110, 184, 182},
        // A tall canvas caps the height at 240, a short one lifts it to 100.
        {"tall canvas", {440, 900}, {180, 10, 80, 48}, true, 248, 240, 96, 66},
        {"short canvas", {440, 120}, {180, 36, 80, 48}, true, 248, 100, 96, 92},
        // Narrower than the card: W − 16 wide, left at 8.
        {"narrow canvas", {200, 300}, {70, 126, 60, 48}, true, 184, 110, 8, 182},
    };
    for (const Case &c : cases) {
        const NodeExplanationCardPlacement placement = placeNodeExplanationCard(c.canvas, c.node);
        EXPECT_EQ(placement.below, c.below) << c.what;
        EXPECT_DOUBLE_EQ(placement.maxWidth, c.maxWidth) << c.what;
        EXPECT_DOUBLE_EQ(placement.maxHeight, c.maxHeight) << c.what;
        EXPECT_DOUBLE_EQ(placement.left, c.left) << c.what;
        EXPECT_DOUBLE_EQ(placement.edge, c.edge) << c.what;
    }
}

TEST(NodeExplanationCardTest, ContentSizesTheCardUpToItsLimitsAndItGrowsFromTheNodeSide)
{
    const NodeExplanationCardPlacement above = placeNodeExplanationCard({440, 300}, {180, 242, 80, 48});
    // Above the node the bottom edge stays at 234, so a height of 90 puts the top at 144. Narrower
    // content keeps the left at 96.
    EXPECT_EQ(above.rectFor({200, 90}), QRectF(96, 144, 200, 90));
    EXPECT_EQ(above.rectFor({400, 400}), QRectF(96, 234 - 226, 248, 226));
    // The anchor is a fraction of the card: the middle of its bottom edge, nearest the node.
    EXPECT_EQ(above.growAnchor(), QPointF(0.5, 1.0));
    const NodeExplanationCardPlacement below = placeNodeExplanationCard({440, 300}, {180, 0, 80, 48});
    EXPECT_EQ(below.rectFor({200, 90}), QRectF(96, 56, 200, 90));
    EXPECT_EQ(below.growAnchor(), QPointF(0.5, 0.0));
}

TEST(NodeExplanationBannerTest, SitsAlongTheBottomAtMostAboutHalfTheCanvasHigh)
{
    struct Case
    {
        QSizeF canvas;
        double maxHeight;
    };
    // The limit fits 55 percent of the height, between 80 and 200: 300 gives 165, 100 would give
    // 55 and is lifted to 80, 600 would give 330 and is held at 200.
    for (const Case &c : {Case{{440, 300}, 165}, Case{{440, 100}, 80}, Case{{440, 600}, 200}}) {
        const NodeExplanationBannerPlacement banner = placeNodeExplanationBanner(c.canvas);
        EXPECT_DOUBLE_EQ(banner.maxHeight, c.maxHeight) << c.canvas.height();
        // 500 is over every limit in the table, so the limit sets the height. The width is 440 −
        // 16 = 424.
        EXPECT_EQ(banner.rectFor(500), QRectF(8, c.canvas.height() - 8 - c.maxHeight, 424, c.maxHeight));
        EXPECT_EQ(banner.rectFor(70), QRectF(8, c.canvas.height() - 78, 424, 70));
    }
}

TEST(NodeExplanationTextTest, ReasonIsTheTrimmedNoteOrNothing)
{
    EXPECT_EQ(nodeExplanationReason(QStringLiteral("  God commends his love \n")), QStringLiteral("God commends his love"));
    // A note of nothing but white space counts as no reason, the same as a missing one.
    EXPECT_EQ(nodeExplanationReason(QStringLiteral(" \t ")), std::nullopt);
    EXPECT_EQ(nodeExplanationReason(std::nullopt), std::nullopt);
    EXPECT_EQ(nodeExplainStyleName(NodeExplainStyle::card), QStringLiteral("Card"));
    EXPECT_EQ(nodeExplainStyleName(toggledExplainStyle(NodeExplainStyle::card)), QStringLiteral("Banner"));
    EXPECT_EQ(toggledExplainStyle(NodeExplainStyle::banner), NodeExplainStyle::card);
}

TEST(DiagramNodeHitTest, TheNodeDrawnLastWinsAndEdgesAreHalfOpen)
{
    // The two boxes overlap from x 140 to 160 and y 120 to 148. The point (150, 130) lies in both
    // and goes to b, the later in the list.
    const QList<DiagramNodeLayout> nodes = {explainTestNode("a", {100, 100, 60, 48}), explainTestNode("b", {140, 120, 60, 48})};
    struct Case
    {
        QPointF point;
        const char *id;
    };
    // Left and top edges belong to a node, right and bottom edges do not: (100, 100) hits a, while
    // (160, 110) and (120, 148) lie on its far edges and hit nothing.
    for (const Case &c : {Case{{110, 110}, "a"}, Case{{150, 130}, "b"}, Case{{100, 100}, "a"}, Case{{160, 110}, nullptr},
             Case{{120, 148}, nullptr}, Case{{199.9, 167.9}, "b"}, Case{{10, 10}, nullptr}}) {
        const std::optional<DiagramNodeLayout> hit = diagramNodeAt(nodes, c.point);
        if (c.id) {
            // Must stop here on a miss, since the next line reads the node.
            ASSERT_TRUE(hit) << c.point.x() << "," << c.point.y();
            EXPECT_EQ(hit->id, QString::fromUtf8(c.id));
        } else {
            EXPECT_FALSE(hit) << c.point.x() << "," << c.point.y();
        }
    }
}

TEST(DiagramModeTest, ToolbarListsSixModesInTheWorkspaceOrderAndConnectionsHasNoButton)
{
    QStringList labels;
    QList<int> indexes;
    for (const DiagramModeFace &face : diagramToolbarModes()) {
        labels << face.label;
        indexes << int(face.mode);
    }
    EXPECT_EQ(labels, (QStringList{"Reference", "Notes", "Concept Map", "Interpretive Analysis", "Topic Weight", "Synthesis"}));
    // The enum values double as toolbar positions, so reordering the modes breaks this list.
    EXPECT_EQ(indexes, (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(int(DiagramMode::connections), 6);
    EXPECT_EQ(diagramToolbarIndex(DiagramMode::connections), std::nullopt);
    EXPECT_EQ(diagramToolbarIndex(DiagramMode::topicWeight), 4);
    // The name is the short word that the map routes carry as mode=concept, not the toolbar label.
    EXPECT_EQ(diagramModeName(DiagramMode::conceptMap), QStringLiteral("concept"));
}
