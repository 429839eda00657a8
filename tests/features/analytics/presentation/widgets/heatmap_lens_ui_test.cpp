// The heatmaps and topic links lenses over real KJV passages: the book radar's and the
// grid's states while the King James index loads, fails and is asked again, the grid's
// exposed columns, the topic links grid and its sheet; grabs of the cards.

#include "features/analytics/presentation/widgets/radar_chart.h"
#include "features/analytics/presentation/widgets/topic_heatmap.h"
#include "features/analytics/presentation/widgets/topic_reference_heatmap.h"
#include "features/analytics/presentation/widgets/topic_testament_radar.h"

#include "analytics_heatmap_text.h"
#include "analytics_study_graph.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using AnalyticsGraph::HeatmapKjvText;

// Runs the real widgets against a store filled from one small study graph, with the index load
// played by a text source that can pass, hold or fail. The cards reach that source through a
// KjvIndexReadiness; where two cards are given the same one, they share its load and its outcome.
// A test builds the store first, then the source and readiness, then the widgets, and lets frames
// pass before it reads a state. The topic links grid needs no index, so its test goes straight
// from the store to mouse clicks and the sheet they open.
class HeatmapLensTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test builds widgets over an
        // empty graph.
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        graph = AnalyticsGraph::johnThreeSixteenGraph(kjv);
        // The store keeps passageCount; the graph's topics count what they tag here.
        for (Topic &topic : graph.topics) {
            // Counting restarts at zero so that a count already in the graph is not added to. A
            // topic found in three entries ends at 3, one found in none at 0.
            topic.passageCount = 0;
            for (const PassageTopicMap::Entry &entry : graph.passageTopics) {
                topic.passageCount += entry.second.contains(topic.id) ? 1 : 0;
            }
        }
    }

    static void settleLens()
    {
        // Work queued by one frame can queue more for the next, so several frames pass before a
        // test reads a widget's state.
        for (int i = 0; i < 4; ++i) {
            TestSupport::pumpFrame();
        }
    }

    // A member of the fixture, so it outlives the HeatmapKjvText objects that the test bodies
    // build over it.
    TestSupport::GeneratedKjvText kjv;
    // Each test runs in a fixture object of its own, so a test may change its graph without
    // touching the next one.
    BibleStudySnapshot graph;
};

TEST_F(HeatmapLensTest, AFreshProfileShowsThePickerAndEveryEmptyCard)
{
    BibleStudySnapshot fresh;
    fresh.topics = defaultTopics();
    // Declared before the widgets, which get a pointer to its store: locals are destroyed in
    // reverse order, so the widgets go first.
    AnalyticsGraph::AnalyticsStore study(fresh);
    HeatmapKjvText text(kjv);
    auto readiness = std::make_shared<KjvIndexReadiness>(text);
    TopicTestamentRadar radar(&study.store, readiness);
    TopicHeatmap heatmap(&study.store, readiness);
    TopicReferenceHeatmap links(&study.store);
    settleLens();
    // Topics alone are enough to start the load, and two cards over one readiness make it one
    // load, not two.
    EXPECT_EQ(text.loads, 1);
    EXPECT_FALSE(radar.isLoading());
    EXPECT_EQ(radar.emptyText(), QStringLiteral("Not enough passage data to chart by book."));
    EXPECT_EQ(radar.picker()->count(), 531);
    EXPECT_EQ(heatmap.face(), TopicHeatmap::Face::empty);
    EXPECT_EQ(heatmap.message(), QStringLiteral("No topic data available. Add topics to passages to see the heatmap."));
    EXPECT_EQ(links.emptyText(), QStringLiteral("Add references and topics to see overlap."));
}

TEST_F(HeatmapLensTest, WithoutTopicsTheGridLoadsNothingAndTheRadarAsksToAddTopics)
{
    AnalyticsGraph::AnalyticsStore study;
    HeatmapKjvText text(kjv);
    auto readiness = std::make_shared<KjvIndexReadiness>(text);
    TopicHeatmap heatmap(&study.store, readiness);
    settleLens();
    // With no topics the grid settles on its empty face before it needs the index, so the source
    // is never asked.
    EXPECT_EQ(text.loads, 0);
    EXPECT_FALSE(heatmap.askedForIndex());
    EXPECT_EQ(heatmap.face(), TopicHeatmap::Face::empty);
    // Built only after the load count was checked, because it shares the readiness and a load of
    // its own would blur whose it was.
    TopicTestamentRadar radar(&study.store, readiness);
    settleLens();
    EXPECT_EQ(radar.emptyText(), QStringLiteral("Add topics to see testament coverage."));
    // The radar is never shown, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the picker itself was hidden.
    EXPECT_FALSE(radar.picker()->isVisibleTo(&radar));
}

