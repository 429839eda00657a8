/*
 * Checks the table of topics against reference types, and the sheet of links behind one of its
 * cells. Each test fills a BibleStudySnapshot, by hand or from the John 3:16 graph, and checks
 * what topicReferenceMatrix makes of it. The last test follows one cell further, through
 * referencesForCell to the text of topicReferenceSheetRows, and requires the cell's count to equal
 * the number of links listed. A link gets its topics through passageTopics, keyed by passage id,
 * so an id with no stored passage still counts.
 */
#include "features/analytics/application/topic_reference_matrix.h"

#include "analytics_study_graph.h"

#include <gtest/gtest.h>

namespace {

using AnalyticsGraph::builtInTopic;
using AnalyticsGraph::link;

// Rows are ranked by passageCount, so the helper overrides that one field and keeps the rest of
// the built-in topic.
Topic matrixTopic(const QString &id, int passageCount)
{
    Topic topic = builtInTopic(id);
    topic.passageCount = passageCount;
    return topic;
}

TEST(TopicReferenceMatrixTest, NoLinksOrNoTopicsGiveTheEmptyCard)
{
    BibleStudySnapshot data;
    data.topics = defaultTopics();
    EXPECT_TRUE(topicReferenceMatrix(data).empty);
    // The two halves are tried apart: first topics without links, then one link without topics.
    // Either gap alone must give the empty card.
    data.topics.clear();
    data.references = {link(QStringLiteral("a"), QStringLiteral("b"), ReferenceType::echo)};
    EXPECT_TRUE(topicReferenceMatrix(data).empty);
    EXPECT_STREQ(kTopicReferenceEmpty, "Add references and topics to see overlap.");
}

TEST(TopicReferenceMatrixTest, RowsAreTheLeadingTopicsAndColumnsTheTypesByTotalWithFirstOccurrenceForTies)
{
    BibleStudySnapshot data;
    const QStringList ids = {"love", "faith", "hope", "grace", "trinity", "atonement", "messiah", "prayer", "salvation"};
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // Counts fall from 9 for love to 1 for salvation. With no ties, count alone settles the
        // eight rows: prayer with 2 is the last one in and salvation is cut.
        data.topics.append(matrixTopic(ids.at(i), int(ids.size() - i)));
    }
    // Nine types: echo and typology twice each (echo first), seven others once; the last
    // one-link type to appear is left out.
    const QList<ReferenceType> types = {ReferenceType::typology, ReferenceType::echo, ReferenceType::parallel, ReferenceType::echo,
        ReferenceType::quotation, ReferenceType::typology, ReferenceType::allusion, ReferenceType::contrast, ReferenceType::support,
        ReferenceType::example, ReferenceType::disputed};
    for (qsizetype i = 0; i < types.size(); ++i) {
        data.references.append(link(QStringLiteral("p%1").arg(i), QStringLiteral("q%1").arg(i), types.at(i)));
    }
    // No passage of any link carries a topic: every row, no count.
    const TopicReferenceMatrix untouched = topicReferenceMatrix(data);
    ASSERT_FALSE(untouched.empty);
    EXPECT_EQ(untouched.rows.size(), 8);
    EXPECT_EQ(untouched.rows.last().id, QStringLiteral("prayer"));
    // Typology (indexes 0 and 5) and echo (1 and 3) both total 2, and typology leads because its
    // first link comes earlier. Disputed, at the last index, is the ninth type and falls outside
    // the eight columns.
    EXPECT_EQ(untouched.columns,
        (QList<ReferenceType>{ReferenceType::typology, ReferenceType::echo, ReferenceType::parallel, ReferenceType::quotation,
            ReferenceType::allusion, ReferenceType::contrast, ReferenceType::support, ReferenceType::example}));
    EXPECT_EQ(untouched.subtitle(), QStringLiteral("8 topics • 8 types"));
    // A pair without links has no entry in cells, and count answers 0 for it. maxCount stays at 1
    // even so, which keeps it usable as a divisor for the shading.
    EXPECT_TRUE(untouched.cells.isEmpty());
    EXPECT_EQ(untouched.maxCount, 1);
    for (const Topic &row : untouched.rows) {
        EXPECT_EQ(untouched.count(row.id, ReferenceType::typology), 0);
    }
}

