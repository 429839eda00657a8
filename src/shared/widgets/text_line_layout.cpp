#include "shared/widgets/text_line_layout.h"

#include <QTextLayout>

#include <algorithm>

double layOutEvenLines(QTextLayout &layout, double width, double top, double step, double lead)
{
    double y = top;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y + lead));
        y += step;
    }
    layout.endLayout();
    return y;
}
