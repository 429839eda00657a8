// The two animated illustrations: their periods, repeating only while shown with
// animations on (frames counted on a manual ticker, never timed), the diagram's chips on
// their nodes at any width; grabs at three moments each in both palettes.

#include "features/topics/presentation/widgets/topic_illustrations.h"

#include "constants/bible_theme_palettes.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "support/ui_test_support.h"
#include "test_support.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Checks when the two illustrations animate and where the diagram places its chips. The template
// takes either view through the same sequence on a manual ticker: shown, hidden, shown again, then
// motion switched off and on. Repeating needs both visibility and motion, and losing either must
// freeze the controller's value. The grabs work the other way round, with motion off and the value
// set by hand.
template<typename View>
void expectRepeatsOnlyWhileShownAndAnimated(std::chrono::milliseconds period)
{
    ScopedMotionPolicy motion(true);
    ManualTickerProvider frames;
    View view(nullptr, &frames);
    view.resize(600, view.height());
    EXPECT_EQ(view.controller()->duration(), period);
    EXPECT_FALSE(view.controller()->isRepeating());

    view.show();
    EXPECT_TRUE(view.controller()->isRepeating());
    // Half a period, 1700 of 3400 ms for the diagram, should read 0.5; the tolerance of 0.02
    // allows for whole frames.
    frames.advanceInFrames(period / 2);
    EXPECT_NEAR(view.controller()->value(), 0.5, 0.02);
    // Now 10 ms past a full period. A controller that had stopped at its end would read 1, so a
    // value under 0.1 shows that it wrapped.
    frames.advanceInFrames(period / 2 + 10ms);
    EXPECT_LT(view.controller()->value(), 0.1); // round again from 0

    view.hide();
    EXPECT_FALSE(view.controller()->isRepeating());
    const double stopped = view.controller()->value();
    // A quarter period would move a running value by about 0.25, so an equal value means no frame
    // reached it.
    frames.advanceInFrames(period / 4);
    EXPECT_EQ(view.controller()->value(), stopped);

    view.show();
    ASSERT_TRUE(view.controller()->isRepeating());
    {
        ScopedMotionPolicy off(false);
        // The test emits the change itself, since the view takes up a new policy on this signal.
        Q_EMIT MotionPolicyNotifier::instance().changed();
        EXPECT_FALSE(view.controller()->isRepeating());
        const double still = view.controller()->value();
        frames.advanceInFrames(period / 4);
        EXPECT_EQ(view.controller()->value(), still);
    }
    // The inner override ended with its block, so motion is on again and the signal restarts the
    // view without another show().
    Q_EMIT MotionPolicyNotifier::instance().changed();
    EXPECT_TRUE(view.controller()->isRepeating());
}

TEST(TopicIllustrationsTest, TheDiagramRepeatsEvery3400MsOnlyWhileShownAndAnimated)
{
    expectRepeatsOnlyWhileShownAndAnimated<TopicsConnectionGraph>(3400ms);
}

TEST(TopicIllustrationsTest, TheStripRepeatsEvery4800MsOnlyWhileShownAndAnimated)
{
    expectRepeatsOnlyWhileShownAndAnimated<TopicsHistoryScan>(4800ms);
}

TEST(TopicIllustrationsTest, ChipsSitOnTheirNodesEvenInANarrowParent)
{
    for (const int width : {200, 700}) {
        TopicsConnectionGraph graph;
        graph.resize(width, 330);
        graph.show();
        EXPECT_EQ(graph.height(), 330);
        const QList<QWidget *> chips = graph.chips();
        ASSERT_EQ(chips.size(), 6);
        // Hubs first, then sources, the same order as the chips. Only the sources depend on the
        // width.
        const QList<TopicIllustrationNode> nodes = topicGraphHubs(AppColors::primary()) + topicGraphSources(width);
        for (int i = 0; i < 6; ++i) {
            // The first two nodes are hubs with a radius of 28, the other four are sources with
            // 23.
            const double radius = i < 2 ? 28 : 23;
            EXPECT_NEAR(chips[i]->geometry().center().x(), nodes[i].position.x(), 1.0) << width << " " << i;
            EXPECT_EQ(chips[i]->accessibleName(), nodes[i].label);
            // The circle's top edge is the node's centre less its radius.
            EXPECT_NEAR(chips[i]->y() + 14, nodes[i].position.y() - radius, 1.0) << i;
        }
        // The first source keeps 92 px from the right edge: x is 108 at width 200 and 608 at 700.
        EXPECT_NEAR(chips[2]->geometry().center().x(), width - 92, 1.0);
    }
}

TEST(TopicIllustrationsTest, GrabsAtThreeMomentsInBothPalettes)
{
    TestSupport::loadReadingFonts();
    // With motion off, showing the page starts no repeat, so the values set below hold for the
    // grab.
    ScopedMotionPolicy still(false);
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        for (const double t : {0.1, 0.45, 0.9}) {
            TestSupport::PalettePage page;
            auto *column = new QVBoxLayout(&page);
            column->setContentsMargins(0, 16, 0, 16);
            auto *graph = new TopicsConnectionGraph;
            auto *scan = new TopicsHistoryScan;
            column->addWidget(graph);
            column->addWidget(scan);
            page.resize(460, 330 + 184 + 48);
            page.show();
            graph->controller()->setValue(t);
            scan->controller()->setValue(t);
            TestSupport::pumpFrame();
            // The moment is named in hundredths, so 0.45 in the light palette ends in "45-light".
            TestSupport::grabBoth(&page, QStringLiteral("topic-illustrations-%1-%2").arg(int(t * 100)).arg(palette));
        }
    }
    // The palette outlives this test, so it is reset for the next one.
    AppColors::resetToInitial();
}

} // namespace