TEST(TopicReferenceMatrixTest, ALinkCountsOnceForATopicAtBothEndsAndMaxSpansTheWholeTable)
{
    BibleStudySnapshot data;
    data.topics = {matrixTopic(QStringLiteral("love"), 5), matrixTopic(QStringLiteral("faith"), 0)};
    for (const char *id : {"trinity", "atonement", "messiah", "prayer", "salvation", "repentance", "resurrection", "hope"}) {
        data.topics.append(matrixTopic(QString::fromLatin1(id), 3));
    }
    // This snapshot stores no passages at all, so the counts rest on passageTopics alone. Passage
    // c has no entry and adds no topic to its links.
    data.passageTopics.insert(QStringLiteral("a"), {QStringLiteral("love")});
    data.passageTopics.insert(QStringLiteral("b"), {QStringLiteral("love"), QStringLiteral("faith")});
    data.passageTopics.insert(QStringLiteral("gone"), {QStringLiteral("faith")});
    data.references = {link(QStringLiteral("a"), QStringLiteral("b"), ReferenceType::echo),
        link(QStringLiteral("gone"), QStringLiteral("c"), ReferenceType::echo),
        link(QStringLiteral("b"), QStringLiteral("c"), ReferenceType::echo),
        link(QStringLiteral("gone"), QStringLiteral("a"), ReferenceType::echo)};
    const TopicReferenceMatrix matrix = topicReferenceMatrix(data);
    // Love: a→b once, b→c, gone→a; faith (no row: passageCount 0, hope is the ninth) reaches 4 through the
    // deleted passage's entry and makes every grid cell paler.
    EXPECT_EQ(matrix.count(QStringLiteral("love"), ReferenceType::echo), 3);
    // All four links have faith at an end: a→b and b→c through b, the other two through gone. So
    // count also answers for a topic that has no row.
    EXPECT_EQ(matrix.count(QStringLiteral("faith"), ReferenceType::echo), 4);
    EXPECT_FALSE(
        std::any_of(matrix.rows.cbegin(), matrix.rows.cend(), [](const Topic &topic) { return topic.id == QStringLiteral("faith"); }));
    EXPECT_EQ(matrix.maxCount, 4);
    // The three values fit 0.2 + 0.75 × count/max with the ratio held at 1: 1 of 4 gives 0.2 +
    // 0.1875 = 0.3875, 4 of 4 gives 0.95, and 9 of 4 stays at 0.95 instead of passing full
    // opacity.
    EXPECT_DOUBLE_EQ(topicReferenceCellAlpha(1, 4), 0.3875);
    EXPECT_DOUBLE_EQ(topicReferenceCellAlpha(4, 4), 0.95);
    EXPECT_DOUBLE_EQ(topicReferenceCellAlpha(9, 4), 0.95);
}

TEST(TopicReferenceMatrixTest, TheSheetListsACellsLinksNewestFirstWithRawIdsAndTrimmedNotes)
{
    TestSupport::GeneratedKjvText kjv;
    if (!kjv.available()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    BibleStudySnapshot data = AnalyticsGraph::johnThreeSixteenGraph(kjv);
    // The times decide the order of the sheet: 10 puts this link last, behind the two that are set
    // to 30.
    data.references[0].createdAt = 10;
    data.references[0].note = QStringLiteral("  The serpent lifted up  ");
    data.references[2].createdAt = 30;
    data.references[2].type = ReferenceType::typology;
    data.references[2].note = QStringLiteral("   ");
    // Its far end has no stored passage, so the sheet can only show the raw id. The link still
    // belongs to the cell because John 3:16, at the other end, carries love.
    ReferenceLink missing = link(QStringLiteral("john_3_16"), QStringLiteral("deleted_1_1"), ReferenceType::typology);
    missing.createdAt = 30;
    data.references.append(missing);
    const QList<ReferenceLink> links = referencesForCell(data, QStringLiteral("love"), ReferenceType::typology);
    // Both ends of john → romans carry love: listed once; equal times keep store order.
    ASSERT_EQ(links.size(), 3);
    EXPECT_EQ(links.at(0).toPassageId, QStringLiteral("romans_5_8"));
    EXPECT_EQ(links.at(1).toPassageId, QStringLiteral("deleted_1_1"));
    EXPECT_EQ(links.at(2).toPassageId, QStringLiteral("numbers_21_9"));
    EXPECT_EQ(qsizetype(topicReferenceMatrix(data).count(QStringLiteral("love"), ReferenceType::typology)), links.size());
    // A note made of spaces alone trims to nothing, so the first row ends up with the same empty
    // note as the second, which never had one.
    EXPECT_EQ(topicReferenceSheetRows(links, data.passages),
        (QList<TopicReferenceSheetRow>{{QStringLiteral("John 3:16"), QStringLiteral("Romans 5:8"), QString()},
            {QStringLiteral("John 3:16"), QStringLiteral("deleted_1_1"), QString()},
            {QStringLiteral("John 3:16"), QStringLiteral("Numbers 21:9"), QStringLiteral("The serpent lifted up")}}));
    // The noun does not change with the number: a single link also reads "links".
    EXPECT_EQ(topicReferenceLinksCount(1), QStringLiteral("1 links"));
    EXPECT_EQ(topicReferenceLinksCount(3), QStringLiteral("3 links"));
    EXPECT_TRUE(referencesForCell(data, QStringLiteral("love"), ReferenceType::echo).isEmpty());
}

} // namespace
