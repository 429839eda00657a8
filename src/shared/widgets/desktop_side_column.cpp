/*
 * Paints a side column's card, title and text on a caller's painter. Whether the theme has a
 * gradient decides both the card's rectangle and its frame, so the two functions must test the
 * same condition.
 */
#include "shared/widgets/desktop_side_column.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>

QRect desktopSideColumnCard(const QRect &area)
{
    // For an area of 400 × 600 this gives 388 × 600 without a gradient and 368 × 568 with one.
    return AppColors::themeGradient().empty() ? area.adjusted(12, 0, 0, 0) : area.adjusted(16, 16, -16, -16);
}

void paintDesktopSideColumn(QPainter &painter, const QRect &area, const QString &title, const QString &text)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect card = desktopSideColumnCard(area);
    const bool floating = !AppColors::themeGradient().empty();
    QPainterPath path;
    if (floating) {
        path.addRoundedRect(card, 28, 28);
    } else {
        path.addRect(card);
    }
    painter.fillPath(path, toQColor(AppColors::surface()));
    if (floating) {
        painter.setPen(QPen(QColor(255, 255, 255, 77), 2));
        painter.drawPath(path);
    } else {
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.drawLine(card.topLeft(), card.bottomLeft());
    }
    // The family stays the caller's; only size and weight are set here.
    QFont font = painter.font();
    font.setPixelSize(16);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::text()));
    // The title is held to a single line because the text starts at a fixed 60 pixels from the
    // card's top and would be overrun by a second one.
    painter.drawText(card.adjusted(24, 32, -24, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title);
    font.setPixelSize(13);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(card.adjusted(24, 60, -24, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    painter.restore();
}
