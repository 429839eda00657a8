/*
 * Tests the two chart widgets and the insight cards that hold them. For the charts, layoutFor
 * computes rows, lanes, axis and height for a given width, and the tests compare that layout with
 * the scales of ChronologyCharts instead of looking at pixels. The cards are tested for their
 * texts and for how they behave in a page: they take no room while they have no data, and show
 * once they have it. ChartIndexes supplies both indexes already loaded, while the tests for
 * missing data build their own over a FakeAssetSource.
 */
#include "features/chronology/application/chronology_charts_fixture.h"
#include "features/chronology/presentation/widgets/chronology_insights_cards.h"
#include "features/chronology/presentation/widgets/patriarch_chart.h"
#include "features/chronology/presentation/widgets/synchronism_chart.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/insights_card.h"
#include "ui_test_support.h"

#include <QFontMetricsF>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Finds a row by the figure's name, or returns null if the layout has none. The pointer leads into
// layout.rows, so the layout must stay alive and unchanged while it is used.
const PatriarchRow *patriarchRowNamed(const PatriarchChart::Layout &layout, const QString &name)
{
    for (const PatriarchRow &row : layout.rows) {
        if (row.figure().name == name) {
            return &row;
        }
    }
    return nullptr;
}

TEST(PatriarchChartTest, DrawsTheFloodTheLanesTheHollowEndsTheAxisAndTheNote)
{
    ChartIndexes indexes;
    PatriarchChart chart(&indexes.patriarchIndex);
    const PatriarchChart::Layout l = chart.layoutFor(600);
    // 600 less the 85 pixels beside the track.
    EXPECT_DOUBLE_EQ(l.track, 515.0);
    ASSERT_TRUE(l.fx);
    // 2184 is the year of Abram's death, where the chart's scale ends.
    const ChronologyCharts::PatriarchScale scale{2184};
    EXPECT_DOUBLE_EQ(*l.fx, scale.x(1657, 515));
    ASSERT_TRUE(l.flag);
    EXPECT_EQ(l.flag->label(), "Flood 1657");
    ASSERT_EQ(l.lanes.size(), 2);
    EXPECT_EQ(l.lanes[0].text, "GENESIS 5");
    EXPECT_EQ(l.lanes[1].text, "GENESIS 11");
    // Job's lane is not drawn; the rest in asset order under their lanes.
    QStringList names;
    for (const PatriarchRow &row : l.rows) {
        names.append(row.figure().name);
    }
    EXPECT_EQ(names, (QStringList{"Adam", "Methuselah", "Shem", "Abram"}));
    // The third row is the first of Genesis 11, so it has to start below that lane's heading.
    EXPECT_GT(l.rowTops[2], l.lanes[1].top);

    // Only bornTo: the outline from born to died, the bar from bornTo to died.
    const PatriarchRow *abram = patriarchRowNamed(l, "Abram");
    // Stops here if the row or its outline is missing, because the lines below dereference both.
    ASSERT_TRUE(abram && abram->outline());
    EXPECT_DOUBLE_EQ(abram->outline()->left(), scale.x(1949, 515));
    EXPECT_DOUBLE_EQ(abram->outline()->right(), scale.x(2184, 515));
    EXPECT_DOUBLE_EQ(abram->bar().left(), scale.x(2009, 515));
    EXPECT_DOUBLE_EQ(abram->bar().right(), scale.x(2184, 515));
    EXPECT_EQ(abram->tooltip(), "Abram · born 1949 or 2009, died 2184 or 2184 · 175 years");
    // The bar reaches the right end: its age goes to the left of the outline.
    EXPECT_LT(abram->ageLeft(), abram->outline()->left());
    const PatriarchRow *adam = patriarchRowNamed(l, "Adam");
    // One reading of the years means no outline, and the age stands 5 pixels right of the bar
    // itself.
    EXPECT_FALSE(adam->outline());
    EXPECT_DOUBLE_EQ(adam->ageLeft(), adam->bar().right() + 5.0);
    EXPECT_EQ(adam->tooltip(), "Adam · years 1 – 931 from creation · 930 years");

    ASSERT_TRUE(l.axis);
    EXPECT_EQ(l.axis->ticks(), (QList<int>{1, 500, 1000, 1500, 2000}));
    EXPECT_DOUBLE_EQ(l.axis->labelLefts().first(), 0.0);
    EXPECT_TRUE(l.note);
    // The note is the lowest piece, so its bottom edge gives the chart's height.
    EXPECT_DOUBLE_EQ(l.height, double(l.noteTop + l.noteHeight));
}

