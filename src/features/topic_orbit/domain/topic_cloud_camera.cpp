/*
 * Turns a topic cloud and a view size into orbit views. The overview derives its distance from the
 * cloud's extent, while the focus view tries the camera's candidate directions and scores each
 * one. Both start from the same usable half field, so a narrow window pushes the eye back.
 */
#include "features/topic_orbit/domain/topic_cloud_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kCloudHalfFov = 0.4363323129985824; // 25°

} // namespace

Vec3 topicCloudHomeDir()
{
    return Vec3(130, 100, 540).normalized();
}

double topicCloudHalfFit(const QSizeF &size)
{
    const double aspect = size.width() / std::max(size.height(), 1.0);
    const double horizontal = std::atan(std::tan(kCloudHalfFov) * aspect);
    return std::tan(std::min(horizontal, kCloudHalfFov)) * 0.8;
}

OrbitView topicCloudOverview(const TopicCloud &cloud, const QSizeF &size, const Vec3 &dir)
{
    const double fit = topicCloudHalfFit(size);
    // Dividing by 0.8 takes the margin out again. The sine puts the sphere's silhouette on the
    // field's edge: a square view gives 1.15 / sin 25°, about 2.72 extents.
    return {Vec3(), dir, cloud.extent() * 1.15 / std::sin(std::atan(fit / 0.8))};
}

OrbitView topicCloudFocus(const TopicCloud &cloud, const TopicCloudNode &node, const QSizeF &size)
{
    const Vec3 outward = node.position.length() > 1.0 ? node.position.normalized() : Vec3(0.3, 0.4, 1.0).normalized();
    const std::vector<const TopicCloudNode *> neighbours = cloud.neighboursOf(node);
    const double fit = topicCloudHalfFit(size);

    std::optional<OrbitView> best;
    double bestScore = std::numeric_limits<double>::infinity();
    for (const Vec3 &d : OrbitCamera::candidates()) {
        const double facing = d.dot(outward);
        if (facing < 0.15) {
            continue;
        }
        double distance = node.radius * 8 + 190;
        for (const TopicCloudNode *neighbour : neighbours) {
            const Vec3 v = neighbour->position - node.position;
            const double along = v.dot(d);
            const double lateral = (v - d * along).length();
            // With fit 0.373, a neighbour of radius 5 lying 100 sideways at the node's depth needs
            // (100 + 10 + 26) / 0.373, about 365.
            distance = std::max(distance, along + (lateral + 2 * neighbour->radius + 26) / fit);
        }
        distance = std::min(distance, 1500.0);
        double blocking = 0;
        int crowding = 0;
        for (const TopicCloudNode &other : cloud.nodes()) {
            if (&other == &node) {
                continue;
            }
            const Vec3 v = other.position - node.position;
            const double along = v.dot(d);
            // Skips spheres behind the node or close to the eye, which also keeps the divisor
            // below above 12.
            if (along <= 0 || along >= distance - 12) {
                continue;
            }
            const double w = (v - d * along).length() / (distance - along);
            if (w < 0.32 * fit) {
                blocking += other.radius / 6 + 1;
            } else if (w < fit) {
                ++crowding;
            }
        }
        // One blocking sphere of radius 6 costs 6, more than facing can win back.
        const double score = blocking * 3 + crowding * 0.12 - facing * 2.2 + distance / 1500;
        if (score < bestScore) {
            bestScore = score;
            best = OrbitView{node.position, d, distance};
        }
    }
    return best.value_or(OrbitView{node.position, outward, 600});
}
