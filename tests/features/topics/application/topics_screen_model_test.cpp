// The topics screen's model on a fake scheduler: typing hides the sections at once and
// the query applies 600 ms after the last key; the filter over name and description; a
// blank query brings the sections back; paging through 50 matches; content width and
// side padding.

#include "features/topics/application/topics_screen_model.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

Topic screenTopic(const char *id, const char *name, std::optional<QString> description = std::nullopt)
{
    Topic topic;
    topic.id = QString::fromLatin1(id);
    topic.name = QString::fromLatin1(name);
    topic.description = std::move(description);
    return topic;
}

QStringList idsOf(const QList<Topic> &topics)
{
    QStringList ids;
    for (const Topic &topic : topics) {
        ids.append(topic.id);
    }
    return ids;
}

const QList<Topic> kScreenTopics = {
    screenTopic("grace", "Grace"),
    screenTopic("mercy", "Mercy", QStringLiteral("Undeserved GRACE shown to sinners.")),
    screenTopic("law", "Law", QStringLiteral("The commandments.")),
    screenTopic("faith", "Saving faith", QStringLiteral("Trust in Christ.")),
};

TEST(TopicsScreenModelTest, TypingHidesTheSectionsAtOnceAndTheQueryAppliesAfter600Ms)
{
    FakeScheduler scheduler;
    int rebuilds = 0;
    TopicsScreenModel model(scheduler, [&] { ++rebuilds; });
    EXPECT_TRUE(model.browsing());
    model.onSearchChanged(QStringLiteral("gr"));
    model.onSearchChanged(QStringLiteral("grace"));
    EXPECT_TRUE(model.searching());
    EXPECT_FALSE(model.browsing());
    EXPECT_EQ(model.query(), "");
    scheduler.advance(599ms);
    EXPECT_TRUE(model.searching());
    scheduler.advance(1ms);
    EXPECT_FALSE(model.searching());
    EXPECT_EQ(model.query(), "grace");
    EXPECT_FALSE(model.browsing());
    EXPECT_EQ(idsOf(model.filtered(kScreenTopics)), QStringList({"grace", "mercy"}));
    EXPECT_EQ(rebuilds, 3);

    // A blank query counts as none: the sections come back once it applies.
    model.onSearchChanged(QStringLiteral("   "));
    scheduler.advance(600ms);
    EXPECT_TRUE(model.browsing());
    EXPECT_EQ(model.filtered(kScreenTopics).size(), 4);
}

TEST(TopicsScreenModelTest, TheFilterJoinsNameAndDescriptionWithOneBlank)
{
    struct Case
    {
        const char *query;
        QStringList ids;
    };
    for (const Case &c : {Case{"  GRACE  ", {"grace", "mercy"}}, Case{"grace", {"grace", "mercy"}},
             // The name's end and the description's start.
             Case{"faith trust", {"faith"}}, Case{"law the", {"law"}}, Case{"grace undeserved", {}},
             Case{"", {"grace", "mercy", "law", "faith"}}}) {
        EXPECT_EQ(idsOf(TopicsScreenModel::filter(kScreenTopics, QString::fromLatin1(c.query))), c.ids) << c.query;
    }
}

TEST(TopicsScreenModelTest, FiftyMatchesArePagedAndANewQueryStartsAtTwenty)
{
    FakeScheduler scheduler;
    TopicsScreenModel model(scheduler, {});
    ScrollPaging &paging = model.paging();
    EXPECT_EQ(paging.shownRows(50), 20);
    EXPECT_TRUE(paging.showsSpinner(50));
    paging.onScroll(ScrollPaging::ScrollPosition{900, 1000});
    scheduler.advance(250ms);
    EXPECT_EQ(paging.shownRows(50), 40);
    paging.onScroll(ScrollPaging::ScrollPosition{1000, 1000});
    scheduler.advance(250ms);
    EXPECT_EQ(paging.shownRows(50), 50);
    EXPECT_FALSE(paging.showsSpinner(50));
    model.onSearchChanged(QStringLiteral("x"));
    scheduler.advance(600ms);
    EXPECT_EQ(paging.visibleCount(), 20);
}

TEST(TopicsScreenModelTest, ContentWidthAndSidePadding)
{
    EXPECT_EQ(TopicsScreenModel::contentWidth(1000), 1120);
    EXPECT_EQ(TopicsScreenModel::contentWidth(999), 720);
    EXPECT_EQ(TopicsScreenModel::sidePadding(1400, 1120), QMarginsF(140, 0, 140, 0));
    // A phone-width window: the safe-area insets.
    EXPECT_EQ(TopicsScreenModel::sidePadding(390, 720, 12, 8), QMarginsF(12, 0, 8, 0));
}

} // namespace
