#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/domain/orbit_relation.h"
#include "shared/widgets/press_bounce.h"

#include <QWidget>

#include <functional>
#include <vector>

class AnimationController;
class OrbitTrail;
class TickerProvider;
class WrapRow;

// One step of the trail bar: a pill with the node's dot and its label (at most 150 px,
// bold when current), filled and ringed in the node's colour while current; taps on any
// other step go back to it. Announced as one element named by the step.
class OrbitTrailStepView : public PressableBase
{
    Q_OBJECT

public:
    // How much of the step's colour the pill's fill and outline take.
    struct Look
    {
        double fill = 0;
        double outline = 0;

        bool operator==(const Look &) const = default;
        // 18 % fill and 90 % outline for the current step; no fill and 45 % otherwise.
        static Look of(bool current);
    };

    OrbitTrailStepView(OrbitTrailStep step, std::function<void()> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const OrbitTrailStep &step() const { return m_step; }
    QSize sizeHint() const override;
    // The look painted now: on its way from the one it eases from, else the step's own.
    Look shownLook() const;
    // Eases from `from` to the step's own look over 200 ms (at once with animations off):
    // the pill of a step that stays on the trail as it becomes current or stops being so.
    void easeFrom(Look from);

protected:
    bool takesTaps() const override { return !m_step.current && hasAction(); }
    void paintEvent(QPaintEvent *event) override;

private:
    QString shownLabel() const;

    OrbitTrailStep m_step;
    Look m_from;
    AnimationController *m_change;
};

// The walk through a map under it: a route icon, then the trail's steps joined by "›",
// wrapping onto more lines; nothing at all for fewer than two steps. A step other than
// the current one asks `focus` for its node. A step still on the trail after a change eases
// its pill from the look it had to its new one.
class OrbitTrailBar : public QWidget
{
    Q_OBJECT

public:
    explicit OrbitTrailBar(std::function<void(const QString &)> focus, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    // Shows the trail over the graph; `relation` phrases each step from the one before.
    void setTrail(const OrbitGraph &graph, const OrbitTrail &trail, const OrbitStepRelationFn &relation);
    QList<OrbitTrailStepView *> stepViews() const;
    // The row's items in order: the icon, steps and separators.
    QList<QWidget *> items() const;

private:
    std::function<void(const QString &)> m_focus;
    TickerProvider *m_ticker;
    WrapRow *m_row = nullptr;
};

// Names the colours of a map: one dot and label per kind, in the order given, and the
// dashed sample "AI-tagged" when flagged; nothing for neither.
class OrbitLegend : public QWidget
{
    Q_OBJECT

public:
    OrbitLegend(const std::vector<OrbitNodeKind> &kinds, bool aiTagged, QWidget *parent = nullptr);

    QStringList labels() const { return m_labels; }

private:
    QStringList m_labels;
};
