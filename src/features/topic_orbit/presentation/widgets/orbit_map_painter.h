#pragma once

#include "features/topic_orbit/domain/orbit_camera.h"
#include "features/topic_orbit/domain/orbit_frame_plan.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "utils/color.h"

#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class OrbitLabelCache;
class QPainter;

// Draws one frame of an orbit map: faint arcs for every link, the focus's links in
// colour with travelling pulses, and every node as a pill (a dot when far) back to
// front with the focus on top; far nodes fade toward `background`, nodes outside the
// focus's links dim. The view owning the camera, labels and hit list fills the fields
// at each build and repaints whenever its clock moves.
struct OrbitMapPainter
{
    std::shared_ptr<const OrbitGraph> graph;
    // The painter prepares it for the size at each paint.
    OrbitCamera *camera = nullptr;
    const OrbitLabelCache *labels = nullptr;
    // Cleared and refilled by each paint, in paint order, for taps.
    std::vector<OrbitHit> *hits = nullptr;
    std::optional<QString> selectedId;
    // Animation seconds.
    double clock = 0.0;
    // Off with reduced motion: no pulses.
    bool animate = true;
    Color background;

    void paint(QPainter &painter, const QSizeF &size) const;
    // A new graph object, another selection, `animate` or background; camera motion
    // repaints through the clock instead.
    bool shouldRepaint(const OrbitMapPainter &previous) const;
};

// Strokes and fills a planned frame, labels from `labels`.
void paintOrbitFramePlan(QPainter &painter, const OrbitFramePlan &plan, const OrbitLabelCache &labels);

// One planned node, pill or dot.
void paintOrbitPill(QPainter &painter, const OrbitNodePlan &node, const OrbitLabelCache &labels);
