// The topic cloud read from small documents: which topics are kept, sphere sizes,
// one edge per pair and each side's own link, example verses, bows, the extent, and
// what fails the whole parse.

#include "features/topic_orbit/domain/topic_cloud.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The suffix on the name tells the document's own name apart from the one the user's map supplies.
// Each entry of nb is a list of the neighbour's id, the shared count, the cited count and,
// optionally, example verses.
Json cloudTopic(const char *id, int n, Vec3 p, Json nb = Json::array(), int g = 0)
{
    return Json{{"id", id}, {"name", std::string(id) + " (asset)"}, {"n", n}, {"g", g}, {"p", {p.x, p.y, p.z}}, {"nb", std::move(nb)}};
}

// Example verses refer to a book by its place in this list, so 0 is Genesis, 1 is Exodus and 2 is
// already out of range. The books are spelled out with Json::array because pairs of strings in
// plain braces would be read as the keys and values of an object, as the outer braces are here.
Json cloudDocument(Json topics)
{
    return Json{{"topics", std::move(topics)}, {"books", Json::array({Json::array({"genesis", "Genesis"}), Json::array({"exodus", "Exodus"})})}, {"verses", 12.9}};
}

// The keys decide which topics are kept and the values are the names shown. Upper case makes a
// name from this map easy to recognise.
QHash<QString, QString> cloudNames(std::initializer_list<const char *> ids)
{
    QHash<QString, QString> names;
    for (const char *id : ids) {
        names.insert(QString::fromLatin1(id), QString::fromLatin1(id).toUpper());
    }
    return names;
}

TEST(TopicCloudTest, KeepsOnlyTheUsersTopicsInAssetOrderWithTheirNames)
{
    // Of the five entries, x is not in the user's map and the plain string is no topic. Both are
    // skipped without failing the parse, and the rest keep the document's order, b before a.
    const Json doc = cloudDocument({cloudTopic("b", 3, {10, 0, 0}), cloudTopic("x", 9, {0, 0, 0}), cloudTopic("a", 1, {0, 20, 0}),
        Json("not an object"), Json{{"id", "nameless"}, {"name", nullptr}, {"n", 0}, {"g", 0}, {"p", {0, 0, 5}}, {"nb", Json::array()}}});
    QHash<QString, QString> names = cloudNames({"a", "b"});
    // The key alone keeps the topic; its empty value only means that the name must come from
    // elsewhere.
    names.insert(QStringLiteral("nameless"), QString());
    const auto cloud = TopicCloud::fromJson(doc, names);
    ASSERT_EQ(cloud->nodes().size(), 3u);
    EXPECT_EQ(cloud->nodes()[0].id, "b");
    EXPECT_EQ(cloud->nodes()[0].name, "B");
    EXPECT_EQ(cloud->nodes()[1].id, "a");
    // A null "name" and no name of the user's: the id.
    EXPECT_EQ(cloud->nodes()[2].name, "nameless");
    EXPECT_EQ(cloud->byId("x"), nullptr);
    // The document says 12.9, and the fraction is cut off, not rounded.
    EXPECT_EQ(cloud->verses(), 12);
    ASSERT_EQ(cloud->books().size(), 2);
    EXPECT_EQ(cloud->books()[1].second, "Exodus");

    const auto empty = TopicCloud::fromJson(doc, cloudNames({"zzz"}));
    EXPECT_TRUE(empty->nodes().empty());
    EXPECT_TRUE(empty->edges().empty());
    // With no topics there is no distance to measure, and the extent stays at its floor of 1.
    EXPECT_EQ(empty->extent(), 1.0);
    // Missing topics, books and verses are no fault: an empty object gives an empty cloud.
    EXPECT_EQ(TopicCloud::fromJson(Json::object(), {})->verses(), 0);
}

TEST(TopicCloudTest, RadiiRunFromTheSmallestToTheLargestCount)
{
    // With every count at zero the largest logarithm is log 1 = 0, and a ratio to it would be 0 /
    // 0. The radius stays at the smallest size instead.
    const auto zeros = TopicCloud::fromJson(cloudDocument({cloudTopic("a", 0, {}), cloudTopic("b", 0, {1, 0, 0})}), cloudNames({"a", "b"}));
    for (const TopicCloudNode &node : zeros->nodes()) {
        EXPECT_DOUBLE_EQ(node.radius, 2.6);
    }
    const auto mixed = TopicCloud::fromJson(
        cloudDocument({cloudTopic("a", 0, {}), cloudTopic("b", 99, {}), cloudTopic("c", 9, {})}), cloudNames({"a", "b", "c"}));
    EXPECT_DOUBLE_EQ(mixed->byId("a")->radius, 2.6);
    EXPECT_DOUBLE_EQ(mixed->byId("b")->radius, 11.6);
    // The radius grows with log(n + 1) against the largest count in the cloud: for 9 of 99 that is
    // log 10 / log 100 = 0.5, so 0.5 × 9 + 2.6 = 7.1. A change to the largest count therefore
    // resizes the other spheres too.
    EXPECT_DOUBLE_EQ(mixed->byId("c")->radius, std::log(10.0) / std::log(100.0) * 9 + 2.6);
}

