#pragma once

#include "features/topic_orbit/domain/orbit_camera.h"
#include "features/topic_orbit/domain/topic_cloud.h"
#include "features/topic_orbit/domain/topic_cloud_labels_plan.h"
#include "utils/color.h"

#include <QHash>
#include <QLineF>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

// One frame of the topic cloud as plain geometry, in paint order: the faint bows of every
// connection in three depth bands (and those of the selection's neighbours), the selected
// topic's sampled connections with their particles, the spheres far to near, the rings,
// then the labels; and where every sphere landed, for taps and hover. The widget pass
// only draws it.

struct TopicCloudPalette
{
    Color background;
    Color text;
    Color muted;
    // The muted text blended 45 % toward the background: a topic with no cited links.
    Color aiTagged;
    // The topic kind colour: a fully cited topic.
    Color cited;
    Color accent;
};

// Where a sphere landed: its centre and projected radius (pixels) and its depth (smaller
// is nearer).
struct TopicCloudHit
{
    const TopicCloudNode *node = nullptr;
    QPointF center;
    double radius = 0.0;
    double depth = 0.0;
};

// A faint bow: a quadratic through the projected control point, or straight without one.
struct TopicCloudArc
{
    QPointF from;
    std::optional<QPointF> control;
    QPointF to;
};

struct TopicCloudParticle
{
    QPointF center;
    double radius = 0.0;
    Color color;
};

struct TopicCloudSelectedLink
{
    const TopicCloudNode *neighbour = nullptr;
    Color color;
    double width = 1.1;
    bool dashed = false;
    std::vector<QLineF> segments;
    std::vector<TopicCloudParticle> particles;
};

struct TopicCloudSphere
{
    const TopicCloudNode *node = nullptr;
    QPointF center;
    double radius = 0.0;
    Color color;
    // A ring in the background colour that sets the selection's spheres apart.
    bool halo = false;
};

struct TopicCloudRing
{
    QPointF center;
    double radius = 0.0;
    Color color;
    double width = 1.0;
};

struct TopicCloudFramePlan
{
    // Near (0) to far (2), then the neighbours of the selection.
    std::vector<TopicCloudArc> bands[3];
    double bandOpacity[3] = {0, 0, 0};
    std::vector<TopicCloudArc> neighbourArcs;
    double neighbourOpacity = 0.1;
    // What the faint layers are stroked in; each layer is composited at its opacity × its alpha.
    Color faintColor;
    std::vector<TopicCloudSelectedLink> selectedLinks;
    // Far to near.
    std::vector<TopicCloudSphere> spheres;
    Color haloColor;
    std::vector<TopicCloudRing> rings;
    std::vector<TopicCloudLabelPlan> labels;
    // In paint order, far to near.
    std::vector<TopicCloudHit> hits;
    // Every node's projection by id (nodes behind the eye have none).
    QHash<QString, OrbitProjection> projections;
};

struct TopicCloudFrameInput
{
    const TopicCloud *cloud = nullptr;
    QSizeF size;
    const TopicCloudNode *selected = nullptr;
    const TopicCloudNode *hovered = nullptr;
    std::optional<QString> spotlight;
    double clock = 0.0;
    bool animate = true;
    TopicCloudPalette palette;
    int maxLabels = 24;
    // Measures a label's text; without it no labels are planned.
    std::function<QSizeF(const TopicCloudNode &, double fontSize, int weight)> measure;
};

// Prepares the camera for the size and plans the frame; empty for a cloud without nodes
// or a size that is not positive.
TopicCloudFramePlan planTopicCloudFrame(const TopicCloudFrameInput &input, OrbitCamera &camera);

// The tap or hover target at a point: of the hits within max(radius, 6) × 1.25 pixels, the
// nearest centre; a later hit within 0.5 px of the best distance wins when nearer the eye.
const TopicCloudHit *topicCloudHitAt(const std::vector<TopicCloudHit> &hits, const QPointF &point);

// A neighbour's particles: min(round(shared ÷ 60), 3) + 2 (halves away from zero).
int topicCloudParticleCount(int sharedVerses);
// A selected connection's stroke width: min(shared ÷ 80, 2.2) + 1.1.
double topicCloudLinkWidth(int sharedVerses);
