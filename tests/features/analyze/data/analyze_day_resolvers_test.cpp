// The analysis of the day given its kind, and the topic analysis of the day ranked from a
// verse's topic attestations.

#include "features/analyze/data/analyze_day_resolvers.h"

#include <gtest/gtest.h>

namespace {

FeaturedVerse dayResolverVerse()
{
    FeaturedVerse verse;
    verse.passage = PassageRef{QStringLiteral("romans"), QStringLiteral("Romans"), 3, 28, std::nullopt};
    verse.kindLabel = QStringLiteral("Topic Analysis");
    verse.hook = QStringLiteral("Therefore we conclude that a man is justified by faith");
    verse.distribution = {ThemeShare{QStringLiteral("Faith"), AnalyzeHue::sky, 60}};
    return verse;
}

QStringList dayResolverTopics(const std::optional<FeaturedTopicVerse> &topics)
{
    QStringList lines;
    if (topics) {
        for (const FeaturedTopic &topic : topics->topics) {
            lines << topic.id + (topic.isConfessional ? QStringLiteral(" c") : QString());
        }
    }
    return lines;
}

} // namespace

TEST(AnalyzeDayResolvers, TheDaysKindRelabelsTheVerse)
{
    const PassageRef galatians{QStringLiteral("galatians"), QStringLiteral("Galatians"), 2, 16, std::nullopt};
    const FeaturedVerse single = analyzeAsKind(dayResolverVerse(), FeaturedAnalysisKind::verse, {});
    EXPECT_EQ(single.kindLabel, QStringLiteral("Interpretive Analysis"));
    EXPECT_EQ(single.distribution, dayResolverVerse().distribution);
    EXPECT_EQ(single.hook, dayResolverVerse().hook);
    const FeaturedVerse pair = analyzeAsKind(dayResolverVerse(), FeaturedAnalysisKind::reference, {galatians});
    EXPECT_EQ(pair.kindLabel, QStringLiteral("Reference Weight"));
    EXPECT_TRUE(pair.distribution.isEmpty());
    EXPECT_EQ(pair.allPassages().size(), 2);
    EXPECT_EQ(analyzeAsKind(dayResolverVerse(), FeaturedAnalysisKind::multiReference, {galatians, galatians, galatians}).kindLabel,
        QStringLiteral("Multi-Reference Analysis"));
}

TEST(AnalyzeDayResolvers, TopicsRankConfessionalFirstThenByCountsAndUnknownOnesAreLeftOut)
{
    const QList<AnalyzeAttestationRow> rows{
        {"faith", "corpus-citation", 0, 9, 9},
        {"grace", "confessional", 2, 1, 0},
        {"faith", "confessional", 1, 0, 0},
        {"nobody-knows", "confessional", 9, 9, 9},
        {"atonement", "confessional", 2, 3, 0},
        {"prayer", "llm", 9, 9, 9},
        {"love", "corpus-citation", 0, 0, 0},
        {"mine", "corpus-citation", 0, 0, 1},
    };
    const AnalyzeStudyTopicLookup lookup = [](const QString &id) -> std::optional<Topic> {
        if (id != QLatin1String("mine")) {
            return std::nullopt;
        }
        Topic topic;
        topic.id = id;
        topic.name = QStringLiteral("My topic");
        topic.color = QStringLiteral("  #3a7bd5 ");
        return topic;
    };
    const std::optional<FeaturedTopicVerse> topics = buildFeaturedTopicVerse(dayResolverVerse(), rows, lookup);
    ASSERT_TRUE(topics);
    // Two confessional topics with equal confessions go by authors; "faith" is confessional
    // through its later row; "mine" and "love" by letters.
    EXPECT_EQ(dayResolverTopics(topics), (QStringList{"atonement c", "grace c", "faith c", "mine", "love"}));
    EXPECT_EQ(topics->total, 5);
    EXPECT_EQ(topics->passage, dayResolverVerse().passage);
    EXPECT_EQ(topics->topics.at(3).name, QStringLiteral("My topic"));
    EXPECT_EQ(topics->topics.at(3).color, 0xFF3A7BD5u);
    EXPECT_EQ(topics->topics.at(0).color, 0xFFE74C3Cu);

    QList<AnalyzeAttestationRow> eight;
    for (const char *id : {"trinity", "atonement", "justification", "messiah", "love", "resurrection", "prayer", "grace"}) {
        eight.append({QString::fromLatin1(id), QStringLiteral("corpus-citation"), 0, 0, 0});
    }
    const std::optional<FeaturedTopicVerse> many = buildFeaturedTopicVerse(dayResolverVerse(), eight);
    ASSERT_TRUE(many);
    EXPECT_EQ(many->topics.size(), 6);
    EXPECT_EQ(many->total, 8);
    EXPECT_EQ(many->topics.first().id, QStringLiteral("trinity"));

    EXPECT_FALSE(buildFeaturedTopicVerse(dayResolverVerse(), {{"nobody-knows", "confessional", 1, 1, 1}}));
    EXPECT_FALSE(buildFeaturedTopicVerse(dayResolverVerse(), {}));

    for (const auto &[color, value] : {std::pair{"#3a7bd5", 0xFF3A7BD5u}, std::pair{" 3A7BD5 ", 0xFF3A7BD5u},
             std::pair{"#abc", 0xFF7D9BF0u}, std::pair{"#zzzzzz", 0xFF7D9BF0u}, std::pair{"", 0xFF7D9BF0u}}) {
        EXPECT_EQ(analyzeTopicColor(QString::fromLatin1(color)), value) << color;
    }
    ASSERT_TRUE(catalogTopicOf(QStringLiteral("justification")));
    EXPECT_EQ(catalogTopicOf(QStringLiteral("justification"))->name, QStringLiteral("Justification"));
    EXPECT_FALSE(catalogTopicOf(QStringLiteral("nobody-knows")));
}
