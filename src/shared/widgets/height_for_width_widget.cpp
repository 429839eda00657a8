#include "shared/widgets/height_for_width_widget.h"

HeightForWidthWidget::HeightForWidthWidget(int defaultWidth, QWidget *parent)
    : QWidget(parent)
    , m_defaultWidth(defaultWidth)
{ }

QSize HeightForWidthWidget::sizeHint() const
{
    const int w = width() > 0 ? width() : m_defaultWidth;
    return QSize(w, heightForWidth(w));
}

void HeightForWidthWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (height() != heightForWidth(width())) {
        updateGeometry();
    }
}
