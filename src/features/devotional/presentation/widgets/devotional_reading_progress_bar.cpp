/*
 * Draws reading progress as a pill-shaped bar. setProgress clamps and stores the fraction and
 * schedules a repaint; paintEvent then turns the stored value into a filled width over the full
 * track.
 */
#include "features/devotional/presentation/widgets/devotional_reading_progress_bar.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QPainter>

#include <algorithm>

DevotionalReadingProgressBar::DevotionalReadingProgressBar(Color fill, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
}

void DevotionalReadingProgressBar::setProgress(double progress)
{
    progress = std::clamp(progress, 0.0, 1.0);
    // Compared after clamping, so going from 1.0 to 1.3 asks for no repaint.
    if (progress == m_progress) {
        return;
    }
    m_progress = progress;
    update();
}

void DevotionalReadingProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(rect());
    const double radius = track.height() / 2;
    painter.setBrush(toQColor(AppColors::border().withOpacity(0.6)));
    painter.drawRoundedRect(track, radius, radius);
    if (m_progress > 0) {
        painter.setBrush(toQColor(m_fill));
        // At 0.25 on a 200 px track the fill is 50 px wide.
        painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * m_progress, track.height()), radius, radius);
    }
}
