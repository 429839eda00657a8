/*
 * Keeps the bar at zero height and paints the panel as a bare surface, while a dynamic property on
 * the column carries the docked state to the widgets inside it.
 */
#include "features/bible/presentation/widgets/concordance_trail_views.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QPainter>

namespace {

const char *const kDockedProperty = "concordanceTrailDocked";

} // namespace

ConcordanceTrailBar::ConcordanceTrailBar(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(0);
    hide();
}

void ConcordanceTrailBar::setState(bool trailActive, bool docked)
{
    m_shows = trailActive && !docked;
    setVisible(m_shows);
}

ConcordanceTrailPanel::ConcordanceTrailPanel(QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(kWidth);
}

void ConcordanceTrailPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::surface()));
    painter.setPen(toQColor(AppColors::border()));
    // The half pixel centres the line on the last pixel column: x is 339.5 at a width of 340.
    painter.drawLine(QPointF(width() - 0.5, 0), QPointF(width() - 0.5, height()));
}

bool ConcordanceTrailDocked::of(const QWidget *context)
{
    // Starts at the widget itself; an unset property reads as false, and a null context gives
    // false.
    for (const QWidget *widget = context; widget; widget = widget->parentWidget()) {
        if (widget->property(kDockedProperty).toBool()) {
            return true;
        }
    }
    return false;
}

void ConcordanceTrailDocked::mark(QWidget *column, bool docked)
{
    column->setProperty(kDockedProperty, docked);
}
