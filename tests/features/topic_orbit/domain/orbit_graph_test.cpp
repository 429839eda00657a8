/*
 * Checks the value types beneath the orbit view: how a graph cleans its edges and answers lookups,
 * how text becomes a seed, how letter labels are shortened, and how the vector helpers behave at
 * their edges. Graphs are built from literal nodes and edges, then compared through their edge
 * list and lookups, so order and direction count as well as content. The tests share no state
 * beyond the two small helpers below and can run in any order.
 */
#include "features/topic_orbit/domain/orbit_graph.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An empty label falls back to the id, so a test names a label only when it must tell two nodes
// with one id apart.
OrbitNode graphTestNode(const QString &id, const QString &label = QString())
{
    return OrbitNode(id, OrbitNodeKind::topic, label.isEmpty() ? id : label, QString());
}

// Writes each kept edge as "from>to" in graph order. Flag and label are left out, so they need
// checks of their own.
QStringList graphTestEdgeText(const OrbitGraph &graph)
{
    QStringList out;
    for (const OrbitEdge &edge : graph.edges()) {
        out << edge.from + QStringLiteral(">") + edge.to;
    }
    return out;
}

} // namespace

TEST(OrbitGraph, CleansEdgesInOrderAndIndexesTheLastOfARepeatedId)
{
    struct Case
    {
        const char *name;
        // Braced edges list from, to, then the AI flag and the label, so the initialisers here
        // depend on that member order.
        std::vector<OrbitEdge> edges;
        QStringList kept;
    };
    // A pair counts as the same in either direction and whatever its flag: after a>b, both b>a and
    // a flagged a>b are dropped. The survivors keep their input order and their own direction.
    const Case cases[] = {
        {"self edge", {{"a", "a"}, {"a", "b"}}, {"a>b"}},
        {"unknown ends", {{"a", "zz"}, {"zz", "b"}, {"b", "c"}}, {"b>c"}},
        {"reverse duplicate", {{"a", "b"}, {"c", "a"}, {"b", "a"}}, {"a>b", "c>a"}},
        {"same edge twice", {{"a", "b"}, {"a", "b", true}, {"b", "c"}}, {"a>b", "b>c"}},
        {"order kept", {{"c", "b"}, {"b", "a"}, {"a", "c"}}, {"c>b", "b>a", "a>c"}},
    };
    for (const Case &c : cases) {
        const OrbitGraph graph(QStringLiteral("a"), {graphTestNode("a"), graphTestNode("b"), graphTestNode("c")}, c.edges);
        EXPECT_EQ(graphTestEdgeText(graph), c.kept) << c.name;
    }

    // Ids that hold a bar still make distinct pairs.
    const OrbitGraph barred(QStringLiteral("a"), {graphTestNode("a|b"), graphTestNode("c"), graphTestNode("a"), graphTestNode("b|c")},
        {{"a|b", "c"}, {"a", "b|c"}});
    // Joined with a bar, both pairs would read a|b|c, and a lookup key built that way would lose
    // the second edge.
    EXPECT_EQ(graphTestEdgeText(barred), (QStringList{"a|b>c", "a>b|c"}));

    // The first of two equal pairs survives, with its own flag and label.
    const OrbitGraph flagged(QStringLiteral("a"), {graphTestNode("a"), graphTestNode("b")},
        {{"b", "a", true, QStringLiteral("first")}, {"a", "b", false, QStringLiteral("second")}});
    // Stops the test here on a wrong count, because the next lines index the first edge.
    ASSERT_EQ(flagged.edges().size(), 1u);
    EXPECT_TRUE(flagged.edges()[0].aiTagged);
    EXPECT_EQ(flagged.edges()[0].label, QStringLiteral("first"));

    // Both nodes named b stay in the list, at 1 and 2, while lookup by id answers the later one.
    const OrbitGraph repeated(QStringLiteral("a"), {graphTestNode("a"), graphTestNode("b", "first b"), graphTestNode("b", "second b")}, {});
    EXPECT_EQ(repeated.nodes().size(), 3u);
    ASSERT_NE(repeated.byId(QStringLiteral("b")), nullptr);
    EXPECT_EQ(repeated.byId(QStringLiteral("b"))->label, QStringLiteral("second b"));
    EXPECT_EQ(repeated.indexOf(QStringLiteral("b")), 2);
    EXPECT_EQ(repeated.indexOf(QStringLiteral("nope")), -1);
    EXPECT_EQ(repeated.byId(QStringLiteral("nope")), nullptr);
}

