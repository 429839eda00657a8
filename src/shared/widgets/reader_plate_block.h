#pragma once

#include "shared/widgets/reader_lead_in_painter.h"

#include <QObject>

class QWidget;

// The unfolding and folding of one verse's artwork in the reader. It outlives the prose
// rows that show it (they are rebuilt whenever the reader updates), so a rebuild never
// restarts it: the reader keeps one per open or closing verse.
class ReaderPlateMotion : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Unfolds or folds from where the motion is; at once while animations are off.
    virtual void setExpanded(bool expanded) = 0;
    virtual bool expanded() const = 0;

Q_SIGNALS:
    // A frame of the motion.
    void changed();
    // Fully folded after folding.
    void closed();
};

// A verse's artwork painted between it and the next verse by the row that carries it. Its
// button is "Hide artwork", whose action stays with the reader; a press on a picture or a
// passage chip is the block's own.
class ReaderPlateBlock : public ReaderLeadInPainter
{
public:
    // The height when fully unfolded.
    virtual double contentHeight(double width) const = 0;
    // Answers a press at `point` (relative to the block's top left) on a picture (opens the
    // viewer over `context`'s window) or a passage chip (opens the reader there); false when
    // the press is on neither.
    virtual bool press(QPointF point, double width, QWidget *context) const = 0;
};
