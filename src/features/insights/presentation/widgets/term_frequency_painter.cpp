/*
 * Lays out and paints the frequency line chart, and shows it in a widget that reports taps.
 * paint() first calls layout(), which computes positions, paths and texts for one size and font,
 * then lets draw() render them into an image, and copies that image to the target. These results
 * live in a cache the const methods fill, so a repaint with the same size, font and pixel ratio is
 * one image copy. draw() relies on layout() having run and on the per-series lists sharing one
 * index.
 */
#include "features/insights/presentation/widgets/term_frequency_painter.h"

#include "features/insights/domain/term_frequency_chart.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kChartLabelPx = 9.5;
constexpr double kChartLineWidth = 2;
constexpr double kChartAreaOpacity = 0.10;
constexpr double kChartGridOpacity = 0.55;
// The outer disc is painted in the surface colour and the inner one in the line's, which leaves a
// ring 1.3 wide that sets the peak off from its line.
constexpr double kChartPeakOuter = 4.5;
constexpr double kChartPeakInner = 3.2;

// Segments carry their ends but not their beginnings, so the first point comes in apart. Without
// segments the path holds just that point, which QPainterPath counts as empty and draw() skips.
QPainterPath chartPathOf(const QList<ChartSegment> &segments, QPointF start)
{
    QPainterPath path(start);
    for (const ChartSegment &segment : segments) {
        if (segment.straight) {
            path.lineTo(segment.end);
        } else {
            path.cubicTo(segment.control1, segment.control2, segment.end);
        }
    }
    return path;
}

// The runs of a dashed line as straight pieces, each run's ends pushed out by half the
// line's width where a round cap would reach. The raster engine draws a list of
// flat-capped lines without building a stroke outline per run, about ten times faster
// than stroking the dashed path; at this width the joins and caps look the same.
QList<QLineF> dashPieces(const QPainterPath &dashed, double capReach)
{
    QList<QLineF> pieces;
    for (const QPolygonF &run : dashed.toSubpathPolygons()) {
        const qsizetype first = pieces.size();
        for (qsizetype i = 1; i < run.size(); ++i) {
            // Repeated points are left out because the extension below divides by a piece's
            // length.
            if (run.at(i) != run.at(i - 1)) {
                pieces.append(QLineF(run.at(i - 1), run.at(i)));
            }
        }
        // A run that gave no piece must stop here, or pieces[first] would be out of range and
        // last() would stretch the run before it.
        if (pieces.size() == first) {
            continue;
        }
        // Scales the piece's own direction to the cap's reach: from (0,0) to (4,0) with a reach of
        // 1, the start moves by -4 * 1/4 to (-1,0). A run of one piece has the same line as head
        // and tail; its length is then 5, and the end still moves by 1, to (5,0).
        QLineF &head = pieces[first];
        head.setP1(head.p1() + (head.p1() - head.p2()) * (capReach / head.length()));
        QLineF &tail = pieces.last();
        tail.setP2(tail.p2() + (tail.p2() - tail.p1()) * (capReach / tail.length()));
    }
    return pieces;
}

} // namespace

QPainterPath SeriesPalette::dashedPath(const QPainterPath &path, const QList<double> &pattern)
{
    // With nothing but zeros the walk below would never use up any length and never end. The path
    // is returned unchanged, which layout() takes as the sign of a solid line.
    const bool usable = std::any_of(pattern.cbegin(), pattern.cend(), [](double length) { return length > 0; });
    if (pattern.isEmpty() || !usable) {
        return path;
    }
    QPainterPath dashed;
    for (const QPolygonF &contour : path.toSubpathPolygons()) {
        // Each contour starts the pattern afresh, with a drawn run.
        qsizetype run = 0;
        // What is left of the current run carries over from one straight piece of the flattened
        // curve to the next. With lengths 6 and 4 and a piece of 15, it draws 6, skips 4 and draws
        // 5, so the next piece begins with 1 still to draw.
        double left = pattern.at(0);
        bool drawn = true;
        bool open = false;
        for (qsizetype i = 1; i < contour.size(); ++i) {
            QPointF from = contour.at(i - 1);
            const QPointF to = contour.at(i);
            double length = std::hypot(to.x() - from.x(), to.y() - from.y());
            while (length > 0) {
                const double taken = std::min(left, length);
                const QPointF next = from + (to - from) * (taken / length);
                if (drawn) {
                    // A run that crosses several pieces stays one subpath. dashPieces() depends on
                    // this, as it extends the two ends of a subpath and must not do so at the
                    // bends in between.
                    if (!open) {
                        dashed.moveTo(from);
                        open = true;
                    }
                    dashed.lineTo(next);
                }
                from = next;
                length -= taken;
                left -= taken;
                // The pattern's index wraps while `drawn` simply flips, so a single length of 5
                // gives 5 drawn, 5 blank and so on.
                if (left <= 0) {
                    drawn = !drawn;
                    open = false;
                    run = (run + 1) % pattern.size();
                    left = pattern.at(run);
                }
            }
        }
    }
    return dashed;
}

