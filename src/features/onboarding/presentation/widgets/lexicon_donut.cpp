/*
 * Draws a ring of coloured arcs with an optional widget in its middle. The data lives in a painter
 * value that is replaced as a whole, and a repaint is asked for only when it differs; the middle
 * is fitted separately, on resize.
 */
#include "features/onboarding/presentation/widgets/lexicon_donut.h"

#include "features/onboarding/domain/showcase_content.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QPainter>

void _DonutPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    // The 16 px pen reaches 8 px beyond the radius, so taking off 10 leaves 2 px clear. A 120 px
    // square gives a radius of 50; one of 20 or less draws nothing.
    const double radius = std::min(size.width() / 2, size.height() / 2) - 10;
    if (radius <= 0) {
        return;
    }
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    QPen pen(toQColor(AppColors::surfaceLight().withOpacity(0.3)), 16);
    // Qt's default square cap would run each arc 8 px past its ends, over its neighbours.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawEllipse(ring);
    // Angles are negated to run clockwise: a start of -90 and a sweep of 90 become 1440 and -1440,
    // the quarter from the top to the right.
    for (const DonutArc &arc : lexiconDonutArcs(counts, int(colours.size()), total)) {
        // A negative index means the arc has no colour of its own, so it is drawn muted.
        pen.setColor(toQColor(arc.colour < 0 ? AppColors::textMuted().withOpacity(0.4) : colours.at(arc.colour)));
        painter.setPen(pen);
        // Qt counts angles anticlockwise in sixteenths of a degree.
        painter.drawArc(ring, int(std::round(-arc.start * 16)), int(std::round(-arc.sweep * 16)));
    }
    painter.restore();
}

LexiconDonut::LexiconDonut(QList<Color> colours, QList<int> counts, int total, QWidget *centre, QWidget *parent)
    : QWidget(parent)
    , m_painter{std::move(colours), std::move(counts), total}
    , m_centre(centre)
{
    setObjectName(QStringLiteral("LexiconDonut"));
    setFixedSize(kSide, kSide);
    if (m_centre) {
        m_centre->setParent(this);
    }
}

void LexiconDonut::setData(QList<Color> colours, QList<int> counts, int total)
{
    _DonutPainter next{std::move(colours), std::move(counts), total};
    if (next == m_painter) {
        return;
    }
    m_painter = std::move(next);
    update();
}

void LexiconDonut::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_painter.paint(painter, QSizeF(size()));
}

void LexiconDonut::resizeEvent(QResizeEvent *)
{
    if (m_centre) {
        // A centre of a fixed width is centred at that width, not at its layout's hint.
        const int w = std::min(width(), std::max(m_centre->sizeHint().width(), m_centre->minimumWidth()));
        const int h = std::min(height(), m_centre->hasHeightForWidth() ? m_centre->heightForWidth(w) : m_centre->sizeHint().height());
        m_centre->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    }
}
