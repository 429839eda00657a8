/*
 * Draws a radar of series over labelled axes and a legend whose chips isolate one label. New data
 * or a chip tap changes the chart's state, then refreshDrawn passes the isolation to the chips and
 * the remaining series to the canvas. The canvas turns them into geometry with radarLayout and
 * keeps it, so painting only reads stored results. The legend must be rebuilt before refreshDrawn
 * runs, because that call styles the chips currently listed.
 */
#include "features/analytics/presentation/widgets/radar_chart.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Multiplies the font's height to give the line pitch; measuring and painting both use it, so the
// label boxes fit the drawn lines.
constexpr double kRadarLabelLineHeight = 1.25;
constexpr int kRadarLabelLines = 2;
constexpr double kRadarChipHeight = 28;

QFont radarAxisFont()
{
    return fontPx(11, QFont::DemiBold);
}

} // namespace

QList<RadarSeries> radarSeriesOf(const QList<RadarSeriesValues> &values)
{
    QList<RadarSeries> series;
    series.reserve(values.size());
    for (const RadarSeriesValues &entry : values) {
        series.append({entry.label, toQColor(entry.color), entry.values});
    }
    return series;
}

// The drawing area: lays its labels out when its size or data changes and paints the
// geometry it keeps.
class RadarChartCanvas : public QWidget
{
public:
    RadarChartCanvas(double height, int rings, QWidget *parent)
        : QWidget(parent)
        , m_rings(rings)
        , m_font(radarAxisFont())
    {
        setFixedHeight(int(height));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // Relayout only recomputes the geometry, so the repaint is asked for separately here.
    void setData(const QStringList &labels, const QList<RadarSeries> &drawn)
    {
        m_labels = labels;
        m_drawn = drawn;
        relayout();
        update();
    }

    const RadarLayout &layout() const { return m_layout; }

protected:
    void resizeEvent(QResizeEvent *) override { relayout(); }

    void paintEvent(QPaintEvent *) override
    {
        // Without a painted layout nothing is drawn, labels included.
        if (!m_layout.painted) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = m_layout.centre;
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(Qt::NoBrush);
        for (const QList<QPointF> &ring : m_layout.rings) {
            painter.drawPolygon(ring.constData(), int(ring.size()));
        }
        for (const QPointF &end : m_layout.spokeEnds) {
            painter.drawLine(centre, end);
        }
        for (const RadarSeriesShape &shape : m_layout.series) {
            // The shape holds an index into m_drawn. It stays valid because the layout is
            // recomputed whenever m_drawn is replaced.
            const QColor colour = m_drawn.at(shape.series).color;
            QColor fill = colour;
            // Scales the series' own alpha instead of replacing it: an opaque colour fills at 0.2,
            // a half-transparent one at 0.1.
            fill.setAlphaF(colour.alphaF() * 0.2f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawPolygon(shape.points.constData(), int(shape.points.size()));
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolygon(shape.points.constData(), int(shape.points.size()));
        }
        painter.setFont(m_font);
        painter.setPen(toQColor(AppColors::textMuted()));
        const QFontMetricsF metrics(m_font);
        const double pitch = metrics.height() * kRadarLabelLineHeight;
        // Placements and wrapped lines are paired by position; the second bound stops the loop if
        // fewer lines than placements were recorded.
        for (qsizetype j = 0; j < m_layout.labels.size() && j < m_lines.size(); ++j) {
            const RadarLabelPlacement &placement = m_layout.labels.at(j);
            Qt::Alignment align = Qt::AlignHCenter;
            if (placement.align == RadarLabelAlign::left) {
                align = Qt::AlignLeft;
            } else if (placement.align == RadarLabelAlign::right) {
                align = Qt::AlignRight;
            }
            // Lines stack down from the top of the box: with a font height of 16 the pitch is 20,
            // so a second line starts 20 lower.
            double y = placement.box.top();
            for (const QString &line : m_lines.at(j)) {
                painter.drawText(QRectF(placement.box.left(), y, placement.box.width(), pitch), int(align | Qt::AlignVCenter), line);
                y += pitch;
            }
        }
    }

private:
    void relayout()
    {
        QList<QList<double>> values;
        for (const RadarSeries &series : m_drawn) {
            values.append(series.values);
        }
        const QFontMetricsF metrics(m_font);
        const double pitch = metrics.height() * kRadarLabelLineHeight;
        // The measuring callback below appends to this list, so old lines must go first or they
        // would be paired with the new labels.
        m_lines.clear();
        m_layout = radarLayout(QSizeF(size()), m_labels, values, m_rings, [&](const QString &label, double maxWidth) {
            // The width is kept at 1 or more, even when the layout offers less than a pixel.
            // Wrapping uses the same font as painting.
            const ElidedTextLabel::Lines lines = ElidedTextLabel::wrap(label, m_font, std::max(1, int(maxWidth)), kRadarLabelLines);
            double width = 0;
            for (const QString &line : lines.lines) {
                width = std::max(width, metrics.horizontalAdvance(line));
            }
            m_lines.append(lines.lines);
            // Rounding the width up keeps a fractional text width from being cut by its box.
            return QSizeF(std::ceil(width), pitch * double(lines.lines.size()));
        });
    }

    int m_rings;
    QFont m_font;
    QStringList m_labels;
    QList<RadarSeries> m_drawn;
    RadarLayout m_layout;
    // The wrapped lines of the labels, recorded while the layout measures them so that painting
    // need not wrap again.
    QList<QStringList> m_lines;
};

RadarChart::RadarChart(QStringList labels, QList<RadarSeries> series, double height, int rings, QWidget *parent)
    : QWidget(parent)
    , m_labels(std::move(labels))
    , m_series(std::move(series))
    , m_rings(rings)
{
    setObjectName(QStringLiteral("RadarChart"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_canvas = new RadarChartCanvas(height, rings, this);
    m_canvas->setObjectName(QStringLiteral("RadarChartCanvas"));
    column->addWidget(m_canvas);
    rebuildLegend();
    refreshDrawn();
}

void RadarChart::setData(QStringList labels, QList<RadarSeries> series)
{
    m_labels = std::move(labels);
    m_series = std::move(series);
    // An isolation whose label is gone would leave no series to draw and every chip dimmed, so it
    // is dropped before the refresh.
    if (m_isolated
        && std::none_of(m_series.cbegin(), m_series.cend(), [this](const RadarSeries &entry) { return entry.label == *m_isolated; })) {
        m_isolated.reset();
    }
    rebuildLegend();
    refreshDrawn();
}

QList<RadarSeries> RadarChart::drawnSeries() const
{
    if (!m_isolated) {
        return m_series;
    }
    QList<RadarSeries> drawn;
    for (const RadarSeries &entry : m_series) {
        if (entry.label == *m_isolated) {
            drawn.append(entry);
        }
    }
    return drawn;
}

void RadarChart::toggleIsolation(const QString &label)
{
    // An unset isolation never equals a label, not even an empty one, so the first tap always
    // isolates.
    if (m_isolated == label) {
        m_isolated.reset();
    } else {
        m_isolated = label;
    }
    refreshDrawn();
}

QWidget *RadarChart::drawingArea() const
{
    return m_canvas;
}

const RadarLayout &RadarChart::drawnLayout() const
{
    return m_canvas->layout();
}

void RadarChart::rebuildLegend()
{
    QList<QPair<QString, QColor>> chips;
    for (const RadarSeries &entry : std::as_const(m_series)) {
        chips.append({entry.label, entry.color});
    }
    // Values are not part of the key, so new numbers under the same labels and colours keep the
    // existing chips. The m_legend test matters on the first call, when an empty chart's keys
    // already match but no row exists yet.
    if (chips == m_chipKeys && m_legend) {
        return;
    }
    m_chipKeys = chips;
    // The wrapping row keeps the children it was given, so a new legend is a new row.
    WrapRow *legend = radarLegendRow(
        chips, [this](const QString &label) { toggleIsolation(label); }, m_chips, this);
    if (m_legend) {
        // replaceWidget hands back the old layout item, which the caller must delete; the old row
        // itself survives that. It is hidden at once and destroyed later from the event loop. By
        // then m_chips already lists the new chips.
        delete QWidget::layout()->replaceWidget(m_legend, legend);
        m_legend->hide();
        m_legend->deleteLater();
    } else {
        QWidget::layout()->addWidget(legend);
    }
    m_legend = legend;
}

void RadarChart::refreshDrawn()
{
    // Freshly made chips start plain, so the looks are set again on every refresh, also after a
    // legend rebuild.
    setRadarLegendLooks(m_chips, m_isolated);
    m_canvas->setData(m_labels, drawnSeries());
}

WrapRow *radarLegendRow(const QList<QPair<QString, QColor>> &entries, const std::function<void(const QString &)> &onTap,
    QList<RadarLegendChip *> &chips, QWidget *parent)
{
    auto *legend = new WrapRow(8, 8, parent);
    legend->setCentred(true);
    // Drops the pointers to a previous row's chips before the new ones are listed.
    chips.clear();
    for (const auto &[label, color] : entries) {
        auto *chip = new RadarLegendChip(label, color);
        // With the row as context, the connection ends when the row is destroyed. The lambda holds
        // its own copies of the callback and label.
        QObject::connect(chip, &RadarLegendChip::tapped, legend, [onTap, label] { onTap(label); });
        legend->add(chip);
        chips.append(chip);
    }
    return legend;
}

void setRadarLegendLooks(const QList<RadarLegendChip *> &chips, const std::optional<QString> &isolated)
{
    for (RadarLegendChip *chip : chips) {
        if (!isolated) {
            chip->setLook(RadarLegendChip::Look::plain);
        } else {
            chip->setLook(chip->label() == *isolated ? RadarLegendChip::Look::isolated : RadarLegendChip::Look::dimmed);
        }
    }
}

RadarLegendChip::RadarLegendChip(QString label, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_label(std::move(label))
    , m_color(color)
{
    setObjectName(QStringLiteral("RadarLegendChip"));
    setCursor(Qt::PointingHandCursor);
    markAsSemanticButton(this, m_label);
}

void RadarLegendChip::setLook(Look look)
{
    if (look == m_look) {
        return;
    }
    m_look = look;
    updateGeometry();
    update();
}

QSize RadarLegendChip::sizeHint() const
{
    // Measured once: a legend of two dozen chips asks for it on every pass of its layout.
    if (!m_size.isValid()) {
        // Measured in bold, the font of the isolated look, so the pill keeps its width when the
        // look changes. A text 50.3 wide gives 12 + 10 + 6 + 50.3 + 12 = 90.3, rounded up to 91.
        // The label never changes, so the stored size stays valid.
        const QFontMetricsF metrics(fontPx(12, QFont::Bold));
        m_size = QSize(int(std::ceil(12 + 10 + 6 + metrics.horizontalAdvance(m_label) + 12)), int(kRadarChipHeight));
    }
    return m_size;
}

void RadarLegendChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts a 1-pixel outline on pixel centres and inside the widget: a height
    // of 28 gives a pill 27 high with radius 13.5.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = pill.height() / 2;
    QColor fill = toQColor(AppColors::surface());
    QColor border = m_color;
    QColor swatch = m_color;
    QColor ink = toQColor(AppColors::text());
    QFont font = fontPx(12, QFont::Medium);
    switch (m_look) {
    case Look::isolated:
        fill = m_color;
        fill.setAlphaF(0.2f);
        font = fontPx(12, QFont::Bold);
        break;
    case Look::dimmed:
        border = toQColor(AppColors::border());
        border.setAlphaF(0.5f);
        swatch.setAlphaF(0.35f);
        ink = toQColor(AppColors::textMuted());
        break;
    case Look::plain:
        border.setAlphaF(0.5f);
        break;
    }
    painter.setPen(QPen(border, m_look == Look::isolated ? 1.5 : 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(pill, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(swatch);
    painter.drawEllipse(QRectF(12, pill.center().y() - 5, 10, 10));
    painter.setPen(ink);
    painter.setFont(font);
    // The text starts at 28, after the 12 margin, the 10 swatch and the 6 gap. Keeping 10 free on
    // the right, not the 12 measured, leaves it 2 pixels of slack.
    painter.drawText(QRectF(28, 0, width() - 28 - 10, height()), int(Qt::AlignLeft | Qt::AlignVCenter), m_label);
}

void RadarLegendChip::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button while the left one is held clears the flag, so that gesture no
    // longer counts as a tap.
    m_pressed = event->button() == Qt::LeftButton;
}

void RadarLegendChip::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap needs the left button pressed and released on the chip; dragging off before releasing
    // cancels it.
    const bool tap = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (tap) {
        Q_EMIT tapped();
    }
}
