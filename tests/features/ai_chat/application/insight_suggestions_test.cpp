// Which of the user's topics a reply names: short names, whole words only, longer names
// over names inside them, first mentions, the limit of three and names differing in case.

#include "features/ai_chat/application/insight_suggestions.h"

#include <gtest/gtest.h>

namespace {

QList<Topic> insightTopics(const QStringList &names)
{
    QList<Topic> topics;
    for (qsizetype i = 0; i < names.size(); ++i) {
        Topic topic;
        topic.id = QStringLiteral("topic-%1").arg(i + 1);
        topic.name = names[i];
        topics.append(topic);
    }
    return topics;
}

QStringList insightIds(const QList<Topic> &topics)
{
    QStringList ids;
    for (const Topic &topic : topics) {
        ids.append(topic.id);
    }
    return ids;
}

} // namespace

TEST(InsightSuggestions, TopicsMentionedInAReply)
{
    const struct
    {
        const char *text;
        QStringList names;
        QStringList expected;
    } cases[] = {
        {"Sin and the Law; love covers all.", {"Sin", "Law", "Love"}, {"topic-3"}},
        {"the Holy Spirit moves", {"Holy Spirit", "Spirit"}, {"topic-1"}},
        {"Spirit and the Holy Spirit", {"Holy Spirit", "Spirit"}, {"topic-2", "topic-1"}},
        {"graceful and disgrace", {"Grace"}, {}},
        {"By GRACE alone", {"Grace"}, {"topic-1"}},
        {"faith, hope, love, grace and peace", {"Peace", "Grace", "Love", "Hope", "Faith"}, {"topic-5", "topic-4", "topic-3"}},
        {"Grace first; faith later; grace again.", {"Faith", "Grace"}, {"topic-2", "topic-1"}},
        {"Saving grace", {"Grace", "grace"}, {"topic-1"}},
        {"  Prayer ", {"  Prayer  "}, {"topic-1"}},
        // Overlapping, neither inside the other: both count.
        {"the covenant of grace abounds", {"covenant of", "of grace"}, {"topic-1", "topic-2"}},
        // Names that start or end with other characters need a word character beside them.
        {"Grace! Amen", {"Grace!"}, {}},
        {"say Grace!Amen", {"Grace!"}, {"topic-1"}},
        {"the word #hope here and x#hope", {"#hope"}, {"topic-1"}},
        {"", {"Grace"}, {}},
        {"grace", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(insightIds(topicsMentionedIn(QString::fromUtf8(c.text), insightTopics(c.names))), c.expected);
    }
}

TEST(InsightSuggestions, PlacesAFoundNameAfterAnEarlierWordThatOnlyStartsLikeIt)
{
    // "Love" first appears inside "Lovely", which does not count; the later whole word does.
    const QList<Topic> topics = insightTopics({"Love", "Hope"});
    EXPECT_EQ(insightIds(topicsMentionedIn(QStringLiteral("Lovely hope, then love."), topics)), (QStringList{"topic-2", "topic-1"}));
}
