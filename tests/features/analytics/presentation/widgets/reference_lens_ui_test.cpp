// The reference patterns lens over a real study graph: the breakdown's bars and empty card,
// the radar card's picker, its kept choice and its chart, which keeps its isolation while
// the store changes; grabs in the default and a stained-glass palette.

#include "features/analytics/presentation/widgets/radar_chart.h"
#include "features/analytics/presentation/widgets/reference_insights.h"
#include "features/analytics/presentation/widgets/reference_type_radar.h"

#include "analytics_study_graph.h"
#include "constants/bible_theme_palettes.h"
#include "shared/state/app_colors.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Places the breakdown and the type radar over one store and checks that both follow it when links
// are added or topics go. Changes enter through addReference() or a replaced snapshot, and the
// frames pumped afterwards let the widgets catch up before they are read. The radar keeps two
// choices of its own, the topic and the isolated series, and the longest test follows both through
// several store changes. The last test draws the two cards in two palettes, which are global state
// and are therefore put back after each test.
class ReferenceLensTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Leaves before the graph is built; a skip here also skips the test body.
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        graph = AnalyticsGraph::johnThreeSixteenGraph(kjv);
    }

    // The palette is shared by the whole process, so it is reset here, where it also happens after
    // a test that stopped at a failed assertion.
    void TearDown() override { AppColors::resetToInitial(); }

    static void settleLens()
    {
        for (int i = 0; i < 3; ++i) {
            TestSupport::pumpFrame();
        }
    }

    TestSupport::GeneratedKjvText kjv;
    BibleStudySnapshot graph;
};

TEST_F(ReferenceLensTest, AFreshProfileShowsTheEmptyCardsAndThePicker)
{
    BibleStudySnapshot fresh;
    fresh.topics = defaultTopics();
    AnalyticsGraph::AnalyticsStore study(fresh);
    ReferenceInsights insights(&study.store);
    ReferenceTypeRadar radar(&study.store);
    // No frames are pumped before these checks: both widgets have their texts as soon as they are
    // constructed.
    EXPECT_EQ(insights.emptyText(), QStringLiteral("Add references to see type and tag insights."));
    EXPECT_EQ(radar.emptyText(), QStringLiteral("No reference data available yet."));
    // isHidden() asks about the picker's own flag. isVisible() would be false here, since the card
    // is never shown.
    EXPECT_FALSE(radar.picker()->isHidden());
    EXPECT_EQ(radar.picker()->count(), 531);
    EXPECT_TRUE(radar.chart()->isHidden());
}

TEST_F(ReferenceLensTest, TheBreakdownCountsEveryLinkAndFollowsTheStore)
{
    AnalyticsGraph::AnalyticsStore study(graph);
    ReferenceInsights insights(&study.store);
    EXPECT_TRUE(insights.emptyText().isEmpty());
    EXPECT_EQ(insights.subtitle(), QStringLiteral("4 total references"));
    ASSERT_EQ(insights.bars()->items().size(), 4);
    // The four links are of four types, one each, so all bars tie at 1 and Parallel leads the tie.
    EXPECT_EQ(insights.bars()->items().first().label, QStringLiteral("Parallel"));

    TestSupport::runTask(study.store.addReference(QStringLiteral("romans_5_8"), QStringLiteral("isaiah_53_5"), ReferenceType::typology));
    settleLens();
    EXPECT_EQ(insights.subtitle(), QStringLiteral("5 total references"));
    // The added link takes Typology from 1 to 2, which moves it ahead of the types that stay at 1.
    EXPECT_EQ(insights.bars()->items().first().label, QStringLiteral("Typology"));
    EXPECT_EQ(insights.bars()->items().first().count, 2);
}