TEST(PatriarchChartTest, WithoutAFloodHollowEndsOrRoomItDrawsLess)
{
    Json json = patriarchFixtureJson();
    // The flood line, its flag and the note depend on this data: without it all three are absent
    // below.
    json.erase("marks");
    // Shem and Abram lose their second readings; Enoch lives a single year.
    json["figures"][2].erase("diedTo");
    json["figures"][3].erase("bornTo");
    json["figures"].push_back(Json{{"name", "Enoch"}, {"born", 622}, {"died", 623}});
    ChartIndexes indexes(json);
    PatriarchChart chart(&indexes.patriarchIndex);
    const PatriarchChart::Layout l = chart.layoutFor(600);
    EXPECT_FALSE(l.fx);
    EXPECT_FALSE(l.flag);
    EXPECT_FALSE(l.note);
    for (const PatriarchRow &row : l.rows) {
        EXPECT_FALSE(row.outline());
    }
    // One year is 515 / 2183, about a quarter of a pixel, so the bar is widened to the minimum of
    // 3. Enoch is given no lane here and still gets a row.
    EXPECT_DOUBLE_EQ(patriarchRowNamed(l, "Enoch")->bar().width(), 3.0);

    // A track of 40 pixels draws nothing; 41 draws.
    EXPECT_DOUBLE_EQ(chart.layoutFor(125).height, 0.0);
    EXPECT_EQ(chart.heightForWidth(125), 0);
    EXPECT_GT(chart.layoutFor(126).height, 0.0);
}

TEST(PatriarchChartTest, AnUnloadedIndexDrawsNothing)
{
    FakeAssetSource assets;
    // Nothing loads this index, and the chart answers with height 0 rather than an empty frame.
    PatriarchIndex index(&assets);
    PatriarchChart chart(&index);
    EXPECT_EQ(chart.heightForWidth(600), 0);
}

TEST(SynchronismChartTest, LaysTheLanesOnOneScaleWithEvenlySpreadTicks)
{
    ChartIndexes indexes;
    SynchronismChart chart(&indexes.figureIndex);
    const SynchronismChart::Layout l = chart.layoutFor(600);
    const double track = 515.0;
    EXPECT_DOUBLE_EQ(l.track, track);
    ASSERT_EQ(l.lanes.size(), 3);
    EXPECT_EQ(l.lanes[2].text, "PROPHETS");
    QStringList names;
    for (const SynchronismChart::Row &row : l.rows) {
        names.append(row.figure.name);
    }
    // Asa, without a lane, under Judah.
    EXPECT_EQ(names, (QStringList{"Rehoboam", "Asa", "Zedekiah", "Jeroboam", "Zimri", "Elijah"}));
    // Rehoboam begins in 931 and Zedekiah ends in 586, the two ends of the scale, so their bars
    // touch the track's edges.
    EXPECT_DOUBLE_EQ(l.rows[0].bar.left(), 0.0);
    EXPECT_DOUBLE_EQ(l.rows[2].bar.right(), track);
    EXPECT_DOUBLE_EQ(l.rows[4].bar.width(), 3.0);
    // Kings have filled bars and prophets outlined ones: Rehoboam is the first row, Elijah the
    // last.
    EXPECT_FALSE(l.rows[0].outlined);
    EXPECT_TRUE(l.rows[5].outlined);
    EXPECT_EQ(l.rows[5].tooltip(), "Elijah · 870 – 848 BC");
    ASSERT_TRUE(l.axis);
    EXPECT_EQ(l.axis->ticks, (QList<int>{900, 800, 700, 600}));
    EXPECT_DOUBLE_EQ(l.axis->labelLefts.first(), 0.0);
    // Not at x(tick): the last label ends at the right edge.
    const double lastWidth = QFontMetricsF(fontPx(9.5)).horizontalAdvance(QStringLiteral("600"));
    EXPECT_NEAR(l.axis->labelLefts.last() + lastWidth, track, 0.01);
    EXPECT_DOUBLE_EQ(chart.layoutFor(125).height, 0.0);
}

