/*
 * Checks the reference graphs, the map demo with its statistics and the scaled analysis card. The
 * flowing dashes are tested without looking at pixels: a copy of a view's edge painter gets a
 * recording callback, and the time and phase it is handed are compared with the expected values.
 * The fixture's ticker drives the flow animation, and the motion policy decides whether it repeats
 * or stands still.
 */
#include "bootstrap/feature_views.h"
#include "features/onboarding/presentation/widgets/reference_map_demo.h"
#include "features/onboarding/presentation/widgets/welcome_analyze_slide.h"
#include "features/onboarding/presentation/widgets/welcome_i_am_slide.h"
#include "shared/platform/motion_policy.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include "test_support.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// One request to draw the flow along an edge: the shared position in the cycle and that edge's own
// shift.
struct FlowCall
{
    double t;
    double phase;
};

// Paints through `paint` with a flow painter that records what it was asked.
template<typename Painter>
QList<FlowCall> recordFlow(Painter painter)
{
    QList<FlowCall> calls;
    painter.drawFlow = [&calls](QPainter &, Color, const QPointF &, const QPointF &, double t, double phase) {
        calls << FlowCall{t, phase};
    };
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter canvas(&image);
    painter.paint(canvas);
    return calls;
}

class ReferenceShowcaseViewsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { installFeatureViews(); }

    ManualTickerProvider frames;
};

} // namespace

TEST_F(ReferenceShowcaseViewsTest, UnderReducedMotionTheIAmDashesStandAtTheMiddle)
{
    auto graph = std::make_unique<IAmGraph>(nullptr, &frames);
    graph->resize(320, 290);
    {
        ScopedMotionPolicy motion(true);
        graph->show();
        TestSupport::pumpEvents();
        EXPECT_TRUE(graph->flow()->isRepeating());
        frames.advance(700ms);
        // A quarter of the cycle has passed, as 700 of 2800 ms is 0.25. This also shows that the
        // flow was away from 0.5 before motion is turned off.
        EXPECT_NEAR(graph->flowValue(), 0.25, 0.01);
    }
    const IAmEdgePainter moving = graph->edgePainter();
    ScopedMotionPolicy motion(false);
    // The graph is already on screen, so the notifier has to announce the new policy before the
    // animation is expected to stop.
    MotionPolicyNotifier::instance().changed();
    EXPECT_FALSE(graph->flow()->isRepeating());
    const IAmEdgePainter still = graph->edgePainter();
    EXPECT_DOUBLE_EQ(still.flow, 0.5);
    // The same lines and arrowheads, only the dashes stand still.
    EXPECT_EQ(still.hub, moving.hub);
    EXPECT_EQ(still.satellites, moving.satellites);
    EXPECT_EQ(still.colours, moving.colours);
    const QList<FlowCall> calls = recordFlow(still);
    ASSERT_EQ(calls.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(calls[i].t, 0.5);
        // All three edges share the time 0.5 and differ by phase alone: 0, 0.13 and 0.26. Standing
        // still must not make them line up.
        EXPECT_NEAR(calls[i].phase, 0.13 * i, 1e-12);
    }
    // The three cards stand where the layout puts them.
    const IAmLayout layout = iAmLayout(QSizeF(320, 290));
    // Widgets sit on whole pixels, so the layout's fractional corners are rounded with toPoint()
    // before they are compared.
    EXPECT_EQ(graph->hubCard()->pos(), layout.hubCorner.toPoint());
    ASSERT_EQ(graph->satelliteCards().size(), 3);
    EXPECT_EQ(graph->satelliteCards()[2]->geometry(), QRect(layout.satelliteCorners[2].toPoint(), QSize(130, 74)));
}

TEST_F(ReferenceShowcaseViewsTest, TheMapsPulsesAreAnEleventhOfACycleApartAndACycleLasts2800Ms)
{
    ScopedMotionPolicy motion(true);
    ReferenceMapDemo demo(nullptr, &frames);
    demo.resize(400, 700);
    demo.show();
    TestSupport::pumpEvents();
    EXPECT_EQ(demo.flow()->duration(), 2800ms);
    frames.advance(1400ms);
    EXPECT_NEAR(demo.flow()->value(), 0.5, 1e-6);
    frames.advance(1400ms);
    // After 2800 ms in total the value has wrapped to 0 and not stopped at 1, which is what makes
    // the flow a loop.
    EXPECT_NEAR(demo.flow()->value(), 0.0, 1e-6);
    const QList<FlowCall> calls = recordFlow(demo.edgePainter());
    ASSERT_EQ(calls.size(), 4);
    for (int i = 0; i + 1 < 4; ++i) {
        // Neighbouring edges are 0.11 of a cycle apart. Four calls give three pairs, and the first
        // edge's own phase is left open.
        EXPECT_NEAR(calls[i + 1].phase - calls[i].phase, 0.11, 1e-12);
    }
}