// What layout() and paint() derive for one size and font. The strokes, dashes, fills and peak
// texts have one entry per series, blank ones included. Theme colours go into the frame but are
// not compared, so a frame keeps the colours it was drawn with until the cache is reset or the
// painter replaced.
struct TermFrequencyPainter::Cache
{
    std::optional<Layout> layout;
    QFont font;
    QList<QStaticText> gridTexts;
    QList<QStaticText> xTexts;
    QList<std::optional<QStaticText>> peakTexts;
    // A solid series' line is stroked whole; a dashed one is drawn as its pieces.
    QList<QPainterPath> strokes;
    QList<QList<QLineF>> dashes;
    QList<QPainterPath> fills;
    // The frame as last drawn at the layout's size: a repaint (a scroll, an expose) copies
    // it instead of stroking seven lines again.
    QImage frame;
    qreal frameRatio = 0;
};

// A cache is made even without inputs, because layout() reads through m_cache without a test.
TermFrequencyPainter::TermFrequencyPainter()
    : m_cache(std::make_shared<Cache>())
{ }

TermFrequencyPainter::TermFrequencyPainter(Inputs inputs)
    : m_inputs(std::move(inputs))
    , m_cache(std::make_shared<Cache>())
{ }

bool TermFrequencyPainter::shouldRepaint(const TermFrequencyPainter &previous) const
{
    const Inputs &was = previous.m_inputs;
    // Colours are compared by their shared buffer, not by value: a copy of the list counts as the
    // same, an equal list built anew as different. The series are compared by pointer too, and the
    // dashes by count, so a new pattern of the same count needs a new series or colour list to be
    // seen.
    const bool sameColors = was.colors.constData() == m_inputs.colors.constData() && was.colors.size() == m_inputs.colors.size();
    return !(was.series == m_inputs.series && sameColors && was.dashes.size() == m_inputs.dashes.size()
        && was.perThousand == m_inputs.perThousand && was.unitLabel == m_inputs.unitLabel);
}

