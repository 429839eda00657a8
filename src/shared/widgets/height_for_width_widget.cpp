/*
 * Starts from current-width sizing and adds the check that follows a resize.
 */
#include "shared/widgets/height_for_width_widget.h"

HeightForWidthWidget::HeightForWidthWidget(int defaultWidth, QWidget *parent)
    : HeightForWidthOf(HeightForWidthSizes::current(defaultWidth).askingAgainOnResize(), parent)
{ }
