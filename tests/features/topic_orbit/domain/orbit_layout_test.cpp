#include "features/topic_orbit/domain/orbit_layout.h"

#include "utils/seeded_random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

const std::vector<double> kLayoutTestThreeRings{0, 250, 360};

double layoutTestDegrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// Polar angle from −z, in degrees.
double layoutTestPolar(const Vec3 &p)
{
    return layoutTestDegrees(std::acos(-p.z / p.length()));
}

// The difference of two angles in radians, folded into [−π, π].
double layoutTestAngleGap(double a, double b)
{
    return std::remainder(a - b, 2.0 * std::numbers::pi);
}

OrbitNode layoutTestNode(const QString &id, OrbitNodeKind kind)
{
    return OrbitNode(id, kind, id, QString());
}

// A verse orbit of the largest size: the verse, topics, passages under them, letters,
// a cross link between branches and a node no link reaches.
OrbitGraph layoutTestVerseOrbit()
{
    std::vector<OrbitNode> nodes{layoutTestNode("v:john.3.16", OrbitNodeKind::verse)};
    std::vector<OrbitEdge> edges;
    for (int t = 0; t < 3; ++t) {
        const QString topic = QStringLiteral("t:%1").arg(t);
        nodes.push_back(layoutTestNode(topic, OrbitNodeKind::topic));
        edges.push_back({QStringLiteral("v:john.3.16"), topic});
        for (int p = 0; p < 2; ++p) {
            const QString passage = QStringLiteral("p:%1.%2").arg(t).arg(p);
            nodes.push_back(layoutTestNode(passage, OrbitNodeKind::passage));
            edges.push_back({topic, passage, p == 1});
        }
    }
    nodes.push_back(layoutTestNode("l:0", OrbitNodeKind::letter));
    edges.push_back({QStringLiteral("v:john.3.16"), QStringLiteral("l:0")});
    edges.push_back({QStringLiteral("p:0.0"), QStringLiteral("p:1.1")});
    nodes.push_back(layoutTestNode("n:alone", OrbitNodeKind::note));
    return OrbitGraph(QStringLiteral("v:john.3.16"), std::move(nodes), std::move(edges));
}

std::vector<Vec3> layoutTestPositions(const OrbitGraph &graph)
{
    std::vector<Vec3> out;
    for (const OrbitNode &node : graph.nodes()) {
        out.push_back(node.position);
    }
    return out;
}

} // namespace

TEST(OrbitLayout, SameInputsGiveTheSameArrangementAndAKnownOne)
{
    OrbitGraph first = layoutTestVerseOrbit();
    OrbitGraph second = layoutTestVerseOrbit();
    const int seed = stableSeed(QStringLiteral("john.3.16"));
    layoutOrbitGraph(first, seed, kLayoutTestThreeRings);
    layoutOrbitGraph(second, seed, kLayoutTestThreeRings);
    const std::vector<Vec3> a = layoutTestPositions(first);
    const std::vector<Vec3> b = layoutTestPositions(second);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Bit for bit, not nearly.
        EXPECT_EQ(a[i], b[i]) << first.nodes()[i].id.toStdString();
    }

    // Computed once and reviewed (each on its ring, the topics in sectors from 90° sized
    // by their subtrees, the letter's last, the passage held at the 40° bound by its
    // springs): a change of generator, draw order or formula moves them.
    struct Known
    {
        const char *id;
        Vec3 position;
    };
    const Known known[] = {
        {"v:john.3.16", Vec3(0, 0, 0)},
        {"t:0", Vec3(-179.007554943459, 122.332656960812, -124.462911399633)},
        {"t:2", Vec3(208.103854515181, 7.059037058948, -138.358070714089)},
        {"p:1.1", Vec3(-149.023281897139, -177.030109133415, -275.775999522832)},
        {"l:0", Vec3(75.642358046414, 209.537173750473, -113.456628214672)},
        {"n:alone", Vec3(109.983047788468, -322.068423826343, -117.369755785614)},
    };
    for (const Known &k : known) {
        const OrbitNode *node = first.byId(QString::fromLatin1(k.id));
        ASSERT_NE(node, nullptr) << k.id;
        EXPECT_NEAR(node->position.x, k.position.x, 1e-9) << k.id;
        EXPECT_NEAR(node->position.y, k.position.y, 1e-9) << k.id;
        EXPECT_NEAR(node->position.z, k.position.z, 1e-9) << k.id;
    }

    OrbitGraph reseeded = layoutTestVerseOrbit();
    layoutOrbitGraph(reseeded, seed + 1, kLayoutTestThreeRings);
    for (const char *id : {"t:0", "t:1", "t:2", "l:0"}) {
        EXPECT_GT((reseeded.byId(QString::fromLatin1(id))->position - first.byId(QString::fromLatin1(id))->position).length(), 1e-6) << id;
    }
}

