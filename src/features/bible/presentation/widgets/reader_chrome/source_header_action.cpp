/*
 * Draws a header button that shows its icon when idle and a child spinner when busy. set() is the
 * one place where the state is switched: it shows or hides the spinner and repaints, and painting
 * leaves the icon out while busy, so the two never overlap. Hover adds a faint pill behind either.
 */
#include "features/bible/presentation/widgets/reader_chrome/source_header_action.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>
#include <QPainterPath>

SourceHeaderAction::SourceHeaderAction(QString icon, QString tooltip, std::function<void()> onTap, bool busy, QWidget *parent)
    : PressableBase(parent)
{
    setFixedSize(sizeHint());
    // Created before set() runs, because set() dereferences it.
    m_spinner = new CircularProgress(20.0, 2.0, this);
    m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    setOnTap(std::move(onTap));
    set(std::move(icon), std::move(tooltip), busy);
}

void SourceHeaderAction::set(QString icon, QString tooltip, bool busy)
{
    m_icon = std::move(icon);
    m_busy = busy;
    setToolTip(tooltip);
    markAsSemanticButton(this, tooltip);
    m_spinner->setVisible(busy);
    update();
}

void SourceHeaderAction::resizeEvent(QResizeEvent *)
{
    // QRect's centre rounds down: in the 40 × 36 button it is (19, 17), so subtracting 9 puts the
    // spinner at (10, 8) with equal margins on opposite sides.
    m_spinner->setGeometry(QRect(QPoint(0, 0), QSize(20, 20)).translated(rect().center() - QPoint(9, 9)));
}

void SourceHeaderAction::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void SourceHeaderAction::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hovered) {
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath pill;
        pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
        QColor ink = toQColor(AppColors::text());
        ink.setAlphaF(0.08);
        painter.fillPath(pill, ink);
    }
    if (!m_busy) {
        MaterialIcons::paint(painter, rect(), m_icon, toQColor(AppColors::primary()), 20);
    }
}
