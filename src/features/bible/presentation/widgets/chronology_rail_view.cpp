/*
 * Draws a label line above a horizontal track and turns the mouse into one of two actions. A press
 * decides which: on the label, when there is a passage, it arms `open`; elsewhere it starts a
 * scrub held in m_scrub. The release then fires at most one of the two callbacks, and either may
 * be unset.
 */
#include "features/bible/presentation/widgets/chronology_rail_view.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QMouseEvent>
#include <QPainter>

ChronologyRail::ChronologyRail(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
    setAccessibleName(QStringLiteral("Chronology"));
    setCursor(Qt::PointingHandCursor);
}

void ChronologyRail::setPericope(const std::optional<Pericope> &pericope)
{
    if (pericope != m_pericope) {
        m_pericope = pericope;
        update();
    }
}

QRectF ChronologyRail::labelRect() const
{
    return QRectF(12, 4, width() - 24, 22);
}

void ChronologyRail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor muted = toQColor(AppColors::textMuted());
    if (m_pericope) {
        painter.setFont(fontPx(12));
        painter.setPen(toQColor(AppColors::textSecondary()));
        const QString label = m_pericope->chapterLabel() + QStringLiteral(" · ") + m_pericope->dateLabel();
        painter.drawText(labelRect(), Qt::AlignLeft | Qt::AlignVCenter, label);
    }
    const double y = height() - 14.0;
    painter.setPen(QPen(muted, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12, y), QPointF(width() - 12, y));
    if (m_scrub) {
        painter.setBrush(toQColor(AppColors::primary()));
        painter.setPen(Qt::NoPen);
        // The inverse of the mapping in mousePressEvent(), so the dot sits under the pointer.
        painter.drawEllipse(QPointF(12 + *m_scrub * (width() - 24), y), 6, 6);
    }
}

void ChronologyRail::mousePressEvent(QMouseEvent *event)
{
    m_pressedOnLabel = m_pericope && labelRect().contains(event->position());
    if (!m_pressedOnLabel) {
        // The track is inset by 12 on both sides: at a width of 320, x = 160 gives (160 - 12) /
        // 296 = 0.5. The max() prevents a division by zero on a very narrow rail, and the clamp
        // holds positions beyond the ends.
        m_scrub = std::clamp((event->position().x() - 12) / std::max(1, width() - 24), 0.0, 1.0);
        update();
    }
}

void ChronologyRail::mouseMoveEvent(QMouseEvent *event)
{
    // Empty after a press on the label, so dragging off the label does not begin a scrub.
    if (m_scrub) {
        m_scrub = std::clamp((event->position().x() - 12) / std::max(1, width() - 24), 0.0, 1.0);
        update();
    }
}

void ChronologyRail::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressedOnLabel) {
        m_pressedOnLabel = false;
        // A release away from the label drops the tap, and the return below keeps it from seeking.
        if (labelRect().contains(event->position()) && open) {
            open();
        }
        return;
    }
    if (m_scrub) {
        // Copied before the reset, so that the scrub is already over when `seek` runs.
        const double fraction = *m_scrub;
        m_scrub.reset();
        update();
        if (seek) {
            seek(fraction);
        }
    }
}