TEST(OrbitGraph, EmptinessRootAndLookups)
{
    EXPECT_TRUE(OrbitGraph(QStringLiteral("r"), {}, {}).isEmpty());
    // A graph holding just its root counts as empty too; it takes a second node to change that.
    EXPECT_TRUE(OrbitGraph(QStringLiteral("r"), {graphTestNode("r")}, {}).isEmpty());
    const OrbitGraph pair(QStringLiteral("r"), {graphTestNode("r"), graphTestNode("x")}, {});
    EXPECT_FALSE(pair.isEmpty());
    EXPECT_EQ(pair.root().id, QStringLiteral("r"));
    // A root id that names no node answers an empty node rather than failing.
    EXPECT_TRUE(OrbitGraph(QStringLiteral("missing"), {graphTestNode("r")}, {}).root().id.isEmpty());

    const OrbitGraph graph(
        QStringLiteral("a"), {graphTestNode("a"), graphTestNode("b"), graphTestNode("c")}, {{"a", "b"}, {"c", "b", true}, {"a", "c"}});
    // Asked as b, a but stored as a, b: the lookup ignores direction and returns the edge as
    // stored.
    const OrbitEdge *between = graph.edgeBetween(QStringLiteral("b"), QStringLiteral("a"));
    ASSERT_NE(between, nullptr);
    EXPECT_EQ(between->from, QStringLiteral("a"));
    EXPECT_EQ(graph.edgeBetween(QStringLiteral("a"), QStringLiteral("a")), nullptr);

    QStringList links;
    // a>b and c>b touch b from different sides of the list, while a>c is left out.
    for (const OrbitEdge &edge : graph.linksOf(QStringLiteral("b"))) {
        links << edge.other(QStringLiteral("b"));
    }
    EXPECT_EQ(links, (QStringList{"a", "c"}));

    const OrbitEdge edge{QStringLiteral("a"), QStringLiteral("b")};
    EXPECT_EQ(edge.other(QStringLiteral("a")), QStringLiteral("b"));
    EXPECT_EQ(edge.other(QStringLiteral("b")), QStringLiteral("a"));
    // An id at neither end gets the from end, so the result means something only when touches
    // holds for that id.
    EXPECT_EQ(edge.other(QStringLiteral("z")), QStringLiteral("a"));
    EXPECT_TRUE(edge.touches(QStringLiteral("b")));
    EXPECT_FALSE(edge.touches(QStringLiteral("z")));

    EXPECT_EQ(orbitNodeKindText(OrbitNodeKind::collocate), QStringLiteral("OrbitNodeKind.collocate"));
}

TEST(OrbitGraph, StableSeedHashesCodeUnits)
{
    EXPECT_EQ(stableSeed(QString()), 7);
    // The hash starts at 7 and takes h·31 + unit: 7·31 + 97 = 314, and 118 for v gives 335.
    EXPECT_EQ(stableSeed(QStringLiteral("a")), 314);
    EXPECT_EQ(stableSeed(QStringLiteral("v")), 335);

    // A text whose hash comes to 0, found by search: after a prefix with hash h, three
    // more code units add c1·961 + c2·31 + c3, so they cancel h·31³ whenever the rest
    // (2³¹ − h·31³ mod 2³¹) fits below 65536·961.
    QString zero;
    // About one prefix in 34 leaves a small enough rest, so the search ends long before its limit.
    for (int i = 0; i < 100000 && zero.isEmpty(); ++i) {
        const QString prefix = QString::number(i);
        std::uint64_t h = 7;
        for (const QChar c : prefix) {
            h = (h * 31 + c.unicode()) & 0x7FFFFFFFULL;
        }
        // The outer remainder turns a full 2³¹ into 0, for the case where the prefix term is
        // already a multiple of it.
        const std::uint64_t rest = ((1ULL << 31) - (h * 31 * 31 * 31) % (1ULL << 31)) % (1ULL << 31);
        const std::uint64_t c1 = rest / 961;
        if (c1 < 0x10000) {
            // r is at most 960, so both its quotient and remainder by 31 are at most 30 and fit a
            // code unit.
            const std::uint64_t r = rest % 961;
            zero = prefix + QChar(char16_t(c1)) + QChar(char16_t(r / 31)) + QChar(char16_t(r % 31));
        }
    }
    ASSERT_FALSE(zero.isEmpty());
    // A hash of 0 is answered as 1, which keeps seeds above zero.
    EXPECT_EQ(stableSeed(zero), 1);

    // The run of 0xFFFF units passes 2³¹ at its fifth unit, so it exercises the wrap that the
    // short texts may not.
    for (const QString &text : {QStringLiteral("john.3.16"), QStringLiteral("t:grace"), QString(500, QChar(0xFFFF))}) {
        const int seed = stableSeed(text);
        EXPECT_GT(seed, 0);
        EXPECT_LT(std::int64_t(seed), std::int64_t(1) << 31);
    }
}

