/*
 * Runs each paint event in a fixed order: open the painter, apply the stored hints, call the
 * subclass's paintLayer().
 */
#include "shared/widgets/painted_layer.h"

PaintedLayer::PaintedLayer(QWidget *parent, QPainter::RenderHints hints)
    : QWidget(parent)
    , m_hints(hints)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PaintedLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(m_hints);
    paintLayer(painter);
}
