/*
 * Paints a rounded tile and then an icon over it; the order matters, since the fill would cover
 * the icon. The icon's box is independent of the tile's, so callers place it themselves.
 */
#include "shared/widgets/icon_tile_paint.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

void paintSurfaceIconTile(QPainter &painter, const QRectF &box, double radius, const QString &icon, const QRectF &iconBox, double iconPx)
{
    paintFilledBox(painter, box, toQColor(AppColors::surfaceLight()), radius);
    MaterialIcons::paint(painter, iconBox, icon, toQColor(AppColors::primary()), iconPx);
}
