/*
 * Places the nodes of a graph on spheres around its root. A breadth-first walk gives each
 * reachable node a depth and a parent; the first ring is then divided into sectors, and deeper
 * nodes fan out around their parents. Repeated passes of repulsion and springs spread the nodes,
 * each pass returning them to their own sphere. Work happens in local arrays and reaches the graph
 * only at the end. The order of the random draws is part of the result, so adding or moving one
 * changes the maps.
 */
#include "features/topic_orbit/domain/orbit_layout.h"

#include "utils/seeded_random.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

// Depth of a node no link reaches; sorts after every real depth.
constexpr int kOrbitUnreached = 1 << 20;
constexpr int kOrbitIterations = 160;
constexpr double kOrbitRepelReachSquared = 160.0 * 160.0;
// A floor on the squared distance, so that the push between very close nodes stays bounded.
constexpr double kOrbitRepelNearestSquared = 10.0 * 10.0;
constexpr double kOrbitRepelStrength = 9000.0;
constexpr double kOrbitSpringRest = 150.0;
constexpr double kOrbitSpringRate = 0.01;

double orbitRadians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The polar angle is measured from the -z axis: 0 gives (0, 0, -radius), and 90° with azimuth 0
// gives (radius, 0, 0). The relaxation below inverts this formula, so both must change together.
Vec3 orbitSpherePoint(double azimuth, double polar, double radius)
{
    return {radius * std::sin(polar) * std::cos(azimuth), radius * std::sin(polar) * std::sin(azimuth), -radius * std::cos(polar)};
}

} // namespace

// In the layout these degrees mainly sort the first ring; only the lowest one present is used as
// an actual angle, where the first sector starts.
double orbitKindStartDegrees(OrbitNodeKind kind)
{
    switch (kind) {
    case OrbitNodeKind::passage:
    case OrbitNodeKind::rendering:
        return 10;
    case OrbitNodeKind::topic:
    case OrbitNodeKind::dimension:
    case OrbitNodeKind::phrase:
        return 90;
    case OrbitNodeKind::related:
        return 110;
    case OrbitNodeKind::hebrew:
    case OrbitNodeKind::greek:
        return 115;
    case OrbitNodeKind::hymn:
        return 200;
    case OrbitNodeKind::note:
    case OrbitNodeKind::collocate:
        return 225;
    case OrbitNodeKind::letter:
        return 285;
    case OrbitNodeKind::reference:
        return 330;
    case OrbitNodeKind::verse:
        return 0;
    }
    return 0;
}

