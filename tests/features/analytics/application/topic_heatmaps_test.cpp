/*
 * Checks how passages and their topic tags are counted by Bible book and drawn as a radar and as a
 * grid of topics against books. The book of a passage is found in two ways: the radar side takes
 * it from the passage id and looks it up in the index, while the grid matches the book name in the
 * reference with its columns. The fixture loads the KJV index before each test and skips when the
 * text was not generated. Grid geometry is tested with plain numbers, and the last test covers the
 * shared, repeatable load of the index.
 */
#include "features/analytics/application/topic_heatmaps.h"

#include "analytics_heatmap_text.h"
#include "analytics_study_graph.h"

#include <gtest/gtest.h>

namespace {

using AnalyticsGraph::builtInTopic;
using AnalyticsGraph::kjvPassage;

class TopicHeatmapsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        // The load has to finish before the index is fetched on the next line; runTask drives it
        // to its end here, so the tests themselves need no waiting.
        TestSupport::runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        index = kjv.text.getBibleIndex(QStringLiteral("kjv"));
    }

    BiblePassage passage(const QString &bookId, const QString &book, int chapter, int verse)
    {
        return kjvPassage(kjv, bookId, book, chapter, verse);
    }

    // The passage count is set by hand and is independent of the passages a test adds. Tests use
    // it to rank topics without having to build that many tagged passages.
    Topic topic(const QString &id, int passageCount)
    {
        Topic value = builtInTopic(id);
        value.passageCount = passageCount;
        return value;
    }

    TestSupport::GeneratedKjvText kjv;
    BibleIndex index;
};

TEST_F(TopicHeatmapsTest, ABookIdIsTheIdBeforeTheFirstUnderscoreElseHyphenAndCountsOnlyForABookOfTheIndex)
{
    // The underscore is looked for first, so "1-john_4_8" keeps its hyphen and gives "1-john",
    // while "1-john-4-8" has no underscore and is cut at its first hyphen to "1".
    const struct
    {
        const char *id;
        const char *book;
    } cases[] = {{"genesis_1_1", "genesis"}, {"john-3-16", "john"}, {"1-john-4-8", "1"}, {"1-john_4_8", "1-john"}, {"psalms", "psalms"}};
    for (const auto &entry : cases) {
        EXPECT_EQ(passageBookId(QString::fromLatin1(entry.id)), QString::fromLatin1(entry.book)) << entry.id;
    }
    QList<BiblePassage> passages = {passage(QStringLiteral("genesis"), QStringLiteral("Genesis"), 1, 1),
        passage(QStringLiteral("john"), QStringLiteral("John"), 3, 16),
        passage(QStringLiteral("genesis"), QStringLiteral("Genesis"), 1, 2)};
    // John is still at position 1 here; the insertion further down moves it to 2, so this change
    // has to come first.
    passages[1].id = QStringLiteral("john-3-16");
    BiblePassage firstJohn = passage(QStringLiteral("1-john"), QStringLiteral("1 John"), 4, 8);
    // This form gives the book id "1", which the index does not have, so the passage is left out
    // of the counts instead of forming an entry of its own.
    firstJohn.id = QStringLiteral("1-john-4-8");
    passages.insert(1, firstJohn);
    EXPECT_EQ(countByBook(passages, index), (BookCounts{{QStringLiteral("genesis"), 2}, {QStringLiteral("john"), 1}}));
}

TEST_F(TopicHeatmapsTest, BookLabelsAreCutFromEightCharactersAndTheAxesAreTheEightLargestBooks)
{
    // A name of seven characters such as Genesis stays whole. From eight on, the first seven are
    // kept and an ellipsis follows, as in "Song of…". An id that is no book of the index, here
    // "1", serves as its own label.
    const struct
    {
        const char *id;
        const char *label;
    } cases[] = {{"leviticus", "Levitic…"}, {"genesis", "Genesis"}, {"song-of-solomon", "Song of…"}, {"1", "1"}, {"john", "John"}};
    for (const auto &entry : cases) {
        EXPECT_EQ(labelForBook(QString::fromLatin1(entry.id), index), QString::fromUtf8(entry.label)) << entry.id;
    }
    BookCounts counts;
    // Nine books tie at 1 and b9 leads with 5. After b9 there is room for seven of the tied books,
    // so b7 and b8 fall out.
    for (int i = 0; i < 10; ++i) {
        counts.append({QStringLiteral("b%1").arg(i), i == 9 ? 5 : 1});
    }
    // The largest first, then ties in order of first appearance, eight at most.
    EXPECT_EQ(topBooks(counts), (QStringList{"b9", "b0", "b1", "b2", "b3", "b4", "b5", "b6"}));
    EXPECT_TRUE(topBooks({}).isEmpty());
}

