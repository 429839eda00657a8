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

// A topic Nave's has no entry for takes the verses of Easton's article of its name; one
// without either stays out, and Nave's goes first where both have the name.
TEST(TopicCloudGeneratorTest, EastonsHeadwordsPlaceTopicsNavesLacks)
{
    const QList<BuiltInTopicName> topics = {{"faith", "Faith"}, {"apostasy", "Apostasy"}, {"rebirth", "Rebirth"}, {"joy", "Joy"}};
    const QList<TopicCloudGenerator::NavesEntry> entries = {navesEntry("FAITH", "Gen.1.1")};
    const QByteArray letterA = R"({"APOSTASY": {"name": "Apostasy", "scripture_refs": [
        {"reference": "Hebrews 3:12", "original": "Heb. 3:12"}, {"reference": "Genesis 1:1-3", "original": "Gen. 1:1-3"},
        {"reference": "Psalm 2", "original": "Ps. 2"}, {"reference": "Nowhere 9:9", "original": "?"}, {"reference": 7}]}})";
    const QByteArray letterF = R"({"FAITH": {"name": "Faith", "scripture_refs": [{"reference": "Revelation 1:1"}]},
        "REBIRTH": {"name": "Rebirth", "scripture_refs": [{"reference": "Nowhere 9:9"}]}})";
    const auto out = TopicCloudGenerator::build(topics, entries, navesTestCounts, {letterA, letterF});
    EXPECT_EQ(out.byName, QStringList{"faith"});
    EXPECT_EQ(out.byEastons, QStringList{"apostasy"});
    // Rebirth's article cites nothing the parser reads: no source, left out as Joy is.
    EXPECT_EQ(out.unmatched, (QStringList{"rebirth", "joy"}));

    const auto cloud = TopicCloud::fromJson(out.asset, {{"faith", "Faith"}, {"apostasy", "Apostasy"}});
    ASSERT_EQ(cloud->nodes().size(), 2u);
    // Hebrews 3:12 lies outside the three chapters of five verses; Genesis 1:1-3 and all of
    // Psalm 2.
    EXPECT_EQ(cloud->byId("apostasy")->verseCount, 8);
    EXPECT_EQ(cloud->byId("apostasy")->citedCount, 8);
    EXPECT_EQ(cloud->byId("faith")->verseCount, 1) << "Nave's, not Easton's";
    ASSERT_EQ(cloud->byId("faith")->links.size(), 1u);
    EXPECT_EQ(cloud->byId("faith")->links[0].targetId, "apostasy");
}