TEST_F(HeatmapLensTest, BothCardsShareOneLoadSpinWhileItRunsAndFailAsTheirOwnPartSays)
{
    AnalyticsGraph::AnalyticsStore study(graph);
    // In hold mode the load stays open until release(), which gives the test time to see both
    // cards in their loading state.
    HeatmapKjvText text(kjv, HeatmapKjvText::Mode::hold);
    auto readiness = std::make_shared<KjvIndexReadiness>(text);
    TopicTestamentRadar radar(&study.store, readiness);
    TopicHeatmap heatmap(&study.store, readiness);
    settleLens();
    EXPECT_TRUE(radar.isLoading());
    EXPECT_EQ(heatmap.face(), TopicHeatmap::Face::loading);
    // A rebuild while the load runs joins it.
    radar.rebuild();
    // No frame passes between these rebuilds and the count, so a second load started directly by
    // either would show at once.
    heatmap.rebuild();
    EXPECT_EQ(text.loads, 1);
    text.release();
    settleLens();
    EXPECT_FALSE(radar.isLoading());
    EXPECT_EQ(heatmap.face(), TopicHeatmap::Face::chart);
    // Still one after the release: the two rebuilds did not leave another load waiting behind the
    // first.
    EXPECT_EQ(text.loads, 1);

    // A second source needs a second readiness, since the first one already holds a finished load
    // and would not show a failure.
    HeatmapKjvText failing(kjv, HeatmapKjvText::Mode::fail);
    auto failed = std::make_shared<KjvIndexReadiness>(failing);
    TopicTestamentRadar spinning(&study.store, failed);
    TopicHeatmap broken(&study.store, failed);
    settleLens();
    // One failure has two faces: the radar goes on spinning, while the grid changes to its error
    // message.
    EXPECT_TRUE(spinning.isLoading());
    EXPECT_EQ(broken.face(), TopicHeatmap::Face::error);
    EXPECT_EQ(broken.message(), QStringLiteral("Unable to load Bible data."));
    // Kept as a baseline, since how often two cards ask in the frames before is not fixed here;
    // the later check only needs the number to grow.
    const int asked = failing.loads;
    // The next build of either card asks again.
    TestSupport::runTask(study.store.addReference(QStringLiteral("romans_5_8"), QStringLiteral("isaiah_53_5"), ReferenceType::echo));
    settleLens();
    EXPECT_GT(failing.loads, asked);
    // The same source and the same cards recover, so a failure does not stick to the readiness or
    // to a widget.
    failing.mode = HeatmapKjvText::Mode::pass;
    broken.rebuild();
    spinning.rebuild();
    settleLens();
    EXPECT_EQ(broken.face(), TopicHeatmap::Face::chart);
    EXPECT_FALSE(spinning.isLoading());
}

TEST_F(HeatmapLensTest, TheRadarChartsAChosenTopicAndTheGridPaintsOnlyTheExposedBooks)
{
    AnalyticsGraph::AnalyticsStore study(graph);
    HeatmapKjvText text(kjv);
    auto readiness = std::make_shared<KjvIndexReadiness>(text);
    // Declared after the store, so the page and the two cards it owns are gone before the store
    // is.
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    auto *radar = new TopicTestamentRadar(&study.store, readiness, &page);
    auto *heatmap = new TopicHeatmap(&study.store, readiness, &page);
    column->addWidget(radar);
    column->addWidget(heatmap);
    page.resize(700, 1100);
    page.show();
    settleLens();
    radar->chooseTopic(QStringLiteral("salvation"));
    settleLens();
    ASSERT_FALSE(radar->chart()->isHidden());
    // An assertion that stops the test, because at(1) below needs two entries; the chosen topic
    // comes second.
    ASSERT_EQ(radar->chart()->series().size(), 2);
    EXPECT_EQ(radar->chart()->series().at(1).label, QStringLiteral("Salvation"));
    EXPECT_EQ(radar->chart()->labels().size(), 5);

    ASSERT_EQ(heatmap->face(), TopicHeatmap::Face::chart);
    EXPECT_EQ(heatmap->subtitle(), QStringLiteral("10 topics • 66 books"));
    EXPECT_EQ(heatmap->grid()->size(), QSize(5420, 500));
    // 1 John is a book of its own, so its passages do not add to the count for John.
    EXPECT_EQ(heatmap->grid()->model().count(QStringLiteral("John"), QStringLiteral("love")), 1);
    // Scrolled to the Gospels: only the books around them are painted.
    heatmap->scroller()->horizontalScrollBar()->setValue(int(HeatmapGrid::cellRect(0, 39).left()) - 150);
    // repaint() paints at once and only within the visible part, so the range read next belongs to
    // the new scroll position.
    heatmap->grid()->repaint();
    const auto painted = heatmap->grid()->paintedColumns();
    // The bounds are loose because the exact range depends on the viewport's width. Matthew to
    // Acts, 39 to 43, must lie inside, and a span under 16 shows that the 66 books were not all
    // painted.
    EXPECT_LE(painted.first, 39);
    EXPECT_GE(painted.second, 43);
    EXPECT_LT(painted.second - painted.first, 16);
    TestSupport::grabBoth(&page, QStringLiteral("heatmap_lens_gospels"));
}

