// How the desktop topic map starts: nothing selected or visited, the info card closed,
// and the opening topic ("justification", else the most linked, the earlier on a tie)
// asked of its controller once.

#include "features/topics/application/topics_cloud_section_state.h"
#include "features/topics/application/topics_map_desktop_state.h"

#include "topic_cloud_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// Drives the state by plain calls, with no view: small clouds from the fixture go in, and the
// results are read from its fields and its controller. The opening topic is worked out from a
// cloud alone, so that rule needs no state object. Asking for it leaves a pending focus in the
// controller, for a view to take up.
TEST(TopicsMapDesktopStateTest, OpensOnJustificationElseTheFirstMostLinkedTopic)
{
    // Justification lists no links and comes last, while grace lists two, so its id alone must
    // win.
    const auto withJustification = TopicCloudFixture::make({
        {"grace", {}, 10, 10, {{"faith", 1, 1}, {"justification", 1, 1}}},
        {"faith", {}, 10, 10, {}},
        {"justification", {}, 10, 10, {}},
    });
    EXPECT_EQ(TopicsMapDesktopState::openingTopic(*withJustification), QStringLiteral("justification"));

    // Grace and faith list two links each and mercy one. Mercy stands first in the cloud, so
    // position decides only between the tied two.
    const auto tied = TopicCloudFixture::make({
        {"mercy", {}, 10, 10, {{"grace", 1, 1}}},
        {"grace", {}, 10, 10, {{"faith", 1, 1}, {"mercy", 1, 1}}},
        {"faith", {}, 10, 10, {{"grace", 1, 1}, {"mercy", 1, 1}}},
    });
    EXPECT_EQ(TopicsMapDesktopState::openingTopic(*tied), QStringLiteral("grace"));
}

TEST(TopicsMapDesktopStateTest, StartsEmptyAndAsksForTheOpeningFlightWhenTold)
{
    const auto cloud = TopicCloudFixture::make({{"grace", {}, 10, 10, {}}, {"faith", {}, 10, 10, {{"grace", 1, 1}}}});
    TopicsMapDesktopState state(cloud);
    EXPECT_TRUE(state.history.isEmpty());
    EXPECT_TRUE(state.visited.isEmpty());
    EXPECT_EQ(state.selected(), nullptr);
    EXPECT_FALSE(state.goingBack);
    EXPECT_FALSE(state.infoOpen);
    EXPECT_EQ(state.hover().value(), std::nullopt);
    EXPECT_EQ(state.controller().pendingFocus(), std::nullopt);
    EXPECT_FALSE(state.controller().showAllPending());

    // The spy must be attached before the request, or the one signal would be missed. Faith is
    // expected because it lists a link and grace none.
    QSignalSpy asked(&state.controller(), &TopicCloudController::changed);
    state.focusOpeningTopic();
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(state.controller().pendingFocus(), QStringLiteral("faith"));

    // An id the cloud does not hold gives no topic, even though the id itself is set.
    state.selectedId = QStringLiteral("gone");
    EXPECT_EQ(state.selected(), nullptr);

    // No cloud has been handed over through trailFor yet, so there is no graph and the trail lacks
    // even its root step.
    TopicsCloudSectionState section;
    EXPECT_TRUE(section.trail.ids().isEmpty());
    EXPECT_EQ(section.trailGraph, nullptr);
    EXPECT_EQ(section.selectedId, std::nullopt);
    EXPECT_EQ(section.controller().currentSpotlight(), std::nullopt);
}
