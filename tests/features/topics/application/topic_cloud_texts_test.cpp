// The topic map's count and connection texts, and how its controller notifies the cloud
// view: a flight per focus call, a spotlight only when it changes.

#include "features/topic_orbit/application/topic_cloud_controller.h"
#include "features/topics/application/topic_cloud_texts.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// Checks the text helpers against tables of cases and the controller through a QSignalSpy on its
// changed signal. The spy's count is never reset, so each expected number in the controller test
// adds up everything before it, and a call put in between shifts all later ones.
TEST(TopicCloudTexts, CountsAreGroupedInThreesWithTheSignInFront)
{
    const std::vector<std::pair<qint64, QString>> cases = {
        {0, QStringLiteral("0")},
        {999, QStringLiteral("999")},
        {1000, QStringLiteral("1,000")},
        {1234567, QStringLiteral("1,234,567")},
        {-1234, QStringLiteral("-1,234")},
    };
    for (const auto &[value, text] : cases) {
        EXPECT_EQ(topicCloudCount(value), text) << value;
    }
}

// With no cited verse the second half turns into "all AI-tagged" instead of naming 0. The shared
// count is grouped like any other, so 1234 reads 1,234.
TEST(TopicCloudTexts, LinkSummaryNamesSharedThenCitedVerses)
{
    const std::vector<std::tuple<int, int, QString>> cases = {
        {1, 0, QStringLiteral("1 shared verse · all AI-tagged")},
        {2, 1, QStringLiteral("2 shared verses · 1 cited by theologians")},
        {1234, 5, QStringLiteral("1,234 shared verses · 5 cited by theologians")},
    };
    for (const auto &[shared, cited, text] : cases) {
        TopicCloudLink link;
        link.sharedVerses = shared;
        link.citedVerses = cited;
        EXPECT_EQ(topicCloudLinkSummary(link), text) << shared << " " << cited;
    }
}

TEST(TopicCloudControllerTest, FocusAlwaysNotifiesWhileASpotlightNotifiesOnlyWhenItChanges)
{
    TopicCloudController controller;
    QSignalSpy changed(&controller, &TopicCloudController::changed);

    controller.focus(QStringLiteral("grace"));
    // Takes the request between two calls with the same id; the second call must notify again and
    // stand pending again.
    EXPECT_EQ(controller.takePendingFocus(), QStringLiteral("grace"));
    controller.focus(QStringLiteral("grace"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(controller.pendingFocus(), QStringLiteral("grace"));

    controller.spotlight(QStringLiteral("faith"));
    // Lowers the flag by hand, so that a repeated spotlight raising it again would be noticed.
    controller.clearSpotlightChanged();
    controller.spotlight(QStringLiteral("faith"));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_FALSE(controller.spotlightChanged());

    // Going from "faith" to no spotlight is a change too and brings the count from 3 to 4.
    controller.spotlight(std::nullopt);
    EXPECT_EQ(changed.count(), 4);
    EXPECT_TRUE(controller.spotlightChanged());
    EXPECT_EQ(controller.currentSpotlight(), std::nullopt);

    controller.showAll();
    EXPECT_EQ(changed.count(), 5);
    EXPECT_TRUE(controller.showAllPending());
}
