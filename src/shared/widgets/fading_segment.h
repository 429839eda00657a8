#pragma once

#include "utils/color.h"

#include <QAbstractButton>

#include <chrono>

class AnimationController;
class QPainter;
class TickerProvider;

// The selected fill of a segmented control's segment: `fill` at `strength` in a box rounded
// by `radius` and, while the segment has focus, a 1.5-pixel ring in the primary colour
// `ringInset` inside the box, rounded by `ringRadius`.
void paintSegmentFill(
    QPainter &painter, const QRectF &box, Color fill, double strength, double radius, bool focused, double ringInset, double ringRadius);

// A segment of a segmented control whose selected fill fades in and out over `fade`: a
// checkable button with a pointing cursor that takes focus from the keyboard, its checked
// state following the owner's selection only, never a click. Subclasses paint it from
// fillValue().
class FadingSegment : public QAbstractButton
{
    Q_OBJECT

public:
    bool selected() const { return m_selected; }
    void setSelected(bool selected);

protected:
    FadingSegment(const QString &label, bool selected, std::chrono::milliseconds fade, QWidget *parent, TickerProvider *ticker);

    // How far the selected fill is in: 0 unselected, 1 selected.
    double fillValue() const;

private:
    bool m_selected;
    std::chrono::milliseconds m_fade;
    AnimationController *m_fill;
};