// Nave's own structure places topics its keys do not name: sub-entries by heading and key
// in either order, "See" references followed one step from an entry that cites nothing,
// and catalogue names. An entry left without a verse keeps its topic out.
TEST(TopicCloudGeneratorTest, SubEntriesAndSeeReferencesPlaceMoreTopics)
{
    auto entry = [](const char *key, const char *def) {
        return TopicCloudGenerator::NavesEntry{QString::fromLatin1(key),
            QStringLiteral("<entryFree n=\"%1\">\n<def>\n%2</def>\n</entryFree>").arg(QLatin1String(key), QString::fromUtf8(def))};
    };
    const QList<TopicCloudGenerator::NavesEntry> entries = {
        entry("BLOOD",
            "<lb/>→ Is the life <ref osisRef=\"Gen.1.1\">x</ref>\n<lb/>→ OF CHRIST <ref osisRef=\"Rev.1.5\">x</ref>\n"
            "<lb/>→ SACRIFICIAL <ref osisRef=\"Exod.2.1\">x</ref>"),
        entry("PROPHETS", "<lb/>→ FALSE, WARNINGS AGAINST <ref osisRef=\"Deut.1.1-Deut.1.2\">x</ref>"),
        entry("JESUS, THE CHRIST", "<lb/>→ <ref osisRef=\"Matt.1.1\">x</ref>; <ref osisRef=\"Matt.1.2\">x</ref>"),
        entry("MINISTER, CHRISTIAN", "<lb/>→ <ref osisRef=\"Acts.1.1\">x</ref>"),
        entry("MINISTER, CIVIL", "<lb/>→ <ref osisRef=\"Rom.1.1\">x</ref>"),
        // Two keys start with MINISTER: the "See" names neither.
        entry("EVANGELISM", "<lb/>→ See <ref target=\"Nave:MINISTER\">MINISTER</ref>"),
        entry("GOD", "<lb/>→ Name of <ref osisRef=\"Exod.3.1\">x</ref>\n<lb/>→ FATHERHOOD OF <ref osisRef=\"Mal.2.1\">x</ref>"),
        entry("EUCHARIST (THE LORD'S SUPPER)", "<lb/>→ <ref osisRef=\"Luke.2.1\">x</ref>"),
        entry("MESSIAH", "<lb/>→ See <ref target=\"Nave:JESUS\">JESUS</ref>"),
        entry("FATHER",
            "<lb/>→ See <ref target=\"Nave:GOD\">GOD</ref>, FATHERHOOD OF\n<lb/>→ See <ref target=\"Nave:GOD\">GOD</ref>, "
            "NAMES OF"),
        entry("LORD'S SUPPER", "<lb/>→ See <ref target=\"Nave:EUCHARIST\">EUCHARIST</ref>"),
        entry("MOSES", "<lb/>→ <ref osisRef=\"Exod.2.2\">x</ref>"),
        // Points only at what is not there, and at an entry that itself only points on.
        entry("CHARITY", "<lb/>→ See <ref target=\"Nave:ALMS\">ALMS</ref>\n<lb/>→ See <ref target=\"Nave:MESSIAH\">MESSIAH</ref>"),
    };
    const QList<BuiltInTopicName> topics = {{"blood-of-christ", "Blood of Christ"}, {"false-prophets", "False Prophets"},
        {"messiah", "Messiah"}, {"father", "Father"}, {"lord-s-supper", "Lord's Supper"}, {"moses-life-of", "Moses, Life of"},
        {"charity", "Charity"}, {"evangelism", "Evangelism"}, {"life-blood", "Is the life Blood"}, {"god-s-name", "Name of God"}};
    const auto out = TopicCloudGenerator::build(topics, entries, navesTestCounts);
    EXPECT_EQ(out.byName, (QStringList{"messiah", "father", "lord-s-supper", "moses-life-of"}));
    // "JESUS" names the one key that starts with it.
    EXPECT_EQ(out.bySubEntry,
        (QStringList{QStringLiteral("blood-of-christ → BLOOD, OF CHRIST"), QStringLiteral("false-prophets → PROPHETS, FALSE")}));
    EXPECT_EQ(out.bySee,
        (QStringList{QStringLiteral("messiah → JESUS"), QStringLiteral("father → GOD, FATHERHOOD OF"),
            QStringLiteral("lord-s-supper → EUCHARIST")}));
    // Lower-case rows are no sub-entries; CHARITY cites nothing and its "See"s give nothing.
    EXPECT_EQ(out.unmatched, (QStringList{"charity", "evangelism", "life-blood", "god-s-name"}));

    QHash<QString, QString> names;
    for (const BuiltInTopicName &topic : topics) {
        names.insert(topic.id, topic.name);
    }
    const auto cloud = TopicCloud::fromJson(out.asset, names);
    ASSERT_EQ(cloud->nodes().size(), 6u);
    const QList<std::pair<const char *, int>> verseCounts
        = {{"blood-of-christ", 1}, {"false-prophets", 2}, {"messiah", 2}, {"father", 1}, {"lord-s-supper", 1}, {"moses-life-of", 1}};
    for (const auto &[id, count] : verseCounts) {
        ASSERT_NE(cloud->byId(id), nullptr) << id;
        EXPECT_EQ(cloud->byId(id)->verseCount, count) << id;
    }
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
