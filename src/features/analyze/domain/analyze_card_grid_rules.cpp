#include "features/analyze/domain/analyze_card_grid_rules.h"

#include <algorithm>
#include <cmath>

namespace AnalyzeCardGridRules {

double sizeFactor(double textScale)
{
    return std::clamp(textScale, 1.0, 2.0);
}

double scaledHeight(double baseHeight, double textScale)
{
    return baseHeight * sizeFactor(textScale);
}

int columnsFor(double width, double gap)
{
    const int fitting = int(std::floor((width + gap) / (kTileWidth + gap)));
    return std::clamp(fitting, 1, kMaxColumns);
}

QList<QRectF> cells(int count, double width, double rowHeight, double gap)
{
    QList<QRectF> out;
    if (count <= 0) {
        return out;
    }
    const int columns = columnsFor(width, gap);
    const double cellWidth = std::max(0.0, (width - gap * (columns - 1)) / columns);
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        out.append(QRectF(column * (cellWidth + gap), row * (rowHeight + gap), cellWidth, rowHeight));
    }
    return out;
}

double heightFor(int count, double width, double rowHeight, double gap)
{
    if (count <= 0) {
        return 0;
    }
    const int columns = columnsFor(width, gap);
    const int rows = (count + columns - 1) / columns;
    return rows * rowHeight + (rows - 1) * gap;
}

} // namespace AnalyzeCardGridRules
