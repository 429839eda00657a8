/*
 * Projects the cloud through the camera once per node and derives the layers of a frame from those
 * projections. Without a selection the connections are only faint bows; with one, its own
 * connections are sampled in 3-D and the other spheres are dimmed. One depth fade drives the bow
 * bands, link colours, sphere shades and labels. The plan keeps pointers to the cloud's nodes, so
 * the cloud must outlive it. Hit testing then works on the plan's list alone.
 */
#include "features/topic_orbit/domain/topic_cloud_frame_plan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Segments per selected connection; a dashed one keeps the even ones, so at most eight dashes.
constexpr int kCloudLinkSamples = 16;

Vec3 topicCloudBezier(const Vec3 &a, const Vec3 &control, const Vec3 &b, double t)
{
    const double u = 1 - t;
    return a * (u * u) + control * (2 * u * t) + b * (t * t);
}

// Scales the colour's existing alpha instead of replacing it, so a translucent palette colour
// stays translucent.
Color topicCloudFaded(Color color, double opacity)
{
    return color.withOpacity(color.a / 255.0 * std::clamp(opacity, 0.0, 1.0));
}

} // namespace

int topicCloudParticleCount(int sharedVerses)
{
    // 90 shared verses give 1.5, rounded to 2, so 4 particles; from 150 on the count stays at 5.
    return int(std::min(std::round(sharedVerses / 60.0), 3.0)) + 2;
}

double topicCloudLinkWidth(int sharedVerses)
{
    // 80 shared verses give 2.1; the width stops growing at 3.3, reached with 176.
    return std::min(sharedVerses / 80.0, 2.2) + 1.1;
}

