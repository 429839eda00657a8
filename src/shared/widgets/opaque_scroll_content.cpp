#include "shared/widgets/opaque_scroll_content.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

bool opaqueBackground()
{
    return toQColor(AppColors::background()).alpha() == 255;
}

} // namespace

OpaqueScrollContent::OpaqueScrollContent(QWidget *parent)
    : QWidget(parent)
{
    // The colour of the palette in use when the page is built; a new palette rebuilds the
    // view tree.
    setAttribute(Qt::WA_OpaquePaintEvent, opaqueBackground());
}

void OpaqueScrollContent::paintEvent(QPaintEvent *event)
{
    if (!testAttribute(Qt::WA_OpaquePaintEvent)) {
        return;
    }
    QPainter painter(this);
    painter.fillRect(event->rect(), toQColor(AppColors::background()));
}