TEST_F(HeatmapLensTest, ACountedCellOpensItsLinksAndAnEmptyCellDoesNothing)
{
    BibleStudySnapshot data = graph;
    // The spaces and the tags test two things at once: the sheet trims the ends but shows the
    // markup as plain characters.
    data.references[0].note = QStringLiteral("  <b>Lifted up</b>  ");
    data.references[0].createdAt = 5;
    AnalyticsGraph::AnalyticsStore study(data);
    NavigatorWindow window(QSize(900, 900));
    auto *column = new QVBoxLayout(window.page);
    auto *links = new TopicReferenceHeatmap(&study.store, window.page);
    column->addWidget(links);
    column->addStretch(1);
    settleLens();
    ASSERT_TRUE(links->emptyText().isEmpty());
    EXPECT_EQ(links->subtitle(), QStringLiteral("8 topics • 4 types"));
    ASSERT_FALSE(links->rows().isEmpty());
    TopicReferenceHeatmapRow *love = links->rows().first();
    EXPECT_EQ(love->topic().id, QStringLiteral("love"));
    // Love touches every link, one of each type: the largest count, full strength.
    EXPECT_EQ(love->counts(), (QList<int>{1, 1, 1, 1}));
    EXPECT_EQ(links->matrix().maxCount, 1);
    // The count equals the maximum, 1 of 1, so the fill has its full alpha of 0.95. The tolerance
    // is just over one step of an 8-bit channel, 1/255.
    EXPECT_NEAR(love->cellFill(0).alphaF(), 0.95, 0.004);
    // A topic without links still has its row, at the end, which gives the test a cell with a
    // count of zero to click.
    TopicReferenceHeatmapRow *untouched = links->rows().last();
    EXPECT_EQ(untouched->counts(), (QList<int>{0, 0, 0, 0}));
    QTest::mouseClick(untouched, Qt::LeftButton, {}, untouched->cellRect(0).center());
    settleLens();
    EXPECT_FALSE(SheetHost::isSheetOpen(window.page));

    // Looked up by type, so the test does not depend on the order of the columns; indexOf() gives
    // -1 if the type is absent.
    const qsizetype typology = links->matrix().columns.indexOf(ReferenceType::typology);
    ASSERT_GE(typology, 0);
    QTest::mouseClick(love, Qt::LeftButton, {}, love->cellRect(typology).center());
    // The window has its own frame clock, which is moved on by hand to carry the sheet through its
    // opening.
    window.frames.advance(std::chrono::milliseconds(400));
    settleLens();
    ASSERT_TRUE(SheetHost::isSheetOpen(window.page));
    // The cast gives null if the top route is not a sheet, and the assertion stops before it is
    // used.
    auto *route = qobject_cast<SheetRoute *>(window.top());
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->heightShare(), 0.65);
    // Searched from the navigator, because the sheet belongs to a route above the page and not to
    // the page's own children.
    auto *sheet = window.navigator.findChild<TopicReferenceDetailsSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->countText(), QStringLiteral("1 links"));
    ASSERT_EQ(sheet->rows().size(), 1);
    EXPECT_EQ(sheet->rows().first(),
        (TopicReferenceSheetRow{QStringLiteral("John 3:16"), QStringLiteral("Numbers 21:9"), QStringLiteral("<b>Lifted up</b>")}));
    TestSupport::grabBoth(&window.navigator, QStringLiteral("topic_links_sheet"));
}

} // namespace
