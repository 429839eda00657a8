/*
 * Draws the trails under the map nodes from plain values: domain functions work out the geometry,
 * and the painters here only turn it into green lines and white dots. A layer keeps one painter,
 * compares a new one with it through shouldRepaint, and calls paint from its paint event.
 */
#include "features/paths/presentation/widgets/trivia_trail_painters.h"

#include "features/paths/domain/trivia_node_effects.h"
#include "features/paths/domain/trivia_node_state.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr Color kTrailWhite = Color::argb(0xFFFFFFFF);
constexpr double kStraightDotOpacity = 0.55;
constexpr double kCurvedDotOpacity = 0.6;

void paintDots(QPainter &painter, const QList<QPointF> &dots, double radius, double opacity)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(kTrailWhite.withOpacity(opacity)));
    for (const QPointF &dot : dots) {
        painter.drawEllipse(dot, radius, radius);
    }
}

QPen greenLine(double width)
{
    QPen pen(toQColor(kTriviaDoneGreen), width);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

} // namespace

void TriviaTrailPainter::paint(QPainter &painter, const QSizeF &) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A missing flag counts as not done: with three centres and two true flags, the first link is
    // solid and the second dotted.
    const auto doneAt = [&](qsizetype i) { return i < m_done.size() && m_done.at(i); };
    // Written as i + 1 < size so that no centre or a single one draws nothing.
    for (qsizetype i = 0; i + 1 < m_centres.size(); ++i) {
        const std::optional<TriviaStraightLink> link = triviaStraightLink(m_centres.at(i), m_centres.at(i + 1), doneAt(i) && doneAt(i + 1));
        if (!link) {
            continue;
        }
        if (link->solid) {
            // Set for each link, because drawing dots in an earlier turn leaves the painter
            // without a pen.
            painter.setPen(greenLine(kTriviaStraightLineWidth));
            painter.drawLine(link->from, link->to);
        } else {
            paintDots(painter, link->dots, kTriviaStraightDotRadius, kStraightDotOpacity);
        }
    }
    painter.restore();
}

bool TriviaTrailPainter::shouldRepaint(const TriviaTrailPainter &previous) const
{
    return m_centres != previous.m_centres || m_done != previous.m_done;
}

void TriviaLevelTrailPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const TriviaCurvedTrail trail
        = triviaCurvedTrail(TriviaCurvedTrailInput{m_centres, m_done, m_radius, m_leadIn, m_leadOut, size.height()});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!trail.solid.isEmpty()) {
        QPainterPath path;
        for (const TriviaTrailSegment &curve : trail.solid) {
            // Each curve starts its own subpath, so curves that do not touch are not joined by a
            // stray line.
            path.moveTo(curve.start.x, curve.start.y);
            path.cubicTo(curve.control1.x, curve.control1.y, curve.control2.x, curve.control2.y, curve.end.x, curve.end.y);
        }
        painter.setPen(greenLine(kTriviaCurvedLineWidth));
        // Without this, drawPath would also fill the area under the curves with the current brush.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    paintDots(painter, trail.dots, kTriviaCurvedDotRadius, kCurvedDotOpacity);
    painter.restore();
}

bool TriviaLevelTrailPainter::shouldRepaint(const TriviaLevelTrailPainter &previous) const
{
    // The height also shapes the trail but is not compared, since a resized widget is repainted by
    // Qt.
    return m_radius != previous.m_radius || m_leadIn != previous.m_leadIn || m_leadOut != previous.m_leadOut
        || m_centres != previous.m_centres || m_done != previous.m_done;
}

template<typename Painter>
void TriviaTrailLayer<Painter>::paintEvent(QPaintEvent *)
{
    // Nothing is drawn until setPainter has been called once.
    if (!m_painter) {
        return;
    }
    QPainter painter(this);
    m_painter->paint(painter, QSizeF(size()));
}

// The paint event's body is visible only in this file, so a layer for another painter type needs
// its own line here to link.
template class TriviaTrailLayer<TriviaTrailPainter>;
template class TriviaTrailLayer<TriviaLevelTrailPainter>;