TopicCloudFramePlan planTopicCloudFrame(const TopicCloudFrameInput &input, OrbitCamera &camera)
{
    TopicCloudFramePlan plan;
    const TopicCloud *cloud = input.cloud;
    const QSizeF size = input.size;
    if (!cloud || cloud->nodes().empty() || size.width() <= 0 || size.height() <= 0) {
        return plan;
    }
    const TopicCloudPalette &palette = input.palette;
    // Must come before the first projection, which depends on the view size.
    camera.prepare(size);
    plan.projections.reserve(qsizetype(cloud->nodes().size()));
    for (const TopicCloudNode &node : cloud->nodes()) {
        if (auto p = camera.project(node.position)) {
            plan.projections.insert(node.id, *p);
        }
    }
    auto projectionOf = [&](const TopicCloudNode *node) -> const OrbitProjection * {
        const auto it = plan.projections.constFind(node->id);
        return it == plan.projections.constEnd() ? nullptr : &*it;
    };
    const TopicCloudNode *selected = input.selected;
    QHash<QString, const TopicCloudLink *> neighbours;
    if (selected) {
        for (const TopicCloudLink &link : selected->links) {
            neighbours.insert(link.targetId, &link);
        }
    }
    // The fade starts 30 units in front of the orbit's centre distance and ends 1.6 extents behind
    // it. As the extent is at least 1, the span is never zero.
    const double nearDepth = camera.distance() - 30;
    const double farDepth = camera.distance() + cloud->extent() * 1.6;
    auto fade = [nearDepth, farDepth](double depth) { return std::clamp((depth - nearDepth) / (farDepth - nearDepth), 0.0, 1.0); };

    // Faint connections.
    for (const TopicCloudEdge &edge : cloud->edges()) {
        // Compared by address, so the selection must be a node of this very cloud. Its own
        // connections are left to the emphasised layer below.
        if (selected && (edge.from == selected || edge.to == selected)) {
            continue;
        }
        const OrbitProjection *a = projectionOf(edge.from);
        const OrbitProjection *b = projectionOf(edge.to);
        if (!a || !b) {
            continue;
        }
        TopicCloudArc arc{{a->x, a->y}, std::nullopt, {b->x, b->y}};
        if (auto c = camera.project(edge.control)) {
            arc.control = QPointF(c->x, c->y);
        }
        if (!selected || (!neighbours.contains(edge.from->id) && !neighbours.contains(edge.to->id))) {
            // A mean fade of 0.5 gives floor(1.5) = band 1; a fade of exactly 1 would give 3,
            // hence the cap at 2.
            const int band = std::min(int(std::floor(fade((a->depth + b->depth) / 2) * 3)), 2);
            plan.bands[band].push_back(arc);
        } else {
            plan.neighbourArcs.push_back(arc);
        }
    }
    for (int i = 0; i < 3; ++i) {
        // Bands get 0.1, 0.07 and 0.04 from near to far, and less than half of that with a
        // selection.
        plan.bandOpacity[i] = (1 - 0.3 * i) * (selected ? 0.045 : 0.1);
    }
    plan.neighbourOpacity = selected ? 0.12 : 0.1;
    plan.faintColor = palette.text;

    // The selected topic's connections.
    const OrbitProjection *selectedProjection = selected ? projectionOf(selected) : nullptr;
    if (selectedProjection) {
        for (const TopicCloudLink &link : selected->links) {
            const TopicCloudNode *neighbour = cloud->byId(link.targetId);
            const TopicCloudEdge *edge = cloud->edgeFor(selected->id, link.targetId);
            const OrbitProjection *np = neighbour ? projectionOf(neighbour) : nullptr;
            if (!neighbour || !edge || !np) {
                continue;
            }
            const double emphasis = !input.spotlight || *input.spotlight == neighbour->id ? 1.0 : 0.25;
            TopicCloudSelectedLink out;
            out.neighbour = neighbour;
            // Dashed when under a quarter of the shared verses are cited: 2 of 10 is dashed (8 <
            // 10), 3 of 12 is solid.
            out.dashed = 4 * link.citedVerses < link.sharedVerses;
            const Color base = out.dashed ? palette.muted : palette.cited;
            out.color = base.withOpacity(emphasis * 0.95 * (1 - 0.45 * fade(np->depth)));
            out.width = topicCloudLinkWidth(link.sharedVerses);
            std::optional<OrbitProjection> samples[kCloudLinkSamples + 1];
            for (int j = 0; j <= kCloudLinkSamples; ++j) {
                // Sampled from the selection outward whichever way the edge is stored; the same
                // control point gives the same curve in both directions.
                samples[j] = camera.project(topicCloudBezier(selected->position, edge->control, neighbour->position, double(j) / kCloudLinkSamples));
            }
            for (int j = 0; j < kCloudLinkSamples; ++j) {
                // A sample that does not project drops the segments on both sides of it, leaving a
                // gap and not a line to a bogus point.
                if (!samples[j] || !samples[j + 1] || (out.dashed && j % 2 == 1)) {
                    continue;
                }
                out.segments.emplace_back(samples[j]->x, samples[j]->y, samples[j + 1]->x, samples[j + 1]->y);
            }
            if (input.animate) {
                const int count = topicCloudParticleCount(link.sharedVerses);
                for (int k = 0; k < count; ++k) {
                    // Varies the speed between 0.16 and 0.232 curve lengths per clock unit without
                    // random state: with 10 shared verses, particle 0 gets step 3 and particle 1
                    // gets step 5.
                    const int step = (link.sharedVerses + 37 * k) % 7;
                    const double speed = step * 0.012 + 0.16;
                    // The k / count offset spaces the starting points evenly, and the remainder
                    // sends a particle back to the selection once it reaches the neighbour.
                    const double u = std::fmod(input.clock * speed + double(k) / count, 1.0);
                    const auto p = camera.project(topicCloudBezier(selected->position, edge->control, neighbour->position, u));
                    if (!p) {
                        continue;
                    }
                    // The sine makes a particle transparent at both ends and strongest midway,
                    // which hides the jump when it restarts.
                    out.particles.push_back({{p->x, p->y}, std::clamp(p->scale * 6.6, 1.2, 3.2),
                        out.color.withOpacity(out.color.a / 255.0 * std::sin(u * std::numbers::pi))});
                }
            }
            plan.selectedLinks.push_back(std::move(out));
        }
    }

    // Spheres, far to near.
    std::vector<const TopicCloudNode *> order;
    order.reserve(cloud->nodes().size());
    for (const TopicCloudNode &node : cloud->nodes()) {
        if (projectionOf(&node)) {
            order.push_back(&node);
        }
    }
    // Stable, so spheres at equal depth keep the cloud's order and do not swap between frames.
    std::stable_sort(order.begin(), order.end(),
        [&](const TopicCloudNode *a, const TopicCloudNode *b) { return projectionOf(a)->depth > projectionOf(b)->depth; });
    plan.haloColor = palette.background.withOpacity(palette.background.a / 255.0 * 0.9);
    for (const TopicCloudNode *node : order) {
        const OrbitProjection &p = *projectionOf(node);
        const double r = node->radius * p.scale;
        // Spheres that are tiny or more than 20 pixels outside the view get neither a drawing nor
        // a hit entry.
        if (r < 0.35 || p.x < -r - 20 || p.x > size.width() + r + 20 || p.y < -r - 20 || p.y > size.height() + r + 20) {
            continue;
        }
        const bool emphasised = node == selected || neighbours.contains(node->id);
        const double alpha = !selected || emphasised ? 1.0 : node == input.hovered ? 0.85 : 0.13;
        const double share = node->verseCount > 0 ? double(node->citedCount) / node->verseCount : 0.0;
        // The exponent lifts low shares: a quarter cited already mixes in about 38 % of the cited
        // colour.
        const Color base = lerpColor(palette.aiTagged, palette.cited, std::pow(std::clamp(share, 0.0, 1.0), 0.7));
        const Color shade = lerpColor(base, palette.background, (emphasised ? 0.45 : 0.8) * fade(p.depth));
        plan.spheres.push_back({node, {p.x, p.y}, r, topicCloudFaded(shade, alpha), selected && emphasised});
        // Added together with the sphere, so what is drawn and what can be hit stay the same set.
        plan.hits.push_back({node, {p.x, p.y}, r, p.depth});
    }

    if (selectedProjection) {
        plan.rings.push_back({{selectedProjection->x, selectedProjection->y}, selected->radius * selectedProjection->scale + 5,
            palette.accent, 2});
    }
    if (input.hovered && input.hovered != selected) {
        if (const OrbitProjection *hp = projectionOf(input.hovered)) {
            plan.rings.push_back({{hp->x, hp->y}, input.hovered->radius * hp->scale + 4, topicCloudFaded(palette.text, 0.7), 1.5});
        }
    }

    if (input.measure) {
        TopicCloudLabelInput labels;
        labels.cloud = cloud;
        labels.size = size;
        // The fade captures its two depths by value, so the copy held by the label input does not
        // depend on this function's locals.
        labels.fade = fade;
        labels.hovered = input.hovered;
        labels.selected = selected;
        labels.plate = palette.background;
        labels.strong = palette.text;
        labels.muted = palette.muted;
        labels.projections = &plan.projections;
        for (auto it = neighbours.constBegin(); it != neighbours.constEnd(); ++it) {
            labels.neighbourIds.insert(it.key());
        }
        labels.maxLabels = input.maxLabels;
        labels.measure = input.measure;
        plan.labels = planTopicCloudLabels(labels);
    }
    return plan;
}

const TopicCloudHit *topicCloudHitAt(const std::vector<TopicCloudHit> &hits, const QPointF &point)
{
    const TopicCloudHit *best = nullptr;
    double bestDistance = 0;
    for (const TopicCloudHit &hit : hits) {
        const double distance = std::hypot(point.x() - hit.center.x(), point.y() - hit.center.y());
        // A tiny sphere can still be hit: the 6 pixel minimum gives it a reach of 7.5 pixels.
        if (distance > std::max(hit.radius, 6.0) * 1.25) {
            continue;
        }
        // With a best hit at 5.0 pixels, one at 5.3 replaces it if it is nearer the eye. The
        // result points into the caller's list and is valid only while that list is unchanged.
        if (!best || distance < bestDistance - 0.5 || (std::abs(distance - bestDistance) <= 0.5 && hit.depth < best->depth)) {
            best = &hit;
            bestDistance = distance;
        }
    }
    return best;
}
