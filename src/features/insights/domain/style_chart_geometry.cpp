/*
 * Computes the bars, label positions and hit slots of two small charts from plain sizes, keeping
 * no state. In the band, the bars, the labels and the pointer lookup each divide the width into
 * equal slots, one per chapter, so they line up only for the same count and width. For the
 * word-class bar, barCeiling gives a ceiling above 0, which barFill and barTick divide by.
 */
#include "features/insights/domain/style_chart_geometry.h"

#include <algorithm>

namespace StyleChartGeometry {

double bandBaseline(QSizeF size)
{
    return size.height() - kBandLabelRoom;
}

QList<QRectF> bandBars(const QList<double> &shifts, QSizeF size)
{
    QList<QRectF> bars;
    if (shifts.isEmpty()) {
        return bars;
    }
    const double chart = std::max(0.0, size.height() - kBandLabelRoom - kBandTopRoom);
    const double baseline = bandBaseline(size);
    double greatest = 0;
    for (double shift : shifts) {
        greatest = std::max(greatest, shift);
    }
    const double slot = size.width() / double(shifts.size());
    const double gap = slot > 6 ? 2 : slot > 3 ? 1 : 0;
    for (qsizetype j = 0; j < shifts.size(); ++j) {
        // The inner min keeps clamp's lower bound from passing its upper one when the chart is
        // under 2 px high. At height 92 the chart is 72, so with a greatest shift of 8, a shift of
        // 2 gives 18 px and a shift of 0 still gives 2.
        const double height = greatest <= 0 ? 2 : std::clamp(shifts.at(j) / greatest * chart, std::min(2.0, chart), chart);
        const double left = double(j) * slot + gap / 2;
        const double right = double(j) * slot + slot - gap / 2;
        bars.append(QRectF(left, baseline - height, std::max(0.0, right - left), height));
    }
    return bars;
}

int bandLabelStep(qsizetype chapterCount)
{
    if (chapterCount <= 12) {
        return 1;
    }
    return chapterCount <= 24 ? 5 : 10;
}

bool bandLabelled(qsizetype index, int chapter, qsizetype chapterCount)
{
    return index == 0 || chapter % bandLabelStep(chapterCount) == 0;
}

double bandLabelLeft(qsizetype index, qsizetype chapterCount, double width, double textWidth)
{
    const double slot = width / double(std::max<qsizetype>(1, chapterCount));
    const double centred = double(index) * slot + slot / 2 - textWidth / 2;
    return std::clamp(centred, 0.0, std::max(0.0, width - textWidth));
}

std::optional<qsizetype> bandIndexAt(qsizetype chapterCount, double x, double width)
{
    // Written as !(width > 0) so that NaN is turned away too.
    if (chapterCount <= 0 || !(width > 0)) {
        return std::nullopt;
    }
    const auto index = qsizetype(x / width * double(chapterCount));
    // x equal to the width gives index n, one past the last slot, hence the clamp; an x outside
    // the band lands on the nearest end.
    return std::clamp<qsizetype>(index, 0, chapterCount - 1);
}

double barCeiling(double maximum, double value, double reference)
{
    const double ceiling = std::max({maximum, value, reference});
    return ceiling > 0 ? ceiling : 1;
}

QRectF barFill(double value, double ceiling, QSizeF size)
{
    double width = std::clamp(value / ceiling, 0.0, 1.0) * size.width();
    if (width > 0) {
        width = std::max(width, size.height());
    }
    return QRectF(0, 0, width, size.height());
}

QRectF barTick(double reference, double ceiling, QSizeF size)
{
    // The tick is centred on its value, one pixel to each side, and moved inward at the ends: a
    // reference of 0 starts at 0, one at the ceiling at W − 2.
    const double x = std::clamp(std::clamp(reference / ceiling, 0.0, 1.0) * size.width() - 1, 0.0, std::max(0.0, size.width() - 2));
    return QRectF(x, -2, 2, size.height() + 4);
}

} // namespace StyleChartGeometry
