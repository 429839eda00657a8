/*
 * Draws the rows' separator line by hand and tints the tappable block according to its hover and
 * press state, taking the colours from the app's palette at each paint.
 */
#include "features/letters/presentation/widgets/drawer_page_kit.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr double kDrawerTapRadius = 12;

} // namespace

DrawerBorderedRow::DrawerBorderedRow(QWidget *parent)
    : QWidget(parent)
{ }

void DrawerBorderedRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fills the last pixel row: at height 48 that is y = 47. A child that covers the row's bottom
    // pixel would hide it, as children paint over their parent.
    painter.fillRect(QRect(0, height() - 1, width(), 1), toQColor(AppColors::border()));
}

DrawerTapBlock::DrawerTapBlock(QWidget *parent)
    : PaintedPressable(parent)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 12, 0, 12);
    m_column->setSpacing(0);
}

void DrawerTapBlock::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void DrawerTapBlock::paintEvent(QPaintEvent *)
{
    if (!pressed() && !m_hovered) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kDrawerTapRadius, kDrawerTapRadius);
    // Pressed wins over hovered: 8% of the text colour against 4%.
    painter.fillPath(shape, toQColor(AppColors::text().withOpacity(pressed() ? 0.08 : 0.04)));
}
