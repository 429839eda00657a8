// How the insights cards name and colour a topic, and the scope every card is keyed by.

#include "features/insights/domain/insights_scope.h"
#include "features/insights/domain/insights_topics.h"

#include "models/study_records.h"
#include "shared/state/app_colors.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The colour stays as text here, so a topic can be given one that cannot be read; turning it into
// a colour is left to the lookup under test.
Topic insightsTopic(const char *id, const char *name, const char *color)
{
    Topic topic;
    topic.id = QString::fromUtf8(id);
    topic.name = QString::fromUtf8(name);
    topic.color = QString::fromUtf8(color);
    return topic;
}

} // namespace

TEST(InsightsTopics, ALabelIsTheTopicsNameElseTheIdInTitleCase)
{
    // Only "grace" has a topic, so the other ids must be turned into words. "--grace--" is not
    // that id and becomes "Grace", its outer hyphens leaving no trace. In "new-eXodus" only the
    // first letter of each part is raised.
    const QList<Topic> topics{insightsTopic("grace", "Grace of God", "#1E88E5")};
    const struct
    {
        const char *id;
        const char *label;
    } cases[] = {
        {"grace", "Grace of God"},
        {"justification-by-faith", "Justification By Faith"},
        {"--grace--", "Grace"},
        {"", ""},
        {"new-eXodus", "New EXodus"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(topicLabelFrom(topics, QString::fromUtf8(c.id)), QString::fromUtf8(c.label)) << c.id;
    }
}

TEST(InsightsTopics, AColourIsTheTopicsOwnWithItsAlphaWhenGiven)
{
    // Eight digits carry their own alpha first; six are taken as opaque, with or without the hash
    // sign. A known topic whose colour cannot be read gets the primary colour, whereas an unknown
    // id gets the muted one.
    const QList<Topic> topics{insightsTopic("blue", "Blue", "#1E88E5"), insightsTopic("veiled", "Veiled", "#80112233"),
        insightsTopic("bad", "Bad", "zz"), insightsTopic("bare", "Bare", "00FF00")};
    const struct
    {
        const char *id;
        Color color;
    } cases[] = {
        {"blue", Color::argb(0xFF1E88E5)},
        {"veiled", Color::argb(0x80112233)},
        {"bare", Color::argb(0xFF00FF00)},
        {"bad", AppColors::primary()},
        {"unknown", AppColors::textMuted()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(topicColorFrom(topics, QString::fromUtf8(c.id)), c.color) << c.id;
    }
}

TEST(InsightsScopeValue, ScopesCompareHashAndReadByBookAndChapter)
{
    const InsightsScope john3{QStringLiteral("john"), 3};
    const InsightsScope john = john3.book();
    EXPECT_EQ(john3, (InsightsScope{QStringLiteral("john"), 3}));
    EXPECT_NE(john3, john);
    EXPECT_EQ(john.withChapter(3), john3);
    // Equal scopes must hash alike, or the set below could keep duplicates.
    EXPECT_EQ(qHash(john3), qHash(InsightsScope{QStringLiteral("john"), 3}));
    EXPECT_EQ(john3.text(), "john 3");
    EXPECT_EQ(john.text(), "john");
    EXPECT_TRUE(john.isWholeBook());
    // Four scopes go in, but John with chapter 3 put back equals the first, leaving three.
    const QSet<InsightsScope> scopes{john3, john, john.withChapter(3), InsightsScope{QStringLiteral("jude"), 3}};
    EXPECT_EQ(scopes.size(), 3);
}
