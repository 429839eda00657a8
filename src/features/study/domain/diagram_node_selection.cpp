/*
 * Turns taps and link changes into one selected node and runs of a controller owned elsewhere. A
 * tap ends in select or dismiss; after a dismissal the node stays until onStatus finds the
 * controller back at its start, while keepOnly clears it without waiting. The dismissing flag
 * tells a run back from the reset to 0 that opens a new node.
 */
#include "features/study/domain/diagram_node_selection.h"

#include "features/study/domain/node_explanation_layout.h"
#include "utils/animation_controller.h"

DiagramNodeSelection::DiagramNodeSelection(AnimationController &controller, Run run, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_run(std::move(run))
{
    if (!m_run) {
        m_run = [](AnimationController &c, double target) {
            if (target > 0) {
                c.forward();
            } else {
                c.reverse();
            }
        };
    }
    connect(&m_controller, &AnimationController::statusChanged, this, &DiagramNodeSelection::onStatus);
}

void DiagramNodeSelection::select(const DiagramNodeLayout &node)
{
    // Cleared before the restart, so the restart's own status change reads as no run back.
    m_dismissing = false;
    m_selected = node;
    emit selectionChanged();
    m_controller.setValue(0);
    m_run(m_controller, 1);
}

void DiagramNodeSelection::dismiss()
{
    if (!m_selected) {
        return;
    }
    m_dismissing = true;
    m_run(m_controller, 0);
    // A run that had nothing left to go ends at once.
    onStatus();
}

void DiagramNodeSelection::tap(const QList<DiagramNodeLayout> &nodes, const QPointF &point)
{
    const std::optional<DiagramNodeLayout> hit = diagramNodeAt(nodes, point);
    // A closing node still counts as selected, so tapping it again keeps it closing instead of
    // reopening it.
    if (!hit || (m_selected && m_selected->id == hit->id)) {
        dismiss();
        return;
    }
    select(*hit);
}

void DiagramNodeSelection::keepOnly(const QStringList &linkIds)
{
    if (!m_selected || linkIds.contains(m_selected->id)) {
        return;
    }
    // Flag and node are cleared before the value is reset, so a status change raised by setValue
    // finds nothing left to clear and selectionChanged is emitted once here.
    m_dismissing = false;
    m_selected.reset();
    m_controller.setValue(0);
    emit selectionChanged();
}

void DiagramNodeSelection::onStatus()
{
    if (m_dismissing && m_selected && m_controller.isDismissed()) {
        m_dismissing = false;
        m_selected.reset();
        emit selectionChanged();
    }
}
