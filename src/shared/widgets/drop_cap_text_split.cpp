/*
 * Runs text through a throwaway QTextLayout to answer where its third line starts or how many
 * lines it takes. Both functions break lines through the same helper and raise the width to at
 * least 1, so their answers agree for the same text, font and width.
 */
#include "shared/widgets/drop_cap_text_split.h"

#include "shared/verse_text/drop_cap_layout.h"

#include <QTextLayout>

#include <algorithm>

namespace {

void breakDropCapLines(QTextLayout &layout, double width)
{
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

} // namespace

int dropCapThirdLineIndex(const QString &text, const QFont &font, double width)
{
    QTextLayout layout(text, font);
    breakDropCapLines(layout, std::max(1.0, width));
    // The third line is read by index 2 below, so this threshold must not drop under three lines.
    if (layout.lineCount() < kDropCapSplitMinLines) {
        return int(text.size());
    }
    const QTextLine third = layout.lineAt(2);
    // The position under the third line's first glyph, half a pixel into the line.
    const int index = third.xToCursor(0.0);
    return std::clamp(index, 0, int(text.size()));
}

int wrappedLineCount(const QString &text, const QFont &font, double width)
{
    QTextLayout layout(text, font);
    breakDropCapLines(layout, std::max(1.0, width));
    return layout.lineCount();
}
