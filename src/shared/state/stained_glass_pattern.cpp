/*
 * Computes a repeatable mosaic: the size fixes a grid, the grid's inner corners are shifted, and
 * each cell takes a jewel and a brightness. stainedGlassJewels supplies colours that
 * stainedGlassCells can spread over the grid. The variation comes from stainedGlassHash, fed with
 * the seed plus an index and keeping no random state, so a repaint can compute the same picture
 * again.
 */
#include "shared/state/stained_glass_pattern.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<Color> argbList(std::initializer_list<std::uint32_t> values)
{
    std::vector<Color> colors;
    colors.reserve(values.size());
    for (std::uint32_t value : values) {
        colors.push_back(Color::argb(value));
    }
    return colors;
}

} // namespace

Color scaleColor(Color color, double factor)
{
    // Clamping comes before the cast because a product past 255 would not fit the byte: 240 × 1.12
    // is 268.8 and becomes 255, while 200 × 1.12 gives 224.
    const auto channel = [factor](std::uint8_t c) { return std::uint8_t(std::lround(std::clamp(c * factor, 0.0, 255.0))); };
    return Color{channel(color.r), channel(color.g), channel(color.b), 255};
}

std::vector<Color> stainedGlassTintPalette(Color tint)
{
    return {tint, scaleColor(tint, 0.8), scaleColor(tint, 1.12), lerpColor(tint, Color::argb(0xFF120A24), 0.4), scaleColor(tint, 0.92)};
}

std::vector<Color> stainedGlassJewelMix(const std::optional<QString> &kind)
{
    const QString name = kind.value_or(QString());
    if (name == QLatin1String("royal")) {
        return argbList({0xFF6A2E9E, 0xFFC9962B, 0xFFB3122B, 0xFF7A1E86, 0xFFD0547A, 0xFF2A3FB0});
    }
    if (name == QLatin1String("ocean")) {
        return argbList({0xFF0E6E73, 0xFF1A4FB0, 0xFF1E9AA0, 0xFF1E7A4D, 0xFF2AB0B8, 0xFF14805E});
    }
    if (name == QLatin1String("eden")) {
        return argbList({0xFF0FA36B, 0xFF00A884, 0xFF45B85C, 0xFF7CAE3A, 0xFFB9AE33, 0xFF97891F});
    }
    if (name == QLatin1String("fire")) {
        return argbList({0xFFC0142A, 0xFFE85218, 0xFFF0A31C, 0xFFDE1E3A, 0xFFF3C233, 0xFFFF6A47});
    }
    if (name == QLatin1String("frost")) {
        return argbList({0xFF6EC8F5, 0xFF8FB4DC, 0xFF8C9BF2, 0xFFB79AF0, 0xFF45D9E4, 0xFFCBE4F7});
    }
    if (name == QLatin1String("wine")) {
        return argbList({0xFFA6316B, 0xFFA81E3C, 0xFF642DA0, 0xFF7E2755, 0xFF74142F, 0xFFCE9C2E});
    }
    if (name == QLatin1String("warm")) {
        return argbList({0xFFD4AF37, 0xFFB3122B, 0xFFC9962B, 0xFF8A5A1B, 0xFF7A3B12, 0xFF5B2A86});
    }
    return argbList({0xFFB3122B, 0xFF1A4FB0, 0xFF1E7A4D, 0xFF5B2A86, 0xFF0E6E73, 0xFFC9962B});
}

std::vector<Color> stainedGlassJewels(std::optional<Color> tint, const std::optional<QString> &mixKind)
{
    return tint ? stainedGlassTintPalette(*tint) : stainedGlassJewelMix(mixKind);
}

double stainedGlassHash(int n)
{
    const double x = std::sin(double(n) * 12.9898) * 43758.5453;
    // Subtracting the floor, not the truncated value, lifts a negative product into range: -0.25
    // becomes 0.75. For n = 0 the result is exactly 0.
    return x - std::floor(x);
}

StainedGlassGrid stainedGlassGrid(QSizeF size)
{
    // A 300 by 100 box gives 20 columns and, from 7.69 rounded up, 8 rows; the limits keep the
    // cell count between 24 and 480.
    const int columns = std::clamp(int(std::ceil(size.width() / 15.0)), 8, 48);
    const int rows = std::clamp(int(std::ceil(size.height() / 13.0)), 3, 10);
    return StainedGlassGrid{columns, rows};
}

std::vector<StainedGlassCell> stainedGlassCells(QSizeF size, int seed, const std::vector<Color> &jewels)
{
    // An empty jewel list would make the modulo below divide by zero.
    if (jewels.empty() || size.isEmpty()) {
        return {};
    }
    const StainedGlassGrid grid = stainedGlassGrid(size);
    const int columns = grid.columns;
    const int rows = grid.rows;
    const double w = size.width() / columns;
    const double h = size.height() / rows;

    // Neighbouring cells share these corner points, one more than the cells in each direction, so
    // a shifted corner moves every cell around it and opens no gap.
    std::vector<QPointF> vertices(std::size_t((rows + 1) * (columns + 1)));
    const auto at = [&](int i, int j) -> QPointF & { return vertices[std::size_t(i * (columns + 1) + j)]; };
    for (int i = 0; i <= rows; ++i) {
        for (int j = 0; j <= columns; ++j) {
            QPointF point(j * w, i * h);
            // The outer edge stays put, so the pattern fills the box exactly.
            if (i > 0 && i < rows && j > 0 && j < columns) {
                // The shift stays within a quarter of a cell sideways and 0.225 of one vertically,
                // so two neighbouring corners cannot swap places.
                point.rx() += (stainedGlassHash(97 * i + 13 * j + seed) - 0.5) * w * 0.5;
                point.ry() += (stainedGlassHash(31 * i + 57 * j + seed) - 0.5) * h * 0.45;
            }
            at(i, j) = point;
        }
    }

    const int count = int(jewels.size());
    std::vector<StainedGlassCell> cells;
    cells.reserve(std::size_t(rows * columns));
    int n = 0;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j, ++n) {
            // The hash adds a step of 0 to 2 to the running cell number, which varies the cycle
            // through the jewels: with six of them, cell 7 and step 2 give 9 % 6 = 3.
            const int pick = ((int(std::floor(3.0 * stainedGlassHash(seed + n))) + n) % count + count) % count;
            const Color jewel = jewels[std::size_t(pick)];
            // Runs from 0.82 to 1.10, so the centre, 0.14 brighter, runs from 0.96 to 1.24 and its
            // bright channels can reach 255.
            const double shade = 0.82 + 0.28 * stainedGlassHash(seed + 7 * n);
            const QPointF topLeft = at(i, j);
            const QPointF bottomRight = at(i + 1, j + 1);
            StainedGlassCell cell;
            cell.corners = {topLeft, at(i, j + 1), bottomRight, at(i + 1, j)};
            cell.lightBox = QRectF(QPointF(std::min(topLeft.x(), bottomRight.x()), std::min(topLeft.y(), bottomRight.y())),
                QPointF(std::max(topLeft.x(), bottomRight.x()), std::max(topLeft.y(), bottomRight.y())));
            cell.centre = scaleColor(jewel, shade + 0.14);
            cell.rim = scaleColor(jewel, shade);
            cells.push_back(cell);
        }
    }
    return cells;
}
