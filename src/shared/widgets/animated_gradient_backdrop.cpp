/*
 * Fills a widget that lets mouse events through with the palette's stops, spread evenly along its
 * diagonal, or with the plain background colour when there are none.
 */
#include "shared/widgets/animated_gradient_backdrop.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QLinearGradient>
#include <QPainter>

AnimatedGradientBackdrop::AnimatedGradientBackdrop(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AnimatedGradientBackdrop::paintEvent(QPaintEvent *)
{
    const std::vector<Color> &stops = AppColors::gradient();
    QPainter painter(this);
    if (stops.empty()) {
        painter.fillRect(rect(), toQColor(AppColors::background()));
        return;
    }
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    for (size_t i = 0; i < stops.size(); ++i) {
        // Three stops land at 0, 0.5 and 1; a lone stop takes 0, as 0 / 0 has no value.
        gradient.setColorAt(stops.size() == 1 ? 0.0 : double(i) / double(stops.size() - 1), toQColor(stops[i]));
    }
    painter.fillRect(rect(), gradient);
}
