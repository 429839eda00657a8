/*
 * Measures an icon with its label and paints the pair centred, both from the same two constants,
 * so a button sized by the first function fits what the second draws.
 */
#include "shared/widgets/icon_label_painter.h"

#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr double kIcon = 18;
constexpr double kGap = 8;

} // namespace

double centredIconLabelWidth(const QString &label, const QFont &font)
{
    return kIcon + kGap + QFontMetricsF(font).horizontalAdvance(label);
}

void paintCentredIconLabel(
    QPainter &painter, const QRectF &box, const QString &icon, const QString &label, const QFont &font, const QColor &ink)
{
    const double textWidth = QFontMetricsF(font).horizontalAdvance(label);
    // A label 54 wide makes 80 in all: around a centre at 100 the icon starts at 60 and the text
    // at 86.
    const double left = box.center().x() - (kIcon + kGap + textWidth) / 2;
    MaterialIcons::paint(painter, QRectF(left, box.center().y() - kIcon / 2, kIcon, kIcon), icon, ink, kIcon);
    painter.setFont(font);
    painter.setPen(ink);
    // Two spare pixels, so that a label measured to its last glyph is never clipped.
    painter.drawText(QRectF(left + kIcon + kGap, box.top(), textWidth + 2, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}
