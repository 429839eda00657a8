/*
 * Pins down the built-in topic table: its size, its order, the shape of its rows, the rule that
 * turns a name into an id, and the source of its descriptions. The row positions matter as much as
 * the rows, because the canonical block is told from the extended one by index alone. Two
 * descriptions are compared with literal texts, and the rest with a generated asset that may not
 * exist, in which case that test is skipped instead of failing.
 */
#include "data/default_topics.h"

#include "services/assets/asset_source.h"
#include "utils/json.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

TEST(DefaultTopicsTest, TheTableHoldsTheCanonicalThenTheExtendedRows)
{
    const QList<Topic> &topics = defaultTopics();
    ASSERT_EQ(topics.size(), 531);
    EXPECT_EQ(topics.first().id, "trinity");
    EXPECT_EQ(topics.first().passageCount, 23);
    // Rows 0 to 44 are the 45 canonical topics and rows 45 to 530 the 486 extended ones, 531
    // together. A row inserted in the first block moves this boundary and fails here.
    EXPECT_EQ(topics[44].id, "discipleship");
    EXPECT_EQ(topics[45].id, "eternal-security");
    EXPECT_EQ(topics[45].color, "#34495E");
    EXPECT_EQ(topics[46].color, "#D35400");
    EXPECT_EQ(topics.last().id, "evil-spirits");
    EXPECT_EQ(topics.last().name, "Evil Spirits");

    QHash<QString, Topic> byId;
    QSet<QString> names;
    const QRegularExpression colour(QStringLiteral("^#[0-9A-F]{6}$"));
    int counted = 0;
    for (const Topic &topic : topics) {
        EXPECT_FALSE(byId.contains(topic.id)) << topic.id.toStdString();
        // Names are compared in lower case, so two topics that differ just in capitals count as
        // duplicates.
        EXPECT_FALSE(names.contains(topic.name.toLower())) << topic.name.toStdString();
        byId.insert(topic.id, topic);
        names.insert(topic.name.toLower());
        EXPECT_FALSE(topic.isCustom);
        EXPECT_TRUE(colour.match(topic.color).hasMatch()) << topic.color.toStdString();
        counted += topic.passageCount > 0 ? 1 : 0;
    }
    EXPECT_EQ(counted, 12);
    for (const char *id : {"covenant", "lgbtq", "5-solas-solae", "sola-fide-by-faith-alone", "jehovah-s-witnesses", "arminianism"}) {
        EXPECT_TRUE(byId.contains(id)) << id;
    }
    EXPECT_EQ(byId.value("covenant").name, "Covenants");
    EXPECT_EQ(byId.value("trinity").description,
        QStringLiteral("One God eternally subsisting in three coequal, consubstantial persons\u2014Father, Son, and Holy Spirit\u2014as "
                       "confessed in WCF 2.3 and the ecumenical creeds."));
    EXPECT_EQ(byId.value("eternal-security").description,
        QStringLiteral("The Reformed doctrine that all the regenerate persevere to the end (WCF 17): once truly justified and adopted, the "
                       "elect cannot finally fall away, kept by God's power through faith."));

    // Canonical rows share one time, extended rows another, and a second call is the same table.
    EXPECT_EQ(topics[0].createdAt, topics[44].updatedAt);
    EXPECT_EQ(topics[45].createdAt, topics[530].createdAt);
    EXPECT_GE(topics[45].createdAt, topics[0].createdAt);
    // Comparing addresses proves that one table is shared, so references taken from an earlier
    // call still refer to it.
    EXPECT_EQ(&defaultTopics(), &topics);
    EXPECT_EQ(defaultTopics(), topics);
}

TEST(DefaultTopicsTest, IdsFollowTheNameRule)
{
    EXPECT_EQ(defaultTopicId("Sola Fide: By Faith Alone"), "sola-fide-by-faith-alone");
    EXPECT_EQ(defaultTopicId("LGBTQ+"), "lgbtq");
    EXPECT_EQ(defaultTopicId("5 Solas/Solae"), "5-solas-solae");
    EXPECT_EQ(defaultTopicId("  Jesus fish (Ichthys) "), "jesus-fish-ichthys");
    // The plural name gives a singular id, unlike "5 Solas/Solae" above, which keeps its endings.
    EXPECT_EQ(defaultTopicId("Covenants"), "covenant");
    EXPECT_EQ(builtInTopicNames().size(), 531);
}

TEST(DefaultTopicsTest, OtherDescriptionsAreTheGeneratedOnes)
{
    const std::optional<QByteArray> asset = FileAssetSource(FileAssetSource::defaultRoots()).read(kDefaultTopicDescriptionsAsset);
    if (!asset) {
        GTEST_SKIP() << "the generated topic descriptions are not built";
    }
    const Json descriptions = parseJsonObject(*asset);
    if (descriptions.empty()) {
        GTEST_SKIP() << "no topic description was generated: the open data sets they quote are absent";
    }
    int described = 0;
    for (const Topic &topic : defaultTopics()) {
        // These two have their texts checked word for word in the first test and need not match
        // the asset.
        if (topic.id == "trinity" || topic.id == "eternal-security") {
            continue;
        }
        const std::string id = topic.id.toStdString();
        if (descriptions.contains(id)) {
            ++described;
            EXPECT_EQ(topic.description, qs(descriptions.at(id).at("text").get<std::string>())) << id;
        } else {
            // A topic the asset does not mention has no description at all, which differs from an
            // empty text.
            EXPECT_EQ(topic.description, std::nullopt) << id;
        }
    }
    // Guards against a loop that passes because hardly any id matched the asset.
    EXPECT_GT(described, 100);
}
