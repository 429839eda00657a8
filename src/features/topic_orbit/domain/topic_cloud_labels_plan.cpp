/*
 * Places labels greedily in order of importance: the selection, the hovered topic, the selection's
 * neighbours, then the larger remaining spheres. Each accepted plate is remembered and blocks
 * later ones, so changing the order of the passes changes which names survive. The node
 * projections and the depth fade come from the caller.
 */
#include "features/topic_orbit/domain/topic_cloud_labels_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

double topicCloudLabelTextOpacity(double opacity)
{
    // Rounds up: 0.3 becomes 0.4, and even a very faint label gets a fifth.
    return std::clamp(std::ceil(opacity * 5), 1.0, 5.0) / 5.0;
}

std::vector<TopicCloudLabelPlan> planTopicCloudLabels(const TopicCloudLabelInput &input)
{
    std::vector<TopicCloudLabelPlan> out;
    std::vector<QRectF> placed;
    const QSizeF size = input.size;
    auto projectionOf = [&](const TopicCloudNode *node) -> const OrbitProjection * {
        if (!node || !input.projections) {
            return nullptr;
        }
        const auto it = input.projections->constFind(node->id);
        return it == input.projections->constEnd() ? nullptr : &*it;
    };
    auto label = [&](const TopicCloudNode *node, double fontSize, int weight, Color color, double opacity, bool force) {
        const OrbitProjection *p = projectionOf(node);
        // Drops a node without a projection or a nearly invisible label before measuring, so it
        // takes no room from later ones.
        if (!p || opacity < 0.08) {
            return;
        }
        const QSizeF text = input.measure(*node, fontSize, weight);
        const double r = node->radius * p->scale;
        const double tops[2] = {p->y + r + 5, p->y - r - 5 - text.height()};
        for (double top : tops) {
            const QRectF plate(p->x - text.width() / 2 - 4, top - 2, text.width() + 8, text.height() + 4);
            const bool inside = plate.left() >= 4 && plate.top() >= 4 && plate.right() <= size.width() - 4 && plate.bottom() <= size.height() - 4;
            const bool overlaps = std::any_of(placed.begin(), placed.end(), [&](const QRectF &r) { return r.intersects(plate); });
            // A forced label takes the position below its sphere even if it overlaps or leaves the
            // view; its plate still blocks later labels.
            if (!force && (!inside || overlaps)) {
                continue;
            }
            placed.push_back(plate);
            out.push_back({node, fontSize, weight, color.withOpacity(color.a / 255.0 * topicCloudLabelTextOpacity(opacity)),
                QPointF(p->x - text.width() / 2, top), plate, input.plate.withOpacity(input.plate.a / 255.0 * opacity * 0.72)});
            return;
        }
    };
    auto depthOf = [&](const TopicCloudNode *node) {
        const OrbitProjection *p = projectionOf(node);
        return p ? p->depth : std::numeric_limits<double>::infinity();
    };
    auto byDepth = [&](std::vector<const TopicCloudNode *> &nodes) {
        std::stable_sort(nodes.begin(), nodes.end(), [&](const TopicCloudNode *a, const TopicCloudNode *b) { return depthOf(a) < depthOf(b); });
    };

    const TopicCloudNode *selected = input.selected;
    const TopicCloudNode *hovered = input.hovered;
    if (selected) {
        label(selected, 13, 700, input.strong, 1, true);
    }
    if (hovered && hovered != selected) {
        label(hovered, 11, 600, input.strong, 1, true);
    }
    std::vector<const TopicCloudNode *> neighbours;
    for (const QString &id : input.neighbourIds) {
        const TopicCloudNode *node = input.cloud->byId(id);
        // The hovered topic may be a neighbour too and already has its label.
        if (node && node != hovered && projectionOf(node)) {
            neighbours.push_back(node);
        }
    }
    // The set has no order of its own: sort by id first so equal depths come out the same.
    std::sort(neighbours.begin(), neighbours.end(), [](const TopicCloudNode *a, const TopicCloudNode *b) { return a->id < b->id; });
    // Nearest first, so near neighbours claim space before far ones; the stable sort keeps the id
    // order among equals.
    byDepth(neighbours);
    for (const TopicCloudNode *node : neighbours) {
        label(node, 11, 600, input.strong, 1 - 0.4 * input.fade(depthOf(node)), false);
    }

    const double minRadius = selected ? 6 : 4.5;
    std::vector<const TopicCloudNode *> others;
    for (const TopicCloudNode &node : input.cloud->nodes()) {
        const OrbitProjection *p = projectionOf(&node);
        // A sphere of 5 projected pixels qualifies without a selection (4.5) but not with one (6).
        if (!p || &node == selected || &node == hovered || input.neighbourIds.contains(node.id) || node.radius * p->scale < minRadius) {
            continue;
        }
        others.push_back(&node);
    }
    byDepth(others);
    // Limits the candidates, not the placed labels: one that finds no room still uses up its
    // place. A negative maximum counts as zero.
    const size_t budget = size_t(std::max(0, selected ? std::min(input.maxLabels, 12) : input.maxLabels));
    if (others.size() > budget) {
        others.resize(budget);
    }
    const double base = selected ? 0.4 : 0.8;
    for (const TopicCloudNode *node : others) {
        // At fade 0.9 with a selection this gives 0.04, below the cut-off, so far names vanish
        // altogether.
        label(node, 10, 500, input.muted, base * (1 - input.fade(depthOf(node))), false);
    }
    return out;
}
