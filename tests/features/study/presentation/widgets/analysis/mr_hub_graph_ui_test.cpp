// The synthesis hub: its cards placed by the geometry, taps on satellites, the selected
// spoke, the flow repainting only the spokes layer, and the still dots without animations.

#include "features/study/presentation/widgets/analysis/mr_hub_graph.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "utils/ticker.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// All spokes get the same colour, so two lists made from the same labels are equal in content.
QList<MrSpoke> mrHubSpokes(std::initializer_list<const char *> labels)
{
    QList<MrSpoke> spokes;
    for (const char *label : labels) {
        spokes.append({QString::fromUtf8(label), AppColors::primary()});
    }
    return spokes;
}

} // namespace

TEST(MrHubGraph, CardsSitOnTheGeometryAndATapSelectsItsSatellite)
{
    ScopedMotionPolicy animated(true);
    ManualTickerProvider frames;
    QList<int> taps;
    // The -1 means that no satellite is selected. The tap handler only collects indices, so the
    // selection below is set by the test itself.
    MrHubGraph graph(
        QStringLiteral("1 Samuel 17:45"), mrHubSpokes({"Romans 5:8", "Numbers 21:9", "1 John 4:9-10"}), -1,
        [&](int index) { taps << index; }, nullptr, &frames);
    // The height is derived from the number of satellites, so that all three cards have room.
    graph.resize(420, int(mrHubBoxHeight(3)));
    graph.show();
    TestSupport::pumpFrame();

    // The cards shorten the book name, while the graph was given the full reference.
    EXPECT_EQ(graph.hubCard()->shownLabel(), "1 Sam 17:45");
    ASSERT_EQ(graph.satelliteCards().size(), 3);
    EXPECT_EQ(graph.satelliteCards()[1]->shownLabel(), "Num 21:9");
    for (qsizetype i = 0; i < 3; ++i) {
        // The geometry is converted to QRectF first because the centre of an integer QRect is
        // rounded: a side from 0 with length 10 has its centre at 4 there, but at 5 as a QRectF.
        // Only the latter can equal the layout's point.
        EXPECT_EQ(QRectF(graph.satelliteCards()[i]->geometry()).center(), graph.layout().satellites[i]) << i;
        EXPECT_FALSE(graph.satelliteCards()[i]->isSelected()) << i;
    }
    EXPECT_EQ(QRectF(graph.hubCard()->geometry()).center(), graph.layout().hub);
    EXPECT_EQ(graph.spokesLayer()->painter().selected, -1);

    // Anywhere on a card, its corner included.
    const QRect second = graph.satelliteCards()[1]->geometry().adjusted(2, 2, 0, 0);
    // The point lies two pixels inside the top left corner of the second card, far from its
    // centre, so a test of distance to the centre alone would miss it.
    TestSupport::click(&graph, second.topLeft());
    EXPECT_EQ(taps, QList<int>{1});

    graph.setSelected(1);
    EXPECT_TRUE(graph.satelliteCards()[1]->isSelected());
    EXPECT_FALSE(graph.satelliteCards()[0]->isSelected());
    EXPECT_EQ(graph.spokesLayer()->painter().selected, 1);

    // The same spokes keep their cards; others make new ones.
    const QList<MrSatCard *> cards = graph.satelliteCards();
    // This is a newly built list with the same content, so the graph must compare the spokes
    // themselves to know that its cards can stay.
    graph.setSpokes(mrHubSpokes({"Romans 5:8", "Numbers 21:9", "1 John 4:9-10"}));
    EXPECT_EQ(graph.satelliteCards(), cards);
    graph.setSpokes(mrHubSpokes({"Romans 5:8", "Numbers 21:9"}));
    EXPECT_EQ(graph.satelliteCards().size(), 2);
}