TEST(TopicCloudTest, APairGivesOneEdgeAndEachSideKeepsItsOwnLink)
{
    // a and b list each other with their own numbers; c is listed by b only; a's link
    // to a topic the user lacks is dropped.
    const auto cloud = TopicCloud::fromJson(cloudDocument({
                                                cloudTopic("b", 5, {0, 10, 0}, {{"a", 4, 1}, {"c", 7, 7}}),
                                                cloudTopic("a", 5, {0, -10, 0}, {{"b", 3, 2}, {"gone", 9, 9}}),
                                                cloudTopic("c", 5, {40, 0, 0}),
                                            }),
        cloudNames({"a", "b", "c"}));
    // b comes first in the document and lists a, so the edge runs from b to a. When a lists b in
    // turn, the pair is already known and no second edge is made.
    ASSERT_EQ(cloud->edges().size(), 2u);
    EXPECT_EQ(cloud->edges()[0].from->id, "b");
    EXPECT_EQ(cloud->edges()[0].to->id, "a");
    // Either order of the ids finds the edge, because the pair key puts the smaller id first. The
    // result points into the cloud's own edges and is valid only while the cloud lives.
    EXPECT_EQ(cloud->edgeFor("a", "b"), &cloud->edges()[0]);
    EXPECT_EQ(TopicCloud::pairKey("b", "a"), "a|b");

    // Unlike an edge, a link has a direction: the first id names the topic whose own list is read.
    // So a to b gives 3 and 2, while b to a gives 4.
    ASSERT_NE(cloud->linkBetween("a", "b"), nullptr);
    EXPECT_EQ(cloud->linkBetween("a", "b")->sharedVerses, 3);
    EXPECT_EQ(cloud->linkBetween("a", "b")->citedVerses, 2);
    EXPECT_EQ(cloud->linkBetween("b", "a")->sharedVerses, 4);
    // c lists nobody, so it has no link to b even though the edge b-c exists. Code that starts
    // from an edge must expect null from one side.
    EXPECT_EQ(cloud->linkBetween("c", "b"), nullptr);
    ASSERT_NE(cloud->linkBetween("b", "c"), nullptr);
    EXPECT_EQ(cloud->linkBetween("b", "c")->sharedVerses, 7);
    EXPECT_EQ(cloud->linkBetween("zzz", "a"), nullptr);
    EXPECT_EQ(cloud->byId("a")->links.size(), 1u);

    // The neighbours come in the order of b's own list.
    const auto neighbours = cloud->neighboursOf(*cloud->byId("b"));
    ASSERT_EQ(neighbours.size(), 2u);
    EXPECT_EQ(neighbours[0]->id, "a");
    EXPECT_EQ(neighbours[1]->id, "c");

    // a and b sit symmetrically about the origin: the bow goes up by 18 % of the chord.
    const Vec3 control = cloud->edges()[0].control;
    // The midpoint of this pair is the origin, which has no outward direction to push along, so up
    // is used. The chord is 20 long and the control point lands at (0, 3.6, 0).
    EXPECT_NEAR(control.x, 0.0, 1e-12);
    EXPECT_NEAR(control.y, 0.18 * 20, 1e-12);
    EXPECT_NEAR(control.z, 0.0, 1e-12);
    // b–c: the midpoint (20, 5, 0) pushed outward along itself.
    const Vec3 mid(20, 5, 0);
    // The chord from (0, 10, 0) to (40, 0, 0) is about 41.2 long, so the control point lies about
    // 7.4 beyond the midpoint.
    const Vec3 expected = mid + mid.normalized() * (0.18 * (Vec3(40, 0, 0) - Vec3(0, 10, 0)).length());
    EXPECT_NEAR((cloud->edges()[1].control - expected).length(), 0.0, 1e-9);
}

TEST(TopicCloudTest, MalformedExampleStringsAreDroppedAndTheOthersKept)
{
    // Each string is book index, chapter and verse. Dropped are the ones with two or four parts,
    // the index that is no number, the index 2 past the two books and the negative one. Only
    // 0:3:16 and 1:20:3 remain, in their order.
    const Json examples = {"1:2", "x:1:1", "2:1:1", "0:3:16", "1:20:3", "1:2:3:4", "-1:1:1"};
    const auto cloud = TopicCloud::fromJson(
        cloudDocument({cloudTopic("a", 2, {}, {{"b", 2, 0, examples}}), cloudTopic("b", 2, {1, 1, 1}, {{"a", 2, 0}})}), cloudNames({"a", "b"}));
    const QList<TopicCloudVerse> shown = cloud->linkBetween("a", "b")->examples;
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], (TopicCloudVerse{"genesis", "Genesis", 3, 16}));
    EXPECT_EQ(shown[1], (TopicCloudVerse{"exodus", "Exodus", 20, 3}));
    // b's entry for a ends after the two counts. The example list is optional, and a's examples
    // are not lent to the other side.
    EXPECT_TRUE(cloud->linkBetween("b", "a")->examples.isEmpty());
}

