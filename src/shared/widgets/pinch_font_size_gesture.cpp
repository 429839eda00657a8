#include "shared/widgets/pinch_font_size_gesture.h"

#include <QVBoxLayout>

PinchFontSizeGesture::PinchFontSizeGesture(QWidget *child, double minimum, double maximum, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}