TEST_F(ReferenceShowcaseViewsTest, ConnectedListsFourCardsAndStatisticsComesBackWithBothPolygons)
{
    ScopedMotionPolicy motion(false);
    ReferenceMapDemo demo(nullptr, &frames);
    demo.resize(400, 900);
    demo.show();
    TestSupport::pumpEvents();
    EXPECT_EQ(demo.tab(), ReferenceMapDemo::Tab::connected);
    EXPECT_EQ(demo.connectedReferences(), (QStringList{"Romans 5:8", "1 John 4:9", "Ephesians 2:4-5", "Romans 8:28"}));

    demo.setTab(ReferenceMapDemo::Tab::statistics);
    auto *radar = qobject_cast<StatisticsRadarView *>(demo.face());
    ASSERT_NE(radar, nullptr);
    // Both kinds start enabled, hence two polygons. There is no description yet; it appears once a
    // single kind is left.
    EXPECT_EQ(radar->chart()->series().size(), 2);
    EXPECT_EQ(radar->header(), QStringLiteral("ALL CONNECTED"));
    EXPECT_EQ(radar->description(), nullptr);
    EXPECT_EQ(radar->cardReferences().size(), 4);

    TestSupport::tapCentre(radar->pills()[0]);
    TestSupport::pumpEvents();
    // Tapping the first pill switched its kind off and left allusion, so the chart, header and
    // cards all have to narrow to it.
    EXPECT_EQ(radar->enabled(), QSet<_FilterKind>{_FilterKind::allusion});
    EXPECT_EQ(radar->chart()->series(), QList<_RadarSeries>{radarSeries(_FilterKind::allusion)});
    EXPECT_EQ(radar->header(), QStringLiteral("CONNECTED BY ALLUSION"));
    EXPECT_EQ(radar->cardReferences(), QStringList{"Romans 8:28"});
    ASSERT_NE(radar->description(), nullptr);
    EXPECT_EQ(radar->description()->toolTip(), QString::fromUtf8("Allusion: John 3:16 ↔ Romans 8:28  —  shared: grace"));
    // The only kind left stays.
    TestSupport::tapCentre(radar->pills()[1]);
    TestSupport::pumpEvents();
    EXPECT_EQ(radar->enabled(), QSet<_FilterKind>{_FilterKind::allusion});

    demo.setTab(ReferenceMapDemo::Tab::connected);
    demo.setTab(ReferenceMapDemo::Tab::statistics);
    auto *again = qobject_cast<StatisticsRadarView *>(demo.face());
    ASSERT_NE(again, nullptr);
    // Returning to the tab gives a view with both kinds again, so the filter choice does not
    // survive a tab change. The face is fetched anew because the earlier pointer belongs to the
    // view that was left.
    EXPECT_EQ(again->chart()->series().size(), 2);
}

TEST_F(ReferenceShowcaseViewsTest, TheAnalyzeCardKeepsIts460PxLayoutAndShrinksOnANarrowSlide)
{
    ScopedMotionPolicy motion(false);
    WelcomeAnalyzeSlide slide(nullptr, &frames);
    slide.resize(900, 900);
    slide.show();
    TestSupport::pumpEvents();
    EXPECT_EQ(slide.resultCard()->width(), 460);
    EXPECT_DOUBLE_EQ(slide.cardScale(), 1.0);
    ASSERT_NE(slide.hub(), nullptr);
    EXPECT_EQ(slide.hub()->height(), 132);
    EXPECT_EQ(slide.hub()->satellites(), (QStringList{"John 8:58", "John 8:12", "John 14:6"}));

    slide.resize(360, 900);
    TestSupport::pumpEvents();
    // The card's layout width stays at 460 and the scale alone shrinks it. With 40 px of padding
    // and up to 20 px for the scroll bar, 460 times the scale must lie between 300 and 320, a
    // scale of about 0.65 to 0.70.
    EXPECT_EQ(slide.resultCard()->width(), 460);
    // Shrunk as a whole into the column left beside the padding (and the scroll bar).
    EXPECT_LE(slide.cardScale() * 460, 360 - 40);
    EXPECT_GE(slide.cardScale() * 460, 360 - 40 - 20);
}
