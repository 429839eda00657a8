// The diagram's selected node over its 260-ms animation: a tap selects, the same node or
// empty space closes, another node switches at once (also while closing), only the end of
// a run back clears the node, and links that lose the node clear it without animation.

#include "features/study/domain/diagram_node_selection.h"

#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

DiagramNodeLayout selectionTestNode(const char *id, double left)
{
    DiagramNodeLayout node;
    node.id = QString::fromUtf8(id);
    node.label = node.id;
    node.rect = QRectF(left, 100, 60, 48);
    node.center = node.rect.center();
    return node;
}

class DiagramNodeSelectionTest : public ::testing::Test
{
protected:
    DiagramNodeSelectionTest()
        : controller(frames, 260ms)
        , selection(controller)
    {
        QObject::connect(&selection, &DiagramNodeSelection::selectionChanged, [this] { ++changes; });
    }

    QString selectedId() const { return selection.selected() ? selection.selected()->id : QString(); }

    ManualTickerProvider frames;
    AnimationController controller;
    DiagramNodeSelection selection;
    const QList<DiagramNodeLayout> nodes = {selectionTestNode("a", 0), selectionTestNode("b", 100)};
    int changes = 0;
};

} // namespace

TEST_F(DiagramNodeSelectionTest, TapsOpenCloseAndSwitchExplanations)
{
    selection.tap(nodes, {10, 110});
    EXPECT_EQ(selectedId(), "a");
    frames.advanceInFrames(260ms);
    EXPECT_DOUBLE_EQ(controller.value(), 1.0);

    // Another node switches at once and replays the opening from 0.
    selection.tap(nodes, {110, 110});
    EXPECT_EQ(selectedId(), "b");
    EXPECT_DOUBLE_EQ(controller.value(), 0.0);
    frames.advanceInFrames(100ms);
    EXPECT_EQ(selectedId(), "b");
    frames.advanceInFrames(200ms);

    // The same node closes it: shown while the run back goes, gone at its end.
    selection.tap(nodes, {110, 110});
    EXPECT_TRUE(selection.isDismissing());
    frames.advanceInFrames(100ms);
    EXPECT_EQ(selectedId(), "b");
    frames.advanceInFrames(200ms);
    EXPECT_EQ(selectedId(), "");

    // Empty space closes too; with nothing selected it does nothing.
    selection.tap(nodes, {10, 110});
    frames.advanceInFrames(300ms);
    selection.tap(nodes, {500, 500});
    frames.advanceInFrames(300ms);
    EXPECT_EQ(selectedId(), "");
    const int before = changes;
    selection.tap(nodes, {500, 500});
    selection.dismiss();
    EXPECT_EQ(changes, before);
}

TEST_F(DiagramNodeSelectionTest, ANodeTappedWhileClosingStaysSelected)
{
    selection.tap(nodes, {10, 110});
    frames.advanceInFrames(300ms);
    selection.tap(nodes, {500, 500});
    frames.advanceInFrames(100ms);
    ASSERT_TRUE(selection.isDismissing());
    selection.tap(nodes, {110, 110});
    // Going on well past the old run's end: the restart at 0 cleared nothing.
    frames.advanceInFrames(600ms);
    EXPECT_EQ(selectedId(), "b");
    EXPECT_FALSE(selection.isDismissing());
    EXPECT_DOUBLE_EQ(controller.value(), 1.0);
    // Again and again.
    for (int i = 0; i < 4; ++i) {
        selection.tap(nodes, i % 2 ? QPointF(110, 110) : QPointF(10, 110));
        frames.advanceInFrames(50ms);
    }
    frames.advanceInFrames(300ms);
    EXPECT_EQ(selectedId(), "b");
}

TEST_F(DiagramNodeSelectionTest, LinksWithoutTheSelectedNodeClearItAtOnce)
{
    selection.tap(nodes, {10, 110});
    frames.advanceInFrames(100ms);
    selection.keepOnly({"a", "b"});
    EXPECT_EQ(selectedId(), "a");
    selection.keepOnly({"b"});
    EXPECT_EQ(selectedId(), "");
    EXPECT_DOUBLE_EQ(controller.value(), 0.0);
    EXPECT_FALSE(controller.isAnimating());
}

TEST_F(DiagramNodeSelectionTest, AnInstantRunBackClearsAtOnce)
{
    DiagramNodeSelection instant(controller, [](AnimationController &c, double target) { c.setValue(target); });
    instant.select(nodes.at(0));
    EXPECT_DOUBLE_EQ(controller.value(), 1.0);
    instant.dismiss();
    EXPECT_FALSE(instant.selected());
}