TEST_F(ReferenceLensTest, ThePickerChoosesATopicAndTheChartKeepsItsIsolationAcrossStoreChanges)
{
    AnalyticsGraph::AnalyticsStore study(graph);
    ReferenceTypeRadar radar(&study.store);
    radar.resize(600, 520);
    radar.show();
    settleLens();
    // A topic is selected before anyone chooses, and the picker must show the same one.
    ASSERT_TRUE(radar.selectedTopicId());
    EXPECT_EQ(radar.picker()->currentData().toString(), *radar.selectedTopicId());
    RadarChart *chart = radar.chart();
    EXPECT_FALSE(chart->isHidden());

    // findData() gives -1 for an unknown id, which would clear the picker in the next step; the
    // assertion rules that out.
    const int grace = radar.picker()->findData(QStringLiteral("grace"));
    ASSERT_GE(grace, 0);
    radar.picker()->setCurrentIndex(grace);
    // Qt sends activated() only when a user picks an entry, not for setCurrentIndex(), so the test
    // sends it itself.
    Q_EMIT radar.picker()->activated(grace);
    settleLens();
    EXPECT_EQ(radar.selectedTopicId(), QStringLiteral("grace"));
    ASSERT_EQ(chart->series().size(), 2);
    EXPECT_EQ(chart->series().at(1).label, QStringLiteral("Grace"));
    // One value for each of the four types in the graph; grace touches a link of the third type
    // only.
    EXPECT_EQ(chart->series().at(1).values, (QList<double>{0, 0, 1, 0}));

    QTest::mouseClick(chart->legendChips().at(1), Qt::LeftButton);
    ASSERT_EQ(chart->isolatedLabel(), QStringLiteral("Grace"));
    TestSupport::runTask(study.store.addReference(QStringLiteral("romans_5_8"), QStringLiteral("1-john_4_9"), ReferenceType::echo));
    settleLens();
    // The same chart object takes the new data. A new chart would start with no isolation, and the
    // next check would fail.
    EXPECT_EQ(radar.chart(), chart);
    EXPECT_EQ(chart->isolatedLabel(), QStringLiteral("Grace"));
    // The echo link brings in a type the graph did not have, so the four axes become five.
    EXPECT_EQ(chart->labels().size(), 5);

    // The chosen topic vanishes: no entry shows, the chart takes the first topic, and an
    // empty choice changes nothing.
    BibleStudySnapshot without = study.store.currentSnapshot();
    // Works on a copy of the snapshot; the widgets learn of the change only when replace() hands
    // it to the store.
    without.topics.removeIf([](const Topic &topic) { return topic.id == QStringLiteral("grace"); });
    study.replace(without);
    settleLens();
    EXPECT_EQ(radar.picker()->currentIndex(), -1);
    // The id stays selected although its topic is gone, so the picker has no entry to show for it.
    EXPECT_EQ(radar.selectedTopicId(), QStringLiteral("grace"));
    radar.chooseTopic(QString());
    settleLens();
    EXPECT_EQ(radar.selectedTopicId(), QStringLiteral("grace"));
    // The chart now draws another topic, so no series is labelled Grace and the isolation has
    // nothing left to hold.
    EXPECT_FALSE(chart->isolatedLabel());
}

TEST_F(ReferenceLensTest, GrabsTheLensWithATopicChosenAndASeriesIsolated)
{
    // These links go in before the store is built from the graph; appended later, they would not
    // reach it.
    graph.references.append(AnalyticsGraph::link(QStringLiteral("romans_5_8"), QStringLiteral("isaiah_53_5"), ReferenceType::typology));
    graph.references.append(AnalyticsGraph::link(QStringLiteral("isaiah_53_5"), QStringLiteral("numbers_21_9"), ReferenceType::quotation));
    AnalyticsGraph::AnalyticsStore study(graph);
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("cathedral")}) {
        // Applied before the cards are built, so they are created under the palette they are drawn
        // in.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        // The layout belongs to the page, so adding a card makes the page its parent and both
        // cards are deleted at the end of each pass.
        column->addWidget(new ReferenceInsights(&study.store));
        auto *radar = new ReferenceTypeRadar(&study.store);
        column->addWidget(radar);
        page.resize(640, 980);
        page.show();
        settleLens();
        radar->chooseTopic(QStringLiteral("salvation"));
        settleLens();
        TestSupport::saveGrab(TestSupport::renderWidget(&page), QStringLiteral("analytics-references-%1").arg(palette));
        // Chip 1 belongs to the chosen topic, so one of the two series remains drawn.
        QTest::mouseClick(radar->chart()->legendChips().at(1), Qt::LeftButton);
        TestSupport::pumpFrame();
        EXPECT_EQ(radar->chart()->drawnSeries().size(), 1);
        TestSupport::saveGrab(TestSupport::renderWidget(&page), QStringLiteral("analytics-references-isolated-%1").arg(palette));
    }
}

} // namespace
