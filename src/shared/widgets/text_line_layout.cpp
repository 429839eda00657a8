/*
 * Runs QTextLayout's line loop and leaves placing each line to a callback, whose answer moves y on
 * to the next box. The two variants differ only in that callback.
 */
#include "shared/widgets/text_line_layout.h"

#include <QTextLayout>

#include <algorithm>

double layOutLines(QTextLayout &layout, double width, double top, const std::function<double(QTextLine &line, double boxTop)> &place)
{
    double y = top;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, width));
        y += place(line, y);
    }
    layout.endLayout();
    return y;
}

double layOutNaturalLines(QTextLayout &layout, double width, double top)
{
    return layOutLines(layout, width, top, [](QTextLine &line, double boxTop) {
        line.setPosition(QPointF(0, boxTop));
        return line.height();
    });
}

// With top 10, step 30 and lead 4, three lines stand at 14, 44 and 74 and the answer is 100,
// whatever their own heights.
double layOutEvenLines(QTextLayout &layout, double width, double top, double step, double lead)
{
    return layOutLines(layout, width, top, [step, lead](QTextLine &line, double boxTop) {
        line.setPosition(QPointF(0, boxTop + lead));
        return step;
    });
}
