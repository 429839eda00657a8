#pragma once

#include "features/topic_orbit/domain/orbit_camera.h"
#include "features/topic_orbit/domain/topic_cloud.h"
#include "utils/color.h"

#include <QHash>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Which topics of the cloud get a name, at what size, weight and opacity, and where each
// plate sits (below its sphere, else above it) without covering an earlier one. GUI-free:
// the label layer measures the text and draws what this returns.

// One label to draw: its text's top left and size, the plate around it and their colours.
struct TopicCloudLabelPlan
{
    const TopicCloudNode *node = nullptr;
    double fontSize = 10;
    int weight = 500;
    // The text colour with its alpha scaled by the opacity quantised to fifths, so that a
    // label fading with depth needs at most five shaped variants.
    Color textColor;
    QPointF textTopLeft;
    QRectF plate;
    // The plate colour at the opacity as given (not quantised) × 0.72.
    Color plateColor;
};

struct TopicCloudLabelInput
{
    const TopicCloud *cloud = nullptr;
    QSizeF size;
    // The painter's depth fade, 0 near to 1 far.
    std::function<double(double depth)> fade;
    const TopicCloudNode *hovered = nullptr;
    const TopicCloudNode *selected = nullptr;
    Color plate;
    Color strong;
    Color muted;
    const QHash<QString, OrbitProjection> *projections = nullptr;
    QSet<QString> neighbourIds;
    // Background labels drawn at most; min(this, 12) with a selection.
    int maxLabels = 24;
    // The laid-out size of a node's name at a font size and weight.
    std::function<QSizeF(const TopicCloudNode &, double fontSize, int weight)> measure;
};

std::vector<TopicCloudLabelPlan> planTopicCloudLabels(const TopicCloudLabelInput &input);

// The opacity a label's text is drawn with: ceil(opacity × 5) clamped to 1..5, in fifths.
double topicCloudLabelTextOpacity(double opacity);
