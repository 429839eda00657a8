// The topic cloud from Nave's entries: exact folded names before aliases, verses spread
// from ranges in the KJV numbering, neighbours and their examples, and the generated
// asset read as the app reads it.

#include "topic_cloud_generator.h"

#include "data/default_topics.h"
#include "features/topic_orbit/domain/topic_cloud.h"
#include "services/assets/asset_source.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Three chapters of 5 verses for every book.
QList<int> navesTestCounts(const QString &)
{
    return {5, 5, 5};
}

TopicCloudGenerator::NavesEntry navesEntry(const char *key, const char *refs)
{
    QString text = QStringLiteral("<entryFree n=\"%1\"><def>").arg(QLatin1String(key));
    for (const QString &ref : QString::fromLatin1(refs).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        text += QStringLiteral("<ref osisRef=\"%1\">x</ref>; ").arg(ref);
    }
    return {QString::fromLatin1(key), text + QStringLiteral("</def></entryFree>")};
}

TEST(TopicCloudGeneratorTest, RangesSpreadOverTheNumberingAndBadReferencesDrop)
{
    using TopicCloudGenerator::verseKey;
    const QList<TopicCloudGenerator::VerseKey> verses = TopicCloudGenerator::entryVerses(
        navesEntry("X", "Gen.1.2,Gen.1.4-Gen.2.1,Exod.3,Rev.3.5-Rev.3.9,Tob.1.1,Gen.9.1,Matt.1.1-Mark.1.1").text, navesTestCounts);
    const QList<TopicCloudGenerator::VerseKey> expected = {verseKey(0, 1, 2), verseKey(0, 1, 4), verseKey(0, 1, 5), verseKey(0, 2, 1),
        verseKey(1, 3, 1), verseKey(1, 3, 2), verseKey(1, 3, 3), verseKey(1, 3, 4), verseKey(1, 3, 5), verseKey(65, 3, 5)};
    EXPECT_EQ(verses, expected);
    EXPECT_EQ(TopicCloudGenerator::fold(QStringLiteral("Grace of God")), "graceofgod");
}

TEST(TopicCloudGeneratorTest, ExactFoldedNamesFirstThenAliasesNeverPlurals)
{
    const QList<BuiltInTopicName> topics = {{"grace", "Grace"}, {"faith", "Faith"}, {"hope", "Hope"}, {"love", "Love"}, {"joy", "Joy"}};
    const QList<TopicCloudGenerator::NavesEntry> entries = {
        navesEntry("GRACES", "Gal.1.1"),
        navesEntry("GRACE OF GOD", "Gen.1.1,Gen.1.2,Gen.1.3"),
        navesEntry("FAITH", "Gen.1.1-Gen.1.3,Exod.1.1"),
        navesEntry("HOPE", "Gen.1.2,Exod.1.1"),
        navesEntry("LOVE", "Rev.1.1"),
        navesEntry("LOVE", "Rev.1.2"),
    };
    const auto out = TopicCloudGenerator::build(topics, entries, navesTestCounts);
    EXPECT_EQ(out.byName, (QStringList{"faith", "hope", "love"}));
    EXPECT_EQ(out.byAlias, (QStringList{QStringLiteral("grace → GRACE OF GOD")}));
    EXPECT_EQ(out.unmatched, QStringList{"joy"});

    const auto cloud = TopicCloud::fromJson(out.asset, {{"grace", "Grace"}, {"faith", "Faith"}, {"hope", "Hope"}, {"love", "Love"}});
    ASSERT_EQ(cloud->nodes().size(), 4u);
    // GRACE OF GOD's three verses, not GRACES' one; both LOVE entries merged.
    EXPECT_EQ(cloud->byId("grace")->verseCount, 3);
    EXPECT_EQ(cloud->byId("love")->verseCount, 2);
    EXPECT_EQ(cloud->byId("faith")->citedCount, 4);
    // Faith shares Gen 1:1-3 with grace, Gen 1:2 and Exod 1:1 with hope: grace first.
    const auto &links = cloud->byId("faith")->links;
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].targetId, "grace");
    EXPECT_EQ(links[0].sharedVerses, 3);
    EXPECT_EQ(links[1].targetId, "hope");
    ASSERT_EQ(links[1].examples.size(), 2);
    EXPECT_EQ(links[1].examples[0], (TopicCloudVerse{"genesis", "Genesis", 1, 2}));
    EXPECT_EQ(links[1].examples[1], (TopicCloudVerse{"exodus", "Exodus", 1, 1}));
    EXPECT_TRUE(cloud->byId("love")->links.empty());
    EXPECT_EQ(cloud->verses(), 6);
    EXPECT_EQ(cloud->books().size(), 66);
    // The same input lays out the same cloud.
    EXPECT_EQ(toJsonString(out.asset), toJsonString(TopicCloudGenerator::build(topics, entries, navesTestCounts).asset));
}

TEST(TopicCloudGeneratorTest, TheGeneratedCloudHoldsFaithAndHope)
{
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(kTopicCloudAsset)) {
        GTEST_SKIP() << "the topic cloud was not generated (sword-dict-naves missing)";
    }
    QHash<QString, QString> names;
    for (const Topic &topic : defaultTopics()) {
        names.insert(topic.id, topic.name);
    }
    const auto cloud = TopicCloud::fromJson(parseJsonObject(assets.loadBytesSync(kTopicCloudAsset)), names);
    EXPECT_GT(cloud->nodes().size(), 200u);
    ASSERT_NE(cloud->byId("faith"), nullptr);
    ASSERT_NE(cloud->byId("hope"), nullptr);
    const TopicCloudLink *link = cloud->linkBetween("faith", "hope");
    if (!link) {
        link = cloud->linkBetween("hope", "faith");
    }
    ASSERT_NE(link, nullptr);
    EXPECT_GT(link->sharedVerses, 0);
    EXPECT_FALSE(link->examples.isEmpty());
    for (const TopicCloudNode &node : cloud->nodes()) {
        EXPECT_EQ(node.verseCount, node.citedCount) << node.id.toStdString();
        EXPECT_LE(node.links.size(), 12u);
    }
}

} // namespace