TEST(OrbitLayout, FirstRingSectorsAndAlternatingPolarAngles)
{
    // A single first-ring node takes the whole circle: its kind's start angle plus π.
    struct Single
    {
        OrbitNodeKind kind;
        double startDegrees;
    };
    for (const Single &c : {Single{OrbitNodeKind::topic, 90}, Single{OrbitNodeKind::passage, 10}, Single{OrbitNodeKind::letter, 285},
             Single{OrbitNodeKind::verse, 0}, Single{OrbitNodeKind::reference, 330}}) {
        OrbitGraph graph(QStringLiteral("r"), {layoutTestNode("r", OrbitNodeKind::verse), layoutTestNode("x", c.kind)}, {{"r", "x"}});
        layoutOrbitGraph(graph, 42, kLayoutTestThreeRings);
        const Vec3 p = graph.byId(QStringLiteral("x"))->position;
        const double expected = (c.startDegrees + 180.0) * std::numbers::pi / 180.0;
        EXPECT_LE(std::abs(layoutTestAngleGap(std::atan2(p.y, p.x), expected)), 0.04) << orbitNodeKindText(c.kind).toStdString();
        EXPECT_NEAR(p.length(), 250.0, 1e-9);
    }

    // Two first-ring nodes, sorted by kind (the passage's 10° before the topic's 90°):
    // 56° for the first, 66° for the second.
    for (int seed : {1, 7, 99, 123456}) {
        OrbitGraph graph(QStringLiteral("r"),
            {layoutTestNode("r", OrbitNodeKind::verse), layoutTestNode("t", OrbitNodeKind::topic),
                layoutTestNode("p", OrbitNodeKind::passage)},
            {{"r", "t"}, {"p", "r"}});
        layoutOrbitGraph(graph, seed, kLayoutTestThreeRings);
        EXPECT_NEAR(layoutTestPolar(graph.byId(QStringLiteral("p"))->position), 56.0, 3.0) << seed;
        EXPECT_NEAR(layoutTestPolar(graph.byId(QStringLiteral("t"))->position), 66.0, 3.0) << seed;
    }
}

TEST(OrbitLayout, EveryNodeEndsOnItsRingWithinThePolarBand)
{
    // Depth 1 to 4 in a chain and a fan, a node no link reaches, a repeated id and cross
    // links, under both ring sets.
    std::vector<OrbitNode> nodes{layoutTestNode("r", OrbitNodeKind::verse)};
    std::vector<OrbitEdge> edges;
    QString previous = QStringLiteral("r");
    for (int d = 1; d <= 4; ++d) {
        const QString id = QStringLiteral("chain%1").arg(d);
        nodes.push_back(layoutTestNode(id, OrbitNodeKind::reference));
        edges.push_back({previous, id});
        previous = id;
    }
    for (int i = 0; i < 8; ++i) {
        const QString id = QStringLiteral("fan%1").arg(i);
        nodes.push_back(layoutTestNode(id, i % 2 ? OrbitNodeKind::hymn : OrbitNodeKind::topic));
        edges.push_back({i < 3 ? QStringLiteral("r") : QStringLiteral("fan%1").arg(i % 3), id});
    }
    edges.push_back({QStringLiteral("fan4"), QStringLiteral("chain3")});
    nodes.push_back(layoutTestNode("unreached", OrbitNodeKind::note));
    nodes.push_back(layoutTestNode("fan7", OrbitNodeKind::letter));
    const OrbitGraph base(QStringLiteral("r"), nodes, edges);

    struct RingCase
    {
        std::vector<double> rings;
        // Radius by id.
        std::vector<std::pair<const char *, double>> radii;
    };
    const RingCase cases[] = {
        {kLayoutTestThreeRings, {{"chain1", 250}, {"chain2", 360}, {"chain3", 360}, {"chain4", 360}, {"unreached", 360}}},
        {defaultOrbitRings(), {{"chain1", 250}, {"chain2", 360}, {"chain3", 450}, {"chain4", 450}, {"unreached", 360}}},
    };
    for (const RingCase &c : cases) {
        OrbitGraph graph = base;
        layoutOrbitGraph(graph, 2024, c.rings);
        EXPECT_EQ(graph.root().position, Vec3());
        for (std::size_t i = 1; i < graph.nodes().size(); ++i) {
            const Vec3 p = graph.nodes()[i].position;
            const double polar = layoutTestPolar(p);
            EXPECT_GE(polar, 40.0 - 1e-9) << graph.nodes()[i].id.toStdString();
            EXPECT_LE(polar, 78.0 + 1e-9) << graph.nodes()[i].id.toStdString();
        }
        for (const auto &[id, radius] : c.radii) {
            EXPECT_NEAR(graph.byId(QString::fromLatin1(id))->position.length(), radius, 1e-9) << id << " rings " << c.rings.size();
        }
    }

    // Only the root: it stays at the origin, wherever it was put.
    OrbitGraph alone(QStringLiteral("r"), {OrbitNode("r", OrbitNodeKind::verse, "r", QString(), {}, std::nullopt, Vec3(5, 5, 5))}, {});
    layoutOrbitGraph(alone, 3);
    EXPECT_EQ(alone.root().position, Vec3());
    OrbitGraph none(QStringLiteral("r"), {}, {});
    layoutOrbitGraph(none, 3);
    EXPECT_TRUE(none.nodes().empty());
}