TEST_F(TopicHeatmapsTest, TheBookRadarSetsTheChosenTopicAgainstAllPassagesOverTheAxisBooks)
{
    BibleStudySnapshot data;
    data.topics = {topic(QStringLiteral("love"), 2), topic(QStringLiteral("faith"), 1)};
    // Passed by reference through all the calls below: the first call fills in love, the next one
    // reuses it, and the test then sets it by hand.
    std::optional<QString> selected;
    const Color muted = Color::rgb(0x888888);
    const Color primary = Color::rgb(0xD4AF37);

    // Topics but no passages: the picker and no axis.
    TopicBookRadarModel empty = topicBookRadarModel(data, index, selected, muted, primary);
    EXPECT_EQ(selected, QStringLiteral("love"));
    EXPECT_TRUE(empty.axes.isEmpty());
    EXPECT_EQ(empty.topics.size(), 2);

    // Passages of one book: a single axis.
    data.passages
        = {passage(QStringLiteral("john"), QStringLiteral("John"), 3, 16), passage(QStringLiteral("john"), QStringLiteral("John"), 1, 1)};
    // John 1:1 stays without tags. It still counts for "All Topics", so the two series become 2/2
    // = 1.0 and 1/2 = 0.5.
    data.passageTopics.insert(QStringLiteral("john_3_16"), {QStringLiteral("love")});
    TopicBookRadarModel one = topicBookRadarModel(data, index, selected, muted, primary);
    EXPECT_EQ(one.axes, QStringList{"john"});
    ASSERT_EQ(one.series.size(), 2);
    EXPECT_EQ(one.series.at(0).label, QStringLiteral("All Topics"));
    EXPECT_EQ(one.series.at(0).color, muted);
    EXPECT_EQ(one.series.at(0).values, QList<double>{1.0});
    EXPECT_EQ(one.series.at(1).label, QStringLiteral("Love"));
    EXPECT_EQ(one.series.at(1).color, primary);
    EXPECT_EQ(one.series.at(1).values, QList<double>{0.5});

    // Leviticus joins with three passages of faith: max comes from the largest axis count.
    for (int verse = 1; verse <= 3; ++verse) {
        data.passages.append(passage(QStringLiteral("leviticus"), QStringLiteral("Leviticus"), 19, verse));
        data.passageTopics.insert(QStringLiteral("leviticus_19_%1").arg(verse), {QStringLiteral("faith")});
    }
    selected = QStringLiteral("faith");
    TopicBookRadarModel two = topicBookRadarModel(data, index, selected, muted, primary);
    EXPECT_EQ(two.axes, (QStringList{"leviticus", "john"}));
    EXPECT_EQ(two.labels, (QStringList{QStringLiteral("Levitic…"), QStringLiteral("John")}));
    EXPECT_EQ(two.max, 3);
    // Faith has three of the three Leviticus passages and none in John, giving 3/3 and 0/3. Its
    // stored passage count is still 1, so the series is counted from the tags.
    EXPECT_EQ(two.series.at(1).values, (QList<double>{1.0, 0.0}));
    EXPECT_EQ(two.pickerIndex, 1);

    // A vanished choice keeps its id, shows no entry and charts the first topic.
    selected = QStringLiteral("gone");
    TopicBookRadarModel vanished = topicBookRadarModel(data, index, selected, muted, primary);
    EXPECT_FALSE(vanished.pickerIndex);
    EXPECT_EQ(vanished.chosenTopic->id, QStringLiteral("love"));
    EXPECT_EQ(selected, QStringLiteral("gone"));
}