void layoutOrbitGraph(OrbitGraph &graph, int seed, const std::vector<double> &ringsGiven)
{
    const std::vector<OrbitNode> &nodes = graph.nodes();
    const int n = int(nodes.size());
    if (n == 0) {
        return;
    }
    const auto size = std::size_t(n);
    const std::vector<double> &rings = ringsGiven.empty() ? defaultOrbitRings() : ringsGiven;
    SeededRandom random{static_cast<std::uint64_t>(static_cast<std::int64_t>(seed))};

    QHash<QString, int> indexById;
    indexById.reserve(n);
    for (int i = 0; i < n; ++i) {
        // A repeated id keeps its last index, as in the graph's own index. Links therefore reach
        // only that node, and the earlier one stays unreached.
        indexById.insert(nodes[std::size_t(i)].id, i);
    }
    std::vector<std::vector<int>> adjacency(size);
    std::vector<std::pair<int, int>> edgePairs;
    edgePairs.reserve(graph.edges().size());
    for (const OrbitEdge &edge : graph.edges()) {
        const int from = indexById.value(edge.from, -1);
        const int to = indexById.value(edge.to, -1);
        if (from < 0 || to < 0) {
            continue;
        }
        adjacency[std::size_t(from)].push_back(to);
        adjacency[std::size_t(to)].push_back(from);
        edgePairs.emplace_back(from, to);
    }
    const int root = indexById.value(graph.rootId(), -1);

    std::vector<int> depth(size, kOrbitUnreached);
    std::vector<int> parent(size, -1);
    // If the root id names no node, every depth stays unreached and the nodes are scattered by the
    // random branch below.
    if (root >= 0) {
        depth[std::size_t(root)] = 0;
        std::vector<int> queue{root};
        // Walks by index because the queue grows inside the loop, which could invalidate
        // iterators.
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const int taken = queue[head];
            for (const int next : adjacency[std::size_t(taken)]) {
                // The first visit gives the shortest depth and fixes the parent; later links to
                // the same node change neither.
                if (depth[std::size_t(next)] == kOrbitUnreached) {
                    depth[std::size_t(next)] = depth[std::size_t(taken)] + 1;
                    parent[std::size_t(next)] = taken;
                    queue.push_back(next);
                }
            }
        }
    }
    const auto byDepth = [&depth](int a, int b) { return depth[std::size_t(a)] < depth[std::size_t(b)]; };

    std::vector<int> reached;
    for (int i = 0; i < n; ++i) {
        if (depth[std::size_t(i)] >= 1 && depth[std::size_t(i)] != kOrbitUnreached) {
            reached.push_back(i);
        }
    }
    // Parents must come before their children, because the loop below copies the branch from the
    // parent.
    std::stable_sort(reached.begin(), reached.end(), byDepth);
    std::vector<int> branch(size, -1);
    std::vector<int> count(size, 0);
    for (const int i : reached) {
        // The branch is the first-ring ancestor, and a first-ring node is its own. Each branch
        // thus counts at least one node, which keeps `total` above zero when it divides the
        // sectors.
        branch[std::size_t(i)] = depth[std::size_t(i)] == 1 ? i : branch[std::size_t(parent[std::size_t(i)])];
        ++count[std::size_t(branch[std::size_t(i)])];
    }

    const auto ringRadius = [&](int i) {
        // Unreached nodes share ring 2, and depths past the list use its last radius: with four
        // rings, depth 5 takes rings[3].
        const int d = depth[std::size_t(i)] == kOrbitUnreached ? 2 : depth[std::size_t(i)];
        return rings[std::size_t(std::min(d, int(rings.size()) - 1))];
    };
    std::vector<double> span(size, 0.0);
    std::vector<double> azimuth(size, 0.0);
    std::vector<double> polar(size, 0.0);
    std::vector<Vec3> position(size);

    std::vector<int> firstRing;
    for (int i = 0; i < n; ++i) {
        if (depth[std::size_t(i)] == 1) {
            firstRing.push_back(i);
        }
    }
    std::stable_sort(firstRing.begin(), firstRing.end(), [&nodes](int a, int b) {
        return orbitKindStartDegrees(nodes[std::size_t(a)].kind) < orbitKindStartDegrees(nodes[std::size_t(b)].kind);
    });
    const int total
        = std::accumulate(firstRing.begin(), firstRing.end(), 0, [&count](int sum, int i) { return sum + count[std::size_t(i)]; });
    double angle = firstRing.empty() ? 0.0 : orbitRadians(orbitKindStartDegrees(nodes[std::size_t(firstRing.front())].kind));
    for (std::size_t k = 0; k < firstRing.size(); ++k) {
        const std::size_t i = std::size_t(firstRing[k]);
        // Sectors are proportional to branch size. Branches of 3 and 1 nodes get 270° and 90°;
        // starting at 10°, their middles lie at 145° and 325° before the jitter.
        const double width = count[i] * 2.0 * std::numbers::pi / total;
        span[i] = width;
        // The azimuth is drawn before the polar angle.
        azimuth[i] = angle + width / 2.0 + (random.nextDouble() - 0.5) * 0.08;
        // Alternating between 56° and 66° staggers neighbours; a draw from 0 to 1 shifts the angle
        // by up to 3° either way.
        polar[i] = orbitRadians(k % 2 == 1 ? 66.0 : 56.0) + (random.nextDouble() - 0.5) * orbitRadians(6.0);
        position[i] = orbitSpherePoint(azimuth[i], polar[i], ringRadius(int(i)));
        angle += width;
    }

    std::vector<std::vector<int>> children(size);
    for (int i = 0; i < n; ++i) {
        if (depth[std::size_t(i)] >= 2 && depth[std::size_t(i)] != kOrbitUnreached) {
            children[std::size_t(parent[std::size_t(i)])].push_back(i);
        }
    }
    std::vector<int> deeper;
    for (int i = 0; i < n; ++i) {
        if (depth[std::size_t(i)] > 1) {
            deeper.push_back(i);
        }
    }
    // Puts parents before children again, since a child reads its parent's azimuth, polar angle
    // and span. Unreached nodes sort last and so draw their random numbers after the others are
    // placed.
    std::stable_sort(deeper.begin(), deeper.end(), byDepth);
    for (const int node : deeper) {
        const std::size_t i = std::size_t(node);
        if (depth[i] == kOrbitUnreached) {
            azimuth[i] = random.nextDouble() * 2.0 * std::numbers::pi;
            polar[i] = orbitRadians(70.0);
        } else {
            const std::size_t p = std::size_t(parent[i]);
            const std::vector<int> &siblings = children[p];
            const double g = double(siblings.size());
            const double e = double(std::find(siblings.begin(), siblings.end(), node) - siblings.begin());
            // Siblings share the parent's span, limited to 1.6 radians so that a wide sector still
            // yields a tight cluster. Three children of a parent with span 2.4 get 0.533 each and
            // sit at -0.533, 0 and +0.533 from its azimuth.
            const double s = std::min(span[p], 1.6) / g;
            span[i] = s;
            azimuth[i] = azimuth[p] + s * (e - (g - 1.0) / 2.0);
            polar[i] = std::min(polar[p] + orbitRadians(2.0), orbitRadians(78.0));
        }
        position[i] = orbitSpherePoint(azimuth[i], polar[i], ringRadius(node));
    }

    const double polarMin = orbitRadians(40.0);
    const double polarMax = orbitRadians(78.0);
    std::vector<Vec3> displacement(size);
    for (int iteration = 0; iteration < kOrbitIterations; ++iteration) {
        // Forces are summed from the positions at the start of the pass and applied together
        // afterwards, so no node reacts to a neighbour that has already moved.
        std::fill(displacement.begin(), displacement.end(), Vec3());
        for (int k = 0; k < n; ++k) {
            for (int l = k + 1; l < n; ++l) {
                const Vec3 v = position[std::size_t(k)] - position[std::size_t(l)];
                const double q = std::max(v.dot(v), kOrbitRepelNearestSquared);
                if (q > kOrbitRepelReachSquared) {
                    continue;
                }
                // `v` is not normalised, so the extra square root makes the push fall with the
                // square of the distance: 10 units at distance 30, and 0.9 at 100.
                const double f = kOrbitRepelStrength / (q * std::sqrt(q));
                displacement[std::size_t(k)] = displacement[std::size_t(k)] + v * f;
                displacement[std::size_t(l)] = displacement[std::size_t(l)] - v * f;
            }
        }
        // Links to the centre are no springs: the ring already holds those nodes.
        for (const auto &[from, to] : edgePairs) {
            if (from == root || to == root) {
                continue;
            }
            const Vec3 v = position[std::size_t(to)] - position[std::size_t(from)];
            double length = v.length();
            if (length == 0.0) {
                length = 1.0;
            }
            // Positive draws the ends together, negative pushes them apart. At length 250 each end
            // moves 1 unit inward; at 50 each moves 1 unit outward.
            const double h = (length - kOrbitSpringRest) * kOrbitSpringRate / length;
            displacement[std::size_t(from)] = displacement[std::size_t(from)] + v * h;
            displacement[std::size_t(to)] = displacement[std::size_t(to)] - v * h;
        }
        for (int i = 0; i < n; ++i) {
            if (i == root) {
                continue;
            }
            const Vec3 p = position[std::size_t(i)] + displacement[std::size_t(i)];
            double r = p.length();
            if (r == 0.0) {
                r = 1.0;
            }
            // Recovers the polar angle from -z. The inner clamp stops rounding from passing acos a
            // value outside -1 to 1, which would give NaN; the outer one holds nodes in the 40° to
            // 78° band.
            const double theta = std::clamp(std::acos(std::clamp(-p.z / r, -1.0, 1.0)), polarMin, polarMax);
            const double phi = std::atan2(p.y, p.x);
            // Only the direction survives from the moved point. The radius is reset to the ring,
            // so forces slide a node over its sphere but never off it.
            position[std::size_t(i)] = orbitSpherePoint(phi, theta, ringRadius(i));
        }
    }

    for (int i = 0; i < n; ++i) {
        // The root is written as the origin whatever the passes added up for it.
        graph.setPosition(i, i == root ? Vec3() : position[std::size_t(i)]);
    }
}
