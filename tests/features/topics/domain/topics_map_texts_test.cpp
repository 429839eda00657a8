// The words of the topic map's stage and of the narrow cloud's card: the hover card's
// relation line, the info card's figures, the relation's lookup both ways round and the
// verse chips.

#include "features/topics/domain/topics_map_texts.h"

#include "topic_cloud_fixture.h"
#include "utils/number_text.h"

#include <gtest/gtest.h>

// Checks the wording helpers of the topic map against small hand-built clouds, so that an expected
// string can be worked out from the numbers beside it. A fixture row holds an id, a verse count,
// how many of those verses theologians cite, and the topic's own links with their shared and cited
// counts. The tests look nodes or links up in that cloud, pass them to free functions and compare
// the strings, pointers or figures that come back; no widget is built.
TEST(TopicsMapTexts, TheHoverCardNamesTheLinkFromTheSelectedTopicOnly)
{
    // Faith lists grace; grace does not list mercy, mercy lists grace.
    const auto cloud = TopicCloudFixture::make({
        {"grace", {}, 1234, 617, {{"faith", 1200, 1100}}},
        {"faith", {}, 20, 20, {}},
        {"mercy", {}, 0, 0, {{"grace", 4, 1}}},
    });
    const TopicCloudNode &grace = *cloud->byId(QStringLiteral("grace"));
    const TopicCloudNode &faith = *cloud->byId(QStringLiteral("faith"));
    const TopicCloudNode &mercy = *cloud->byId(QStringLiteral("mercy"));

    // The selected topic's own list decides. Grace lists faith, so hovering faith gives 1200 and
    // 1100 with thousands separators; mercy lists grace, but grace does not list it back, so mercy
    // reads as unlinked.
    const std::vector<std::tuple<const char *, const TopicCloudNode *, const TopicCloudNode *, QString>> cases = {
        {"the selected sphere", &grace, &grace, QStringLiteral("Selected")},
        {"no selection", &faith, nullptr, QStringLiteral("Click to select")},
        {"linked only in the other's list", &mercy, &grace, QStringLiteral("Click to select")},
        {"linked", &faith, &grace, QStringLiteral("Shares 1,200 verses with Grace, 1,100 of them cited by theologians")},
    };
    for (const auto &[what, hovered, selected, text] : cases) {
        EXPECT_EQ(topicsMapTooltipRelation(*cloud, *hovered, selected), text) << what;
    }
    // 617 of 1234 is exactly half. A topic with no verses at all has to read 0%, without dividing
    // by zero.
    EXPECT_EQ(topicsMapTooltipStats(grace), QStringLiteral("1,234 verses · 50% cited by theologians"));
    EXPECT_EQ(topicsMapTooltipStats(mercy), QStringLiteral("0 verses · 0% cited by theologians"));
    EXPECT_EQ(topicsCloudCardShareLine(grace), QStringLiteral("50% of its verses are cited by theologians; the rest are AI-tagged."));
}

TEST(TopicsMapTexts, RelationLinkIsFoundEitherWayRound)
{
    const auto cloud = TopicCloudFixture::make({
        {"grace", {}, 10, 10, {}},
        {"faith", {}, 10, 10, {{"grace", 6, 2}}},
        {"mercy", {}, 10, 10, {}},
    });
    const TopicCloudLink *forward = topicsCloudRelationLink(*cloud, QStringLiteral("faith"), QStringLiteral("grace"));
    const TopicCloudLink *reverse = topicsCloudRelationLink(*cloud, QStringLiteral("grace"), QStringLiteral("faith"));
    ASSERT_NE(forward, nullptr);
    // The pointers themselves are compared: both orders must return the one link stored in faith's
    // list, not an equal copy.
    EXPECT_EQ(forward, reverse);
    EXPECT_EQ(forward->sharedVerses, 6);
    EXPECT_EQ(topicsCloudRelationLink(*cloud, QStringLiteral("grace"), QStringLiteral("mercy")), nullptr);
    // The trail's root is no topic.
    EXPECT_EQ(topicsCloudRelationLink(*cloud, QStringLiteral("*all"), QStringLiteral("grace")), nullptr);
}

TEST(TopicsMapTexts, InfoCardCountsTopicsDrawnConnectionsAndVerses)
{
    const auto cloud = TopicCloudFixture::make({
        {"grace", {}, 1000, 10, {{"faith", 6, 2}}},
        {"faith", {}, 500, 10, {{"grace", 6, 2}}},
        {"mercy", {}, 7, 7, {}},
    });
    const QList<TopicsMapInfoFigure> figures = topicsMapInfoFigures(*cloud);
    ASSERT_EQ(figures.size(), 3);
    EXPECT_EQ(figures[0], (TopicsMapInfoFigure{QStringLiteral("3"), QStringLiteral("topics with at least one connection")}));
    // Listed by both sides, drawn once.
    EXPECT_EQ(figures[1], (TopicsMapInfoFigure{QStringLiteral("1"), QStringLiteral("connections drawn")}));
    EXPECT_EQ(figures[2].label, QStringLiteral("verses in the topic backbone"));
    EXPECT_EQ(figures[2].value, groupedCount(cloud->verses()));
    // Asserted first, because at(3) below needs a fourth paragraph.
    ASSERT_EQ(topicsMapInfoParagraphs().size(), 4);
    EXPECT_TRUE(topicsMapInfoParagraphs().at(3).contains(QStringLiteral("\u201CAll topics\u201D")));
}

TEST(TopicsMapTexts, VerseChipsAbbreviateTheBookAndReadItInFull)
{
    // The visible label shortens 1 Samuel to 1 Sam and leaves John whole; the accessible one keeps
    // the full book name after "Read".
    const std::vector<std::tuple<TopicCloudVerse, QString, QString>> cases = {
        {{QStringLiteral("1-samuel"), QStringLiteral("1 Samuel"), 17, 45}, QStringLiteral("1 Sam 17:45"), QStringLiteral("Read 1 Samuel 17:45")},
        {{QStringLiteral("john"), QStringLiteral("John"), 3, 16}, QStringLiteral("John 3:16"), QStringLiteral("Read John 3:16")},
    };
    for (const auto &[verse, label, spoken] : cases) {
        EXPECT_EQ(topicsCloudVerseChipLabel(verse), label);
        EXPECT_EQ(topicsCloudVerseChipAccessibleLabel(verse), spoken);
    }
}