TEST_F(TopicHeatmapsTest, TheGridTakesTheTenLeadingTopicsAndCountsEachPassageOncePerCell)
{
    BibleStudySnapshot data;
    const QStringList ids
        = {"love", "faith", "hope", "grace", "trinity", "atonement", "messiah", "prayer", "salvation", "repentance", "resurrection"};
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // The counts run from 20 down to 10 over eleven topics, one more than the grid has rows.
        data.topics.append(topic(ids.at(i), int(20 - i)));
    }
    // Resurrection has the smallest count: it is no row even though it tags a passage.
    data.passages = {passage(QStringLiteral("john"), QStringLiteral("John"), 3, 16),
        passage(QStringLiteral("john"), QStringLiteral("John"), 1, 1), passage(QStringLiteral("genesis"), QStringLiteral("Genesis"), 1, 1)};
    // Love is listed twice on John 3:16 on purpose. Together with John 1:1 the cell must show 2;
    // counting the repeated tag would make it 3.
    data.passageTopics.insert(
        QStringLiteral("john_3_16"), {QStringLiteral("love"), QStringLiteral("love"), QStringLiteral("resurrection")});
    data.passageTopics.insert(QStringLiteral("john_1_1"), {QStringLiteral("love")});
    data.passageTopics.insert(QStringLiteral("genesis_1_1"), {QStringLiteral("faith")});
    BiblePassage outside = passage(QStringLiteral("genesis"), QStringLiteral("Genesis"), 1, 2);
    // Puts the book id where the book name belongs. The id of the passage still starts with
    // "genesis", so this shows that the grid goes by the name in the reference.
    outside.reference.book = QStringLiteral("genesis");
    data.passages.append(outside);
    data.passageTopics.insert(outside.id, {QStringLiteral("faith")});

    const QList<Topic> rows = heatmapRowTopics(data.topics);
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows.last().id, QStringLiteral("repentance"));
    const TopicHeatmapModel model = topicHeatmapModel(data, rows, index);
    EXPECT_EQ(model.books.size(), 66);
    EXPECT_EQ(model.books.first(), QStringLiteral("Genesis"));
    EXPECT_EQ(model.books.last(), QStringLiteral("Revelation"));
    EXPECT_EQ(model.count(QStringLiteral("John"), QStringLiteral("love")), 2);
    // A book name that is no column's ("genesis") is left out.
    EXPECT_EQ(model.count(QStringLiteral("Genesis"), QStringLiteral("faith")), 1);
    // A topic outside the rows and a row without passages both read as 0, so a caller cannot tell
    // them apart by the count.
    EXPECT_EQ(model.count(QStringLiteral("John"), QStringLiteral("resurrection")), 0);
    EXPECT_EQ(model.count(QStringLiteral("John"), QStringLiteral("hope")), 0);
    EXPECT_EQ(model.maxCount, 2);
    EXPECT_EQ(model.subtitle(), QStringLiteral("10 topics • 66 books"));
    // Columns are 80 wide and rows 36 high: 66 × 80 + 140 = 5420 and 10 × 36 + 140 = 500.
    EXPECT_EQ(HeatmapGrid::canvasSize(model.books.size(), model.rows.size()), QSizeF(5420, 500));

    // Rows without a counted cell: the empty card.
    BibleStudySnapshot untagged = data;
    // The ten rows and 66 columns are still there, so emptiness is decided by the counts and not
    // by the size of the grid.
    untagged.passageTopics = {};
    EXPECT_TRUE(topicHeatmapModel(untagged, rows, index).isEmpty());
    EXPECT_TRUE(heatmapRowTopics({}).isEmpty());
}

