#pragma once

#include "features/study/domain/reference_diagram_layout.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class AnimationController;

// The diagram's selected node and the 0..1 animation its explanation opens and closes
// with. Selecting replays the opening from 0 (also over one that is closing), dismissing
// runs it back, and only the end of such a run back clears the node: restarting at 0 for
// a new node does not. Input that no longer holds the node clears it at once.
class DiagramNodeSelection : public QObject
{
    Q_OBJECT

public:
    // Runs the controller toward a target (0 or 1); default: forward or reverse. The
    // canvas passes the motion policy's run, which jumps while animations are off.
    using Run = std::function<void(AnimationController &controller, double target)>;

    explicit DiagramNodeSelection(AnimationController &controller, Run run = {}, QObject *parent = nullptr);

    const std::optional<DiagramNodeLayout> &selected() const { return m_selected; }
    // Closing: running back toward 0 with the node still shown.
    bool isDismissing() const { return m_dismissing; }

    void select(const DiagramNodeLayout &node);
    // Runs the animation back; nothing without a selection.
    void dismiss();
    // A tap on the canvas over the nodes laid out for it: no node or the selected one
    // dismisses, any other node is selected.
    void tap(const QList<DiagramNodeLayout> &nodes, const QPointF &point);
    // New links from the parent: a selected node whose link is gone is cleared at once,
    // with the animation back at 0 and nothing played.
    void keepOnly(const QStringList &linkIds);

Q_SIGNALS:
    void selectionChanged();

private:
    void onStatus();

    AnimationController &m_controller;
    Run m_run;
    std::optional<DiagramNodeLayout> m_selected;
    bool m_dismissing = false;
};
