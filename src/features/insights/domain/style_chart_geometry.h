#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

// Where the Voice card's chapter band and word-class bars put their shapes. GUI-free: the
// painters only fill what these give; text widths are passed in.
namespace StyleChartGeometry {

constexpr double kBandHeight = 92;
// Room below the baseline for the chapter labels; the chart rises 4 px short of the top.
constexpr double kBandLabelRoom = 16;
constexpr double kBandTopRoom = 4;
constexpr double kLabelDrop = 3;

// The band's baseline: y = H − 16.
double bandBaseline(QSizeF size);
// One bar per shift, rising from the baseline, in chapter order: slot W / n, gaps 2, 1 or 0
// by slot width; 2 px high when every shift is 0, else scaled to the greatest, held in
// 2..H − 20.
QList<QRectF> bandBars(const QList<double> &shifts, QSizeF size);
// Every chapter up to 12, every 5th up to 24, else every 10th; the first bar always.
int bandLabelStep(qsizetype chapterCount);
bool bandLabelled(qsizetype index, int chapter, qsizetype chapterCount);
// The left edge of a label `textWidth` wide centred under slot `index`, held in 0..W − width.
double bandLabelLeft(qsizetype index, qsizetype chapterCount, double width, double textWidth);
// The chapter slot under x; none for no chapters or a band without width.
std::optional<qsizetype> bandIndexAt(qsizetype chapterCount, double x, double width);

// The word-class bar's ceiling: the largest of maximum, value and reference; 1 when that is
// not above 0.
double barCeiling(double maximum, double value, double reference);
// The fill from x 0: value / ceiling of W, widened to at least H when above 0; 0 wide for 0.
QRectF barFill(double value, double ceiling, QSizeF size);
// The reference tick, 2 px wide from −2 to H + 2.
QRectF barTick(double reference, double ceiling, QSizeF size);

} // namespace StyleChartGeometry