TEST(TopicCloudTest, ExtentIsTheNinetyFifthPercentileDistanceAtLeastOne)
{
    // With one topic the index is floor(0.95) = 0, its own distance: the length of (3, 4, 0) is 5.
    EXPECT_DOUBLE_EQ(TopicCloud::fromJson(cloudDocument({cloudTopic("a", 1, {3, 4, 0})}), cloudNames({"a"}))->extent(), 5.0);
    EXPECT_DOUBLE_EQ(TopicCloud::fromJson(cloudDocument({cloudTopic("a", 1, {0.3, 0, 0})}), cloudNames({"a"}))->extent(), 1.0);
    // Twenty topics at distances 1..20: index floor(20 × 0.95) = 19, the farthest.
    Json topics = Json::array();
    QHash<QString, QString> names;
    for (int i = 1; i <= 20; ++i) {
        const std::string id = "t" + std::to_string(i);
        topics.push_back(cloudTopic(id.c_str(), 1, {0, 0, double(i)}));
        names.insert(qs(id), qs(id));
    }
    EXPECT_DOUBLE_EQ(TopicCloud::fromJson(cloudDocument(topics), names)->extent(), 20.0);
    topics.push_back(cloudTopic("t21", 1, {0, 0, 21}));
    names.insert("t21", "t21");
    // 21 topics: index floor(19.95) = 19, the second farthest.
    EXPECT_DOUBLE_EQ(TopicCloud::fromJson(cloudDocument(topics), names)->extent(), 20.0);
}

TEST(TopicCloudTest, AFaultInAKeptTopicFailsTheWholeParse)
{
    struct Case
    {
        const char *what;
        Json topic;
        bool fails;
    };
    const Json good = cloudTopic("a", 1, {});
    // Each case copies the good topic and changes a single key, so a throw can only come from that
    // key.
    auto with = [&](const char *key, Json value) {
        Json t = good;
        t[key] = std::move(value);
        return t;
    };
    auto without = [&](const char *key) {
        Json t = good;
        t.erase(key);
        return t;
    };
    const std::vector<Case> cases = {
        {"n mistyped", with("n", "3"), true},
        {"n missing", without("n"), true},
        {"g missing", without("g"), true},
        {"p too short", with("p", {1, 2}), true},
        {"p holds a string", with("p", {1, "2", 3}), true},
        {"nb missing", without("nb"), true},
        {"id mistyped", with("id", 7), true},
        {"neighbour's count mistyped", with("nb", {{"b", "3", 1}}), true},
        {"neighbour's examples no list", with("nb", {{"b", 3, 1, "1:1:1"}}), true},
        {"neighbour's example no string", with("nb", {{"b", 3, 1, {1}}}), true},
        {"neighbour outside the cloud mistyped", with("nb", {{"zzz", "x", "y", 5}}), false},
        {"n a decimal", with("n", 3.7), false},
    };
    for (const Case &c : cases) {
        // The second topic b is needed so that the faulty entries about b concern a kept
        // neighbour. Entries for a topic outside the cloud are dropped before their numbers are
        // read, which is why the zzz case passes.
        const Json doc = cloudDocument({c.topic, cloudTopic("b", 1, {1, 0, 0})});
        if (c.fails) {
            EXPECT_THROW(TopicCloud::fromJson(doc, cloudNames({"a", "b"})), JsonDecodeError) << c.what;
        } else {
            EXPECT_NO_THROW(TopicCloud::fromJson(doc, cloudNames({"a", "b"}))) << c.what;
        }
        // The same fault in a topic the user lacks is never looked at (but for an id that
        // cannot be matched at all).
        if (std::string(c.what) != "id mistyped") {
            // Now only b is kept, so the topic with the fault is skipped by its id before its
            // other keys are read.
            EXPECT_NO_THROW(TopicCloud::fromJson(doc, cloudNames({"b"}))) << c.what;
        }
    }
    Json badBooks = cloudDocument({good});
    // The book's title is a number here. The book list belongs to no topic, yet a mistyped entry
    // in it fails the parse as well.
    badBooks["books"] = Json::array({Json::array({"genesis", 1})});
    EXPECT_THROW(TopicCloud::fromJson(badBooks, cloudNames({"a"})), JsonDecodeError);
    // A decimal count is accepted and cut to 3, in the same way as the document's verse total.
    EXPECT_EQ(TopicCloud::fromJson(cloudDocument({with("n", 3.7)}), cloudNames({"a"}))->nodes()[0].verseCount, 3);
}

} // namespace