TEST(OrbitLayout, RootLinksAreNoSpringsOnlyRepulsionMovesAFullRing)
{
    // Twelve topics linked only to the root stand about 110 apart on the first ring, so
    // they repel each other. A pull along a root link would be radial and add to every
    // sideways push, so any root spring shows in the final positions. The reference is
    // worked out here from the placement and repulsion rules with the same generator.
    constexpr int kCount = 12;
    std::vector<OrbitNode> nodes{layoutTestNode("r", OrbitNodeKind::verse)};
    std::vector<OrbitEdge> edges;
    for (int i = 0; i < kCount; ++i) {
        const QString id = QStringLiteral("t%1").arg(i);
        nodes.push_back(layoutTestNode(id, OrbitNodeKind::topic));
        edges.push_back({QStringLiteral("r"), id});
    }
    OrbitGraph graph(QStringLiteral("r"), nodes, edges);
    const int seed = stableSeed(QStringLiteral("t:love"));
    layoutOrbitGraph(graph, seed, kLayoutTestThreeRings);

    const double pi = std::numbers::pi;
    const double radius = 250;
    const auto place = [radius](double phi, double theta) {
        return Vec3(radius * std::sin(theta) * std::cos(phi), radius * std::sin(theta) * std::sin(phi), -radius * std::cos(theta));
    };
    SeededRandom random{std::uint64_t(seed)};
    std::vector<Vec3> p(kCount + 1);
    const double width = 2 * pi / kCount;
    for (int k = 0; k < kCount; ++k) {
        const double phi = pi / 2 + k * width + width / 2 + (random.nextDouble() - 0.5) * 0.08;
        const double theta = ((k % 2 ? 66.0 : 56.0) + (random.nextDouble() - 0.5) * 6.0) * pi / 180;
        p[std::size_t(k + 1)] = place(phi, theta);
    }
    const std::vector<Vec3> placed = p;
    for (int iteration = 0; iteration < 160; ++iteration) {
        std::vector<Vec3> push(kCount + 1);
        for (int a = 0; a <= kCount; ++a) {
            for (int b = a + 1; b <= kCount; ++b) {
                const Vec3 v = p[std::size_t(a)] - p[std::size_t(b)];
                const double q = std::max(v.dot(v), 100.0);
                if (q <= 25600) {
                    push[std::size_t(a)] = push[std::size_t(a)] + v * (9000 / (q * std::sqrt(q)));
                    push[std::size_t(b)] = push[std::size_t(b)] - v * (9000 / (q * std::sqrt(q)));
                }
            }
        }
        for (int a = 1; a <= kCount; ++a) {
            const Vec3 moved = p[std::size_t(a)] + push[std::size_t(a)];
            const double theta = std::clamp(std::acos(std::clamp(-moved.z / moved.length(), -1.0, 1.0)), 40 * pi / 180, 78 * pi / 180);
            p[std::size_t(a)] = place(std::atan2(moved.y, moved.x), theta);
        }
    }
    double moved = 0;
    for (int k = 1; k <= kCount; ++k) {
        const Vec3 got = graph.nodes()[std::size_t(k)].position;
        EXPECT_NEAR((got - p[std::size_t(k)]).length(), 0.0, 1e-9) << k;
        moved += (got - placed[std::size_t(k)]).length();
    }
    // The ring did relax, so the comparison above is not of two placements alone.
    EXPECT_GT(moved / kCount, 1.0);
}
