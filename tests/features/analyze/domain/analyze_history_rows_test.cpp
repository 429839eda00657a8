// The texts of the history rows and their order: verses, then pairs, then clusters.

#include "features/analyze/domain/analysis_history_records.h"
#include "features/analyze/domain/analyze_history_rows.h"

#include <gtest/gtest.h>

namespace {

// Leaving `end` out gives a single verse, as in John 3:16; passing it makes a range, as in John
// 1:1 with end 3. The names go through fromLatin1, so they must stay within Latin-1.
PassageRef historyRowPassage(const char *bookId, const char *book, int chapter, int verse, std::optional<int> end = std::nullopt)
{
    return PassageRef{QString::fromLatin1(bookId), QString::fromLatin1(book), chapter, verse, end};
}

} // namespace

TEST(AnalyzeHistoryRows, EachRecordNamesItselfItsKindWhenAndHues)
{
    using enum AnalyzeHue;
    // The two shares carry their percents, but the expected entry keeps just their hues, in share
    // order: sky 60 and amber 40 become {sky, amber}.
    RecentVerse verse{historyRowPassage("john", "John", 3, 16), QStringLiteral("Interpretive Analysis"), QStringLiteral("Yesterday"),
        {{QStringLiteral("Love"), sky, 60}, {QStringLiteral("Gift"), amber, 40}}};
    EXPECT_EQ(analyzeRecentEntry(verse),
        (AnalyzeRecentEntry{
            QStringLiteral("John 3:16"), QStringLiteral("INTERPRETIVE ANALYSIS"), QStringLiteral("Yesterday"), {sky, amber}}));

    // A stored "fulfillment" reads as a prophecy; "related" or nothing as thematic.
    const std::pair<std::optional<QString>, QString> kickers[]
        = {{QStringLiteral("fulfillment"), QStringLiteral("PROPHECY")}, {QStringLiteral("related"), QStringLiteral("THEMATIC")},
            {std::nullopt, QStringLiteral("THEMATIC")}, {QStringLiteral("samePerson"), QStringLiteral("SAME PERSON")}};
    // Each stored type first passes through analyzeType and then through the row, so a kicker
    // checks both steps together.
    for (const auto &[type, kicker] : kickers) {
        RecentAnalysis pair;
        pair.pair.first = historyRowPassage("isaiah", "Isaiah", 53, 5);
        pair.pair.second = historyRowPassage("1peter", "1 Peter", 2, 24);
        pair.pair.type = AnalysisHistory::analyzeType(type);
        pair.when = QStringLiteral("Saved Mar 4");
        const AnalyzeRecentEntry entry = analyzeRecentEntry(pair);
        EXPECT_EQ(entry.kicker, kicker);
        EXPECT_EQ(entry.title, pair.pair.title());
        EXPECT_TRUE(entry.title.contains(QStringLiteral(" ⋯ ")));
    }

    // Four refs must give "4 TEXTS" and three " + " joins in the title. The hues are a field of
    // the cluster itself and come out unchanged, while a verse's hues are drawn from its shares.
    RecentCluster cluster{{historyRowPassage("genesis", "Genesis", 1, 1), historyRowPassage("john", "John", 1, 1, 3),
                              historyRowPassage("hebrews", "Hebrews", 11, 3), historyRowPassage("psalms", "Psalms", 33, 6)},
        QStringLiteral("Today"), {teal, sky}};
    const AnalyzeRecentEntry clusterEntry = analyzeRecentEntry(cluster);
    EXPECT_EQ(clusterEntry.kicker, QStringLiteral("SYNTHESIS · 4 TEXTS"));
    EXPECT_EQ(clusterEntry.title.count(QStringLiteral(" + ")), 3);
    EXPECT_EQ(clusterEntry.hues, (QList<AnalyzeHue>{teal, sky}));

    // The same cluster passed twice gives two rows, so equal records are not merged. The empty
    // pair list leaves no gap: one verse and two clusters make rows 0, 1 and 2.
    const QList<AnalyzeHistoryRow> rows = analyzeHistoryRows({verse}, {}, {cluster, cluster});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(std::holds_alternative<RecentVerse>(rows.at(0).record));
    EXPECT_TRUE(std::holds_alternative<RecentCluster>(rows.at(2).record));
}