TEST(SynchronismChartTest, ASpanBelowAYearDrawsNoChart)
{
    ChartIndexes indexes(patriarchFixtureJson(), Json{{"figures", Json::array({Json{{"name", "Zimri"}, {"from", 885}, {"to", 885}}})}});
    // Makes sure that the height of 0 below comes from the span of zero years and not from a
    // failed load.
    ASSERT_TRUE(indexes.figureIndex.loaded());
    SynchronismChart chart(&indexes.figureIndex);
    EXPECT_EQ(chart.heightForWidth(600), 0);
}

TEST(ChronologyInsightsCardsTest, TheCardsShowTheirTitlesCaptionsAndSourcesOnceLoaded)
{
    ChartIndexes indexes;
    PatriarchCard patriarchs(&indexes.patriarchIndex);
    ASSERT_TRUE(patriarchs.card());
    EXPECT_EQ(patriarchs.card()->title(), "Adam to Abraham");
    // Job counts though his lane is not drawn.
    EXPECT_EQ(patriarchs.card()->texts().caption, "5 lives · years 1 – 2184");
    EXPECT_EQ(patriarchs.card()->texts().footnote, "Ages from the KJV text of Genesis 5 and 11");
    // This card has a caption and a footnote but no hint.
    EXPECT_FALSE(patriarchs.card()->texts().hint);

    SynchronismCard kings(&indexes.figureIndex);
    ASSERT_TRUE(kings.card());
    EXPECT_EQ(kings.card()->title(), "Kings & Prophets");
    // The fixture's reigns run from 931 to 586 BC.
    EXPECT_EQ(kings.card()->texts().caption, "931–586 BC · 6 reigns and ministries");
    EXPECT_EQ(kings.card()->texts().footnote, "Reigns after a standard reconstruction");
}

TEST(ChronologyInsightsCardsTest, WithoutDataTheCardsTakeNoRoomInTheirPage)
{
    Json figures = figureFixtureJson();
    // The year is given as text instead of a number. No patriarch asset is added at all, so the
    // two cards lack their data for different reasons.
    figures["turningPoints"] = Json::array({Json{{"event", "Samaria falls"}, {"year", "722"}}});
    FakeAssetSource assets;
    assets.add(FigureIndex::kAsset, QByteArray::fromStdString(figures.dump()));
    // Both indexes are declared before the page, so they outlive the cards, which the page deletes
    // as its children.
    PatriarchIndex patriarchs(&assets);
    FigureIndex kings(&assets);

    QWidget page;
    auto *column = new QVBoxLayout(&page);
    // The spacing of 12 and the zero margins make the sum at the end exact.
    column->setSpacing(12);
    column->setContentsMargins(0, 0, 0, 0);
    auto *above = new QWidget;
    above->setFixedHeight(50);
    column->addWidget(above);
    auto *patriarchCard = new PatriarchCard(&patriarchs);
    auto *kingsCard = new SynchronismCard(&kings);
    column->addWidget(patriarchCard);
    column->addWidget(kingsCard);
    auto *below = new QWidget;
    below->setFixedHeight(50);
    column->addWidget(below);
    column->addStretch(1);
    page.resize(600, 400);
    page.show();
    // Lets pending events run, so that the checks see the cards after the page has settled.
    TestSupport::pumpEvents();
    EXPECT_FALSE(patriarchCard->card());
    EXPECT_FALSE(kingsCard->card());
    EXPECT_FALSE(patriarchCard->isVisible());
    EXPECT_FALSE(kingsCard->isVisible());
    // No gap where they would stand.
    EXPECT_EQ(below->y(), 50 + 12);
}

TEST(ChronologyInsightsCardsTest, ACardBuiltBeforeTheLoadEndsShowsInItsPageOnceItDoes)
{
    ChartIndexes indexes;
    // Built already loaded and before it has a page: it must not open as its own window.
    auto *card = new PatriarchCard(&indexes.patriarchIndex);
    // A widget without a parent counts as a window, so it has to stay hidden until it gets one.
    EXPECT_FALSE(card->isWindow() && card->isVisible());
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    // The page's layout makes the card a child of the page, which then also deletes it.
    column->addWidget(card);
    page.resize(600, 500);
    page.show();
    TestSupport::pumpEvents();
    EXPECT_TRUE(card->isVisible());
    // Being visible is not enough: the card must also have been given room for its chart.
    EXPECT_GT(card->height(), 100);
}

} // namespace
