// The map search's ranking: names that start with the text before those that contain
// it, each group by verse count, at most eight; and its sentence when nothing matches.

#include "features/topics/application/topics_map_search_rules.h"

#include "topic_cloud_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QStringList mapSearchIds(const std::vector<const TopicCloudNode *> &nodes)
{
    QStringList ids;
    for (const TopicCloudNode *node : nodes) {
        ids.append(node->id);
    }
    return ids;
}

} // namespace

TEST(TopicsMapSearchRules, RanksStartsBeforeContainsEachByVerseCount)
{
    const auto cloud = TopicCloudFixture::make({
        {"angry", {}, 90},
        {"grace", {}, 40},
        {"agreement", {}, 70},
        {"greed", {}, 60},
        {"faith", {}, 500},
        {"grief", {}, 10},
    });
    EXPECT_EQ(mapSearchIds(topicsMapSearchRank(*cloud, QStringLiteral("gr"))),
        QStringList({"greed", "grace", "grief", "angry", "agreement"}));
    // Case does not matter.
    EXPECT_EQ(mapSearchIds(topicsMapSearchRank(*cloud, QStringLiteral("GRE"))), QStringList({"greed", "agreement"}));
    // An empty query matches every topic, the one with the most verses first.
    EXPECT_EQ(topicsMapSearchRank(*cloud, QString()).front()->id, QStringLiteral("faith"));
    EXPECT_TRUE(topicsMapSearchRank(*cloud, QStringLiteral("zzz")).empty());
}

TEST(TopicsMapSearchRules, KeepsTheEightBestOfManyMatches)
{
    std::vector<TopicCloudFixture::Topic> topics;
    std::vector<std::string> ids;
    for (int index = 0; index < 12; ++index) {
        ids.push_back("grace" + std::to_string(index));
    }
    ids.push_back("angry");
    for (std::size_t index = 0; index < ids.size(); ++index) {
        topics.push_back({ids[index].c_str(), {}, int(index) + 1});
    }
    const auto cloud = TopicCloudFixture::make(topics);
    const auto ranked = topicsMapSearchRank(*cloud, QStringLiteral("gr"));
    ASSERT_EQ(ranked.size(), 8u);
    for (std::size_t index = 0; index < ranked.size(); ++index) {
        // grace11 (12 verses) down to grace4 (5); "angry" has the most verses of all but
        // only contains the text.
        EXPECT_EQ(ranked[index]->verseCount, 12 - int(index));
    }
}

TEST(TopicsMapSearchRules, SaysNothingMatchesInTypographicQuotes)
{
    EXPECT_EQ(topicsMapSearchEmptyText(QStringLiteral("xyz")), QStringLiteral("No topic on the map matches \u201Cxyz\u201D."));
}
