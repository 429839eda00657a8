/*
 * Maps pointer positions to milliseconds and back for a slider that paints itself. Mouse input
 * goes through dragTo(), which moves the thumb and reports the seek, while playback updates come
 * in through setTimes() and are dropped during a drag. valueAt() and paintEvent() must keep the
 * same geometry, or the thumb would leave the pointer.
 */
#include "features/hymns/presentation/widgets/hymn_playback_slider.h"

#include "features/hymns/application/hymn_now_playing_rules.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

HymnPlaybackSlider::HymnPlaybackSlider(Look look, std::function<void(std::chrono::milliseconds)> onSeek, QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
    , m_look(look)
    , m_onSeek(std::move(onSeek))
{
    setRange(0, 1);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Position"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Keys seek as drags do.
    connect(this, &QSlider::actionTriggered, this, [this](int) {
        // The signal comes before value() changes, but sliderPosition() already holds the new
        // place.
        if (!m_dragging && m_onSeek) {
            m_onSeek(std::chrono::milliseconds(sliderPosition()));
        }
    });
}

void HymnPlaybackSlider::setTimes(std::chrono::milliseconds position, std::chrono::milliseconds duration)
{
    if (m_dragging) {
        return;
    }
    // Playback progress is not a user change, so valueChanged stays silent.
    const QSignalBlocker quiet(this);
    setRange(0, HymnNowPlaying::sliderMax(duration));
    setValue(HymnNowPlaying::sliderValue(position, duration));
    update();
}

QSize HymnPlaybackSlider::sizeHint() const
{
    return QSize(160, int(std::ceil(m_look.haloRadius * 2)));
}

// The track is inset by the thumb radius at both ends. With width 212, radius 6 and maximum
// 240000, x = 56 gives 50 / 200 = 0.25, so 60000 ms; an x beyond either end is clamped.
int HymnPlaybackSlider::valueAt(double x) const
{
    const double left = m_look.thumbRadius;
    const double span = std::max(1.0, width() - 2 * m_look.thumbRadius);
    const double fraction = std::clamp((x - left) / span, 0.0, 1.0);
    return int(std::lround(fraction * maximum()));
}

void HymnPlaybackSlider::dragTo(double x)
{
    const int at = valueAt(x);
    {
        const QSignalBlocker quiet(this);
        setValue(at);
    }
    update();
    if (m_onSeek) {
        m_onSeek(std::chrono::milliseconds(at));
    }
}

void HymnPlaybackSlider::mousePressEvent(QMouseEvent *event)
{
    // The base handler is not called, so a left press jumps straight to the pointer instead of
    // paging.
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_dragging = true;
    dragTo(event->position().x());
}

void HymnPlaybackSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        dragTo(event->position().x());
    }
}

void HymnPlaybackSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        m_dragging = false;
        update();
    }
}

void HymnPlaybackSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = m_look.thumbRadius;
    const double cy = height() / 2.0;
    const double span = std::max(1.0, width() - 2 * r);
    // A zero maximum draws the thumb at the start rather than dividing by zero.
    const double fraction = maximum() > 0 ? std::clamp(double(value()) / maximum(), 0.0, 1.0) : 0.0;
    const double x = r + span * fraction;
    const double h = m_look.trackHeight;
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::border()));
    painter.drawRoundedRect(QRectF(r, cy - h / 2, span, h), h / 2, h / 2);
    painter.setBrush(toQColor(AppColors::primary()));
    painter.drawRoundedRect(QRectF(r, cy - h / 2, x - r, h), h / 2, h / 2);
    if (m_dragging) {
        painter.setBrush(toQColor(AppColors::primary().withOpacity(0.18)));
        painter.drawEllipse(QPointF(x, cy), m_look.haloRadius, m_look.haloRadius);
    }
    painter.setBrush(toQColor(AppColors::primary()));
    painter.drawEllipse(QPointF(x, cy), r, r);
}
