#include "features/hymns/domain/hymn_explore_rules.h"

#include "data/default_topics.h"
#include "shared/state/app_colors.h"

#include <gtest/gtest.h>

namespace {

HymnTopicCount exploreTopic(const QString &id, const QString &name, int count, const QString &color = QStringLiteral("#336699"))
{
    Topic topic;
    topic.id = id;
    topic.name = name;
    topic.color = color;
    return {topic, count};
}

QStringList exploreTopicIds(const QList<HymnTopicCount> &topics)
{
    QStringList ids;
    for (const HymnTopicCount &entry : topics) {
        ids.append(entry.topic.id);
    }
    return ids;
}

} // namespace

TEST(HymnExploreRules, BadgeCountsTraditionsAndKindsNotTheTopic)
{
    HymnFilterState state;
    state.selectTopic(QStringLiteral("grace"));
    EXPECT_EQ(hymnFilterBadgeCount(state), 0);
    state.toggleTradition(QStringLiteral("anglican"));
    state.toggleKind(HymnKind::hymn);
    state.toggleKind(HymnKind::psalm);
    EXPECT_EQ(hymnFilterBadgeCount(state), 3);
}

TEST(HymnExploreRules, TopicsSheetFilterAndMessages)
{
    const QList<HymnTopicCount> tally{exploreTopic(QStringLiteral("grace"), QStringLiteral("Grace"), 12),
        exploreTopic(QStringLiteral("prayer"), QStringLiteral("Prayer"), 5),
        exploreTopic(QStringLiteral("growth"), QStringLiteral("Spiritual Growth"), 5)};
    EXPECT_EQ(hymnTopicsQuery(QStringLiteral("  GRACE ")), QStringLiteral("grace"));
    EXPECT_EQ(exploreTopicIds(filterHymnTopics(tally, hymnTopicsQuery(QStringLiteral("  GRACE ")))), QStringList{QStringLiteral("grace")});
    EXPECT_EQ(exploreTopicIds(filterHymnTopics(tally, hymnTopicsQuery(QStringLiteral("gr")))),
        (QStringList{QStringLiteral("grace"), QStringLiteral("growth")}));
    EXPECT_EQ(filterHymnTopics(tally, hymnTopicsQuery(QStringLiteral("   "))).size(), 3);

    EXPECT_EQ(hymnTopicsEmptyMessage(QStringLiteral("zeal")), QStringLiteral("No topics match \"zeal\"."));
    EXPECT_EQ(hymnTopicsEmptyMessage(QString()), QStringLiteral("No hymn topics are available yet."));
}

TEST(HymnExploreRules, SheetTallyBreaksTiesByName)
{
    const QHash<QString, QStringList> links{
        {QStringLiteral("h1"), {QStringLiteral("prayer"), QStringLiteral("grace")}}, {QStringLiteral("h2"), {QStringLiteral("worship")}}};
    const QStringList ids = exploreTopicIds(hymnTopicTally(links, HymnTopicTallyShape::topicsSheet));
    QStringList names;
    for (const QString &id : ids) {
        names.append(hymnTopicNameFor(id));
    }
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(ids.size(), 3);
}

TEST(HymnExploreRules, RailChipsTakeTheTopicColourOrPrimary)
{
    const QList<HymnRailChip> chips
        = hymnRailChips({exploreTopic(QStringLiteral("grace"), QStringLiteral("Grace"), 3, QStringLiteral("#336699")),
            exploreTopic(QStringLiteral("odd"), QStringLiteral("Odd"), 1, QStringLiteral("not a colour"))});
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0].topicId, QStringLiteral("grace"));
    EXPECT_EQ(chips[0].color, Color::argb(0xFF336699u));
    EXPECT_EQ(chips[1].color, AppColors::primary());
}
