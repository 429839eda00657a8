/*
 * Paints a segment's fill and focus ring, and drives the fade between unselected and selected. The
 * owner calls setSelected, which animates the controller between 0 and 1; each value change
 * schedules a repaint, in which a subclass can read fillValue.
 */
#include "shared/widgets/fading_segment.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QPainter>

void paintSegmentFill(
    QPainter &painter, const QRectF &box, Color fill, double strength, double radius, bool focused, double ringInset, double ringRadius)
{
    // At zero strength the fill is skipped, but a focused segment still gets its ring.
    if (strength > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(fill.withOpacity(strength)));
        painter.drawRoundedRect(box, radius, radius);
    }
    if (focused) {
        painter.setPen(QPen(toQColor(AppColors::primary()), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(ringInset, ringInset, -ringInset, -ringInset), ringRadius, ringRadius);
    }
}

// The controller starts at its end value, so a segment created selected appears filled without a
// fade. A null ticker falls back to the system one.
FadingSegment::FadingSegment(const QString &label, bool selected, std::chrono::milliseconds fade, QWidget *parent, TickerProvider *ticker)
    : QAbstractButton(parent)
    , m_selected(selected)
    , m_fade(fade)
    , m_fill(new AnimationController(
          ticker ? *ticker : TickerProvider::system(), fade, AnimationController::Options{.value = selected ? 1.0 : 0.0}, this))
{
    setText(label);
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    connect(m_fill, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void FadingSegment::setSelected(bool selected)
{
    // The checked state follows the owner's value only, never a click.
    setChecked(selected);
    // Repeating the current value still resets the checked state above, but does not restart the
    // fade.
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    MotionPolicy::animate(*m_fill, selected ? 1.0 : 0.0, m_fade, Curves::easeOut());
}

double FadingSegment::fillValue() const
{
    return m_fill->value();
}