TEST(OrbitGraph, LetterYearAndShortAuthor)
{
    const auto letter = [](std::optional<int> year, const QString &author) {
        OrbitLetterPayload payload;
        payload.year = year;
        payload.author = author;
        return payload;
    };
    struct YearCase
    {
        std::optional<int> year;
        QString label;
    };
    // 999 and 1000 sit on either side of the point where the AD prefix is dropped; no year gives
    // an empty label.
    for (const YearCase &c :
        {YearCase{std::nullopt, ""}, YearCase{95, "AD 95"}, YearCase{999, "AD 999"}, YearCase{1000, "1000"}, YearCase{1539, "1539"}}) {
        EXPECT_EQ(letter(c.year, QString()).yearLabel(), c.label) << c.year.value_or(-1);
    }
    struct AuthorCase
    {
        QString author;
        QString shortAuthor;
    };
    // Surrounding blanks are trimmed, a blank name becomes "Letter", "of" cuts off the place, and
    // a plain two-word name keeps its last word. "Gregory the Great" stays whole.
    for (const AuthorCase &c : {AuthorCase{"   ", "Letter"}, AuthorCase{"", "Letter"}, AuthorCase{"Gregory the Great", "Gregory the Great"},
             AuthorCase{"Ignatius of Antioch", "Ignatius"}, AuthorCase{"John Calvin", "Calvin"}, AuthorCase{"  Augustine ", "Augustine"}}) {
        EXPECT_EQ(letter(std::nullopt, c.author).shortAuthor(), c.shortAuthor) << c.author.toStdString();
    }
}

TEST(OrbitGraph, VectorOperations)
{
    // The zero vector has no direction and comes back unchanged instead of as a division by zero.
    EXPECT_EQ(Vec3().normalized(), Vec3());
    EXPECT_EQ(Vec3(1, 2, 3).cross(Vec3(4, 5, 6)), Vec3(-3, 6, -3));
    EXPECT_DOUBLE_EQ(Vec3(3, 4, 12).length(), 13.0);
    // A factor above 1 carries on past the end point, so lerp does not clamp.
    EXPECT_EQ(lerp(Vec3(0, 0, 0), Vec3(2, 4, 6), 1.5), Vec3(3, 6, 9));
    const Vec3 turned = rotate(Vec3(1, 0, 0), Vec3(0, 0, 1), M_PI / 2);
    EXPECT_NEAR(turned.x, 0, 1e-12);
    EXPECT_NEAR(turned.y, 1, 1e-12);

    const Vec3 a = Vec3(0.3, -0.5, 0.8).normalized();
    for (double t : {0.0, 0.3, 1.0}) {
        // Between equal vectors the angle is 0, and the usual formula would divide by its sine.
        const Vec3 same = slerp(a, a, t);
        EXPECT_NEAR((same - a).length(), 0.0, 1e-12) << t;
    }
    // Opposite directions: half way is a unit vector at right angles, including about
    // the poles, where the axis comes from the other fallback.
    for (const Vec3 &from : {a, Vec3(0, 1, 0), Vec3(0, -0.95, 0.3122498999).normalized()}) {
        // Many arcs join opposite points, so the checks cover what holds for any of them: unit
        // length and a right angle at half way, and arrival at the far end.
        const Vec3 half = slerp(from, -from, 0.5);
        EXPECT_NEAR(half.length(), 1.0, 1e-12);
        EXPECT_NEAR(half.dot(from), 0.0, 1e-12);
        EXPECT_NEAR((slerp(from, -from, 1.0) + from).length(), 0.0, 1e-12);
    }
    const Vec3 b = Vec3(0.9, 0.1, -0.2).normalized();
    const Vec3 middle = slerp(a, b, 0.5);
    EXPECT_NEAR(middle.length(), 1.0, 1e-12);
    EXPECT_NEAR(middle.dot(a), middle.dot(b), 1e-12);

    const std::vector<Vec3> sphere = fibonacciSphere();
    ASSERT_EQ(sphere.size(), 96u);
    // Points sit at the middle of 96 equal steps in y from 1 to −1, each 2/96 high, so the first
    // and last are 1/96 short of the poles.
    EXPECT_DOUBLE_EQ(sphere.front().y, 1.0 - 1.0 / 96.0);
    EXPECT_DOUBLE_EQ(sphere.back().y, -(1.0 - 1.0 / 96.0));
    for (const Vec3 &point : sphere) {
        EXPECT_NEAR(point.length(), 1.0, 1e-12);
    }
}
