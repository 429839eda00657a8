// A study passage's "Topics by Reference" card over real KJV passages: the bars' isolation
// and what they report, the drill-down a chip opens and closes, the rebuild to the hint
// when the linked passage goes; grabs with nothing and one type isolated.

#include "features/analytics/presentation/widgets/radar_chart.h"
#include "features/analytics/presentation/widgets/reference_insights.h"
#include "features/analytics/presentation/widgets/topic_reference_bars.h"
#include "features/analytics/presentation/widgets/topics_by_reference_radar.h"

#include "analytics_study_graph.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Tests the bars alone first, then the whole card that contains them. The bars own the isolated
// label and report its changes through a callback; the card test shows the other side, where an
// isolated type brings a summary, a heading and a list of connected passages, and clearing it
// takes them away. Store changes arrive while a type is isolated, so the tests also check when the
// bars are kept and when the card falls back to its hint.
TEST(TopicReferenceBarsTest, TheBarsReportEveryChangeOfTheIsolationAndClearItOnceForNewSeries)
{
    // Collects the reports in order; an empty optional stands for an isolation that was cleared.
    QList<std::optional<QString>> reports;
    // The values follow the order of the topics: Typology has 2 for Love and 1 for Faith, Echo has
    // 0 and 4.
    const QList<ReferenceTypeSeries> series
        = {{QStringLiteral("Typology"), QColor(0xE91E63), {2, 1}}, {QStringLiteral("Echo"), QColor(0x8E44AD), {0, 4}}};
    TopicReferenceBars bars(
        {QStringLiteral("Love"), QStringLiteral("Faith")}, series, [&](const std::optional<QString> &label) { reports.append(label); });
    bars.resize(420, 200);
    ASSERT_EQ(bars.legendChips().size(), 2);
    // With both series counted, Love has 2 + 0 = 2 and Faith 1 + 4 = 5, so Faith, at position 1,
    // leads.
    EXPECT_EQ(bars.model().rows.first().position, 1);

    QTest::mouseClick(bars.legendChips().at(0), Qt::LeftButton);
    EXPECT_EQ(bars.isolatedLabel(), QStringLiteral("Typology"));
    EXPECT_EQ(bars.legendChips().at(1)->look(), RadarLegendChip::Look::dimmed);
    // Typology alone: Love (2) now leads and fills the track.
    EXPECT_EQ(bars.model().rows.first().position, 0);
    EXPECT_DOUBLE_EQ(bars.rows()->barWidth(0), bars.rows()->trackRect(0).width());
    // Faith has 1 against the largest count of 2, so its bar fills half the track.
    EXPECT_DOUBLE_EQ(bars.rows()->barWidth(1), bars.rows()->trackRect(1).width() / 2);
    QTest::mouseClick(bars.legendChips().at(0), Qt::LeftButton);
    EXPECT_FALSE(bars.isolatedLabel());
    // Two clicks give exactly two reports, so nothing is reported at construction or twice for one
    // click.
    EXPECT_EQ(reports, (QList<std::optional<QString>>{QStringLiteral("Typology"), std::nullopt}));

    // New series that keep the label keep the isolation; series without it clear it once.
    bars.toggle(QStringLiteral("Echo"));
    bars.setData({QStringLiteral("Love")}, {series.at(1)});
    EXPECT_EQ(bars.isolatedLabel(), QStringLiteral("Echo"));
    // Echo is still isolated and has 0 for Love, the one topic left, so the bars are empty
    // although a series is there.
    EXPECT_EQ(bars.emptyText(), QStringLiteral("No references touch these topics yet."));
    // Drops the report that toggle() made, so that only those of the next two calls are counted.
    reports.clear();
    bars.setData({QStringLiteral("Love")}, {series.at(0)});
    // The call before already cleared the isolation, so this one has nothing to change and reports
    // nothing.
    bars.setData({QStringLiteral("Love")}, {});
    EXPECT_EQ(reports, (QList<std::optional<QString>>{std::nullopt}));
    EXPECT_TRUE(bars.legendChips().isEmpty());
    EXPECT_FALSE(bars.emptyText().isEmpty());
}

class TopicsByReferenceCardUiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!kjv.available()) {
            // Leaves before the graph is built and skips the test body too.
            GTEST_SKIP() << "the KJV was not generated";
        }
        graph = AnalyticsGraph::johnThreeSixteenGraph(kjv);
        // A second typology link and a <markup> topic name, shown as typed.
        graph.references.append(AnalyticsGraph::link(QStringLiteral("isaiah_53_5"), QStringLiteral("john_3_16"), ReferenceType::typology));
        for (Topic &topic : graph.topics) {
            if (topic.id == QStringLiteral("salvation")) {
                topic.name = QStringLiteral("<i>Salvation</i>");
            }
        }
    }

    static void settleCard()
    {
        // Gives the card several frames to take in a click or a store change before it is read.
        for (int i = 0; i < 4; ++i) {
            TestSupport::pumpFrame();
        }
    }

    // The topic ids handed to the card as this passage's tags. Their order matters, as the card's
    // labels follow it.
    const QStringList page = {"love", "salvation", "faith", "grace"};
    TestSupport::GeneratedKjvText kjv;
    BibleStudySnapshot graph;
};

TEST_F(TopicsByReferenceCardUiTest, AChipOpensTheDrillDownAndADeletedPassageRebuildsToTheHint)
{
    AnalyticsGraph::AnalyticsStore study(graph);
    const QString john = QStringLiteral("john_3_16");
    TopicsByReferenceRadar card(john, study.store.getReferencesForPassage(john), page, &study.store);
    card.resize(440, 700);
    card.show();
    settleCard();
    ASSERT_TRUE(card.emptyText().isEmpty());
    // The labels keep the order of the tags, and the markup in the topic's name stays plain text.
    EXPECT_EQ(card.model().labels, (QStringList{"Love", "<i>Salvation</i>", "Faith", "Grace"}));
    EXPECT_TRUE(card.summaryText().isEmpty());
    // John 3:16 now has two typology links, which puts that type at the top of the ranking.
    EXPECT_EQ(card.ranking()->items().first().label, QStringLiteral("Typology"));
    TestSupport::grabBoth(&card, QStringLiteral("topics_by_reference_all"));

    RadarLegendChip *typology = nullptr;
    // Searched by label, since the order of the chips is not what this test is about.
    for (RadarLegendChip *chip : card.bars()->legendChips()) {
        if (chip->label() == QStringLiteral("Typology")) {
            typology = chip;
        }
    }
    ASSERT_NE(typology, nullptr);
    QTest::mouseClick(typology, Qt::LeftButton);
    settleCard();
    EXPECT_EQ(card.isolatedLabel(), QStringLiteral("Typology"));
    // Isaiah 53:5 shares salvation with John 3:16, and Numbers 21:9 shares none of its topics. The
    // summary therefore names one shared topic for the two passages.
    EXPECT_EQ(card.summaryText(), QStringLiteral("Typology: John 3:16 ↔ Numbers 21:9, Isaiah 53:5  —  shared: <i>Salvation</i>"));
    EXPECT_EQ(card.connectedHeading(), QStringLiteral("Connected by Typology"));
    // A row holds the passage and, after a line break, the topics it shares; without any, the
    // second line is left out.
    EXPECT_EQ(card.drillDownRows(), (QStringList{"Numbers 21:9", "Isaiah 53:5\n<i>Salvation</i>"}));
    TestSupport::grabBoth(&card, QStringLiteral("topics_by_reference_typology"));

    // An unrelated change keeps the isolation and the bars.
    TopicReferenceBars *bars = card.bars();
    // This link touches neither end of John 3:16's own links, so it does not concern the card.
    TestSupport::runTask(study.store.addReference(QStringLiteral("romans_5_8"), QStringLiteral("1-john_4_9"), ReferenceType::echo));
    settleCard();
    EXPECT_EQ(card.bars(), bars);
    EXPECT_EQ(card.isolatedLabel(), QStringLiteral("Typology"));

    // The chip found earlier can be used again because the bars were just shown to be the same
    // object.
    QTest::mouseClick(typology, Qt::LeftButton);
    settleCard();
    EXPECT_FALSE(card.isolatedLabel());
    EXPECT_TRUE(card.summaryText().isEmpty());
    EXPECT_TRUE(card.connectedHeading().isEmpty());
    EXPECT_TRUE(card.drillDownRows().isEmpty());

    // Every other passage goes: nothing is left to count.
    for (const char *other : {"numbers_21_9", "isaiah_53_5", "romans_5_8", "1-john_4_9"}) {
        // Each deletion runs to its end before the next starts, and the card is read only after
        // the last.
        TestSupport::runTask(study.store.deleteStudy(QString::fromLatin1(other)));
    }
    settleCard();
    EXPECT_EQ(card.emptyText(), QStringLiteral("Tag this passage with topics to see their distribution."));

    // With an unknown passage, no links and an unknown topic, the card shows the same hint right
    // after construction.
    TopicsByReferenceRadar unknown(QStringLiteral("missing_1_1"), {}, {"no-such-topic"}, &study.store);
    EXPECT_EQ(unknown.emptyText(), QStringLiteral("Tag this passage with topics to see their distribution."));
}

} // namespace