// GCC's -O3 reads the optionals this function moves as possibly unset (a false warning
// that -Werror would stop a Release build on).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
const TermFrequencyPainter::Layout &TermFrequencyPainter::layout(QSizeF size, const QFont &base) const
{
    Cache &cache = *m_cache;
    // The reference returned points into the cache and holds until a call with another size or
    // font replaces the layout.
    if (cache.layout && cache.layout->size == size && cache.font == base) {
        return *cache.layout;
    }
    // Resets the frame along with the layout, so paint() finds a null image and draws again
    // instead of copying one of the old size.
    cache = Cache{};
    cache.font = base;
    Layout laid;
    laid.size = size;
    const QList<FrequencySeries> empty;
    const QList<FrequencySeries> &all = m_inputs.series ? *m_inputs.series : empty;
    // A blank layout is cached as well. Its empty grid labels tell paint() to stop, and past this
    // point there is at least one key.
    if (all.isEmpty() || all.first().keys.isEmpty()) {
        cache.layout = laid;
        return *cache.layout;
    }
    const QList<int> &keys = all.first().keys;
    const qsizetype n = keys.size();
    double largest = 0;
    for (const FrequencySeries &series : all) {
        largest = std::max(largest, series.max());
    }
    laid.step = TermFrequencyChart::niceStep(largest);
    // The scale is shared by the series and has five steps: a step of 2 gives grid values 0, 2, 4,
    // 6, 8 and 10, with 10 at the plot's top.
    const double scaleTop = 5 * laid.step;
    const QRectF plot = TermFrequencyChart::plotRect(size);
    const double y0 = TermFrequencyChart::baseline(size);

    const QFont labelFont = fontPx(kChartLabelPx, base);
    const QFontMetricsF metrics(labelFont);
    for (int i = 0; i <= 5; ++i) {
        // Counts upwards from the baseline; in a plot 100 high the lines lie 20 apart. draw()
        // repeats this formula for the grid lines, so the two have to change together.
        const double y = y0 - plot.height() * i / 5.0;
        const QString text = TermFrequencyChart::gridLabel(i * laid.step, m_inputs.perThousand);
        laid.gridLabels.append(
            {text, QPointF(TermFrequencyChart::kAxisLabelRight - metrics.horizontalAdvance(text), y - metrics.height() / 2)});
    }
    for (qsizetype k : TermFrequencyChart::labelledPoints(keys)) {
        const QString text = QString::number(keys.at(k));
        const double x = TermFrequencyChart::pointX(k, n, size);
        laid.xLabels.append({text, QPointF(x - metrics.horizontalAdvance(text) / 2, size.height() - TermFrequencyChart::kXLabelTop)});
    }

    // Both choices go by the number of series passed in, including any that the loop below leaves
    // blank.
    laid.areas = TermFrequencyChart::fillsAreas(all.size());
    const bool peaks = TermFrequencyChart::marksPeaks(all.size());
    const QFontMetricsF peakMetrics(fontPx(kChartLabelPx, QFont::DemiBold, base));
    for (qsizetype j = 0; j < all.size(); ++j) {
        const FrequencySeries &series = all.at(j);
        // Points are placed by the first series' keys, so a series with another number of values
        // cannot be placed. Blank entries go into each list, which keeps index j right for the
        // colours and peaks of the series after it.
        if (series.values.size() != n) {
            laid.lines.append(QPainterPath());
            laid.peaks.append(std::nullopt);
            cache.strokes.append(QPainterPath());
            cache.dashes.append(QList<QLineF>());
            cache.fills.append(QPainterPath());
            continue;
        }
        const QList<QPointF> points = TermFrequencyChart::points(series, scaleTop, size);
        const QPainterPath line = chartPathOf(TermFrequencyChart::smooth(points), points.first());
        laid.lines.append(line);
        QPainterPath fill;
        if (laid.areas) {
            // Closes the line into an area: down from the last point to the baseline, back below
            // the first point, then up to it.
            fill = line;
            fill.lineTo(points.last().x(), y0);
            fill.lineTo(points.first().x(), y0);
            fill.closeSubpath();
        }
        cache.fills.append(fill);
        const QList<double> dashes = j < m_inputs.dashes.size() ? m_inputs.dashes.at(j) : QList<double>();
        const QPainterPath dashed = SeriesPalette::dashedPath(line, dashes);
        // An unchanged path means there was no usable pattern. A line goes into either the strokes
        // or the dash pieces, and draw() tells them apart by whether the pieces are empty.
        const bool solid = dashed == line;
        cache.strokes.append(solid ? line : QPainterPath());
        cache.dashes.append(solid ? QList<QLineF>() : dashPieces(dashed, kChartLineWidth / 2));
        std::optional<Peak> peak;
        if (peaks) {
            if (const std::optional<qsizetype> at = TermFrequencyChart::peakIndex(series)) {
                const QString label
                    = TermFrequencyChart::peakLabel(m_inputs.unitLabel, keys.at(*at), series.values.at(*at), m_inputs.perThousand);
                const QPointF point = points.at(*at);
                peak = Peak{point, label, TermFrequencyChart::peakLabelOrigin(point, peakMetrics.horizontalAdvance(label), size.width())};
            }
        }
        laid.peaks.append(peak);
    }

    const auto prepared = [](const QString &text, const QFont &font) {
        QStaticText staticText(text);
        // Set explicitly so that Qt does not test the label for rich text markup.
        staticText.setTextFormat(Qt::PlainText);
        staticText.prepare(QTransform(), font);
        return staticText;
    };
    for (const auto &label : laid.gridLabels) {
        cache.gridTexts.append(prepared(label.first, labelFont));
    }
    for (const auto &label : laid.xLabels) {
        cache.xTexts.append(prepared(label.first, labelFont));
    }
    const QFont peakFont = fontPx(kChartLabelPx, QFont::DemiBold, base);
    for (const std::optional<Peak> &peak : laid.peaks) {
        cache.peakTexts.append(peak ? std::optional<QStaticText>(prepared(peak->label, peakFont)) : std::nullopt);
    }
    cache.layout = laid;
    return *cache.layout;
}
#pragma GCC diagnostic pop

