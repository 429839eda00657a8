#pragma once

#include "features/devotional/domain/devotional_step.h"
#include "utils/color.h"

#include <QWidget>

#include <functional>
#include <vector>

class InteractiveCard;

// Where one step stands in a vertical timeline of steps.
struct DevotionalStepRowState
{
    bool done = false;
    bool locked = false;
    bool current = false;
    bool previousDone = false;
    bool nextDone = false;
    bool isFirst = false;
    bool isLast = false;
};

// The timeline's left column for one row: a line down to the node, the node (a green check
// once done, a lock while locked) and a line on to the next row; a line turns green only
// when both of its ends are done.
class DevotionalStepRail : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalStepRail(DevotionalStepRowState state, QWidget *parent = nullptr);

    const DevotionalStepRowState &state() const { return m_state; }
    QSize sizeHint() const override { return QSize(28, 60); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DevotionalStepRowState m_state;
};

// The end of a step's card: "Continue" with an arrow in a tinted pill on the current step,
// a chevron on the others.
class DevotionalStepTrailing : public QWidget
{
    Q_OBJECT

public:
    DevotionalStepTrailing(Color tint, bool current, QWidget *parent = nullptr);

    bool current() const { return m_current; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_tint;
    bool m_current;
};

// One row of the step timeline (the onboarding's preview of a devotional journey): the rail
// and the step's card tinted with its kind's colour over stained glass; a locked step is
// drawn faded, the current one outlined in its tint.
class DevotionalStepTile : public QWidget
{
    Q_OBJECT

public:
    DevotionalStepTile(DevotionalStep step, DevotionalStepRowState state, std::function<void()> onTap, QWidget *parent = nullptr);

    const DevotionalStep &step() const { return m_step; }
    Color tint() const { return m_tint; }
    InteractiveCard *card() const { return m_card; }
    // The card's opacity: 0.45 while locked.
    double cardOpacity() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DevotionalStep m_step;
    DevotionalStepRowState m_state;
    Color m_tint;
    QWidget *m_face;
    InteractiveCard *m_card;
};