TEST(TopicHeatmapGridTest, CellsShadeByTheirShareAndTheGeometryFollowsTheCanvasRules)
{
    const Color background = Color::rgb(0x101010);
    const Color text = Color::rgb(0xF0F0F0);
    // Both shares lie on 0.2 + 0.8 × share: 0.2 + 0.8 × 0.7 = 0.76. A count of zero leaves that
    // line and is fully transparent, so the smallest filled cell stands apart from an empty one.
    EXPECT_NEAR(HeatmapGrid::cellOpacity(7, 10), 0.76, 1e-9);
    EXPECT_NEAR(HeatmapGrid::cellOpacity(10, 10), 1.0, 1e-9);
    EXPECT_EQ(HeatmapGrid::cellOpacity(0, 10), 0.0);
    // The number changes to the background colour once the cell is strong enough; the switch lies
    // between 6 and 7 of 10.
    EXPECT_EQ(HeatmapGrid::numberColor(7, 10, background, text), background);
    EXPECT_EQ(HeatmapGrid::numberColor(6, 10, background, text), text);

    EXPECT_EQ(HeatmapGrid::headerAnchor(0), QPointF(180, 95));
    EXPECT_EQ(HeatmapGrid::headerAnchor(2), QPointF(340, 95));
    EXPECT_EQ(HeatmapGrid::rowTop(1), 136);
    EXPECT_EQ(HeatmapGrid::swatchRect(1), QRectF(QPointF(8, 144), QPointF(20, 164)));
    // Column 2 starts at 140 + 2 × 80 = 300 and row 1 at 136. The cell is inset by 2 on each side,
    // which gives 302 to 378 and 138 to 170.
    EXPECT_EQ(HeatmapGrid::cellRect(1, 2), QRectF(QPointF(302, 138), QPointF(378, 170)));

    // An exposed band paints its own columns and those whose names rise into it.
    EXPECT_EQ(HeatmapGrid::columnsIn(0, 1400, 66), (QPair<qsizetype, qsizetype>(0, 16)));
    const auto band = HeatmapGrid::columnsIn(3000, 4400, 66);
    // Column 0's cell spans 142 to 218, so column 35 is the first whose cell reaches 3000 and
    // column 53 the last that starts before 4400. The range excludes its end, so it must begin at
    // 34 or earlier and end at 54 or later; the limit of 22 keeps it from painting far more than
    // the band.
    EXPECT_LE(band.first, qsizetype((3000 - 218) / 80));
    EXPECT_GE(band.second, qsizetype((4400 - 142) / 80) + 1);
    EXPECT_LT(band.second - band.first, 22);
    EXPECT_EQ(HeatmapGrid::columnsIn(0, 10000, 66).second, 66);
}

TEST_F(TopicHeatmapsTest, TheIndexLoadIsSharedWhileItRunsAndAskedAgainAfterItFailed)
{
    AnalyticsGraph::HeatmapKjvText held(kjv, AnalyticsGraph::HeatmapKjvText::Mode::hold);
    KjvIndexReadiness readiness(held);
    const SharedFuture<void> first = readiness.ready();
    const SharedFuture<void> second = readiness.ready();
    EXPECT_FALSE(first.isReady());
    EXPECT_EQ(held.loads, 1);
    // Both callers wait on the same state, so a single load settles them together.
    EXPECT_EQ(first.state(), second.state());
    EXPECT_EQ(readiness.index(), nullptr);
    held.release();
    EXPECT_TRUE(first.isReady());
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(readiness.index(), nullptr);
    EXPECT_EQ(readiness.index()->books.size(), 66);
    // Loaded: settled at once, nothing read again.
    EXPECT_TRUE(readiness.ready().isReady());
    EXPECT_EQ(held.loads, 1);

    AnalyticsGraph::HeatmapKjvText failing(kjv, AnalyticsGraph::HeatmapKjvText::Mode::fail);
    KjvIndexReadiness retried(failing);
    EXPECT_TRUE(retried.ready().hasError());
    EXPECT_EQ(retried.index(), nullptr);
    EXPECT_TRUE(retried.ready().hasError());
    // A failed load is not remembered: each call to ready() started a new one. The same object
    // therefore recovers as soon as the source works again.
    EXPECT_EQ(failing.loads, 2);
    failing.mode = AnalyticsGraph::HeatmapKjvText::Mode::pass;
    EXPECT_FALSE(retried.ready().hasError());
    EXPECT_NE(retried.index(), nullptr);
}

} // namespace