TEST(MrHubGraph, TheFlowRepaintsOnlyTheSpokesLayer)
{
    ScopedMotionPolicy animated(true);
    ManualTickerProvider frames;
    MrHubGraph graph(QStringLiteral("John 3:16"), mrHubSpokes({"Romans 5:8", "Numbers 21:9"}), 0, {}, nullptr, &frames);
    graph.resize(420, 126);
    graph.show();
    TestSupport::pumpFrame();
    EXPECT_TRUE(graph.isFlowing());
    // Holding the pointer keeps the list alive, so a later list cannot reuse its address and pass
    // for the same object.
    const std::shared_ptr<const QList<QPointF>> satellites = graph.spokesLayer()->painter().satellites;
    // The counts are taken after the first frame, so the initial painting is not part of the
    // comparison.
    const int layerPaints = graph.spokesLayer()->paintCount();
    const int hubPaints = graph.hubCard()->paintCount();
    const int cardPaints = graph.satelliteCards()[0]->paintCount();
    for (int i = 0; i < 5; ++i) {
        // Five steps of 34 ms make 170 ms. One run of the flow takes 1700 ms, so it must stand at
        // 0.1 afterwards.
        frames.advance(34ms);
        QCoreApplication::processEvents();
    }
    EXPECT_NEAR(graph.spokesLayer()->painter().flow, 170.0 / 1700, 1e-6);
    // Only one more paint is required, because Qt may merge several update requests into a single
    // one.
    EXPECT_GE(graph.spokesLayer()->paintCount(), layerPaints + 1);
    EXPECT_EQ(graph.hubCard()->paintCount(), hubPaints);
    EXPECT_EQ(graph.satelliteCards()[0]->paintCount(), cardPaints);
    // One satellite list object per layout.
    EXPECT_EQ(graph.spokesLayer()->painter().satellites, satellites);
    graph.resize(500, 126);
    // A new size moves the satellites, so a new list object is needed; the painter would not
    // notice a change inside the old one.
    EXPECT_NE(graph.spokesLayer()->painter().satellites, satellites);
}

TEST(MrHubGraph, WithoutAnimationsTheDotsStandStillAtTheirPhases)
{
    ScopedMotionPolicy still(false);
    ManualTickerProvider frames;
    MrHubGraph graph(QStringLiteral("John 3:16"), mrHubSpokes({"Romans 5:8", "Numbers 21:9", "Acts 8:32"}), -1, {}, nullptr, &frames);
    graph.resize(420, 126);
    graph.show();
    TestSupport::pumpFrame();
    EXPECT_FALSE(graph.isFlowing());
    // Time passes, but without motion the flow must stay at its fixed 0.5 and not follow the
    // ticker.
    frames.advance(500ms);
    EXPECT_EQ(graph.spokesLayer()->painter().flow, 0.5);
}

TEST(MrHubPainter, RepaintsOnlyForTheFlowTheHubTheSelectionOrAnotherSatelliteList)
{
    const auto satellites = std::make_shared<const QList<QPointF>>(QList<QPointF>{{342, 63}});
    const MrHubPainter base{QPointF(58, 63), satellites, {AppColors::primary()}, 0.2, -1};
    // Changes one property of a copy and asks whether it must be painted again after the base. The
    // unchanged copy shares the base's satellite list and needs no repaint.
    auto changed = [&](auto change) {
        MrHubPainter next = base;
        change(next);
        return next.shouldRepaint(base);
    };
    EXPECT_FALSE(changed([](MrHubPainter &) {}));
    EXPECT_TRUE(changed([](MrHubPainter &p) { p.flow = 0.3; }));
    EXPECT_TRUE(changed([](MrHubPainter &p) { p.hub = QPointF(58, 64); }));
    EXPECT_TRUE(changed([](MrHubPainter &p) { p.selected = 0; }));
    // The list has equal points but is another object, and that alone asks for a repaint. The
    // comparison is by pointer, which is why the graph has to keep one list for as long as its
    // layout stands.
    EXPECT_TRUE(changed([&](MrHubPainter &p) { p.satellites = std::make_shared<const QList<QPointF>>(*satellites); }));
}
