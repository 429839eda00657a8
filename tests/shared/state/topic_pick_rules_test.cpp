/*
 * Checks the rules for choosing topics by calling free functions with literal inputs and comparing
 * what they return. Two helpers build topics and reduce a list to its names, so an expected list
 * of matches fixes their order too. The picker test also feeds the query held in a result into the
 * create label.
 */
#include "shared/state/topic_pick_rules.h"

#include <gtest/gtest.h>

namespace {

Topic pickTopic(const QString &id, const QString &name)
{
    Topic topic;
    topic.id = id;
    topic.name = name;
    return topic;
}

QStringList pickNames(const QList<Topic> &topics)
{
    QStringList names;
    for (const Topic &topic : topics) {
        names.append(topic.name);
    }
    return names;
}

} // namespace

TEST(TopicPickRules, ColourTextIsReadOnlyInItsTwoShapes)
{
    const Color primary = Color::rgb(0x4A6FA5);
    // The two shapes are # with six hex digits and # with eight, alpha first; other text gives the
    // fallback colour. #-12345 is as long as a valid colour, so a length check with a number
    // parser that takes a sign would let it through.
    const std::vector<std::pair<QString, Color>> cases{
        {"#2ECC71", Color::rgb(0x2ECC71)},
        {"#2ecc71", Color::rgb(0x2ECC71)},
        {"#802ECC71", Color::argb(0x802ECC71)},
        {"#002ECC71", Color::argb(0x002ECC71)},
        {"teal", primary},
        {"#12345", primary},
        {"#1234567", primary},
        {"123456", primary},
        {"#GG0000", primary},
        {"#-12345", primary},
        {" #2ECC71", primary},
        {"#", primary},
        {"", primary},
    };
    for (const auto &[text, colour] : cases) {
        EXPECT_EQ(parseTopicColor(text, primary), colour) << text.toStdString();
    }
}

TEST(TopicPickRules, PickerMatchesAndOffersToCreate)
{
    const QList<Topic> topics{pickTopic("t1", "grace"), pickTopic("t2", "Faith"), pickTopic("t3", "atonement"), pickTopic("t4", "Gracious Words")};

    // The stored query is trimmed but keeps its capitals.
    TopicPickerRows rows = topicPickerRows(topics, " Grace ");
    EXPECT_EQ(rows.query, "Grace");
    EXPECT_EQ(pickNames(rows.matches), QStringList{"grace"});
    EXPECT_FALSE(rows.showCreate) << "grace is named exactly, in another case";

    rows = topicPickerRows(topics, "GRAC");
    EXPECT_EQ(pickNames(rows.matches), (QStringList{"grace", "Gracious Words"}));

    rows = topicPickerRows({pickTopic("t1", "grace")}, "gracious");
    EXPECT_TRUE(rows.matches.isEmpty());
    EXPECT_TRUE(rows.showCreate);
    EXPECT_EQ(topicCreateLabel(rows.query), "Create \"gracious\"");

    // A blank query lists every topic, sorted without regard to case; by character code Faith
    // would come before atonement.
    rows = topicPickerRows(topics, "   ");
    EXPECT_EQ(pickNames(rows.matches), (QStringList{"atonement", "Faith", "grace", "Gracious Words"}));
    EXPECT_FALSE(rows.showCreate);

    // A partial match leaves the offer in place; a name equal apart from case withdraws it, as in
    // the first query.
    rows = topicPickerRows(topics, "ATON");
    EXPECT_EQ(pickNames(rows.matches), QStringList{"atonement"});
    EXPECT_TRUE(rows.showCreate);
}

TEST(TopicPickRules, SuggestionsOnTheVerseAreLeftOutInAnyCase)
{
    const QList<TopicSuggestion> suggestions{{"Grace", "Unearned favour"}, {"Love", ""}, {"Eternal Life", ""}};
    const QList<TopicSuggestion> visible = visibleTopicSuggestions(suggestions, {"grace", "eternal life"});
    ASSERT_EQ(visible.size(), 1);
    EXPECT_EQ(visible[0].name, "Love");
    EXPECT_EQ(visibleTopicSuggestions(suggestions, {}), suggestions);
}

TEST(TopicPickRules, CardShowsTheFirstStateThatApplies)
{
    struct Case
    {
        bool loading;
        bool failed;
        int suggestions;
        int visible;
        TopicSuggestionsBody body;
        bool refresh;
    };
    // Loading wins over suggestions already held, and so does a failure. Refresh needs held
    // suggestions and no loading, so it stays after a failure with 3 but not with 0. With 3 held
    // and 0 visible the body is allAdded, while 0 held gives the prompt.
    const std::vector<Case> cases{
        {false, false, 0, 0, TopicSuggestionsBody::prompt, false},
        {true, false, 0, 0, TopicSuggestionsBody::loading, false},
        {true, false, 3, 3, TopicSuggestionsBody::loading, false},
        {false, true, 0, 0, TopicSuggestionsBody::error, false},
        {false, true, 3, 3, TopicSuggestionsBody::error, true},
        {false, false, 3, 2, TopicSuggestionsBody::chips, true},
        {false, false, 3, 0, TopicSuggestionsBody::allAdded, true},
    };
    for (const Case &c : cases) {
        const TopicSuggestionsView view = topicSuggestionsView(c.loading, c.failed, c.suggestions, c.visible);
        EXPECT_EQ(view.body, c.body) << c.loading << c.failed << c.suggestions << c.visible;
        EXPECT_EQ(view.showRefresh, c.refresh) << c.loading << c.failed << c.suggestions << c.visible;
    }
}
