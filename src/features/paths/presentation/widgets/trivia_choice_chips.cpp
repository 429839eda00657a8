/*
 * Paints a pill-shaped choice chip whose fill blends between its unselected and selected colours
 * as an animation value runs between 0 and 1. setSelected stores the new state, passes it on to
 * the button semantics and starts the animation; a value change asks for a repaint, which reads
 * the blended fill from that value. Border and label colours follow the stored flag instead, so
 * they switch at once while the fill is still moving.
 */
#include "features/paths/presentation/widgets/trivia_choice_chips.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QPainter>

using namespace std::chrono_literals;

namespace {

QFont chipFont()
{
    return fontPx(14, QFont::Bold);
}

} // namespace

TriviaChoiceChip::TriviaChoiceChip(bool selected, const QString &label, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_selected(selected)
    , m_label(label)
    , m_motion(new AnimationController(TickerProvider::system(), 200ms, this))
{
    // Set before the signal is connected, so a chip built as selected starts with its full fill
    // and no animation.
    m_motion->setValue(selected ? 1.0 : 0.0);
    connect(m_motion, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, label);
    setSemanticButtonSelected(this, selected);
}

void TriviaChoiceChip::setSelected(bool selected)
{
    // A repeated call with the same state leaves a running animation alone.
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    setSemanticButtonSelected(this, selected);
    MotionPolicy::animate(*m_motion, selected ? 1.0 : 0.0, 200ms);
    update();
}

QColor TriviaChoiceChip::fillFor(bool selected) const
{
    return toQColor(selected ? AppColors::primary() : AppColors::surface());
}

QColor TriviaChoiceChip::shownFill() const
{
    return lerpQColor(fillFor(false), fillFor(true), m_motion->value());
}

QColor TriviaChoiceChip::labelColor() const
{
    return toQColor(m_selected ? legibleOn(AppColors::primary()) : AppColors::text());
}

QSize TriviaChoiceChip::sizeHint() const
{
    // The text width is rounded up and gets 16 px on either side: a label 50.2 px wide gives 51 +
    // 32 = 83 px.
    return {int(std::ceil(QFontMetricsF(chipFont()).horizontalAdvance(m_label))) + 32, 36};
}

void TriviaChoiceChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1 px border inside the widget; at 36 px height the shape is
    // 35 px high and its radius 17.5.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = shape.height() / 2;
    painter.setPen(QPen(toQColor(m_selected ? AppColors::primary() : AppColors::border()), 1));
    painter.setBrush(shownFill());
    painter.drawRoundedRect(shape, radius, radius);
    painter.setFont(chipFont());
    painter.setPen(labelColor());
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}