void TermFrequencyPainter::paint(QPainter &painter, QSizeF size) const
{
    const Layout &laid = layout(size, painter.font());
    if (laid.gridLabels.isEmpty()) {
        return;
    }
    Cache &cache = *m_cache;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The layout is in logical units and survives a change of pixel ratio, as when a window moves
    // to another screen, but the pixels do not. A chart of 300 by 150 at ratio 2 needs an image of
    // 600 by 300.
    if (cache.frame.isNull() || cache.frameRatio != ratio) {
        cache.frame = QImage((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens on the image, so draw() can go on working in logical units.
        cache.frame.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, and the card behind the chart has to show through.
        cache.frame.fill(Qt::transparent);
        cache.frameRatio = ratio;
        QPainter onFrame(&cache.frame);
        // A painter on an image does not begin with the widget's font, so the one the layout was
        // made for is handed on.
        onFrame.setFont(painter.font());
        draw(onFrame, size);
    }
    painter.drawImage(QPointF(0, 0), cache.frame);
}

void TermFrequencyPainter::draw(QPainter &painter, QSizeF size) const
{
    // Dereferenced without a test: paint() calls layout() just before and returns early on a blank
    // one.
    const Layout &laid = *m_cache->layout;
    const Cache &cache = *m_cache;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = TermFrequencyChart::plotRect(size);
    const double y0 = TermFrequencyChart::baseline(size);
    painter.setPen(QPen(toQColor(AppColors::border().withOpacity(kChartGridOpacity)), 1));
    for (int i = 0; i <= 5; ++i) {
        const double y = y0 - plot.height() * i / 5.0;
        painter.drawLine(QPointF(TermFrequencyChart::kInsetLeft, y), QPointF(size.width() - TermFrequencyChart::kInsetRight, y));
    }
    painter.setFont(fontPx(kChartLabelPx, painter.font()));
    painter.setPen(toQColor(AppColors::textMuted()));
    for (qsizetype i = 0; i < laid.gridLabels.size(); ++i) {
        painter.drawStaticText(laid.gridLabels.at(i).second, cache.gridTexts.at(i));
    }
    for (qsizetype i = 0; i < laid.xLabels.size(); ++i) {
        painter.drawStaticText(laid.xLabels.at(i).second, cache.xTexts.at(i));
    }

    const QColor surface = toQColor(AppColors::surface());
    const QColor text = toQColor(AppColors::text());
    // The first series is drawn last, on top.
    for (qsizetype j = laid.lines.size() - 1; j >= 0; --j) {
        // Skips the blank entries that layout() left for series it could not place.
        if (laid.lines.at(j).isEmpty()) {
            continue;
        }
        // Colours wrap around when there are fewer of them than lines; without any, the text
        // colour is used.
        const QColor color = m_inputs.colors.isEmpty() ? text : m_inputs.colors.at(j % m_inputs.colors.size());
        if (laid.areas) {
            QColor area = color;
            area.setAlphaF(float(kChartAreaOpacity));
            painter.fillPath(cache.fills.at(j), area);
        }
        if (cache.dashes.at(j).isEmpty()) {
            painter.strokePath(cache.strokes.at(j), QPen(color, kChartLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        } else {
            // Flat caps, because dashPieces() has already pushed the ends out by half the width;
            // round caps would lengthen the runs a second time.
            painter.setPen(QPen(color, kChartLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            painter.drawLines(cache.dashes.at(j));
        }
        if (const std::optional<Peak> &peak = laid.peaks.at(j)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(surface);
            painter.drawEllipse(peak->point, kChartPeakOuter, kChartPeakOuter);
            painter.setBrush(color);
            painter.drawEllipse(peak->point, kChartPeakInner, kChartPeakInner);
            // The pen was switched off for the two discs and has to be set again, or the label
            // would not show. Its text exists whenever the peak does, since layout() fills both
            // from the same optional.
            painter.setPen(text);
            painter.drawStaticText(peak->labelOrigin, *cache.peakTexts.at(j));
        }
    }
    painter.restore();
}

// Without `onTap` the chart is display only: it keeps the normal cursor and ignores clicks. The
// height is fixed and the width is left to the surrounding layout.
TermFrequencyChartView::TermFrequencyChartView(TermFrequencyPainter painter, int height, std::function<void(double)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_painter(std::move(painter))
    , m_onTap(std::move(onTap))
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
    }
}

void TermFrequencyChartView::setPainter(TermFrequencyPainter painter)
{
    // The same lists keep the laid-out labels of the painter shown.
    if (!painter.shouldRepaint(m_painter)) {
        return;
    }
    // The new painter brings its own cache, so the next paint event lays out and draws afresh.
    m_painter = std::move(painter);
    update();
}

void TermFrequencyChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_painter.paint(painter, QSizeF(size()));
}

void TermFrequencyChartView::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // the position is checked; dragging off the chart cancels the tap.
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // The x is in this widget's own logical coordinates, the same units as the width that
        // tapChart() sets it against.
        m_onTap(event->position().x());
    }
    QWidget::mouseReleaseEvent(event);
}
