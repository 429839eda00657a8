#pragma once

#include "models/study_records.h"
#include "utils/color.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class AnimationController;
class BibleStudyStore;
class QPainter;

// The width of a text on one line at `pointSize` logical pixels, weight 600, measured
// once per text and size (the shared text-run cache): the diagram lays its nodes out on
// every frame of the flow.
double measureDiagramText(const QString &text, double pointSize);

// Draws one frame of the reference diagram: the study passage as a pill in the middle,
// the flowing marks of every edge toward it, its arrowheads and the linked passages as
// pills coloured by their link type, the selected one glowing. The canvas that owns the
// two animations makes a new painter at each rebuild and repaints on their ticks.
struct ReferenceDiagramPainter
{
    QString passageId;
    // Compared by identity: keep the list object while the links stay the same.
    std::shared_ptr<const QList<ReferenceLink>> references;
    const BibleStudyStore *store = nullptr;
    // The workspace's endless 0..1 flow and the selection's 0..1 animation; absent reads 0.
    const AnimationController *flow = nullptr;
    const AnimationController *select = nullptr;
    std::optional<QString> selectedId;

    void paint(QPainter &painter, const QSizeF &size) const;
    // False only for the same list object, an equal selection and the same animations.
    bool shouldRepaint(const ReferenceDiagramPainter &previous) const;
};

// The moving marks of one edge, from `leave` toward `arrive` (the onboarding demos draw
// them too).
void drawReferenceFlowEdge(
    QPainter &painter, Color color, const QPointF &arrive, const QPointF &leave, double t, double phase, double intensity = 1);
// The single travelling dot of an edge.
void drawReferenceFlowDot(
    QPainter &painter, Color color, const QPointF &arrive, const QPointF &leave, double t, double phase, double intensity = 1);
