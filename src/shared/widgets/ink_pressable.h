#pragma once

#include "shared/widgets/painted_pressable.h"

class QPainter;
class QRectF;

// A pressable surface that tints itself in the primary colour while the pointer is over it
// (5 %) and while it is pressed (12 %), in a rounded box of `radius`. On its own it paints
// only that ink, and only while it has an action; a subclass that paints a face of its own
// calls `paintInk` over it.
class InkPressable : public PaintedPressable
{
    Q_OBJECT

public:
    explicit InkPressable(double radius, QWidget *parent = nullptr);

    bool hovered() const { return m_hovered; }

protected:
    void hoverChanged(bool hovered) override;
    void paintEvent(QPaintEvent *event) override;

    // The ink over `box`, when pressed or hovered.
    void paintInk(QPainter &painter, const QRectF &box) const;

private:
    double m_radius;
    bool m_hovered = false;
};
