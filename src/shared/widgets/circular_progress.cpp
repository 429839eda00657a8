/*
 * Draws a ring that is either a turning arc or a fixed share of the circle. A ticker advances
 * m_turn and asks for a repaint, and paintEvent reads m_turn only while no fraction is set. The
 * ticker is started by showEvent or by clearing the fraction of a visible widget, in both cases
 * only if animations are on, and it is stopped by hiding or by setting a fraction.
 */
#include "shared/widgets/circular_progress.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "utils/ticker.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

CircularProgress::CircularProgress(double diameter, double stroke, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_diameter(diameter)
    , m_stroke(stroke)
{
    TickerProvider &frames = ticker ? *ticker : TickerProvider::system();
    m_ticker = frames.createTicker([this](std::chrono::microseconds elapsed) {
        // Whole seconds are dropped, so 2.25 s elapsed gives a quarter turn.
        m_turn = std::fmod(elapsed.count() / 1e6, 1.0);
        update();
    });
    setAccessibleName(QStringLiteral("Loading"));
}

CircularProgress::~CircularProgress() = default;

QSize CircularProgress::sizeHint() const
{
    const int side = int(std::ceil(m_diameter));
    return QSize(side, side);
}

void CircularProgress::setFraction(std::optional<double> fraction)
{
    if (fraction == m_fraction) {
        return;
    }
    m_fraction = fraction;
    // A widget that is hidden here needs no start: showEvent starts the ticker once it appears
    // without a fraction.
    if (m_fraction) {
        m_ticker->stop();
    } else if (isVisible() && MotionPolicy::animationsEnabled()) {
        m_ticker->start();
    }
    update();
}

void CircularProgress::setColor(std::optional<Color> color)
{
    m_color = color;
    update();
}

void CircularProgress::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (MotionPolicy::animationsEnabled() && !m_fraction) {
        m_ticker->start();
    }
}

void CircularProgress::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_ticker->stop();
}

void CircularProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = m_stroke / 2;
    // A pen straddles its path, so the box shrinks by half a stroke per side: 36 across with a
    // stroke of 3 gives a 33-pixel box whose outer edge is 36.
    const QRectF circle(
        (width() - m_diameter) / 2 + inset, (height() - m_diameter) / 2 + inset, m_diameter - m_stroke, m_diameter - m_stroke);
    QPen pen(toQColor(m_color.value_or(AppColors::primary())), m_stroke);
    pen.setCapStyle(Qt::RoundCap);
    if (m_fraction) {
        QColor track = pen.color();
        track.setAlphaF(0.18);
        painter.setPen(QPen(track, m_stroke));
        painter.drawEllipse(circle);
        painter.setPen(pen);
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock, so the
        // negative span runs clockwise: 0.25 gives -1440.
        painter.drawArc(circle, 90 * 16, -int(std::lround(std::clamp(*m_fraction, 0.0, 1.0) * 360 * 16)));
        return;
    }
    painter.setPen(pen);
    const int start = int(std::lround(90 * 16 - m_turn * 360 * 16));
    painter.drawArc(circle, start, 270 * 16);
}
