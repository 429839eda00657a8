// The topic map's navigation: on the desktop the selection's history and visited set,
// Back and Next, a reloaded cloud and the map's height; on a narrow window the trail of
// visited topics, its relations and previous step, its taps and the trail graph made once
// per cloud object.

#include "features/topics/application/topics_cloud_section_state.h"
#include "features/topics/application/topics_map_desktop_state.h"

#include "topic_cloud_fixture.h"

#include <gtest/gtest.h>

namespace {

// a–b–c in a chain; d is linked from a only in d's own list; e links only outside.
std::shared_ptr<const TopicCloud> navigationCloud()
{
    return TopicCloudFixture::make({
        {"a", {}, 10, 10, {{"b", 12, 3}, {"c", 4, 4}}},
        {"b", {}, 10, 10, {{"a", 12, 3}, {"c", 2, 0}}},
        {"c", {}, 10, 10, {{"b", 2, 0}}},
        {"d", {}, 10, 10, {{"a", 5, 5}}},
        {"e", {}, 10, 10, {{"gone", 5, 5}}},
    });
}

struct Desktop
{
    std::shared_ptr<const TopicCloud> cloud = navigationCloud();
    TopicsMapDesktopState state{cloud};

    // What the view does when it is asked to fly: reports the topic selected.
    void select(const char *id) { state.onSelected(state.cloud()->byId(QString::fromLatin1(id))); }
    void settleFlight()
    {
        if (const auto id = state.controller().takePendingFocus()) {
            state.onSelected(state.cloud()->byId(*id));
        }
    }
};

TEST(TopicsMapDesktopNavigationTest, HistoryBackAndRepeatedSelections)
{
    Desktop d;
    EXPECT_FALSE(d.state.onSelected(nullptr));
    d.select("a");
    EXPECT_FALSE(d.state.canGoBack());
    d.select("b");
    d.select("c");
    EXPECT_EQ(d.state.history, QStringList({"a", "b", "c"}));
    // The same topic twice leaves the history as it is.
    d.select("c");
    EXPECT_EQ(d.state.history, QStringList({"a", "b", "c"}));

    d.state.back();
    EXPECT_TRUE(d.state.goingBack);
    d.settleFlight();
    EXPECT_EQ(d.state.selectedId, std::optional<QString>(QStringLiteral("b")));
    EXPECT_EQ(d.state.history, QStringList({"a", "b"}));
    EXPECT_FALSE(d.state.goingBack);
    d.state.back();
    d.settleFlight();
    EXPECT_EQ(d.state.history, QStringList{"a"});
    EXPECT_FALSE(d.state.canGoBack());
    d.state.back();
    EXPECT_EQ(d.state.controller().pendingFocus(), std::nullopt);

    // Clicking b after going back appends it again.
    d.select("b");
    EXPECT_EQ(d.state.history, QStringList({"a", "b"}));
    EXPECT_EQ(d.state.visited, (QSet<QString>{"a", "b", "c"}));
    // A cleared selection changes nothing.
    d.state.onSelected(nullptr);
    EXPECT_EQ(d.state.selectedId, std::optional<QString>(QStringLiteral("b")));
}

TEST(TopicsMapDesktopNavigationTest, NextSuggestsTheFirstUnvisitedLinkElseTheFirstElseNone)
{
    Desktop d;
    EXPECT_EQ(d.state.nextId(), std::nullopt);
    d.select("a");
    EXPECT_EQ(d.state.nextId(), std::optional<QString>(QStringLiteral("b")));
    d.select("b");
    d.select("c");
    d.select("a");
    // Every link visited: the first link.
    EXPECT_EQ(d.state.nextId(), std::optional<QString>(QStringLiteral("b")));
    d.state.next();
    d.settleFlight();
    EXPECT_EQ(d.state.history.back(), "b");
    // Links only outside the cloud (or none): no suggestion.
    d.select("e");
    EXPECT_EQ(d.state.nextId(), std::nullopt);
}

TEST(TopicsMapDesktopNavigationTest, AReloadedCloudKeepsTheSelectionByIdAndTheMapHeightIsClamped)
{
    Desktop d;
    d.select("a");
    d.select("b");
    const auto reloaded = navigationCloud();
    d.state.setCloud(reloaded);
    ASSERT_NE(d.state.selected(), nullptr);
    EXPECT_EQ(d.state.selected(), reloaded->byId(QStringLiteral("b")));
    EXPECT_EQ(d.state.history, QStringList({"a", "b"}));
    d.state.setCloud(TopicCloudFixture::make({{"a", {}, 10, 10, {}}}));
    EXPECT_EQ(d.state.selected(), nullptr);
    EXPECT_EQ(d.state.selectedId, std::nullopt);
    EXPECT_EQ(d.state.history, QStringList({"a", "b"}));

    for (const auto &[window, height] : {std::pair{700.0, 620}, {1200.0, 880}, {1000.0, 780}}) {
        EXPECT_EQ(TopicsMapDesktopState::mapHeight(window), height) << window;
    }
}

TEST(TopicsCloudSectionStateTest, TheTrailFollowsSelectionsWithRelationsAndPreviousSteps)
{
    const auto cloud = navigationCloud();
    TopicsCloudSectionState state;
    state.trailFor(cloud);
    EXPECT_EQ(state.trail.ids(), QStringList{"*all"});
    state.onSelected(cloud->byId(QStringLiteral("a")));
    // The first topic: the step before is the root, no topic.
    EXPECT_EQ(state.previousStep(*cloud), nullptr);
    state.onSelected(cloud->byId(QStringLiteral("b")));
    EXPECT_EQ(state.trail.ids(), QStringList({"*all", "a", "b"}));
    EXPECT_EQ(state.previousStep(*cloud), cloud->byId(QStringLiteral("a")));
    EXPECT_EQ(TopicsCloudSectionState::relation(*cloud, QStringLiteral("a"), QStringLiteral("b")),
        std::optional<QString>(QStringLiteral("from A, 12 shared verses · 3 cited by theologians")));
    // The link listed only by d; the root and unknown ids give none.
    EXPECT_EQ(TopicsCloudSectionState::relation(*cloud, QStringLiteral("a"), QStringLiteral("d")),
        std::optional<QString>(QStringLiteral("from A, 5 shared verses · 5 cited by theologians")));
    EXPECT_EQ(TopicsCloudSectionState::relation(*cloud, QStringLiteral("*all"), QStringLiteral("a")), std::nullopt);
    EXPECT_EQ(TopicsCloudSectionState::relation(*cloud, QStringLiteral("gone"), QStringLiteral("a")), std::nullopt);

    // Back to a by a chip cuts the trail there.
    state.onSelected(cloud->byId(QStringLiteral("a")));
    EXPECT_EQ(state.trail.ids(), QStringList({"*all", "a"}));
    // Cleared: the root alone (the trail bar, which needs two steps, hides).
    state.onSelected(nullptr);
    EXPECT_EQ(state.trail.ids(), QStringList{"*all"});
    EXPECT_EQ(state.selectedId, std::nullopt);
}

TEST(TopicsCloudSectionStateTest, TrailTapsTheGraphOncePerCloudAndANewCloudStartsTheTrailAgain)
{
    auto cloud = navigationCloud();
    TopicsCloudSectionState state;
    const auto graph = state.trailFor(cloud);
    ASSERT_EQ(graph->rootId(), "*all");
    EXPECT_EQ(graph->nodes().size(), cloud->nodes().size() + 1);
    EXPECT_EQ(graph->nodes().front().label, "All topics");
    EXPECT_TRUE(graph->edges().empty());
    state.trailFor(cloud);
    EXPECT_EQ(state.trailGraphBuilds(), 1);

    // "All topics" fits the cloud even with a focus pending.
    state.controller().focus(QStringLiteral("b"));
    state.tapStep(QStringLiteral("*all"));
    EXPECT_TRUE(state.controller().showAllPending());
    state.tapStep(QStringLiteral("c"));
    EXPECT_EQ(state.controller().pendingFocus(), std::optional<QString>(QStringLiteral("c")));

    state.onSelected(cloud->byId(QStringLiteral("a")));
    state.onSelected(cloud->byId(QStringLiteral("b")));
    const auto reloaded = navigationCloud();
    state.trailFor(reloaded);
    EXPECT_EQ(state.trailGraphBuilds(), 2);
    EXPECT_EQ(state.trail.ids(), QStringList{"*all"});
    EXPECT_EQ(state.selectedId, std::optional<QString>(QStringLiteral("b")));
    state.trailFor(TopicCloudFixture::make({{"a", {}, 10, 10, {}}}));
    EXPECT_EQ(state.selectedId, std::nullopt);
}

} // namespace
