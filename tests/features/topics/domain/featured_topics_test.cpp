// The featured topics table and the narrow grid's columns and tiles by width, and the
// reading of a topic's stored colour.

#include "features/topics/domain/featured_topics.h"
#include "features/topics/domain/topic_colour.h"

#include "data/default_topics.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(FeaturedTopicsTest, TheTwentyFiveEntriesInOrderAreBuiltInTopics)
{
    const QList<FeaturedTopicEntry> &table = featuredTopics();
    // Stops the test on a wrong size, since the loop and the colour checks index up to 24.
    ASSERT_EQ(table.size(), 25);
    // Ids and shown names are pinned as pairs because one cannot be derived from the other: the id
    // "bible" is shown as "Scripture".
    const std::pair<const char *, const char *> expected[]
        = {{"prayer", "Prayer"}, {"grace", "Grace"}, {"salvation", "Salvation"}, {"trinity", "Trinity"}, {"baptism", "Baptism"},
            {"discipleship", "Discipleship"}, {"pastoral-care", "Pastoral Care"}, {"providence", "Providence"}, {"faith", "Faith"},
            {"covenant", "Covenant"}, {"justification", "Justification"}, {"sanctification", "Sanctification"}, {"atonement", "Atonement"},
            {"election", "Election"}, {"adoption", "Adoption"}, {"repentance", "Repentance"}, {"holiness", "Holiness"},
            {"assurance", "Assurance"}, {"perseverance", "Perseverance"}, {"bible", "Scripture"}, {"church", "Church"},
            {"resurrection", "Resurrection"}, {"incarnation", "Incarnation"}, {"worship", "Worship"}, {"second-coming", "Second Coming"}};
    // The ids of the built-in topics are gathered once, so that each featured entry can be looked
    // up by id whatever the order of the two lists.
    QSet<QString> builtIn;
    for (const Topic &topic : defaultTopics()) {
        builtIn.insert(topic.id);
    }
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(table[i].id, expected[i].first) << i;
        EXPECT_EQ(table[i].name, expected[i].second) << i;
        EXPECT_TRUE(builtIn.contains(table[i].id)) << table[i].id.toStdString();
        // Full alpha is checked for each entry, while the exact colour is pinned for the first,
        // the eleventh and the last.
        EXPECT_EQ(table[i].colour.a, 255);
    }
    EXPECT_EQ(table[0].colour, Color::rgb(0x3B5BA0));
    EXPECT_EQ(table[10].colour, Color::rgb(0xB65D8C));
    EXPECT_EQ(table[24].colour, Color::rgb(0x9B6BC8));
    EXPECT_EQ(table[2].icon, "health_and_safety_outlined");
}

TEST(FeaturedTopicsTest, NarrowColumnsAndTilesByWidth)
{
    struct Case
    {
        double width;
        int columns;
        int tiles;
    };
    // The cases fit one column per 175 of width, held between 4 and 8: 874 stays at 4, 875 gives
    // 5, 1400 gives 8 and 2000 is still 8. Four columns take 8 tiles, and more take 12.
    for (const Case c :
        {Case{300, 4, 8}, Case{699, 4, 8}, Case{700, 4, 8}, Case{874, 4, 8}, Case{875, 5, 12}, Case{1400, 8, 12}, Case{2000, 8, 12}}) {
        SCOPED_TRACE(c.width);
        const int columns = FeaturedTopicsLayout::narrowColumns(c.width);
        EXPECT_EQ(columns, c.columns);
        // The tile count depends on the columns, not the width, so it is fed the computed value
        // just as a caller would chain the two.
        EXPECT_EQ(FeaturedTopicsLayout::narrowTileCount(columns), c.tiles);
    }
}

TEST(TopicColourTest, OnlyAHashAndSixHexDigitsParseAndAlwaysOpaque)
{
    EXPECT_EQ(parseTopicColour(QStringLiteral("#1E88E5")), Color::rgb(0x1E88E5));
    EXPECT_EQ(parseTopicColour(QStringLiteral("#1e88e5")), Color::rgb(0x1E88E5));
    // Each text breaks one rule: no hash, too few digits, letters beyond F, nothing at all, too
    // many digits. "#+12345" has the right length, and a number parser that accepts a leading sign
    // would let it through.
    for (const char *bad : {"1E88E5", "#12345", "#GGGGGG", "", "#1234567", "#+12345"}) {
        EXPECT_EQ(parseTopicColour(QString::fromLatin1(bad)), std::nullopt) << bad;
    }
    // A text that does not parse yields the fallback colour passed in.
    EXPECT_EQ(topicColour(QStringLiteral("#GGGGGG"), Color::rgb(0x123456)), Color::rgb(0x123456));
}

} // namespace
